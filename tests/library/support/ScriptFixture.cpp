// The script fixture's bodies, compiled once for every test that uses them.
#include "../ScriptFixture.h"

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>

#include <xercesc/util/PlatformUtils.hpp>

#include "platform/core/FileName.h"

namespace qxtest {

// Every path helper below is built from QX_SOURCE_DIR, so each one points into the source tree,
// whatever the working directory is.
std::string SourceDir() { return QX_SOURCE_DIR; }
VxString SchemaPath() { return VxFromUtf8(SourceDir() + "/schema/quorvex.xsd"); }
std::string DataFile(const std::string& relative) { return SourceDir() + "/tests/data/" + relative; }
std::string ProjectSchema() { return VxToUtf8(SchemaPath()); }
std::string LenientSchema() { return DataFile("parser/lenient.xsd"); }

// Wraps each part in double quotes and joins the parts with dots. Quotes inside a part are not
// escaped. Example: Q({"db", "t"}) gives "db"."t" with the quotes, and an empty list gives an
// empty string.
std::string Q(std::initializer_list<const char*> parts) {
    std::string text;
    for (const char* part : parts) text += std::string(text.empty() ? "" : ".") + "\"" + part + "\"";
    return text;
}

TempDir::TempDir() {
    // The process id plus this counter keeps directory names apart within one run and between test
    // processes running at once; a process's first directory ends in -1.
    static int counter = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("qx-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // This overload throws if the directory cannot be created.
    std::filesystem::create_directories(path);
    m_path = path.string();
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing, so a directory that cannot be
    // removed is left behind without notice.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// Only builds the path; nothing is created on disk.
std::string TempDir::File(const std::string& name) const { return (std::filesystem::path(m_path) / name).string(); }

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Opening truncates any existing file, and binary mode writes line feeds unchanged.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string Generate(ARpGateway& gateway, const std::string& path) {
    VxString errors;
    // A failed generation is reported but does not stop the test: the file is still read, so the
    // caller gets whatever was written, possibly nothing.
    const bool ok = QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(path), false, false, false,
                                                      false, QuorvexGenerator::kGenerateAll);
    EXPECT_TRUE(ok) << VxToUtf8(errors);
    return ReadFile(path);
}

bool Execute(ARpGateway& gateway, const std::string& path) {
    VxString errors;
    // Always checks against the project schema. The error text is dropped, so the caller sees only
    // the boolean.
    VxString schema = SchemaPath();
    return QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(path), errors, schema);
}

bool ExecuteText(ARpGateway& gateway, const TempDir& dir, const std::string& script) {
    // Every call writes to the same input.xml, replacing the script of any earlier call in that
    // directory.
    const std::string path = dir.File("input.xml");
    WriteFile(path, script);
    return Execute(gateway, path);
}

std::string DeclareScript(const std::string& elements, const std::string& root) {
    // elements is inserted verbatim just before the closing DECLARE tag, so it needs its own
    // trailing line feed to keep that tag on a line of its own.
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<" + root +
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n<DECLARE>\n" + elements + "</DECLARE>\n</" +
           root + ">\n";
}

Execution ExecuteScript(ARpGateway& gateway, const std::string& path, const std::string& schema, EntryPoint entry,
                        VxString errorText, std::vector<VoidID> changedIds) {
    // The error text and changed ids passed in are the starting values the parser works on; the
    // caller reads them back from the result.
    Execution run;
    run.errorText = std::move(errorText);
    run.changedIds = std::move(changedIds);
    VxString schemaText = VxFromFileName(schema);
    // Standard error is captured around the whole call, so anything the parser prints ends up in
    // printed and not in the test log.
    testing::internal::CaptureStderr();
    try {
        if (entry == EntryPoint::kPlain) {
            run.result = QuorvexParser::ExecuteQuorvex(&gateway, VxFromFileName(path), run.errorText, schemaText);
        } else {
            // Only the transactional path calls Initialize here; the plain path runs without this
            // call.
            xercesc::XMLPlatformUtils::Initialize();
            run.result = QuorvexParser::ExecuteTransactionalQuorvex(&gateway, VxFromFileName(path), run.errorText,
                                                                    run.changedIds, schemaText);
        }
    } catch (const ErrorMessage& e) {
        // Only ErrorMessage is caught, and result then keeps its default. Any other exception
        // leaves this function.
        run.raised = e.what();
    }
    // This is read after the try, so the output is collected whether the call returned or raised.
    run.printed = testing::internal::GetCapturedStderr();
    return run;
}

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Each search resumes after the previous match, so matches never overlap: "aaaa" holds "aa"
    // twice, not three times.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

namespace {
// The text after the last line feed counts as a line, even an empty one, so that texts
// differ exactly where their lines do.
std::vector<std::string_view> Lines(std::string_view text) {
    // Example: "a\nb\n" gives "a", "b" and "". An empty text gives one empty line.
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

// The lines around the one numbered at (from 0), that one marked.
std::string Around(const std::vector<std::string_view>& lines, size_t at) {
    constexpr size_t kAround = 3;
    std::string shown;
    for (size_t i = at < kAround ? 0 : at - kAround; i < std::min(lines.size(), at + kAround + 1); ++i)
        shown += (i == at ? "> " : "  ") + std::to_string(i + 1) + ": " + std::string(lines[i]) + "\n";
    // at lies past the end only when one script is a prefix of the other; this marker line shows
    // that the shorter one has stopped.
    if (at >= lines.size()) shown += "> " + std::to_string(at + 1) + ": (the script has ended)\n";
    return shown;
}
}  // namespace

testing::AssertionResult SameScript(const char* expectedText, const char* actualText, const std::string& expected,
                                    const std::string& actual) {
    if (expected == actual) return testing::AssertionSuccess();
    const std::vector<std::string_view> a = Lines(expected), b = Lines(actual);
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return testing::AssertionFailure() << "The scripts differ first on line " << at + 1 << " (of " << a.size()
                                       << " and " << b.size() << ").\n"
                                       << expectedText << ":\n"
                                       << Around(a, at) << actualText << ":\n"
                                       << Around(b, at);
}

RoundTrip ExpectRoundTrip(ARpGateway& original, ARpGateway& copy) {
    TempDir dir;
    // Both generated files live in one temporary directory, which is removed when dir goes out of
    // scope.
    RoundTrip trip{Generate(original, dir.File("first.xml")), {}};
    // The copy is rebuilt from the first script alone, and the second generation must match that
    // script byte for byte.
    trip.run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
    // On failure, the message carries the raised error and everything the parser printed.
    EXPECT_TRUE(trip.run.result) << trip.run.raised << trip.run.printed;
    EXPECT_SAME_SCRIPT(trip.script, Generate(copy, dir.File("second.xml")));
    return trip;
}

std::string ExpectRoundTrip(ARpGateway& original) {
    // A fresh, empty gateway receives the script.
    ARpGateway copy;
    return ExpectRoundTrip(original, copy).script;
}

VxString Fragment(ARpGateway& gateway, std::vector<Ref<ARpObject>> objects) {
    RenameMap renames;
    VxString errors;
    // The rename map and flag are local and fixed. Only the text is returned, and any error text
    // fails the test without stopping it.
    VxString text = QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&gateway, objects, renames, false, errors);
    EXPECT_TRUE(errors.empty()) << VxToUtf8(errors);
    return text;
}

VxString FromLatin1(const std::string& bytes) {
    // Each byte becomes the code unit of equal value. The unsigned char cast keeps bytes from 0x80
    // up positive, so byte 0xE9 becomes U+00E9 and not a negative value.
    VxString text(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

}  // namespace qxtest
