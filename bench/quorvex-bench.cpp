// Measures generation and execution of large scripts against their floors: a bare
// validating SAX2 parse of the same file with a handler that does nothing, and a plain
// write of the same bytes. Runs N and 10N objects and prints one table; with
// --execute-only it writes N objects once and only executes them, for a profiler.
//
//   quorvex-bench [--objects N] [--seed S] [--dir DIR] [--execute-only]
//
// Its files go to a private folder made in DIR (the system's temporary folder unless
// given), removed when the run ends, also when a signal ends it.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <getopt.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"
#include "SyntheticRepository.h"

using namespace xercesc;

namespace {
struct Measure {
    double seconds = 0;
    long peakKiB = 0;    // peak resident memory during the phase
    long growthKiB = 0;  // peak above what was resident when the phase began
};

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
    return 0;
}

// Runs a phase with the peak-memory mark reset before it.
Measure Run(const std::function<void()>& phase) {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    const long before = StatusKiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    phase();
    Measure m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKiB = StatusKiB("VmHWM:");
    m.growthKiB = m.peakKiB - before;
    return m;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The floor of execution: the same reader set-up, a handler that does nothing. (Named
// outside the anonymous namespace so that a profiler can select it.)
void BenchBareParse(const std::string& file, const std::string& schema) {
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    DefaultHandler handler;
    reader->setFeature(XMLUni::fgSAX2CoreValidation, true);
    reader->setFeature(XMLUni::fgXercesValidationErrorAsFatal, true);
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(XMLUni::fgXercesSchema, true);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, true);
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    const VxString schemaPath = VxFromUtf8(schema);
    reader->loadGrammar(schemaPath.c_str(), Grammar::SchemaGrammarType, true);
    const VxString path = VxFromUtf8(file);
    LocalFileInputSource source(path.c_str());
    reader->parse(source);
    if (reader->getErrorCount() != 0) std::fprintf(stderr, "bare parse reported errors\n");
}

namespace {

// What the machine charges the first time a page of fresh memory is written: the floor
// parse writes almost none, while an execution writes its repository and its working
// state, so on a machine where this is dear it weighs on every execution row.
double FirstWriteMicrosPerPage() {
    constexpr size_t kBytes = size_t{256} << 20, kPage = 4096;
    void* block = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return 0;
    volatile char* bytes = static_cast<char*>(block);
    const auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < kBytes; at += kPage) bytes[at] = 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::munmap(block, kBytes);
    return seconds * 1e6 / (kBytes / kPage);
}

void PlainWrite(const std::string& bytes, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

struct Row {
    std::string what;
    Measure m;
    double floorSeconds;  // 0: this row is a floor
};

struct SizeResult {
    size_t objects = 0;
    size_t bytes = 0;
    std::vector<Row> rows;
    long builtKiB = 0;     // the source repository, built in code
    long executedKiB = 0;  // the repository an execution leaves, once it has let go of the rest
};

// What stays resident, once the allocator has given back what it can.
long ResidentKiB() {
    ::malloc_trim(0);
    return StatusKiB("VmRSS:");
}

// The best time of several measures: on a shared machine the slowest runs say more about
// the neighbours than about the code. Memory is the first run's: later runs start with
// what the allocator kept from earlier ones.
Measure Best(const Measure& first, const Measure& later) {
    Measure m = first;
    m.seconds = std::min(first.seconds, later.seconds);
    return m;
}

SizeResult RunSize(size_t objects, uint32_t seed, const std::string& dir, const std::string& schema, int repeats) {
    SizeResult r;
    const std::string script = dir + "/bench-" + std::to_string(objects) + ".xml";
    const std::string copy = dir + "/bench-copy.xml";
    VxString schemaLocation = VxFromUtf8(schema);

    ARpGateway source;
    const long beforeSource = ResidentKiB();
    r.objects = BuildSyntheticRepository(source, objects, seed);
    r.builtKiB = ResidentKiB() - beforeSource;

    Measure generate, write, parse, execute, update;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const bool first = repeat == 0;
        // The phases alternate, so that a slow spell of the machine hits them alike.
        Measure g = Run([&] {
            VxString errors;
            if (!QuorvexGenerator::GenerateQuorvex(&source, nullptr, errors, VxFromUtf8(script), false, false, false,
                                                   false, QuorvexGenerator::kGenerateAll))
                std::fprintf(stderr, "generation failed: %s\n", VxToUtf8(errors).c_str());
        });
        const std::string bytes = ReadAll(script);
        r.bytes = bytes.size();
        Measure w = Run([&] { PlainWrite(bytes, copy); });
        Measure p = Run([&] { BenchBareParse(script, schema); });
        ARpGateway target;
        const long beforeTarget = ResidentKiB();
        Measure e = Run([&] {
            VxString errors;
            if (!QuorvexParser::ExecuteQuorvex(&target, VxFromUtf8(script), errors, schemaLocation))
                std::fprintf(stderr, "execution failed\n");
        });
        if (first) r.executedKiB = ResidentKiB() - beforeTarget;
        Measure u = Run([&] {
            VxString errors;
            if (!QuorvexParser::ExecuteQuorvex(&target, VxFromUtf8(script), errors, schemaLocation))
                std::fprintf(stderr, "update failed\n");
        });
        generate = first ? g : Best(generate, g);
        write = first ? w : Best(write, w);
        parse = first ? p : Best(parse, p);
        execute = first ? e : Best(execute, e);
        update = first ? u : Best(update, u);
    }
    std::remove(copy.c_str());
    std::remove(script.c_str());

    r.rows = {{"bare validating parse (floor)", parse, 0},
              {"plain write (floor)", write, 0},
              {"GenerateQuorvex to file", generate, parse.seconds},
              {"ExecuteQuorvex, new repository", execute, parse.seconds},
              {"ExecuteQuorvex, update run", update, parse.seconds}};
    return r;
}

constexpr size_t kFewestObjects = 1000, kMostObjects = 10000000, kDeepestChain = 1000000;
constexpr const char* kUsage =
    "usage: quorvex-bench [--objects N] [--seed S] [--dir DIR] [--execute-only] [--chain DEPTH]\n";
constexpr const char* kHelp =
    "\n"
    "Measures generation and execution of synthetic repositories of N and 10N objects\n"
    "against their floors and prints one table.\n"
    "\n"
    "  --objects N     N, from 1000 to 10000000 (default 50000)\n"
    "  --seed S        the seed of the synthetic repositories (default 7)\n"
    "  --dir DIR       where the run's private temporary folder is made (default: the\n"
    "                  system's temporary folder, TMPDIR or /tmp)\n"
    "  --execute-only  write N objects once, then only execute them three times (for a\n"
    "                  profiler)\n"
    "  --chain DEPTH   only time the scripts that rename every other folder of a chain of\n"
    "                  DEPTH folders (and add a folder under each), on both roads\n"
    "  --help          print this help and exit\n";

int WrongUsage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "quorvex-bench: %s\n", problem.c_str());
    std::fprintf(stderr, "%sTry 'quorvex-bench --help' for more information.\n", kUsage);
    return 2;
}

// A whole decimal number, or false.
bool ParseNumber(const char* text, unsigned long long& value) {
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, value);
    return error == std::errc() && at == end && at != text;
}

// The run's private folder, removed when the run ends however it ends: by returning, by
// an exception, or by a signal that a process may catch (a thread waits for those).
class PrivateFolder {
public:
    bool Make(const std::string& parent, std::string& reason) {
        std::string name = parent + "/quorvex-bench.XXXXXX";
        if (!::mkdtemp(name.data())) {
            reason = std::strerror(errno);
            return false;
        }
        m_path = name;
        sigset_t signals = Signals();
        // Blocked in this thread before any other starts, so that only the waiter hears them.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        std::thread([path = m_path, signals] {
            int signal = 0;
            if (sigwait(&signals, &signal) != 0) return;
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
            // Ends the process as the signal would have.
            ::signal(signal, SIG_DFL);
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, signal);
            pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
            ::raise(signal);
        }).detach();
        return true;
    }
    const std::string& Path() const { return m_path; }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }

private:
    static sigset_t Signals() {
        sigset_t signals;
        sigemptyset(&signals);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&signals, signal);
        return signals;
    }
    std::string m_path;
};

int Bench(size_t objects, uint32_t seed, const std::string& dir, bool executeOnly, size_t chainDepth);
}  // namespace

int main(int argc, char** argv) {
    argv[0] = const_cast<char*>("quorvex-bench");  // getopt's messages name the program so
    unsigned long long objects = 50000, seed = 7;
    const char* tmp = std::getenv("TMPDIR");
    std::string parent = tmp && *tmp ? tmp : "/tmp";
    bool executeOnly = false;           // for a profiler: build and write once, then execute only
    unsigned long long chainDepth = 0;  // only the chain of folders, this deep
    static const option kOptions[] = {{"objects", required_argument, nullptr, 'n'},
                                      {"seed", required_argument, nullptr, 's'},
                                      {"dir", required_argument, nullptr, 'd'},
                                      {"execute-only", no_argument, nullptr, 'x'},
                                      {"chain", required_argument, nullptr, 'c'},
                                      {"help", no_argument, nullptr, 'h'},
                                      {nullptr, 0, nullptr, 0}};
    int option = 0;
    while ((option = ::getopt_long(argc, argv, "h", kOptions, nullptr)) != -1) {
        switch (option) {
            case 'n':
                if (!ParseNumber(optarg, objects) || objects < kFewestObjects || objects > kMostObjects)
                    return WrongUsage("--objects takes a whole number from " + std::to_string(kFewestObjects) +
                                      " to " + std::to_string(kMostObjects) + ", not '" + optarg + "'");
                break;
            case 's':
                if (!ParseNumber(optarg, seed) || seed > UINT32_MAX)
                    return WrongUsage("--seed takes a whole number from 0 to " + std::to_string(UINT32_MAX) +
                                      ", not '" + optarg + "'");
                break;
            case 'd': parent = optarg; break;
            case 'x': executeOnly = true; break;
            case 'c':
                if (!ParseNumber(optarg, chainDepth) || chainDepth < 1 || chainDepth > kDeepestChain)
                    return WrongUsage("--chain takes a whole number from 1 to " + std::to_string(kDeepestChain) +
                                      ", not '" + optarg + "'");
                break;
            case 'h':
                std::fputs(kUsage, stdout);
                std::fputs(kHelp, stdout);
                return 0;
            default: return WrongUsage("");  // getopt has said what is wrong
        }
    }
    if (optind < argc) return WrongUsage(std::string("unexpected argument '") + argv[optind] + "'");

    PrivateFolder folder;
    if (std::string why; !folder.Make(parent, why)) {
        std::fprintf(stderr, "quorvex-bench: cannot make a folder in %s: %s\n", parent.c_str(), why.c_str());
        return 1;
    }
    try {
        return Bench(objects, static_cast<uint32_t>(seed), folder.Path(), executeOnly, chainDepth);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvex-bench: %s\n", e.what());
        return 1;
    }
}

namespace {
struct ListResult {
    size_t bytes = 0;
    Measure execution, generation;
};

// A long list of constants, as generated filters hold them: its tree must cost a small
// multiple of its text.
ListResult MeasureList(const std::string& dir, const std::string& schema, int devNull, int savedErr) {
    ListResult result;
    const std::string list = dir + "/bench-list.xml";
    {
        constexpr size_t kItems = 10000000;
        std::string text = "1 IN (1";
        text.reserve(2 * kItems + 8);
        for (size_t i = 1; i < kItems; ++i) text += ",1";
        text += ')';
        result.bytes = text.size();
        std::ofstream out(list, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Repository>\n<DECLARE>\n"
               "<ComplexJoin name=\"J\">\n<Expr><![CDATA["
            << text << "]]></Expr>\n</ComplexJoin>\n</DECLARE>\n</Repository>\n";
    }
    {
        ARpGateway repository;
        ::dup2(devNull, 2);
        result.execution = Run([&] {
            VxString errors, schemaLocation = VxFromUtf8(schema);
            if (!QuorvexParser::ExecuteQuorvex(&repository, VxFromUtf8(list), errors, schemaLocation))
                std::fprintf(stderr, "list execution failed\n");
        });
        ::dup2(savedErr, 2);
        result.generation = Run([&] {
            VxString errors;
            QuorvexGenerator::GenerateQuorvex(&repository, nullptr, errors, VxFromUtf8(dir + "/bench-list-out.xml"),
                                              false, false, false, false, QuorvexGenerator::kGenerateAll);
        });
    }
    return result;
}

// A chain of presentation folders nested `depth` deep, each naming its parent by keys, and
// a script that renames every other folder (with `below`, also adds a folder under each):
// the seconds its run takes on each road, into the chain that the chain's script made.
struct ChainResult {
    double plain = 0, transactional = 0;
    bool failed = false;
};

ChainResult MeasureChain(const std::string& dir, const std::string& schema, size_t depth, bool below) {
    auto folder = [](const std::string& name, size_t id, size_t parent) {
        const std::string parentId = parent == 1 ? "4004:1" : "4006:" + std::to_string(parent);
        return "<PresentationSchema name=\"" + name + "\" parentId=\"" + parentId + "\" parentUid=\"" +
               std::to_string(parent) + "\" id=\"4006:" + std::to_string(id) + "\" uid=\"" + std::to_string(id) +
               "\">\n<Description></Description>\n</PresentationSchema>\n";
    };
    auto write = [&](const std::string& path, bool renamed) {
        std::ofstream out(path, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Repository>\n<DECLARE>\n"
               "<PresentationCatalog name=\"P\" id=\"4004:1\" uid=\"1\" hasDispName=\"false\" "
               "isAutoAggr=\"false\">\n<Description></Description>\n</PresentationCatalog>\n";
        for (size_t i = 0; i < depth; ++i) {
            out << folder((renamed && i % 2 ? "R" : "F") + std::to_string(i), i + 2, i + 1);
            if (renamed && below) out << folder("N" + std::to_string(i), depth + i + 2, i + 2);
        }
        out << "</DECLARE>\n</Repository>\n";
    };
    const std::string chain = dir + "/bench-chain.xml", renames = dir + "/bench-chain-renames.xml";
    write(chain, false);
    write(renames, true);
    VxString schemaLocation = VxFromUtf8(schema);
    ChainResult result;
    for (const bool transactional : {false, true}) {
        ARpGateway repository;
        auto execute = [&](const std::string& script) {
            VxString errors;
            std::vector<VoidID> changed;
            const bool done =
                transactional ? QuorvexParser::ExecuteTransactionalQuorvex(&repository, VxFromUtf8(script), errors,
                                                                           changed, schemaLocation)
                              : QuorvexParser::ExecuteQuorvex(&repository, VxFromUtf8(script), errors, schemaLocation);
            result.failed = result.failed || !done;
        };
        execute(chain);
        (transactional ? result.transactional : result.plain) = Run([&] { execute(renames); }).seconds;
    }
    std::remove(chain.c_str());
    std::remove(renames.c_str());
    return result;
}

int Bench(size_t objects, uint32_t seed, const std::string& dir, bool executeOnly, size_t chainDepth) {
    const int repeats = 3;
    XMLPlatformUtils::Initialize();
    const std::string schema = QX_DEFAULT_SCHEMA;
    // Silences the executions' progress lines around a measure: only the table goes to the terminal.
    const int savedErr = ::dup(2);
    const int devNull = ::open("/dev/null", O_WRONLY);
    auto quietly = [&](auto measure) {
        ::dup2(devNull, 2);
        const auto measured = measure();
        ::dup2(savedErr, 2);
        return measured;
    };
    if (chainDepth > 0) {
        for (const bool below : {false, true}) {
            const ChainResult r = quietly([&] { return MeasureChain(dir, schema, chainDepth, below); });
            std::printf("chain of %zu folders, every other renamed%s: plain %.3f s, transactional %.3f s%s\n",
                        chainDepth, below ? ", a new folder under each" : "", r.plain, r.transactional,
                        r.failed ? " (a script failed)" : "");
        }
        return 0;
    }
    if (executeOnly) {
        const std::string script = dir + "/bench-profile.xml";
        {
            ARpGateway source;
            BuildSyntheticRepository(source, objects, seed);
            VxString errors;
            QuorvexGenerator::GenerateQuorvex(&source, nullptr, errors, VxFromUtf8(script), false, false, false, false,
                                              QuorvexGenerator::kGenerateAll);
        }
        VxString schemaLocation = VxFromUtf8(schema);
        ::dup2(devNull, 2);
        for (int run = 0; run < 3; ++run) {
            ARpGateway target;
            VxString errors;
            QuorvexParser::ExecuteQuorvex(&target, VxFromUtf8(script), errors, schemaLocation);
        }
        return 0;
    }
    // In a child of its own, so that neither the list nor what the heap keeps of it
    // weighs on the figures that follow, nor theirs on the list's.
    ListResult list;
    if (int fds[2]; ::pipe(fds) == 0) {
        if (const pid_t child = ::fork(); child == 0) {
            ::close(fds[0]);
            const ListResult measured = MeasureList(dir, schema, devNull, savedErr);
            const bool sent = ::write(fds[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
            ::_exit(sent ? 0 : 1);
        } else if (child > 0) {
            ::close(fds[1]);
            if (::read(fds[0], &list, sizeof list) != static_cast<ssize_t>(sizeof list)) list = ListResult{};
            ::waitpid(child, nullptr, 0);
        } else {
            ::close(fds[1]);
        }
        ::close(fds[0]);
    }
    ::dup2(devNull, 2);
    SizeResult small = RunSize(objects, seed, dir, schema, repeats);
    SizeResult large = RunSize(objects * 10, seed, dir, schema, repeats);
    ::dup2(savedErr, 2);
    // The growth rows compare N with 10N: the repositories must be those sizes.
    for (const auto& [result, asked] : {std::pair{&small, objects}, std::pair{&large, objects * 10}}) {
        if (result->objects != asked) {
            std::fprintf(stderr, "quorvex-bench: the synthetic repository has %zu objects, not %zu\n",
                         result->objects, asked);
            return 1;
        }
    }

    std::printf("%-34s %9s %9s %11s %9s %9s %10s %9s\n", "measure", "objects", "seconds", "MB/s", "objects/s",
                "x floor", "peak MiB", "growth");
    for (const SizeResult* r : {&small, &large}) {
        for (size_t i = 0; i < r->rows.size(); ++i) {
            const Row& row = r->rows[i];
            const Row& other = (r == &small ? large : small).rows[i];
            const double growth = r == &large ? row.m.seconds / other.m.seconds : 0;
            std::printf("%-34s %9zu %9.3f %11.1f %9.0f %9s %10.1f %9s\n", row.what.c_str(), r->objects, row.m.seconds,
                        r->bytes / 1e6 / row.m.seconds, r->objects / row.m.seconds,
                        row.floorSeconds > 0
                            ? (std::to_string(row.m.seconds / row.floorSeconds).substr(0, 5) + "x").c_str()
                            : "-",
                        row.m.peakKiB / 1024.0, growth > 0 ? (std::to_string(growth).substr(0, 5) + "x").c_str() : "-");
        }
    }
    std::printf("\nbest of %d runs each; ", repeats);
    std::printf("script sizes: %.1f MB and %.1f MB; generation memory above the repository: %.1f MiB and %.1f MiB\n",
                small.bytes / 1e6, large.bytes / 1e6, small.rows[2].m.growthKiB / 1024.0,
                large.rows[2].m.growthKiB / 1024.0);

    std::printf("\n%-58s %12s %12s\n", "memory", "N", "10N");
    auto perObject = [](long kib, size_t objects) { return kib * 1024.0 / static_cast<double>(objects); };
    std::printf("%-58s %10.0f B %10.0f B\n", "repository built in code, per object", perObject(small.builtKiB, small.objects),
                perObject(large.builtKiB, large.objects));
    std::printf("%-58s %10.0f B %10.0f B\n", "repository an execution leaves, per object",
                perObject(small.executedKiB, small.objects), perObject(large.executedKiB, large.objects));
    std::printf("%-58s %10.0f B %10.0f B\n", "peak of the execution into a new repository, per object",
                perObject(small.rows[3].m.growthKiB, small.objects), perObject(large.rows[3].m.growthKiB, large.objects));
    const double firstWrite = FirstWriteMicrosPerPage();
    auto firstWrites = [&](const SizeResult& r) { return r.rows[3].m.growthKiB / 4.0 * firstWrite / 1e6; };
    std::printf("%-58s %12s %12s\n", ("first write of a fresh 4 KiB page: " + std::to_string(firstWrite).substr(0, 5) +
                                      " us; execution's share").c_str(),
                (std::to_string(firstWrites(small)).substr(0, 5) + " s").c_str(),
                (std::to_string(firstWrites(large)).substr(0, 5) + " s").c_str());

    // The targets, each at N and at 10N.
    struct Target {
        const char* what;
        double n, tenN, limit;
    };
    auto floorRatio = [](const SizeResult& r, size_t i) { return r.rows[i].m.seconds / r.rows[i].floorSeconds; };
    auto growth = [&](size_t i) { return large.rows[i].m.seconds / small.rows[i].m.seconds; };
    auto memory = [](const SizeResult& r) {
        return static_cast<double>(r.rows[3].m.growthKiB) / static_cast<double>(r.executedKiB);
    };
    const Target targets[] = {
        {"execution into a new repository, x bare parse", floorRatio(small, 3), floorRatio(large, 3), 2.0},
        {"update run, x bare parse", floorRatio(small, 4), floorRatio(large, 4), 2.0},
        {"generation, x bare parse", floorRatio(small, 2), floorRatio(large, 2), 0.5},
        {"growth N -> 10N: execution / update / generation", growth(3), std::max(growth(4), growth(2)), 11.0},
        {"execution peak memory, x the repository it leaves", memory(small), memory(large), 1.5},
    };
    std::printf("\n%-58s %8s %8s %8s %5s\n", "target", "N", "10N", "limit", "met");
    for (const Target& t : targets)
        std::printf("%-58s %7.2fx %7.2fx %7.2fx %5s\n", t.what, t.n, t.tenN, t.limit,
                    t.n <= t.limit && t.tenN <= t.limit ? "yes" : "NO");

    // A one-object script executed over and over, as a tool that scripts small changes does.
    const std::string tiny = dir + "/bench-tiny.xml";
    {
        std::ofstream out(tiny, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Repository>\n<DECLARE>\n"
               "<LDAPServer name=\"Directory\" hostName=\"ldap.example.com\"/>\n</DECLARE>\n</Repository>\n";
    }
    // A schema of its own, so that the first execution compiles it.
    const std::filesystem::path tinySchema = std::filesystem::path(dir) / "bench-schema";
    std::filesystem::copy(std::filesystem::path(schema).parent_path(), tinySchema);
    auto executeTiny = [&] {
        ARpGateway repository;
        VxString errors;
        VxString schemaLocation = VxFromUtf8((tinySchema / "quorvex.xsd").string());
        QuorvexParser::ExecuteQuorvex(&repository, VxFromUtf8(tiny), errors, schemaLocation);
    };
    ::dup2(devNull, 2);
    const auto start = std::chrono::steady_clock::now();
    executeTiny();
    const auto afterFirst = std::chrono::steady_clock::now();
    constexpr int kTinyRuns = 2000;
    for (int i = 0; i < kTinyRuns; ++i) executeTiny();
    const auto end = std::chrono::steady_clock::now();
    ::dup2(savedErr, 2);
    std::printf("\none-object script: first execution %.0f us (compiles the schema), then %.0f us each (%d runs)\n",
                std::chrono::duration<double, std::micro>(afterFirst - start).count(),
                std::chrono::duration<double, std::micro>(end - afterFirst).count() / kTinyRuns, kTinyRuns);

    std::printf(
        "\n%.0f MB list 1 IN (1,1,...), peak memory (above the start): execution %.1f MiB (%.1f MiB), "
        "generation %.1f MiB (%.1f MiB)\n",
        list.bytes / 1e6, list.execution.peakKiB / 1024.0, list.execution.growthKiB / 1024.0,
        list.generation.peakKiB / 1024.0, list.generation.growthKiB / 1024.0);

    // Each renamed folder's name leads through every folder above it: a run must take no
    // more than depth x elements (9x from 1,000 to 3,000 deep), however deep the chain.
    constexpr size_t kShallowChain = 1000, kDeepChain = 3000;
    constexpr double kChainGrowth = 12.0;
    auto bestChain = [&](size_t depth) {
        ChainResult best;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            const ChainResult r = quietly([&] { return MeasureChain(dir, schema, depth, false); });
            best.plain = repeat == 0 ? r.plain : std::min(best.plain, r.plain);
            best.transactional = repeat == 0 ? r.transactional : std::min(best.transactional, r.transactional);
            best.failed = best.failed || r.failed;
        }
        return best;
    };
    const ChainResult shallow = bestChain(kShallowChain), deep = bestChain(kDeepChain);
    std::printf("\n%-46s %10zu %10zu %8s %8s %5s\n", "chain of folders, every other renamed (s)", kShallowChain,
                kDeepChain, "growth", "limit", "met");
    for (const auto& [road, a, b] : {std::tuple{"  plain road", shallow.plain, deep.plain},
                                     std::tuple{"  transactional road", shallow.transactional, deep.transactional}})
        std::printf("%-46s %10.3f %10.3f %7.2fx %7.2fx %5s\n", road, a, b, b / a, kChainGrowth,
                    !shallow.failed && !deep.failed && b / a <= kChainGrowth ? "yes" : "NO");
    return 0;
}
}  // namespace
