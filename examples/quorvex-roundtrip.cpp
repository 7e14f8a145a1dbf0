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
// read, the output can be written. File names are taken as the system gives them, bytes.
// An output this program may replace (a regular file, or a name nothing bears yet, reached
// through any symbolic links) is written to a temporary file beside it and renamed into
// place once complete, so a failed or interrupted run leaves no part of a file where the
// output was, nor the temporary file. Anything else (a device, a pipe, standard output
// named "-") is written in place, and a write it refuses fails the run.
//
// Standard output carries only the usage asked for with --help, or the script when the
// output is "-". Standard error carries, for each input, a line naming it followed by what
// the library prints while executing it, then the program's own last line: what was
// written, or what failed.
//
// Exit status: 0 on success, 1 when a file cannot be used or an execution or the
// generation failed, 2 on wrong usage.
#include <fcntl.h>
#include <getopt.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"
#include "platform/core/ErrorMessage.h"
#include "platform/core/FileName.h"
#include "platform/core/RawFile.h"
#include "platform/core/RefCnt.h"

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
    "OUTPUT.xml, a regular file or a new name (through symbolic links), is replaced\n"
    "only when the whole run succeeds; a device or a pipe is written in place, and '-'\n"
    "is standard output. Messages go to standard error. Exit status: 0 on success, 1\n"
    "when a file cannot be used or an execution or the generation failed, 2 on wrong\n"
    "usage.\n";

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
// signal handler may read it, and the signal's handler from before this program's, which
// then ends it.
char g_temporary[4096];
struct sigaction g_previous[NSIG];
sigset_t g_handled;

// Signals sent by the hardware when an instruction fails: that instruction runs again when
// the handler returns.
bool IsFault(int signal) {
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL || signal == SIGTRAP ||
           signal == SIGSYS;
}

void RemoveTemporaryAndDie(int signal, siginfo_t* info, void*) {
    if (g_temporary[0]) ::unlink(g_temporary);
    ::sigaction(signal, &g_previous[signal], nullptr);
    if (IsFault(signal) && info && info->si_code > 0) return;  // fails again, under the handler restored
    ::raise(signal);  // delivered under the handler restored once this one returns
}

// Every signal whose default ends the program removes the temporary file first, except
// those the parent has asked to ignore (as nohup does), which stay ignored.
void RemoveTemporaryOnSignals() {
    // Those that cannot be handled, and those whose default is to be ignored or to stop.
    constexpr int kNotEnding[] = {SIGKILL, SIGSTOP, SIGCHLD, SIGCONT, SIGURG, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU};
    ::sigemptyset(&g_handled);
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        if (std::find(std::begin(kNotEnding), std::end(kNotEnding), signal) != std::end(kNotEnding)) continue;
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_sigaction = RemoveTemporaryAndDie;
        action.sa_flags = SA_SIGINFO;
        ::sigfillset(&action.sa_mask);
        if (::sigaction(signal, &action, nullptr) != 0) continue;  // one the C library keeps for itself
        g_previous[signal] = previous;
        ::sigaddset(&g_handled, signal);
    }
}

// Holds the signals back while the temporary file's name and the file itself change.
class SignalsHeld {
public:
    SignalsHeld() { ::pthread_sigmask(SIG_BLOCK, &g_handled, &m_before); }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

private:
    sigset_t m_before;
};

// The name a symbolic link leads to at the end of its chain (the name itself when it is
// no link): what is replaced, so that a link stays a link and a dangling one gets its
// target written. Empty, with the reason, for a chain that does not end.
std::string LinkTarget(const std::string& given, std::string& reason) {
    std::string path = given;
    for (int hops = 0;; ++hops) {
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) {
            if (errno == EINVAL || errno == ENOENT) return path;  // no link, or nothing there yet
            reason = std::strerror(errno);
            return "";
        }
        if (hops == 40 || static_cast<size_t>(length) == sizeof target) {
            reason = std::strerror(ELOOP);
            return "";
        }
        std::string next(target, static_cast<size_t>(length));
        if (next[0] != '/') next = path.substr(0, path.rfind('/') + 1) + next;  // beside the link
        path = next;
    }
}

// Where the script goes and how: a file this program may replace gets a complete new one;
// anything else is written in place.
class Output {
public:
    // Checks, before anything is executed, that the output can be written, and creates
    // the temporary file for one that is replaced; false, with the reason, when it cannot.
    bool Prepare(const std::string& given, std::string& reason) {
        if (given == "-") {
            m_kind = Kind::kStandardOutput;
            if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) reason = std::strerror(errno);
            return reason.empty();
        }
        if (given.empty()) {
            reason = std::strerror(ENOENT);
            return false;
        }
        struct stat status;
        const bool exists = ::stat(given.c_str(), &status) == 0;
        if (!exists && errno != ENOENT) {  // a loop of links among them
            reason = std::strerror(errno);
            return false;
        }
        if (exists && S_ISDIR(status.st_mode)) {
            reason = std::strerror(EISDIR);
            return false;
        }
        if (exists && S_ISSOCK(status.st_mode)) {
            reason = "it is a socket";
            return false;
        }
        // A file the user may not write is not replaced either.
        if (exists && ::access(given.c_str(), W_OK) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (exists && !S_ISREG(status.st_mode)) {
            m_kind = Kind::kInPlace;
            m_path = given;
            return true;
        }
        m_kind = Kind::kReplaced;
        m_path = LinkTarget(given, reason);
        if (m_path.empty()) return false;
        std::string name = m_path + ".XXXXXX";
        if (name.size() >= sizeof g_temporary) {
            reason = std::strerror(ENAMETOOLONG);
            return false;
        }
        RemoveTemporaryOnSignals();
        {
            const SignalsHeld held;
            m_fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (m_fd < 0) {
                reason = std::strerror(errno);
                return false;
            }
            std::memcpy(g_temporary, name.c_str(), name.size() + 1);
        }
        // The mode an existing output has, else the one a new file gets.
        mode_t mode = exists ? status.st_mode & 07777 : 0;
        if (!exists) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(m_fd, mode);
        return true;
    }
    bool InPlace() const { return m_kind != Kind::kReplaced; }
    // A descriptor to write the script to, which the caller then owns; -1, with the
    // reason, when there is none. A pipe is opened only now, when there is something to
    // write to it, and waits for its reader.
    int Open(std::string& reason) {
        int fd = -1;
        if (m_kind == Kind::kReplaced) {
            std::swap(fd, m_fd);
        } else if (m_kind == Kind::kStandardOutput) {
            fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        } else {
            do {
                fd = ::open(m_path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            } while (fd < 0 && errno == EINTR);
        }
        if (fd < 0) reason = std::strerror(errno);
        return fd;
    }
    // Moves the complete file into the output's place.
    bool Commit(std::string& reason) {
        if (m_kind != Kind::kReplaced) return true;
        const SignalsHeld held;
        if (std::rename(g_temporary, m_path.c_str()) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        g_temporary[0] = '\0';
        return true;
    }
    ~Output() {
        if (m_fd >= 0) ::close(m_fd);
        const SignalsHeld held;
        if (g_temporary[0]) ::unlink(g_temporary);
        g_temporary[0] = '\0';
    }

private:
    enum class Kind { kReplaced, kInPlace, kStandardOutput };
    Kind m_kind = Kind::kReplaced;
    std::string m_path;  // what is replaced or written
    int m_fd = -1;       // the temporary file, until it is written
};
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
    // The output's name in messages.
    const std::string outputName = output == "-" ? "standard output" : output;
    Output destination;
    if (std::string why; !destination.Prepare(output, why)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, outputName.c_str(), why.c_str());
        return 1;
    }

    ARpGateway repository;
    VxString schemaLocation = VxFromFileName(schema);
    for (const std::string& input : inputs) {
        // The library's messages about this input follow.
        std::fprintf(stderr, "%s: executing %s\n", kProgram, input.c_str());
        VxString errors;
        bool ok = false;
        try {
            ok = QuorvexParser::ExecuteQuorvex(&repository, VxFromFileName(input), errors, schemaLocation);
        } catch (const ErrorMessage& error) {
            std::fprintf(stderr, "\n%s: %s", input.c_str(), error.what());
        }
        std::fprintf(stderr, "\n");
        if (!ok) {
            std::fprintf(stderr, "%s: executing %s failed; nothing is written to %s\n", kProgram, input.c_str(),
                         outputName.c_str());
            return 1;
        }
    }

    std::string why;
    const int fd = destination.Open(why);
    if (fd < 0) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, outputName.c_str(), why.c_str());
        return 1;
    }
    RefCnt<RawFile> file(new RawFile);
    file->Adopt(fd, VxFromFileName(outputName));
    VxString errors;
    bool ok = false;
    try {
        ok = QuorvexGenerator::GenerateQuorvex(&repository, nullptr, errors, file, false, false, false, false,
                                               QuorvexGenerator::kGenerateAll);
    } catch (ErrorMessage& error) {
        QuorvexGenerator::AppendErrorMessages(error, errors);
    } catch (const std::bad_alloc&) {
        errors += u"Not enough memory to write the script";
    }
    if (ok && !destination.Commit(why)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, outputName.c_str(), why.c_str());
        return 1;
    }
    if (!ok) {
        std::fprintf(stderr, "%s: writing %s failed; %s\n%s", kProgram, outputName.c_str(),
                     destination.InPlace() ? "what it received is not a whole script" : "nothing is written to it",
                     VxToUtf8(errors).c_str());
        return 1;
    }
    const size_t count = repository.GetObjectCount();
    std::fprintf(stderr, "%s: wrote %zu %s to %s\n", kProgram, count, count == 1 ? "object" : "objects",
                 outputName.c_str());
    return 0;
}
