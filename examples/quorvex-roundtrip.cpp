// Executes scripts into one new, empty repository, then writes the whole repository as
// a script: the easiest way to try a script, and a check that it survives a round trip.
//
//   quorvex-roundtrip [--schema FILE] INPUT.xml [INPUT.xml ...] OUTPUT.xml
//
// Exit status: 0 on success, 1 when an execution or the generation failed, 2 on wrong usage.
#include <cstdio>
#include <cstring>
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
}  // namespace

int main(int argc, char** argv) {
    std::string schema = QX_DEFAULT_SCHEMA;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--schema") == 0) {
            if (++i >= argc) return Usage();
            schema = argv[i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage();
            return 0;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.size() < 2) return Usage();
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
