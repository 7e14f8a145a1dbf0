#pragma once
// Helpers for tests that write and execute scripts: temporary files, the project's
// schema, and the round trip (generate, execute into a fresh repository, generate again).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"
#include "platform/core/ErrorMessage.h"

namespace qxtest {

inline std::string SourceDir() { return QX_SOURCE_DIR; }
inline VxString SchemaPath() { return VxFromUtf8(SourceDir() + "/schema/quorvex.xsd"); }
inline std::string DataFile(const std::string& relative) { return SourceDir() + "/tests/data/" + relative; }
inline std::string ProjectSchema() { return VxToUtf8(SchemaPath()); }
// A schema that accepts hand-written scripts the project's schema refuses, so that the
// library's own checks are reached.
inline std::string LenientSchema() { return DataFile("parser/lenient.xsd"); }

// A qualified name as script text: each part quoted, joined by dots.
inline std::string Q(std::initializer_list<const char*> parts) {
    std::string text;
    for (const char* part : parts) text += std::string(text.empty() ? "" : ".") + "\"" + part + "\"";
    return text;
}

// The names of a relation's members, in order.
template <class M>
std::vector<VxString> MemberNames(RelArgIter<M> it) {
    std::vector<VxString> names;
    for (; !it.AtEnd(); ++it) names.push_back((*it)->GetName());
    return names;
}

// A directory of its own for each test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("qx-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The whole repository as a script file; fails the test on any message.
inline std::string Generate(ARpGateway& gateway, const std::string& path) {
    VxString errors;
    const bool ok = QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(path), false, false, false,
                                                      false, QuorvexGenerator::kGenerateAll);
    EXPECT_TRUE(ok) << VxToUtf8(errors);
    return ReadFile(path);
}

// Executes a script file into the repository with the project's schema.
inline bool Execute(ARpGateway& gateway, const std::string& path) {
    VxString errors;
    VxString schema = SchemaPath();
    return QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(path), errors, schema);
}

inline bool ExecuteText(ARpGateway& gateway, const TempDir& dir, const std::string& script) {
    const std::string path = dir.File("input.xml");
    WriteFile(path, script);
    return Execute(gateway, path);
}

// A script of one DECLARE section holding the given lines (each ending with a line feed);
// the first of them stands on line 4.
inline std::string DeclareScript(const std::string& elements, const std::string& root = "Repository") {
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<" + root +
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n<DECLARE>\n" + elements + "</DECLARE>\n</" +
           root + ">\n";
}

// One execution as its caller sees it: the result, the error text and changed
// identifiers handed back, what it printed to standard error, and the text of an
// ErrorMessage that left the entry point (empty when none did).
struct Execution {
    bool result = false;
    VxString errorText;
    std::vector<VoidID> changedIds;
    std::string printed;
    std::string raised;
};

enum class EntryPoint { kPlain, kTransactional };

// Executes a script file with the schema given. errorText and changedIds are what the
// caller hands in. The transactional entry point's callers initialise the XML platform.
inline Execution ExecuteScript(ARpGateway& gateway, const std::string& path, const std::string& schema,
                               EntryPoint entry = EntryPoint::kPlain, VxString errorText = {},
                               std::vector<VoidID> changedIds = {}) {
    Execution run;
    run.errorText = std::move(errorText);
    run.changedIds = std::move(changedIds);
    VxString schemaText = VxFromUtf8(schema);
    testing::internal::CaptureStderr();
    try {
        if (entry == EntryPoint::kPlain) {
            run.result = QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(path), run.errorText, schemaText);
        } else {
            xercesc::XMLPlatformUtils::Initialize();
            run.result = QuorvexParser::ExecuteTransactionalQuorvex(&gateway, VxFromUtf8(path), run.errorText,
                                                                    run.changedIds, schemaText);
        }
    } catch (const ErrorMessage& e) {
        run.raised = e.what();
    }
    run.printed = testing::internal::GetCapturedStderr();
    return run;
}

// How many times a text occurs in another.
inline size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

struct RoundTrip {
    std::string script;  // the original's
    Execution run;       // of the script into the copy
};

// Generates the repository, executes the script into the copy and generates that: the
// two scripts must be equal.
inline RoundTrip ExpectRoundTrip(ARpGateway& original, ARpGateway& copy) {
    TempDir dir;
    RoundTrip trip{Generate(original, dir.File("first.xml")), {}};
    trip.run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
    EXPECT_TRUE(trip.run.result) << trip.run.raised << trip.run.printed;
    EXPECT_EQ(trip.script, Generate(copy, dir.File("second.xml")));
    return trip;
}

// The same into a fresh repository; returns the first script.
inline std::string ExpectRoundTrip(ARpGateway& original) {
    ARpGateway copy;
    return ExpectRoundTrip(original, copy).script;
}

// Executes the repository's own script into it, twice: each run succeeds and changes
// nothing, neither the number of objects, nor their values (expectSame(untouched,
// repository), untouched built as the repository was), nor the script written again.
template <class ExpectSame>
void ExpectOwnScriptChangesNothing(ARpGateway& repository, const ARpGateway& untouched, ExpectSame expectSame) {
    TempDir dir;
    const std::string script = Generate(repository, dir.File("own.xml"));
    for (int run = 0; run < 2; ++run) {
        const Execution execution = ExecuteScript(repository, dir.File("own.xml"), ProjectSchema());
        ASSERT_TRUE(execution.result) << execution.raised << execution.printed;
        EXPECT_EQ(repository.GetObjectCount(), untouched.GetObjectCount());
        expectSame(untouched, repository);
        EXPECT_EQ(Generate(repository, dir.File("again.xml")), script);
    }
}

// A new object of the class, named.
template <class T>
Ref<T> Make(ARpGateway& gateway, const VxString& name) {
    Ref<T> object(gateway.CreateObject(T::GetClassMetaClass().GetTypeID()));
    object->SetName(name);
    return object;
}

// The objects' elements as the fragment road writes them; fails the test on any message.
inline VxString Fragment(ARpGateway& gateway, std::vector<Ref<ARpObject>> objects) {
    RenameMap renames;
    VxString errors;
    VxString text = QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&gateway, objects, renames, false, errors);
    EXPECT_TRUE(errors.empty()) << VxToUtf8(errors);
    return text;
}

// File bytes in the script's code page (ISO-8859-1), as wide text.
inline VxString FromLatin1(const std::string& bytes) {
    VxString text(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

}  // namespace qxtest
