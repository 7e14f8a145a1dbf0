#pragma once
// Helpers for tests that write and execute scripts: temporary files, the project's
// schema, and the round trip (generate, execute into a fresh repository, generate again).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"

namespace qxtest {

inline std::string SourceDir() { return QX_SOURCE_DIR; }
inline VxString SchemaPath() { return VxFromUtf8(SourceDir() + "/schema/quorvex.xsd"); }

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

// Generates the repository, executes the script into a fresh one and generates that:
// the two scripts must be equal. Returns the first script.
inline std::string ExpectRoundTrip(ARpGateway& original) {
    TempDir dir;
    const std::string first = Generate(original, dir.File("first.xml"));
    ARpGateway copy;
    EXPECT_TRUE(Execute(copy, dir.File("first.xml")));
    const std::string second = Generate(copy, dir.File("second.xml"));
    EXPECT_EQ(first, second);
    return first;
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
