// Executes scripts into one new, empty repository, then writes the whole repository as
// a script: the easiest way to try a script, and a check that it survives a round trip.
//
//   quorvex-roundtrip [--schema FILE] [--] INPUT.xml [INPUT.xml ...] OUTPUT.xml
//
// The schema defaults to the one installed with the program (QX_SCHEMA_FROM_PROGRAM,
// relative to the program's directory); in the build tree that place links to the
// source tree's schema.
//
// Every file is checked before anything is executed: the schema and the inputs can be
// read, the output can be written. The output is written to a temporary file beside it
// and renamed into place once complete, so a failed or interrupted run leaves no part of
// a file where the output was, nor the temporary file.
//
// Standard output carries only the usage asked for with --help. Standard error carries,
// for each input, a line naming it followed by what the library prints while executing
// it, then the program's own last line: what was written, or what failed.
//
// Exit status: 0 on success, 1 when a file cannot be used or an execution or the
// generation failed, 2 on wrong usage.
#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"
#include "platform/core/ErrorMessage.h"

namespace {
constexpr const char* kProgram = "quorvex-roundtrip";
constexpr const char* kUsage = "usage: quorvex-roundtrip [--schema FILE] [--] INPUT.xml [INPUT.xml ...] OUTPUT.xml\n";
constexpr const char* kHelp =
    "\n"
    "Executes each INPUT.xml in order into one new, empty repository, then writes the\n"
    "whole repository as a script to OUTPUT.xml.\n"
    "\n"
    "  --schema FILE  validate the scripts against FILE (default: the schema installed\n"
    "                 beside this program, " QX_SCHEMA_FROM_PROGRAM " from its folder)\n"
    "  --help         print this help and exit\n"
    "  --             end of the options: every argument after it is a file\n"
    "\n"
    "OUTPUT.xml is replaced only when the whole run succeeds. Messages go to standard\n"
    "error. Exit status: 0 on success, 1 when a file cannot be used or an execution or\n"
    "the generation failed, 2 on wrong usage.\n";

int WrongUsage(const char* problem) {
    if (problem) std::fprintf(stderr, "%s: %s\n", kProgram, problem);
    std::fprintf(stderr, "%sTry '%s --help' for more information.\n", kUsage, kProgram);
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

// Why a file cannot be read, or an empty text when it can.
std::string Unreadable(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::strerror(EISDIR);
    // Without waiting for a writer, where the file is a pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return "";
}

// The temporary file the output is written to, removed unless it has been renamed into
// place; also when the run is ended by a signal, for which its name is kept where a
// signal handler may read it.
char g_temporary[4096];

void RemoveTemporaryAndDie(int signal) {
    if (g_temporary[0]) ::unlink(g_temporary);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class TemporaryOutput {
public:
    // Creates the temporary file beside the output; false, with the reason, when the
    // output cannot be written there.
    bool Create(const std::string& given, std::string& reason) {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (given.empty()) {
            reason = std::strerror(ENOENT);
            return false;
        }
        // An output that is a symbolic link stays one: its target is replaced.
        const std::string output = fs::is_symlink(given, ec) ? fs::weakly_canonical(given, ec).string() : given;
        const fs::file_status status = fs::status(output, ec);
        if (fs::is_directory(status)) {
            reason = std::strerror(EISDIR);
            return false;
        }
        const bool exists = fs::exists(status);
        // A file the user may not write is not replaced either.
        if (exists && ::access(output.c_str(), W_OK) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        std::string name = output + ".XXXXXX";
        if (name.size() >= sizeof g_temporary) {
            reason = std::strerror(ENAMETOOLONG);
            return false;
        }
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            reason = std::strerror(errno);
            return false;
        }
        // The mode an existing output has, else the one a new file gets.
        mode_t mode = 0;
        struct stat existing;
        if (exists && ::stat(output.c_str(), &existing) == 0) {
            mode = existing.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd, mode);
        ::close(fd);
        std::memcpy(g_temporary, name.c_str(), name.size() + 1);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) std::signal(signal, RemoveTemporaryAndDie);
        m_name = name;
        m_output = output;
        return true;
    }
    const std::string& Name() const { return m_name; }
    // Moves the complete file into the output's place.
    bool Commit(std::string& reason) {
        if (std::rename(m_name.c_str(), m_output.c_str()) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        g_temporary[0] = '\0';
        return true;
    }
    ~TemporaryOutput() {
        if (g_temporary[0]) ::unlink(g_temporary);
        g_temporary[0] = '\0';
    }

private:
    std::string m_name;
    std::string m_output;
};

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

int main(int argc, char** argv) {
    const char* const invokedAs = argv[0];
    // getopt names the program by argv[0] in its messages, as this program names itself.
    argv[0] = const_cast<char*>(kProgram);
    const char* schemaGiven = nullptr;
    static const option kOptions[] = {
        {"schema", required_argument, nullptr, 's'}, {"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
    int option = 0;
    while ((option = ::getopt_long(argc, argv, "h", kOptions, nullptr)) != -1) {
        switch (option) {
            case 's': schemaGiven = optarg; break;
            case 'h':
                std::fputs(kUsage, stdout);
                std::fputs(kHelp, stdout);
                return 0;
            default: return WrongUsage(nullptr);  // getopt has said what is wrong
        }
    }
    std::vector<std::string> inputs(argv + optind, argv + argc);
    if (inputs.size() < 2) return WrongUsage("give at least one input script and the output");
    const std::string output = inputs.back();
    inputs.pop_back();
    const std::string schema = schemaGiven ? schemaGiven : DefaultSchema(invokedAs);

    // Every file is checked before the first execution, so that a run that cannot end well
    // does not start.
    if (const std::string why = Unreadable(schema); !why.empty()) {
        std::fprintf(stderr, "%s: cannot read the schema %s: %s\n", kProgram, schema.c_str(), why.c_str());
        if (!schemaGiven)
            std::fprintf(stderr, "%s: that is the schema installed beside this program; give one with --schema FILE\n",
                         kProgram);
        return 1;
    }
    for (const std::string& input : inputs) {
        if (const std::string why = Unreadable(input); !why.empty()) {
            std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, input.c_str(), why.c_str());
            return 1;
        }
    }
    TemporaryOutput temporary;
    if (std::string why; !temporary.Create(output, why)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, output.c_str(), why.c_str());
        return 1;
    }

    ARpGateway repository;
    VxString schemaLocation = VxFromUtf8(schema);
    for (const std::string& input : inputs) {
        // The library's messages about this input follow.
        std::fprintf(stderr, "%s: executing %s\n", kProgram, input.c_str());
        VxString errors;
        bool ok = false;
        try {
            ok = QuorvexParser::ExecuteQuorvex(&repository, VxFromUtf8(input), errors, schemaLocation);
        } catch (const ErrorMessage& error) {
            std::fprintf(stderr, "\n%s: %s", input.c_str(), error.what());
        }
        std::fprintf(stderr, "\n");
        if (!ok) {
            std::fprintf(stderr, "%s: executing %s failed; nothing is written to %s\n", kProgram, input.c_str(),
                         output.c_str());
            return 1;
        }
    }

    VxString errors;
    bool ok = false;
    try {
        ok = QuorvexGenerator::GenerateQuorvex(&repository, nullptr, errors, VxFromUtf8(temporary.Name()), false,
                                               false, false, false, QuorvexGenerator::kGenerateAll);
    } catch (ErrorMessage& error) {
        QuorvexGenerator::AppendErrorMessages(error, errors);
    } catch (const std::bad_alloc&) {
        errors += u"Not enough memory to write the script";
    }
    std::string why;
    if (ok && !temporary.Commit(why)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, output.c_str(), why.c_str());
        return 1;
    }
    if (!ok) {
        // The messages name the temporary file, which is gone: name the output instead.
        std::string messages = VxToUtf8(errors);
        ReplaceAll(messages, temporary.Name(), output);
        std::fprintf(stderr, "%s: writing %s failed; nothing is written to it\n%s", kProgram, output.c_str(),
                     messages.c_str());
        return 1;
    }
    const size_t count = repository.GetObjectCount();
    std::fprintf(stderr, "%s: wrote %zu %s to %s\n", kProgram, count, count == 1 ? "object" : "objects",
                 output.c_str());
    return 0;
}
