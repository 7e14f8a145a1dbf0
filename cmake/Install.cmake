# Install rules and the package files: a CMake package (find_package(quorvex)) and a
# pkg-config file (quorvex.pc). Included by the top-level CMakeLists.
include(CMakePackageConfigHelpers)

set(QX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/quorvex)

install(TARGETS platform quorvex EXPORT quorvexTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(QX_BUILD_EXAMPLES)
  install(TARGETS quorvex-roundtrip RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Headers keep the paths they are included by ("platform/model/ARpGateway.h",
# "Src/generator/QuorvexGenerator.h") under include/quorvex. The platform's headers are
# all public; of the library's, only the entry points' (they include nothing else of it).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quorvex/platform
        FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_SOURCE_DIR}/Src/generator/QuorvexGenerator.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quorvex/Src/generator)
install(FILES ${PROJECT_SOURCE_DIR}/Src/parser/QuorvexParser.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quorvex/Src/parser)

# Every schema file, whichever the directory holds when installing.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/schema/ DESTINATION ${QX_INSTALL_SCHEMADIR}
        FILES_MATCHING PATTERN "*.xsd")

install(EXPORT quorvexTargets NAMESPACE quorvex:: DESTINATION ${QX_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/quorvexConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/quorvexConfig.cmake
                              INSTALL_DESTINATION ${QX_INSTALL_CMAKEDIR}
                              PATH_VARS QX_INSTALL_SCHEMADIR)
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(_compatibility SameMinorVersion)
else()
  set(_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/quorvexConfigVersion.cmake
                                 COMPATIBILITY ${_compatibility})
install(FILES ${PROJECT_BINARY_DIR}/quorvexConfig.cmake ${PROJECT_BINARY_DIR}/quorvexConfigVersion.cmake
        DESTINATION ${QX_INSTALL_CMAKEDIR})

# The pkg-config file finds its prefix from its own place, like the CMake package.
set(_pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
cmake_path(ABSOLUTE_PATH _pcdir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE _pcdirFull)
file(RELATIVE_PATH QX_PREFIX_FROM_PCDIR ${_pcdirFull} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QX_PREFIX_FROM_PCDIR ${QX_PREFIX_FROM_PCDIR})
foreach(_dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE ${CMAKE_INSTALL_${_dir}})
    set(QX_PC_${_dir} ${CMAKE_INSTALL_${_dir}})
  else()
    set(QX_PC_${_dir} "\${prefix}/${CMAKE_INSTALL_${_dir}}")
  endif()
endforeach()
if(IS_ABSOLUTE ${QX_INSTALL_SCHEMADIR})
  set(QX_PC_SCHEMADIR ${QX_INSTALL_SCHEMADIR})
else()
  set(QX_PC_SCHEMADIR "\${prefix}/${QX_INSTALL_SCHEMADIR}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvex.pc.in ${PROJECT_BINARY_DIR}/quorvex.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorvex.pc DESTINATION ${_pcdir})
