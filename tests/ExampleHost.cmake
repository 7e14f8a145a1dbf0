# Runs the example host as a user would (see tests/CMakeLists.txt).
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${HOST} ${SAMPLE} ${OUT}/sample.xml RESULT_VARIABLE status ERROR_VARIABLE messages)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The host failed without --schema (${status}):\n${messages}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SAMPLE} ${OUT}/sample.xml RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "The host did not write the sample back unchanged")
endif()

execute_process(COMMAND ${HOST} --schema ${OUT}/no-such.xsd ${SAMPLE} ${OUT}/other.xml RESULT_VARIABLE status
                ERROR_VARIABLE messages)
if(NOT status EQUAL 1 OR NOT messages MATCHES "no-such.xsd")
  message(FATAL_ERROR "The host did not use the schema given by --schema (${status}):\n${messages}")
endif()
