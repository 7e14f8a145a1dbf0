// Executes scripts into one new, empty repository, then writes the whole repository as
// a script: the easiest way to try a script, and a check that it survives a round trip.
//
//   quorvex-roundtrip [--schema FILE] INPUT.xml [INPUT.xml ...] OUTPUT.xml
//
// The schema defaults to the one installed with the program (QX_SCHEMA_FROM_PROGRAM,
// relative to the program's directory); in the build tree that place links to the
// source tree's schema.
//
// Exit status: 0 on success, 1 when an execution or the generation failed, 2 on wrong usage.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"
#include "platform/core/ErrorMessage.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: quorvex-roundtrip [--schema FILE] INPUT.xml [INPUT.xml ...] OUTPUT.xml\n");
    return 2;
}

// The default schema, found from where this program is: the link the kernel keeps to the
// running program, else the path it was started by.
std::string DefaultSchema(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) program = fs::weakly_canonical(fs::path(argv0), ec);
    return (program.parent_path() / QX_SCHEMA_FROM_PROGRAM).lexically_normal().string();
}
}  // namespace

int main(int argc, char** argv) {
    const char* schemaGiven = nullptr;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--schema") == 0) {
            if (++i >= argc) return Usage();
            schemaGiven = argv[i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage();
            return 0;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.size() < 2) return Usage();
    const std::string schema = schemaGiven ? schemaGiven : DefaultSchema(argv[0]);
    const std::string output = files.back();
    files.pop_back();

    ARpGateway repository;
    VxString schemaLocation = VxFromUtf8(schema);
    for (const std::string& input : files) {
        VxString errors;
        bool ok = false;
        try {
            ok = QuorvexParser::ExecuteQuorvex(&repository, VxFromUtf8(input), errors, schemaLocation);
        } catch (const ErrorMessage& error) {
            std::fprintf(stderr, "\n%s: %s\n", input.c_str(), error.what());
        }
        std::fprintf(stderr, "\n");
        if (!ok) {
            std::fprintf(stderr, "quorvex-roundtrip: executing %s failed\n", input.c_str());
            return 1;
        }
    }

    VxString errors;
    bool ok = false;
    try {
        ok = QuorvexGenerator::GenerateQuorvex(&repository, nullptr, errors, VxFromUtf8(output), false, false, false,
                                               false, QuorvexGenerator::kGenerateAll);
    } catch (ErrorMessage& error) {
        QuorvexGenerator::AppendErrorMessages(error, errors);
    }
    if (!ok) {
        std::fprintf(stderr, "quorvex-roundtrip: writing %s failed\n%s", output.c_str(), VxToUtf8(errors).c_str());
        return 1;
    }
    std::fprintf(stderr, "quorvex-roundtrip: wrote %zu objects to %s\n", repository.GetObjectCount(), output.c_str());
    return 0;
}
