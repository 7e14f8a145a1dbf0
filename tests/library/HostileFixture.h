#pragma once
// Rows of hostile scripts and what each must give, run through both execution entry
// points over a repository that already holds the objects the scripts name. The world a
// row runs over is built anew for every run: a class constructed from the gateway and
// derived from the full physical layer, whose few values are read directly so that a
// failure says which one moved; the whole script written before and after the run shows
// any other change.
#include <functional>
#include <string>
#include <vector>

#include "PhysicalFixture.h"

namespace qxtest {

inline const std::string kHeader = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n";
inline const std::string kSuccessLine = "\n---Created the repository successfully----";
inline const VoidID kSentinel(3023, 999);

std::vector<VoidID> NamedIds(ARpGateway& gateway, long type, std::vector<VxString> parts);

// kEither: the row runs with each schema, for faults that no schema has a say in.
enum class Schema { kProject, kLenient, kEither };
const char* Name(EntryPoint entry);

// What the repository holds: the whole of it as a script, and a few values read directly.
struct HostileState {
    size_t count = 0;
    VxString script;
    int32_t ldapTimeout = 0;
    ByteVector ldapPassword;
    VxString ldapDescription;
    int32_t poolMaxConnections = 0;
    VxDateTime ordersUpdated;
};

HostileState Capture(ARpGateway& gateway, const FullLayer& layer);

template <class World>
struct HostileRows {
    // A repository holding the world, and what it held before the run.
    struct Repo {
        Repo() : layer(gateway), before(Capture(gateway, layer)) {}
        ARpGateway gateway;
        World layer;
        HostileState before;

        void ExpectUnchanged() {
            const HostileState after = Capture(gateway, layer);
            EXPECT_EQ(after.count, before.count);
            EXPECT_EQ(after.ldapTimeout, before.ldapTimeout);
            EXPECT_EQ(after.ldapPassword, before.ldapPassword);
            EXPECT_EQ(after.ldapDescription, before.ldapDescription);
            EXPECT_EQ(after.poolMaxConnections, before.poolMaxConnections);
            EXPECT_TRUE(after.ordersUpdated == before.ordersUpdated);
            EXPECT_TRUE(after.script == before.script) << "the repository changed";
        }
    };

    // What a row must give: a fatal line with the script line of the fault, an
    // ErrorMessage of the documented kind, a commit refused before it changed anything
    // (with the start of its message), or a clean run whose effect the row checks.
    struct Outcome {
        enum Kind { kFatal, kRaised, kRefused, kAccepted } kind;
        int line = 0;
        std::string raised;
        std::function<void(Repo&)> check;
        std::string said;  // what a clean run must print besides
    };
    static Outcome Fatal(int line) { return {Outcome::kFatal, line, {}, {}, {}}; }
    static Outcome Raised(std::string text) { return {Outcome::kRaised, 0, std::move(text), {}, {}}; }
    static Outcome Refused(std::string text) { return {Outcome::kRefused, 0, std::move(text), {}, {}}; }
    static Outcome Accepted(std::function<void(Repo&)> check) {
        return {Outcome::kAccepted, 0, {}, std::move(check), {}};
    }
    static Outcome AcceptedSaying(std::string said, std::function<void(Repo&)> check) {
        return {Outcome::kAccepted, 0, {}, std::move(check), std::move(said)};
    }

    struct Row {
        const char* what;
        std::string script;
        Schema schema;
        Outcome outcome;
    };

    // Runs a script file through one entry point. The transactional entry point gets an
    // error text and an identifier that a failed run must hand back as they were.
    static Execution RunFile(Repo& repo, const std::string& path, const std::string& schema, EntryPoint entry) {
        return ExecuteScript(repo.gateway, path, schema, entry, u"earlier\r\n", {kSentinel});
    }

    static void ExpectRefused(const Execution& run, EntryPoint entry, Repo& repo) {
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.printed.find(kSuccessLine), std::string::npos) << run.printed;
        EXPECT_EQ(run.errorText, entry == EntryPoint::kPlain ? u"" : u"earlier\r\n");
        EXPECT_EQ(run.changedIds, std::vector<VoidID>{kSentinel});
        repo.ExpectUnchanged();
    }

    static void ExpectOutcome(const Execution& run, const Outcome& want, EntryPoint entry, Repo& repo) {
        switch (want.kind) {
            case Outcome::kFatal: {
                EXPECT_EQ(run.raised, "");
                EXPECT_EQ(Occurrences(run.printed, "FATAL ERROR"), 1u) << run.printed;
                const std::string prefix = "FATAL ERROR : line no ";
                const size_t at = run.printed.find(prefix);
                const int line = at == std::string::npos ? -1 : std::atoi(run.printed.c_str() + at + prefix.size());
                EXPECT_EQ(line, want.line) << run.printed;
                ExpectRefused(run, entry, repo);
                break;
            }
            case Outcome::kRaised:
                EXPECT_EQ(run.raised, want.raised);
                EXPECT_EQ(run.printed, "");
                ExpectRefused(run, entry, repo);
                break;
            case Outcome::kRefused:
                EXPECT_EQ(run.raised, "");
                EXPECT_FALSE(run.result);
                EXPECT_NE(run.printed.find("--------ERROR-------\n"), std::string::npos) << run.printed;
                EXPECT_NE(run.printed.find(want.raised), std::string::npos) << run.printed;
                if (entry == EntryPoint::kTransactional) {
                    EXPECT_TRUE(VxToUtf8(run.errorText).starts_with("earlier\r\n" + want.raised))
                        << VxToUtf8(run.errorText);
                }
                EXPECT_EQ(run.changedIds, std::vector<VoidID>{kSentinel});
                repo.ExpectUnchanged();
                break;
            case Outcome::kAccepted:
                EXPECT_EQ(run.raised, "");
                EXPECT_TRUE(run.result) << run.printed;
                EXPECT_EQ(run.printed.find("ERROR"), std::string::npos) << run.printed;
                EXPECT_EQ(run.printed.ends_with(kSuccessLine), entry == EntryPoint::kPlain) << run.printed;
                EXPECT_NE(run.printed.find(want.said), std::string::npos) << run.printed;
                want.check(repo);
                break;
        }
    }

    static void RunRows(const std::vector<Row>& rows) {
        const TempDir dir;
        const std::string path = dir.File("hostile.xml");
        for (const Row& row : rows) {
            WriteFile(path, row.script);
            for (Schema schema : {Schema::kProject, Schema::kLenient}) {
                if (row.schema != Schema::kEither && row.schema != schema) continue;
                for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
                    const bool project = schema == Schema::kProject;
                    SCOPED_TRACE(std::string(row.what) + " (" + Name(entry) + ", " + (project ? "project" : "lenient") +
                                 " schema)");
                    Repo repo;
                    const Execution run = RunFile(repo, path, project ? ProjectSchema() : LenientSchema(), entry);
                    ExpectOutcome(run, row.outcome, entry, repo);
                }
            }
        }
    }
};

// The first element, on line 4, would change the directory server: a run that commits
// anything shows.
// The valid change every script makes first, which a refused script must not leave behind:
// a new directory server. (The rows' own elements change the layer's objects: one object
// takes one element.)
inline const std::string kChange = "<LDAPServer name=\"Change\" timeout=\"5\"/>\n";
void ExpectChangeApplied(ARpGateway& gateway);
// A script of one DECLARE section: the change, then the given lines from line 5 on.
std::string Script(const std::string& lines, const std::string& encoding = "iso-8859-1");
// A DELETE section after the change, whose DeleteObjects element stands on line 7.
std::string DeleteScript(const std::string& references);

std::string Repeat(const std::string& text, size_t times);

}  // namespace qxtest
