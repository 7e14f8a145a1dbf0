#pragma once
// Helpers for tests that write and execute scripts: temporary files, the project's
// schema, and the round trip (generate, execute into a fresh repository, generate again).
// The bodies are in support/ScriptFixture.cpp.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"
#include "platform/core/ErrorMessage.h"

namespace qxtest {

std::string SourceDir();
VxString SchemaPath();
std::string DataFile(const std::string& relative);
std::string ProjectSchema();
// A schema that accepts hand-written scripts the project's schema refuses, so that the
// library's own checks are reached.
std::string LenientSchema();

// A qualified name as script text: each part quoted, joined by dots.
std::string Q(std::initializer_list<const char*> parts);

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
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const;

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// The whole repository as a script file; fails the test on any message.
std::string Generate(ARpGateway& gateway, const std::string& path);

// Executes a script file into the repository with the project's schema.
bool Execute(ARpGateway& gateway, const std::string& path);

bool ExecuteText(ARpGateway& gateway, const TempDir& dir, const std::string& script);

// A script of one DECLARE section holding the given lines (each ending with a line feed);
// the first of them stands on line 4.
std::string DeclareScript(const std::string& elements, const std::string& root = "Repository");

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
Execution ExecuteScript(ARpGateway& gateway, const std::string& path, const std::string& schema,
                        EntryPoint entry = EntryPoint::kPlain, VxString errorText = {},
                        std::vector<VoidID> changedIds = {});

// How many times a text occurs in another.
size_t Occurrences(const std::string& text, const std::string& what);

// Compares two scripts (EXPECT_SAME_SCRIPT): on a difference it shows the first line that
// differs with a few lines around it in each, not both scripts whole.
testing::AssertionResult SameScript(const char* expectedText, const char* actualText, const std::string& expected,
                                    const std::string& actual);
#define EXPECT_SAME_SCRIPT(expected, actual) EXPECT_PRED_FORMAT2(::qxtest::SameScript, expected, actual)
#define ASSERT_SAME_SCRIPT(expected, actual) ASSERT_PRED_FORMAT2(::qxtest::SameScript, expected, actual)

struct RoundTrip {
    std::string script;  // the original's
    Execution run;       // of the script into the copy
};

// Generates the repository, executes the script into the copy and generates that: the
// two scripts must be equal.
RoundTrip ExpectRoundTrip(ARpGateway& original, ARpGateway& copy);

// The same into a fresh repository; returns the first script.
std::string ExpectRoundTrip(ARpGateway& original);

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
        EXPECT_SAME_SCRIPT(script, Generate(repository, dir.File("again.xml")));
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
VxString Fragment(ARpGateway& gateway, std::vector<Ref<ARpObject>> objects);

// File bytes in the script's code page (ISO-8859-1), as wide text.
VxString FromLatin1(const std::string& bytes);

}  // namespace qxtest
