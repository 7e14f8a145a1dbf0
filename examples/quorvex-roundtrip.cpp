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
// read (checked without opening them, so that a pipe is read once, by the library), the
// schema compiles, the output can be written and is none of the schema's files. File
// names are taken as the system gives them, bytes. Standard descriptors the program is
// started without are opened on /dev/null, so that no file it opens takes their place.
// An output this program may replace (a regular file, or a name nothing bears yet, reached
// through any symbolic links) is written to a temporary file beside it and renamed into
// place once complete, so a failed or interrupted run leaves no part of a file where the
// output was, nor the temporary file. Anything else (a device, a pipe, standard output
// named "-", a name the kernel gives one of this program's descriptors, such as
// /dev/stdout or /dev/fd/3) is written in place, and a write it refuses fails the run. A
// link another user planted in a sticky folder anyone may write to is never followed, and
// the file standard error goes to is never the output.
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
#include <climits>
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
    "only when the whole run succeeds; a device, a pipe or a descriptor (/dev/fd/N) is\n"
    "written in place, and '-' is standard output. Messages go to standard error.\n"
    "Exit status: 0 on success, 1 when a file cannot be used or an execution or the\n"
    "generation failed, 2 on wrong usage.\n";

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

// Why a file cannot be read, or an empty text when it can. It is not opened: opening and
// closing a pipe would hang up on its writer, and its data would be lost.
std::string Unreadable(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
    return "";
}

// Standard input, output and error that the process was started without are opened on
// /dev/null, so that no file this program opens takes their place (messages would go into
// it); false when that cannot be done. The closed ones are noted.
bool StandardDescriptorsOpen(bool closed[3]) {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        closed[fd] = ::fcntl(fd, F_GETFD) < 0 && errno == EBADF;
        // The lowest free descriptor, which is this one: those below it are open.
        if (closed[fd] && ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) return false;
    }
    return true;
}

// Whether the output is the very file (device and inode, whatever the names) that the
// schema is read from, or one the schema includes: writing it would spoil every later run.
bool IsSchemaFile(const std::string& output, const std::vector<VxString>& schemaFiles) {
    struct stat target;
    if (output == "-" || ::stat(output.c_str(), &target) != 0) return false;
    for (const VxString& file : schemaFiles) {
        std::string bytes;
        struct stat status;
        if (VxToFileName(file, bytes) && ::stat(bytes.c_str(), &status) == 0 && status.st_dev == target.st_dev &&
            status.st_ino == target.st_ino)
            return true;
    }
    return false;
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

// The folder a file name is in.
std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The descriptor of this process that a name stands for, as the kernel names them
// (/proc/self/fd/N, /dev/fd/N and /proc/PID/fd/N, which /dev/stdout and /dev/stderr lead
// to); -1 for any other name. Such a link's text is not always a path of the file the
// descriptor holds (a deleted file, a pipe), so it is never followed.
int DescriptorNamed(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    char folder[PATH_MAX];
    if (!::realpath(Folder(path).c_str(), folder)) return -1;
    return folder == "/proc/" + std::to_string(::getpid()) + "/fd" ? std::stoi(name) : -1;
}

// Whether a link may be followed, by the kernel's rule for links in a sticky folder that
// anyone may write to (fs.protected_symlinks), applied whatever the system's setting: only
// when the caller or the folder's owner owns it, so that no other user's link leads the
// output elsewhere.
bool MayFollow(const std::string& link) {
    struct stat own, folder;
    if (::lstat(link.c_str(), &own) != 0 || ::stat(Folder(link).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || own.st_uid == ::geteuid() || own.st_uid == folder.st_uid;
}

// Where a name leads at the end of its chain of symbolic links (the name itself when it is
// no link): what is replaced, so that a link stays a link and a dangling one gets its
// target written; or the descriptor of this process the chain names. An empty path, with
// the reason, for a chain that does not end or may not be followed.
struct Destination {
    std::string path;
    int descriptor = -1;
};
Destination Follow(const std::string& given, std::string& reason) {
    std::string path = given;
    for (int hops = 0;; ++hops) {
        if (const int fd = DescriptorNamed(path); fd >= 0) return {path, fd};
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) {
            if (errno == EINVAL || errno == ENOENT) return {path};  // no link, or nothing there yet
            reason = std::strerror(errno);
            return {};
        }
        if (hops == 40 || static_cast<size_t>(length) == sizeof target) {
            reason = std::strerror(ELOOP);
            return {};
        }
        if (!MayFollow(path)) {
            reason = (path == given ? std::string("it") : path) +
                     " is a link another user owns in a sticky folder that anyone may write to";
            return {};
        }
        std::string next(target, static_cast<size_t>(length));
        if (next[0] != '/') next = path.substr(0, path.rfind('/') + 1) + next;  // beside the link
        path = next;
    }
}

// Whether this process may replace a file in its folder: in a sticky folder only the
// file's owner, the folder's owner and root may (the rename would fail after the run).
bool MayReplace(const std::string& path, const struct stat& file) {
    struct stat folder;
    if (::geteuid() == 0 || ::stat(Folder(path).c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX)) return true;
    return file.st_uid == ::geteuid() || folder.st_uid == ::geteuid();
}

// Whether a file is the one standard error writes to, where the program's messages would
// land inside the script: a regular file or a pipe (a terminal or a device such as
// /dev/null keeps nothing of either).
bool IsStandardError(const struct stat& file) {
    struct stat error;
    return ::fstat(STDERR_FILENO, &error) == 0 && error.st_dev == file.st_dev && error.st_ino == file.st_ino &&
           (S_ISREG(file.st_mode) || S_ISFIFO(file.st_mode));
}

// A pattern for mkstemp of a temporary file beside the given one, its name the file's own
// with a suffix, cut short where the folder's limit on a name's length calls for it.
std::string TemporaryName(const std::string& path) {
    constexpr const char kSuffix[] = ".XXXXXX";
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const long limit = ::pathconf(Folder(path).c_str(), _PC_NAME_MAX);
    const size_t longest = limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
    const size_t keep = std::min(path.size() - nameStart, longest - (sizeof kSuffix - 1));
    return path.substr(0, nameStart + keep) + kSuffix;
}

// Where the script goes and how: a file this program may replace gets a complete new one;
// anything else is written in place.
class Output {
public:
    // Checks, before anything is executed, that the output can be written, and creates
    // the temporary file for one that is replaced; false, with the reason, when it cannot.
    // Standard output is named by "-"; closed notes the standard descriptors the program
    // was started without.
    bool Prepare(const std::string& given, const bool closed[3], std::string& reason) {
        if (given.empty()) {
            reason = std::strerror(ENOENT);
            return false;
        }
        const Destination end = given == "-" ? Destination{given, STDOUT_FILENO} : Follow(given, reason);
        if (end.path.empty()) return false;
        m_path = end.path;
        if (end.descriptor >= 0) return PrepareDescriptor(end.descriptor, closed, reason);
        struct stat status;
        const bool exists = ::stat(m_path.c_str(), &status) == 0;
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
        if (exists && ::access(m_path.c_str(), W_OK) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (exists && IsStandardError(status)) {
            reason = kStandardErrorToo;
            return false;
        }
        if (exists && !S_ISREG(status.st_mode)) {
            m_kind = Kind::kInPlace;
            return true;
        }
        if (exists && !MayReplace(m_path, status)) {
            reason = std::strerror(EPERM);
            return false;
        }
        m_kind = Kind::kReplaced;
        std::string name = TemporaryName(m_path);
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
        // The owner, group and mode an existing output has, as far as this process may give
        // them (the group alone where the owner cannot be kept); else the mode a new file gets.
        mode_t mode = exists ? status.st_mode & 07777 : 0;
        if (exists) {
            if (::fchown(m_fd, status.st_uid, status.st_gid) != 0) (void)::fchown(m_fd, -1, status.st_gid);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(m_fd, mode);
        return true;
    }
    bool InPlace() const { return m_kind != Kind::kReplaced; }
    // A descriptor this process holds, written in place as it stands (one opened for
    // appending is appended to).
    bool PrepareDescriptor(int fd, const bool closed[3], std::string& reason) {
        m_kind = Kind::kDescriptor;
        m_descriptor = fd;
        const int flags = ::fcntl(fd, F_GETFL);
        struct stat status;
        if ((fd <= STDERR_FILENO && closed[fd]) || flags < 0 || (flags & O_ACCMODE) == O_RDONLY ||
            ::fstat(fd, &status) != 0) {
            reason = std::strerror(EBADF);
            return false;
        }
        if (IsStandardError(status)) {
            reason = kStandardErrorToo;
            return false;
        }
        return true;
    }
    // A descriptor to write the script to, which the caller then owns; -1, with the
    // reason, when there is none. A pipe is opened only now, when there is something to
    // write to it, and waits for its reader.
    int Open(std::string& reason) {
        int fd = -1;
        if (m_kind == Kind::kReplaced) {
            fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);  // kept to be flushed before it is renamed
        } else if (m_kind == Kind::kDescriptor) {
            fd = ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0);
        } else {
            do {
                fd = ::open(m_path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            } while (fd < 0 && errno == EINTR);
        }
        if (fd < 0) reason = std::strerror(errno);
        return fd;
    }
    // Moves the complete file into the output's place. The file is on the disk before it
    // has the output's name, and the name is on the disk after, so that a crash of the
    // machine leaves the old output or the new one, never an empty or a torn one.
    bool Commit(std::string& reason) {
        if (m_kind != Kind::kReplaced) return true;
        if (::fsync(m_fd) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        {
            const SignalsHeld held;
            if (std::rename(g_temporary, m_path.c_str()) != 0) {
                reason = std::strerror(errno);
                return false;
            }
            g_temporary[0] = '\0';
        }
        const int folder = ::open(Folder(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);  // the output is in place whatever it answers
            ::close(folder);
        }
        return true;
    }
    ~Output() {
        if (m_fd >= 0) ::close(m_fd);
        const SignalsHeld held;
        if (g_temporary[0]) ::unlink(g_temporary);
        g_temporary[0] = '\0';
    }

private:
    static constexpr const char* kStandardErrorToo = "it is where standard error goes, and messages would land in it";
    enum class Kind { kReplaced, kInPlace, kDescriptor };
    Kind m_kind = Kind::kReplaced;
    std::string m_path;     // what is replaced or written
    int m_descriptor = -1;  // the descriptor written, for kDescriptor
    int m_fd = -1;          // the temporary file, until it is written
};
}  // namespace

int main(int argc, char** argv) {
    bool closed[3];
    if (!StandardDescriptorsOpen(closed)) return 1;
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
    // The schema is compiled now, once, and the runs use it; it names the files it is read from.
    VxString schemaLocation = VxFromFileName(schema);
    std::vector<VxString> schemaFiles;
    if (!QuorvexParser::SchemaFiles(schemaLocation, schemaFiles)) {
        std::fprintf(stderr, "\n%s: the schema %s cannot be used\n", kProgram, schema.c_str());
        return 1;
    }
    // The output's name in messages.
    const std::string outputName = output == "-" ? "standard output" : output;
    if (IsSchemaFile(output, schemaFiles)) {
        std::fprintf(stderr, "%s: cannot write %s: it is the schema or a file the schema includes\n", kProgram,
                     outputName.c_str());
        return 1;
    }
    Output destination;
    if (std::string why; !destination.Prepare(output, closed, why)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, outputName.c_str(), why.c_str());
        return 1;
    }

    ARpGateway repository;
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
