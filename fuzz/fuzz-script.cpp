// Arbitrary bytes as a script file, executed with the project's schema into a small
// repository. Errors are expected; crashes, hangs, leaks and sanitizer reports are not.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "Src/parser/QuorvexParser.h"
#include "platform/classes/Classes.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpGateway.h"

namespace {
std::string ScriptPath() {
    static const std::string path = "/tmp/qx-fuzz-script-" + std::to_string(::getpid()) + ".xml";
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScriptPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    // A repository with a few objects, so that scripts can update and refer to them.
    ARpGateway repository;
    Ref<ADatabase> database(repository.CreateObject(3023));
    database->SetName(u"DB");
    Ref<ATable> table(repository.CreateObject(3001));
    table->SetName(u"T");
    table->SetParentFolder(Ref<APhysicalDataFolder>(database));

    VxString errors;
    VxString schema = VxFromUtf8(QX_DEFAULT_SCHEMA);
    try {
        QuorvexParser::ExecuteQuorvex(&repository, VxFromUtf8(path), errors, schema);
    } catch (const ErrorMessage&) {
    }
    return 0;
}
