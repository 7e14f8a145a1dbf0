// The execution entry points as a caller sees them: what they accept, what they reject
// and print, what they hand back, and what a hostile document can make them read.
#include <filesystem>
#include <set>

#include <sys/inotify.h>
#include <unistd.h>

#include "ScriptFixture.h"
#include "platform/classes/Classes.h"
#include "platform/model/ARpGateway.h"

namespace {
using namespace qxtest;

// Collects into a fresh vector the identifiers FindObjects reports for the type and qualified name
// parts. The tests count them with size() or compare the vector with expected identifiers.
std::vector<VoidID> Named(const ARpGateway& gateway, long type, std::vector<VxString> parts) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(type, std::move(parts), false), ids);
    return ids;
}

// Tells whether a file was opened or read since the watch began.
class FileWatch {
public:
    // The inotify descriptor is non-blocking, so Touched never waits: with no queued event, read
    // fails instead of blocking. The watch asks for opens and reads only. EXPECT_GE turns a failed
    // watch into a test failure rather than a silent "untouched".
    explicit FileWatch(const std::string& path) : m_fd(inotify_init1(IN_NONBLOCK)) {
        EXPECT_GE(inotify_add_watch(m_fd, path.c_str(), IN_OPEN | IN_ACCESS), 0) << path;
    }
    ~FileWatch() { close(m_fd); }
    // Any open or read of the file since construction leaves at least one event queued, so read
    // returns more than zero. read also takes the queued events, so a second call reports only
    // later ones.
    bool Touched() const {
        char events[4096];
        return read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
};

// Each test gets its own temporary folder and an empty gateway.
class ParserEntry : public testing::Test {
protected:
    // Every call overwrites the same script.xml and executes it on the fixture's gateway, so
    // several runs in one test add to one repository. The defaults are the project schema, the
    // plain entry point, an empty error text and no identifiers.
    Execution Run(const std::string& script, const std::string& schema = ProjectSchema(),
                  EntryPoint entry = EntryPoint::kPlain, VxString errorText = {}, std::vector<VoidID> ids = {}) {
        const std::string path = dir.File("script.xml");
        WriteFile(path, script);
        return ExecuteScript(gateway, path, schema, entry, std::move(errorText), std::move(ids));
    }

    TempDir dir;
    ARpGateway gateway;
};

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n";
const std::string kDatabase = "<Database name=\"DB\" type=\"ODBC200\"/>\n";
// Printed by a run that succeeds on the plain entry point. The tests compare printed output with
// it exactly or look for it.
const std::string kSuccessLine = "\n---Created the repository successfully----";

// --- Frame --------------------------------------------------------------------------

// Under any other root the script would hold no command and apply nothing, reporting
// success: it is refused with its line, as an object element alone is.
TEST_F(ParserEntry, RootOtherThanRepositoryIsRefused) {
    // The other-root schema accepts this document, so the refusal comes from the entry point and
    // not from validation.
    const Execution other = Run(DeclareScript(kDatabase, "Inventory"), DataFile("parser/other-root.xsd"));
    EXPECT_EQ(other.raised, "Invalid Element Name2Inventory");
    EXPECT_FALSE(other.result);
    const Execution alone = Run(kHeader + kDatabase, ProjectSchema());
    EXPECT_EQ(alone.raised, "Invalid Element Name2Database");
    EXPECT_FALSE(alone.result);
    EXPECT_EQ(gateway.GetObjectCount(), 0u);
}

// Errors of the script's own vocabulary leave the entry point before anything is
// committed, with the line and the name.
TEST_F(ParserEntry, UnknownCommandsAndElementNamesLeaveAsErrorMessage) {
    const struct {
        const char* what;
        std::string script;
        std::string raised;
    } cases[] = {
        {"misspelt command", kHeader + "<Repository>\n<DECLAR>\n</DECLAR>\n</Repository>\n", "Invalid Command3DECLAR"},
        {"command in the wrong case",
         kHeader + "<Repository>\n<DECLARE>\n" + kDatabase + "</DECLARE>\n<delete/>\n</Repository>\n",
         "Invalid Command6delete"},
        {"role", DeclareScript(kDatabase + "<Role name=\"R\"/>\n"), "Invalid Element Name5Role"},
        {"level link", DeclareScript(kDatabase + "<LevelToLevel name=\"L\"/>\n"), "Invalid Element Name5LevelToLevel"},
        {"unknown name", DeclareScript(kDatabase + "\n<Bogus/>\n"), "Invalid Element Name6Bogus"},
        {"element name in the wrong case", DeclareScript("<database name=\"DB\"/>\n"), "Invalid Element Name4database"},
        {"role under DELETE", kHeader + "<Repository>\n<DELETE>\n<Role/>\n</DELETE>\n</Repository>\n",
         "Invalid Element Name4Role"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh gateway per case makes each object count start at zero. The lenient schema lets
        // an undeclared command reach the reader's own check, where the next test shows the
        // project schema rejecting it first.
        ARpGateway fresh;
        const std::string path = dir.File("raised.xml");
        WriteFile(path, c.script);
        const Execution run = ExecuteScript(fresh, path, LenientSchema());
        EXPECT_EQ(run.raised, c.raised);
        EXPECT_FALSE(run.result);
        EXPECT_EQ(fresh.GetObjectCount(), 0u);
        // A refused script must not print the success line either.
        EXPECT_EQ(run.printed.find(kSuccessLine), std::string::npos);
    }
}

// A document the schema rejects prints one fatal line, whatever the fault and wherever it
// stands, and nothing is committed (also what was read before the fault).
TEST_F(ParserEntry, SchemaInvalidDocumentPrintsOneFatalLineAndCreatesNothing) {
    // An unclosed physical key with an open Columns list, so a case can append a faulty reference
    // inside the list or end the document there.
    const std::string key =
        "<PhysicalKey name=\"K\" parentName='\"DB\".\"C\".\"S\".\"T\"'>\n<Columns>\n"
        "<RefPhysicalColumn qualifiedName='\"DB\".\"C\".\"S\".\"T\".\"X\"'/>\n";
    const struct {
        const char* what;
        std::string script;
        int line;
    } cases[] = {
        {"undeclared command", kHeader + "<Repository>\n<DECLAR>\n</DECLAR>\n</Repository>\n", 3},
        {"undeclared object element", DeclareScript(kDatabase + "<Bogus/>\n"), 5},
        {"undeclared attribute", DeclareScript("<Database name=\"DB\" colour=\"red\"/>\n"), 4},
        {"malformed number", DeclareScript(kDatabase + "<LDAPServer name=\"L\" port=\"twelve\"/>\n"), 5},
        {"text between elements", DeclareScript(kDatabase + "stray text\n"), 6},
        {"malformed reference in a list", DeclareScript(kDatabase + key + "<RefPhysicalColumn uid=\"x\"/>\n"), 8},
        {"mismatched end tag", DeclareScript("<Database name=\"DB\" type=\"ODBC200\">\n</Schema>\n"), 5},
        {"document cut short", kHeader + "<Repository>\n<DECLARE>\n" + kDatabase + key, 8},
        {"malformed reference to delete",
         kHeader + "<Repository>\n<DELETE>\n<DeleteObjects>\n<RefLDAPServer qualifiedName='\"A\"'/>\n"
                   "<RefLDAPServer uid=\"x\"/>\n",
         6},
        {"fault after a deletion list",
         kHeader +
             "<Repository>\n<DELETE>\n<DeleteObjects><RefLDAPServer qualifiedName='\"A\"'/></DeleteObjects>\n"
             "</DELETE>\n<DECLARE>\n" +
             kDatabase + "<Bogus/>\n</DECLARE>\n</Repository>\n",
         8},
    };
    // All cases share the fixture's gateway, so the object count staying at zero after each one
    // shows that nothing earlier in any document was committed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Execution run = Run(c.script);
        EXPECT_FALSE(run.result);
        // Schema faults are printed, never raised.
        EXPECT_EQ(run.raised, "");
        EXPECT_EQ(Occurrences(run.printed, "FATAL ERROR : line no "), 1u) << run.printed;
        EXPECT_NE(run.printed.find("FATAL ERROR : line no " + std::to_string(c.line) + " :"), std::string::npos)
            << run.printed;
        // The single fatal line is all that is printed: no ERROR block follows it.
        EXPECT_EQ(Occurrences(run.printed, "\nERROR"), 0u) << run.printed;
        EXPECT_EQ(gateway.GetObjectCount(), 0u);
    }
}

// --- Hardened reader ----------------------------------------------------------------

// Any document type is refused before anything it names is loaded or expanded.
TEST_F(ParserEntry, DocumentTypeIsRejectedWithoutReadingAnything) {
    // The marker would show in the printed output if an entity pulled the file in. The watch also
    // catches a read that prints nothing.
    const std::string marker = "MARKER-9f41c";
    const std::string secret = dir.File("secret.txt");
    WriteFile(secret, marker);
    const std::string url = "file://" + secret;
    // Entity a is 64 characters, and each of b through k repeats the one before it 16 times. So
    // &k; would expand to 64 × 16^10 = 70,368,744,177,664 characters.
    std::string bomb = "<!ENTITY a \"" + std::string(64, 'a') + "\">\n";
    for (char e = 'b'; e <= 'k'; ++e) {
        bomb += "<!ENTITY " + std::string(1, e) + " \"";
        for (int i = 0; i < 16; ++i) bomb += "&" + std::string(1, char(e - 1)) + ";";
        bomb += "\">\n";
    }
    const struct {
        const char* what;
        std::string doctype;
        std::string use;
    } cases[] = {
        {"external general entity", "<!DOCTYPE Repository [\n<!ENTITY s SYSTEM \"" + url + "\">\n]>", "&s;"},
        {"external subset", "<!DOCTYPE Repository SYSTEM \"" + url + "\">", ""},
        {"public external subset", "<!DOCTYPE Repository PUBLIC \"-//X//DTD X//EN\" \"" + url + "\">", ""},
        {"external parameter entity", "<!DOCTYPE Repository [\n<!ENTITY % p SYSTEM \"" + url + "\">\n%p;\n]>", ""},
        {"expansion bomb", "<!DOCTYPE Repository [\n" + bomb + "]>", "&k;"},
        {"bare document type", "<!DOCTYPE Repository>", ""},
    };
    // A new watch per case, so an event from one case cannot be blamed on the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileWatch watch(secret);
        const Execution run = Run(kHeader + c.doctype + "\n<Repository>\n<DECLARE>\n" +
                                  "<Database name=\"DB\" type=\"ODBC200\"><Description>" + c.use +
                                  "</Description></Database>\n</DECLARE>\n</Repository>\n");
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.raised, "");
        EXPECT_EQ(Occurrences(run.printed, "FATAL ERROR"), 1u) << run.printed;
        EXPECT_EQ(run.printed.find(marker), std::string::npos);
        EXPECT_EQ(gateway.GetObjectCount(), 0u);
        EXPECT_FALSE(watch.Touched());
    }
    // Reading the file under a fresh watch must register. Otherwise the untouched checks above
    // would pass even with a watch that sees nothing.
    const FileWatch control(secret);
    ReadFile(secret);
    EXPECT_TRUE(control.Touched()) << "the watch sees nothing";
}

// Only the caller's schema counts: a schema named inside the document is never opened,
// even one that would reject the document.
TEST_F(ParserEntry, SchemaLocationInsideTheDocumentIsIgnored) {
    // The hinted schema declares Repository with an empty content model, so it would reject the
    // DECLARE child. Success therefore shows it was not used.
    const std::string hint = dir.File("hint.xsd");
    WriteFile(hint,
              "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
              "<xs:element name=\"Repository\"><xs:complexType/></xs:element></xs:schema>\n");
    const std::string xsi = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    // A plain path, a file URL, a namespaced location pair, and a file that does not exist. A
    // missing hinted file must not cause a failure either.
    const std::string hints[] = {
        "xsi:noNamespaceSchemaLocation=\"" + hint + "\"",
        "xsi:noNamespaceSchemaLocation=\"file://" + hint + "\"",
        "xsi:schemaLocation=\"urn:other " + hint + "\"",
        "xsi:noNamespaceSchemaLocation=\"" + dir.File("missing.xsd") + "\"",
    };
    for (const std::string& h : hints) {
        SCOPED_TRACE(h);
        ARpGateway fresh;
        const FileWatch watch(hint);
        const std::string path = dir.File("hinted.xml");
        WriteFile(path, kHeader + "<Repository " + xsi + " " + h + ">\n<DECLARE>\n" + kDatabase +
                            "</DECLARE>\n</Repository>\n");
        const Execution run = ExecuteScript(fresh, path, ProjectSchema());
        EXPECT_TRUE(run.result) << run.printed;
        // Exactly the success line: the hint draws no warning.
        EXPECT_EQ(run.printed, kSuccessLine);
        EXPECT_EQ(Named(fresh, 3023, {u"DB"}).size(), 1u);
        EXPECT_FALSE(watch.Touched());
    }
}

// --- Files that cannot be used --------------------------------------------------------

TEST_F(ParserEntry, MissingScriptFileIsAClearFatalError) {
    // No file is ever written at this path.
    const std::string missing = dir.File("no-such-script.xml");
    const Execution run = ExecuteScript(gateway, missing, ProjectSchema());
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.raised, "");
    EXPECT_EQ(Occurrences(run.printed, "FATAL ERROR"), 1u) << run.printed;
    // The fatal line names the missing path.
    EXPECT_NE(run.printed.find(missing), std::string::npos) << run.printed;
}

TEST_F(ParserEntry, SchemaThatCannotBeUsedIsAClearFatalError) {
    const std::string notXml = dir.File("not-xml.xsd");
    WriteFile(notXml, "this is not a schema\n");
    const std::string unresolved = dir.File("unresolved.xsd");
    WriteFile(unresolved,
              "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
              "<xs:element name=\"Repository\" type=\"NoSuchType\"/></xs:schema>\n");
    const std::string notSchema = dir.File("not-schema.xsd");
    WriteFile(notSchema, "<?xml version=\"1.0\"?>\n<Repository/>\n");
    // Four ways a schema can be unusable: absent, not XML, XML with an unresolved type reference,
    // and well-formed XML whose root is not a schema.
    const std::string schemas[] = {dir.File("no-such-schema.xsd"), notXml, unresolved, notSchema};
    for (const std::string& schema : schemas) {
        SCOPED_TRACE(schema);
        const Execution run = Run(DeclareScript(kDatabase), schema);
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.raised, "");
        EXPECT_EQ(Occurrences(run.printed, "FATAL ERROR"), 1u) << run.printed;
        // The message names the schema path it was given.
        EXPECT_NE(run.printed.find("The schema " + schema + " cannot be used"), std::string::npos) << run.printed;
        EXPECT_EQ(gateway.GetObjectCount(), 0u);
    }
}

// --- What the entry points hand back ------------------------------------------------

// An element whose identifier carries another type cannot be created: the commit fails.
const std::string kFailingCommit = DeclareScript("<Database name=\"DB\" type=\"ODBC200\" id=\"3001:77\"/>\n");
// A plain new element whose commit succeeds.
const std::string kNewObject = DeclareScript("<LDAPServer name=\"L\"/>\n");

// The plain entry clears the caller's error text, here "stale", on both failure and success. The
// failure goes only to the printed output.
TEST_F(ParserEntry, PlainEntryKeepsTheErrorTextEmptyAndPrintsTheCommitFailure) {
    const Execution failed = Run(kFailingCommit, ProjectSchema(), EntryPoint::kPlain, u"stale");
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.raised, "");
    EXPECT_EQ(failed.errorText, u"");
    // rfind with position 0 returns 0 only when the text starts with the ERROR banner.
    EXPECT_EQ(failed.printed.rfind("\n--------ERROR-------\n", 0), 0u) << failed.printed;
    EXPECT_NE(failed.printed.find("3001:77"), std::string::npos) << failed.printed;

    const Execution succeeded = Run(kNewObject, ProjectSchema(), EntryPoint::kPlain, u"stale");
    EXPECT_TRUE(succeeded.result);
    EXPECT_EQ(succeeded.errorText, u"");
    EXPECT_EQ(succeeded.printed, kSuccessLine);
}

// The transactional entry keeps the caller's error text as a prefix and appends the commit
// messages.
TEST_F(ParserEntry, TransactionalEntryHandsBackTheCommitMessages) {
    const Execution failed =
        Run(kFailingCommit, ProjectSchema(), EntryPoint::kTransactional, u"earlier\r\n", {VoidID(3023, 1)});
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.raised, "");
    ASSERT_EQ(failed.errorText.rfind(u"earlier\r\n", 0), 0u) << VxToUtf8(failed.errorText);
    // substr(9) skips "earlier\r\n": 7 letters plus CR and LF.
    const std::string messages = VxToUtf8(failed.errorText.substr(9));
    EXPECT_NE(messages.find("3001:77"), std::string::npos) << messages;
    EXPECT_EQ(failed.printed.rfind("\n--------ERROR-------\n", 0), 0u) << failed.printed;
    EXPECT_NE(failed.printed.find(messages), std::string::npos) << failed.printed;
    // After the failed commit the identifiers are exactly the one the caller passed in.
    EXPECT_EQ(failed.changedIds, std::vector<VoidID>{VoidID(3023, 1)});

    const Execution succeeded = Run(kNewObject, ProjectSchema(), EntryPoint::kTransactional);
    EXPECT_TRUE(succeeded.result);
    // Unlike the plain entry, a successful transactional run prints nothing.
    EXPECT_EQ(succeeded.printed, "");
}

// New elements' identifiers come first, in script order, then the updated ones'; an
// updated element without an identifier gives the null one. Nothing is dropped.
TEST_F(ParserEntry, TransactionalIdentifiersListNewObjectsFirst) {
    // Old and Directory exist before the run, so the script updates them: Old is matched by name,
    // Directory by its identifier.
    VoidRef old = gateway.CreateObject(3023);
    old->SetName(u"Old");
    VoidRef directory = gateway.CreateObject(3035);
    directory->SetName(u"Directory");
    const VoidID sentinel(3023, 999);
    const Execution run = Run(DeclareScript("<Database name=\"Old\" type=\"ODBC200\"/>\n"
                                            "<LDAPServer name=\"L1\"/>\n"
                                            "<LDAPServer name=\"Directory\" id=\"" +
                                            VxToUtf8(directory->GetID().ToString()) +
                                            "\"/>\n"
                                            "<LDAPServer name=\"L2\" id=\"3035:4242\"/>\n"),
                              ProjectSchema(), EntryPoint::kTransactional, {}, {sentinel});
    ASSERT_TRUE(run.result) << run.printed;
    const std::vector<VoidID> l1 = Named(gateway, 3035, {u"L1"});
    ASSERT_EQ(l1.size(), 1u);
    // Trace: the caller's sentinel stays first. The new L1 follows with the identifier it was
    // given, then the new L2 with 3035:4242 from its id attribute. Old, first in the script but
    // updated and carrying no id, gives VoidID(). Directory comes last with its own identifier.
    EXPECT_EQ(run.changedIds, (std::vector<VoidID>{sentinel, l1[0], VoidID(3035, 4242), VoidID(), directory->GetID()}));
    EXPECT_EQ(Named(gateway, 3035, {u"L2"}), std::vector<VoidID>{VoidID(3035, 4242)});
    // Old, Directory, L1 and L2: the two updates created no duplicates.
    EXPECT_EQ(gateway.GetObjectCount(), 4u);
}

// A caller that never initialised the XML platform gets a run, not a crash: the child
// process starts with the platform untouched.
TEST_F(ParserEntry, TransactionalEntryNeedsNoInitialisationByTheCaller) {
    // The threadsafe style runs the test binary again for the child, so the child builds the
    // fixture again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = dir.File("alone.xml");
    WriteFile(path, DeclareScript("<LDAPServer name=\"Alone\"/>\n"));
    auto runAlone = [&path] {
        ARpGateway alone;
        VxString errors;
        VxString schema = SchemaPath();
        std::vector<VoidID> ids;
        // Called directly rather than through the fixture helper, with an empty gateway of its
        // own.
        const bool ok = QuorvexParser::ExecuteTransactionalQuorvex(&alone, VxFromUtf8(path), errors, ids, schema);
        // The child runs the fixture again in a folder of its own, which exit would leave.
        std::error_code ec;
        // std::exit does not unwind, so the fixture's TempDir is never destroyed in the child and
        // its folder is removed here.
        std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
        // Exit code 0 only when the run succeeded and produced one identifier and one object.
        std::exit(ok && ids.size() == 1 && alone.GetObjectCount() == 1 ? 0 : 1);
    };
    EXPECT_EXIT(runAlone(), testing::ExitedWithCode(0), "");
}

// The compiled schema is kept between runs, but a change to the schema file or to a file it
// includes is used by the next run.
TEST_F(ParserEntry, AChangedSchemaIsUsedAtOnce) {
    // The schema folder is copied, so the edits below touch only the copy.
    const std::filesystem::path schemas = dir.File("schema");
    std::filesystem::copy(SourceDir() + "/schema", schemas);
    const std::string root = (schemas / "quorvex.xsd").string(), part = (schemas / "physical.xsd").string();
    const std::string original = ReadFile(part);
    const std::string script = dir.File("ldap.xml");
    WriteFile(script, DeclareScript("<LDAPServer name=\"L\"/>\n"));
    auto runs = [&] {
        ARpGateway target;
        return ExecuteScript(target, script, root).result;
    };
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The second run uses the kept compiled schema.
    EXPECT_TRUE(runs());
    EXPECT_TRUE(runs());
    // The same size, so only the content tells.
    WriteFile(part, replaced(original, "name=\"LDAPServer\"", "name=\"LDAPServeX\""));
    EXPECT_FALSE(runs()) << "a changed part";
    WriteFile(part, original);
    EXPECT_TRUE(runs());
    const std::string rootText = ReadFile(root);
    // Pointing the root's first mention of physical.xsd at variables.xsd takes away the
    // declaration the script needs.
    WriteFile(root, replaced(rootText, "physical.xsd", "variables.xsd"));
    EXPECT_FALSE(runs()) << "a changed root";
    // With the root gone, a kept compiled schema must not stand in for it.
    std::filesystem::remove(root);
    EXPECT_FALSE(runs()) << "a schema gone";
    WriteFile(root, rootText);
    EXPECT_TRUE(runs());
}

// The schema's own file first, then each file it is read from once, whichever name the
// reader asks for it by.
TEST_F(ParserEntry, SchemaFilesNamesEachFileOnce) {
    const std::filesystem::path schemas = dir.File("schema");
    std::filesystem::copy(SourceDir() + "/schema", schemas);
    const std::string root = (schemas / "quorvex.xsd").string();
    // Counts every entry in the copied folder, so the schema must read each file there exactly
    // once and no other.
    const auto parts = std::distance(std::filesystem::directory_iterator(schemas), {});
    // The first pass compiles the schema; the second must report the same files from the kept one.
    for (int run = 0; run < 2; ++run) {  // compiled, then kept
        std::vector<VxString> files;
        ASSERT_TRUE(QuorvexParser::SchemaFiles(VxFromUtf8(root), files));
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(VxToUtf8(files.front()), root);
        std::set<std::filesystem::path> distinct;
        for (const VxString& file : files) {
            EXPECT_TRUE(std::filesystem::is_regular_file(VxToUtf8(file))) << VxToUtf8(file);
            // canonical folds different spellings of one path into one entry, so a file reached
            // under two names counts as a duplicate.
            distinct.insert(std::filesystem::canonical(VxToUtf8(file)));
        }
        EXPECT_EQ(files.size(), distinct.size());
        // distance returns a signed count, hence the cast.
        EXPECT_EQ(static_cast<long>(files.size()), parts);
    }
}

// Each script runs on its own gateway, and each gateway ends up holding just the one object its
// script declared.
TEST_F(ParserEntry, EachRunWorksOnItsOwnGateway) {
    ARpGateway first, second;
    const std::string a = dir.File("a.xml"), b = dir.File("b.xml");
    WriteFile(a, DeclareScript("<LDAPServer name=\"A\"/>\n"));
    WriteFile(b, DeclareScript("<LDAPServer name=\"B\"/>\n"));
    EXPECT_TRUE(ExecuteScript(first, a, ProjectSchema()).result);
    EXPECT_TRUE(ExecuteScript(second, b, ProjectSchema()).result);
    EXPECT_EQ(Named(first, 3035, {u"A"}).size(), 1u);
    EXPECT_EQ(Named(second, 3035, {u"B"}).size(), 1u);
    EXPECT_EQ(first.GetObjectCount(), 1u);
    EXPECT_EQ(second.GetObjectCount(), 1u);
}

}  // namespace
