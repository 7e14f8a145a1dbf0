// The document frame of a generated script: header, sections, footer, the order of the
// objects, flushing to the file, failures of single objects and the entry points' results.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/model/Conditions.h"
#include "tests/OwnDevice.h"

// The generator's own state, for the tests that need to see it.
class QuorvexGeneratorTest {
public:
    static VxString& DeferredText(QuorvexGenerator& generator) { return generator.m_deferredText; }
    static bool& DeferredSwitch(QuorvexGenerator& generator) { return generator.m_printToDeferred; }
};

namespace {

using qxtest::FromLatin1;
using qxtest::Make;
using Objects = std::vector<Ref<ARpObject>>;

const VxString kHeader =
    u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
    u"<Repository xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
const VxString kFooter = u"</Repository>\n";

// Records every write to the file, each with the operation that made it.
class RecordingFile : public RawFile {
public:
    struct Write {
        char op;  // 'w' for write, 'a' for append
        std::string bytes;
    };
    using RawFile::append;
    using RawFile::write;
    void write(const char* bytes, size_t count) override { writes.push_back({'w', std::string(bytes, count)}); }
    void append(const char* bytes, size_t count) override { writes.push_back({'a', std::string(bytes, count)}); }

    // The writes that carried bytes, as "op:text".
    std::vector<VxString> NonEmpty() const {
        std::vector<VxString> out;
        for (const Write& w : writes)
            if (!w.bytes.empty()) out.push_back(VxString(1, char16_t(w.op)) + u":" + FromLatin1(w.bytes));
        return out;
    }
    std::vector<Write> writes;
};

// A file road run of the generator's document writers over a recording file.
struct FileRun {
    explicit FileRun(ARpGateway& gateway)
        : recorder(new RecordingFile),
          file(recorder),
          generator(&gateway, nullptr, output, false, false, false, false, false, false) {}
    RecordingFile* recorder;
    RefCnt<RawFile> file;
    VxString output;
    VxString errors;
    QuorvexGenerator generator;
};

// The repository refuses every value that no script can carry where it is set (expressions
// are escaped as they are printed); what still fails an object while the script is written
// is an object its element cannot place: one that lies in no container.
Ref<ATable> Unplaced(ARpGateway& gateway, const VxString& name) { return Make<ATable>(gateway, name); }

Ref<ASchema> UnplacedSchema(ARpGateway& gateway, const VxString& name) { return Make<ASchema>(gateway, name); }

// The message for such an object.
VxString UnplacedMessage(const VxString& tag, const VxString& qualifiedName) {
    return u"The " + tag + u" " + qualifiedName + u" lies in no container, which its element must name";
}

// A bare reference; the qualified name as it stands escaped in the attribute.
VxString BareRef(const VxString& tag, const Ref<ARpObject>& object, const VxString& qualifiedName) {
    return u"<Ref" + tag + u" uid=\"" + BaseStringUtil::StringFrom(static_cast<unsigned long>(object->GetUniqueNum())) +
           u"\" id=\"" + object->GetID().ToString() + u"\" qualifiedName=\"" + qualifiedName + u"\"/>\n";
}

VxString Elements(ARpGateway& gateway, const Objects& objects) {
    VxString text;
    for (const Ref<ARpObject>& object : objects) text += qxtest::Fragment(gateway, {object});
    return text;
}

std::set<VxString> NamesIn(const ARpGateway& gateway) {
    std::vector<VoidID> ids;
    gateway.FindObjects(LookupAllCondition(), ids);
    std::set<VxString> names;
    for (const VoidID& id : ids) names.insert(gateway.GetObject(id)->GetName());
    return names;
}

// A repository in which two objects fail as their elements are written: a schema and a
// table, neither in a container.
struct FailingRepository {
    FailingRepository() {
        good = Make<ADatabase>(gateway, u"D1");
        table = Make<ATable>(gateway, u"T1");
        table->SetParentFolder(good);
        bad = Unplaced(gateway, u"TX");
        badSchema = UnplacedSchema(gateway, u"SX");
        ldap = Make<ALdapServer>(gateway, u"L");
    }
    // Only the objects that succeed, in the generation order.
    VxString GoodElements() { return Elements(gateway, {good, table, ldap}); }

    ARpGateway gateway;
    Ref<ADatabase> good;
    Ref<ATable> table;
    Ref<ATable> bad;
    Ref<ASchema> badSchema;
    Ref<ALdapServer> ldap;
};

}  // namespace

// --- Frame -----------------------------------------------------------------------------

TEST(GeneratorFrame, EmptyRepositoryGivesHeaderAndFooterOnFileAndNothingAsString) {
    ARpGateway gateway;
    qxtest::TempDir dir;
    VxString errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(dir.File("a.xml")), false,
                                                  false, false, false, QuorvexGenerator::kGenerateAll));
    EXPECT_EQ(FromLatin1(qxtest::ReadFile(dir.File("a.xml"))), kHeader + kFooter);
    EXPECT_TRUE(errors.empty());

    VxString output = u"left over";
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, output, errors, false, false));
    EXPECT_EQ(output, u"");

    VxString path = VxFromUtf8(dir.File("b.xml"));
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&gateway, {}, {}, path));
    EXPECT_EQ(FromLatin1(qxtest::ReadFile(dir.File("b.xml"))), kHeader + kFooter);
}

TEST(GeneratorFrame, TwoHundredFiftyObjectsReachTheFileAsHundredHundredFifty) {
    ARpGateway gateway;
    Objects servers;
    for (int i = 0; i < 250; ++i) servers.push_back(Make<ALdapServer>(gateway, u"L" + BaseStringUtil::StringFrom(i)));
    const VxString first100 = Elements(gateway, Objects(servers.begin(), servers.begin() + 100));
    const VxString next100 = Elements(gateway, Objects(servers.begin() + 100, servers.begin() + 200));
    const VxString last50 = Elements(gateway, Objects(servers.begin() + 200, servers.end()));

    FileRun run(gateway);
    QuorvexGeneratorTest::DeferredText(run.generator) = u"<!-- deferred -->\n";
    run.generator.GenerateQuorvexForAllObjects(run.errors, run.file);

    const std::vector<VxString> expected = {
        u"a:" + kHeader,
        u"w:<DECLARE>\n",
        u"a:" + first100,
        u"a:" + next100,
        u"a:" + last50,
        // Deferred text is encoded as it is flushed and follows the last objects.
        u"a:<!-- deferred -->\n",
        u"a:</DECLARE>\n",
        u"a:" + kFooter,
    };
    EXPECT_EQ(run.recorder->NonEmpty(), expected);
    EXPECT_TRUE(run.output.empty());
    EXPECT_TRUE(run.errors.empty());

    // Without a file everything stays in the output.
    VxString output, errors;
    ASSERT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, output, errors, false, false));
    EXPECT_EQ(output, u"<DECLARE>\n" + first100 + next100 + last50 + u"</DECLARE>\n");
}

// Objects that write much each are flushed as their text passes a MB, not only by the
// hundred: servers of 400,000 characters go out three by three.
TEST(GeneratorFrame, ObjectsThatWriteMuchAreFlushedByTheirSize) {
    ARpGateway gateway;
    Objects servers;
    for (int i = 0; i < 7; ++i) {
        servers.push_back(Make<ALdapServer>(gateway, u"L" + BaseStringUtil::StringFrom(i)));
        servers.back()->SetDescription(VxString(400000, u'd'));
    }

    FileRun run(gateway);
    run.generator.GenerateQuorvexForAllObjects(run.errors, run.file);

    const std::vector<VxString> expected = {
        u"a:" + kHeader,
        u"w:<DECLARE>\n",
        u"a:" + Elements(gateway, Objects(servers.begin(), servers.begin() + 3)),
        u"a:" + Elements(gateway, Objects(servers.begin() + 3, servers.begin() + 6)),
        u"a:" + Elements(gateway, Objects(servers.begin() + 6, servers.end())) + u"</DECLARE>\n",
        u"a:" + kFooter,
    };
    EXPECT_EQ(run.recorder->NonEmpty(), expected);
    EXPECT_TRUE(run.errors.empty());
}

TEST(GeneratorFrame, FailedObjectsDoNotCountTowardsAFlush) {
    ARpGateway gateway;
    Ref<ATable> bad = Unplaced(gateway, u"TX");
    Ref<ADatabase> good = Make<ADatabase>(gateway, u"D1");
    Objects servers;
    for (int i = 0; i < 100; ++i) servers.push_back(Make<ALdapServer>(gateway, u"L" + BaseStringUtil::StringFrom(i)));

    FileRun run(gateway);
    run.generator.GenerateQuorvexForAllObjects(run.errors, run.file);

    // The failed table is not one of the hundred: the database and 99 servers are.
    const std::vector<VxString> expected = {
        u"a:" + kHeader,
        u"w:<DECLARE>\n",
        u"a:" + Elements(gateway, {good}) + Elements(gateway, Objects(servers.begin(), servers.end() - 1)),
        u"a:" + Elements(gateway, {servers.back()}) + u"</DECLARE>\n",
        u"a:" + kFooter,
    };
    EXPECT_EQ(run.recorder->NonEmpty(), expected);
    EXPECT_EQ(run.errors, UnplacedMessage(u"PhysicalTable", u"\"TX\"") + u"\r\n");
}

TEST(GeneratorFrame, ObjectsStandInGenerationOrderAndOthersAreLeftOut) {
    ARpGateway gateway;
    Ref<ADatabase> db = Make<ADatabase>(gateway, u"D");
    Ref<ATable> table = Make<ATable>(gateway, u"T");
    table->SetParentFolder(db);
    Ref<AColumn> c1 = Make<AColumn>(gateway, u"C1");
    Ref<AColumn> c2 = Make<AColumn>(gateway, u"C2");
    c1->SetTable(table);
    c2->SetTable(table);
    Ref<ALdapServer> ldap = Make<ALdapServer>(gateway, u"L");
    Ref<ARole> role = Make<ARole>(gateway, u"R");
    Ref<AAttributeDefn> defn = Make<AAttributeDefn>(gateway, u"A");

    VxString output, errors;
    RefCnt<RawFile> noFile;
    QuorvexGenerator generator(&gateway, nullptr, output, false, false, false, false, false, false);
    generator.GenerateDeclareQuorvexForObjects({ldap, c1, role, table, defn, c2, db}, errors, noFile);
    EXPECT_EQ(output, u"<DECLARE>\n" + Elements(gateway, {db, table, c1, c2, ldap}) + u"</DECLARE>\n");

    output.clear();
    generator.GenerateDeleteQuorvexForObjects({c2, role, table, c1}, errors, noFile);
    const VxString tablePath = u"&quot;D&quot;.&quot;&quot;.&quot;&quot;.&quot;T&quot;";
    EXPECT_EQ(output, u"<DELETE>\n<DeleteObjects>\n" + BareRef(u"PhysicalTable", table, tablePath) +
                          BareRef(u"PhysicalColumn", c2, tablePath + u".&quot;C2&quot;") +
                          BareRef(u"PhysicalColumn", c1, tablePath + u".&quot;C1&quot;") +
                          u"</DeleteObjects>\n</DELETE>\n");
    EXPECT_TRUE(errors.empty());

    // Only objects outside the order: no section at all, as for no objects (an empty one
    // would not come back from the script's own repository).
    output.clear();
    generator.GenerateDeclareQuorvexForObjects({role, defn}, errors, noFile);
    generator.GenerateDeleteQuorvexForObjects({role}, errors, noFile);
    EXPECT_EQ(output, u"");
}

TEST(GeneratorFrame, VectorRoadWritesBothSectionsBetweenHeaderAndFooter) {
    ARpGateway gateway;
    Ref<ALdapServer> kept = Make<ALdapServer>(gateway, u"K");
    Ref<ALdapServer> gone = Make<ALdapServer>(gateway, u"G");
    qxtest::TempDir dir;
    VxString path = VxFromUtf8(dir.File("v.xml"));
    ASSERT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&gateway, {kept}, {gone}, path));
    const VxString goneRef = BareRef(u"LDAPServer", gone, u"&quot;G&quot;");
    EXPECT_EQ(FromLatin1(qxtest::ReadFile(dir.File("v.xml"))),
              kHeader + u"<DECLARE>\n" + Elements(gateway, {kept}) + u"</DECLARE>\n<DELETE>\n<DeleteObjects>\n" +
                  goneRef + u"</DeleteObjects>\n</DELETE>\n" + kFooter);

    // The script does what it says: executed into a repository holding both servers, it
    // keeps one and deletes the other.
    EXPECT_TRUE(qxtest::Execute(gateway, dir.File("v.xml")));
    EXPECT_EQ(NamesIn(gateway), std::set<VxString>{u"K"});
}

// --- Failures of single objects ----------------------------------------------------------

TEST(GeneratorFailures, FailingObjectsLeaveNoTextAndTheirMessagesAreCollected) {
    FailingRepository repo;
    // The table's failure, then the schema's, in the generation order.
    const VxString twoFailures = UnplacedMessage(u"PhysicalTable", u"\"TX\"") + u"\r\n\r\n" +
                                 UnplacedMessage(u"Schema", u"\"SX\"") + u"\r\n";

    // String road: the section holds exactly the objects that succeeded.
    VxString output, errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&repo.gateway, output, errors, false, false));
    EXPECT_EQ(output, u"<DECLARE>\n" + repo.GoodElements() + u"</DECLARE>\n");
    EXPECT_EQ(errors, twoFailures);

    // File road: false, the same messages, and a script that reads back.
    qxtest::TempDir dir;
    errors.clear();
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&repo.gateway, nullptr, errors, VxFromUtf8(dir.File("f.xml")), false,
                                                   false, false, false, QuorvexGenerator::kGenerateAll));
    EXPECT_EQ(errors, twoFailures);
    EXPECT_EQ(FromLatin1(qxtest::ReadFile(dir.File("f.xml"))),
              kHeader + u"<DECLARE>\n" + repo.GoodElements() + u"</DECLARE>\n" + kFooter);
    ARpGateway copy;
    EXPECT_TRUE(qxtest::Execute(copy, dir.File("f.xml")));
    EXPECT_EQ(NamesIn(copy), (std::set<VxString>{u"D1", u"T1", u"L"}));
}

TEST(GeneratorFailures, AFailureLeavesTheDeferredTextAndSwitchAsTheyWere) {
    ARpGateway gateway;
    Ref<ATable> bad = Unplaced(gateway, u"TX");
    VxString output, errors;
    RefCnt<RawFile> noFile;
    QuorvexGenerator generator(&gateway, nullptr, output, false, false, false, false, false, false);
    QuorvexGeneratorTest::DeferredText(generator) = u"<!-- kept -->\n";
    QuorvexGeneratorTest::DeferredSwitch(generator) = true;
    generator.GenerateDeclareQuorvexForObjects({bad}, errors, noFile);
    EXPECT_TRUE(QuorvexGeneratorTest::DeferredSwitch(generator));
    EXPECT_EQ(output, u"<DECLARE>\n<!-- kept -->\n</DECLARE>\n");
    EXPECT_EQ(errors, UnplacedMessage(u"PhysicalTable", u"\"TX\"") + u"\r\n");
}

// A section all of whose objects fail is not written, on either road: an empty one would
// read back as none, and the script written next would differ.
TEST(GeneratorFailures, ASectionWhoseObjectsAllFailIsLeftOut) {
    ARpGateway gateway;
    Unplaced(gateway, u"TX");
    VxString output, errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, output, errors, false, false));
    EXPECT_EQ(output, u"");
    qxtest::TempDir dir;
    errors.clear();
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(dir.File("f.xml")), false,
                                                   false, false, false, QuorvexGenerator::kGenerateAll));
    EXPECT_EQ(FromLatin1(qxtest::ReadFile(dir.File("f.xml"))), kHeader + kFooter);
}

TEST(GeneratorFailures, ErrorTextTakesEachMessageAsALineCutAt1023) {
    struct Case {
        const char* what;
        VxString before;
        std::vector<VxString> messages;
        VxString after;
    };
    const VxString longMessage(1500, u'x');
    const Case cases[] = {
        {"first failure", u"", {u"m"}, u"m\r\n"},
        {"second failure after an empty line", u"a\r\n", {u"m", u"n"}, u"a\r\n\r\nm\r\nn\r\n"},
        {"long message", u"", {longMessage}, VxString(1023, u'x') + u"\r\n"},
    };
    for (const Case& c : cases) {
        ErrorMessage error(c.messages.front());
        for (size_t i = 1; i < c.messages.size(); ++i) error.AddMessage(c.messages[i]);
        VxString text = c.before;
        QuorvexGenerator::AppendErrorMessages(error, text);
        EXPECT_EQ(text, c.after) << c.what;
    }
}

// --- Entry points --------------------------------------------------------------------------

TEST(GeneratorEntryPoints, FileRoadIsTrueOnlyWithAnEmptyErrorText) {
    ARpGateway gateway;
    Ref<ALdapServer> ldap = Make<ALdapServer>(gateway, u"L");
    qxtest::TempDir dir;
    const VxString complete = kHeader + u"<DECLARE>\n" + Elements(gateway, {ldap}) + u"</DECLARE>\n" + kFooter;

    VxString errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(dir.File("a.xml")), true, true,
                                                  true, true, QuorvexGenerator::kGenerateChanged));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(FromLatin1(qxtest::ReadFile(dir.File("a.xml"))), complete);

    // A message from before the call makes the result false; the script is still whole.
    errors = u"earlier\r\n";
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(dir.File("b.xml")), false,
                                                   false, false, false, QuorvexGenerator::kGenerateAll));
    EXPECT_EQ(errors, u"earlier\r\n");
    EXPECT_EQ(FromLatin1(qxtest::ReadFile(dir.File("b.xml"))), complete);
}

// A file the caller has opened (a pipe here) gets the very script the named file gets, and
// is closed once written; a write it refuses (its reader gone) fails the run.
TEST(GeneratorEntryPoints, AnOpenedFileGetsTheScriptOfTheNamedFile) {
    ARpGateway gateway;
    Make<ALdapServer>(gateway, u"L");
    qxtest::TempDir dir;
    const std::string named = qxtest::Generate(gateway, dir.File("named.xml"));
    for (const bool readerGone : {false, true}) {
        SCOPED_TRACE(readerGone ? "reader gone" : "reader there");
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        if (readerGone) ::close(ends[0]);
        RefCnt<RawFile> file(new RawFile);
        file->Adopt(ends[1], u"the pipe");
        VxString errors;
        // Without a reader the write fails as EPIPE, not as a signal that ends the test.
        const auto previous = std::signal(SIGPIPE, SIG_IGN);
        const bool ok = QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, file, false, false, false, false,
                                                          QuorvexGenerator::kGenerateAll);
        std::signal(SIGPIPE, previous);
        if (readerGone) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(errors.starts_with(u"Cannot write the file the pipe")) << VxToUtf8(errors);
            continue;
        }
        EXPECT_TRUE(ok) << VxToUtf8(errors);
        EXPECT_FALSE(file->IsOpen());
        std::string piped;
        char buffer[4096];
        for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) piped.append(buffer, count);
        ::close(ends[0]);
        EXPECT_EQ(piped, named);
    }
}

TEST(GeneratorEntryPoints, FileRoadsCatchAFailedWriteAndLetAFailedOpenThrough) {
    ARpGateway gateway;
    Make<ALdapServer>(gateway, u"L");

    qxtest::TempDir dir;
    VxString errors;
    VxString missing = VxFromUtf8(dir.File("no/such/dir.xml"));
    EXPECT_THROW(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, missing, false, false, false, false,
                                                   QuorvexGenerator::kGenerateAll),
                 ErrorMessage);
    EXPECT_THROW(QuorvexGenerator::GenerateQuorvexForObjectVector(&gateway, {}, {}, missing), ErrorMessage);

    // Every write to this device fails.
    const std::string device = dir.File("full");
    if (!qxtest::MakeFullDevice(device)) GTEST_SKIP() << "no device of the test's own can be made here";
    VxString full = VxFromUtf8(device);
    errors = u"earlier\r\n";
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, full, false, false, false, false,
                                                   QuorvexGenerator::kGenerateAll));
    EXPECT_TRUE(errors.starts_with(u"earlier\r\n\r\nCannot write")) << VxToUtf8(errors);
    EXPECT_TRUE(errors.ends_with(u"\r\n"));
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvexForObjectVector(&gateway, {}, {}, full));
}

TEST(GeneratorEntryPoints, StringRoadEmptiesTheOutputFirst) {
    ARpGateway gateway;
    Ref<ALdapServer> ldap = Make<ALdapServer>(gateway, u"L");
    VxString output = u"left over", errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, output, errors, true, true));
    EXPECT_EQ(output, u"<DECLARE>\n" + Elements(gateway, {ldap}) + u"</DECLARE>\n");
    EXPECT_TRUE(errors.empty());
}

// A repository whose query for all its objects fails: a failure outside any object.
class FailingQueryGateway : public ARpGateway {
public:
    void FindObjects(const ACondition& condition, std::vector<VoidID>& ids) const override {
        if (condition.GetKind() == ACondition::kAll) throw ErrorMessage(u"query failed");
        ARpGateway::FindObjects(condition, ids);
    }
};

TEST(GeneratorEntryPoints, AFailureOutsideTheObjectsEndsTheRunWithFalse) {
    FailingQueryGateway gateway;
    Make<ALdapServer>(gateway, u"L");

    VxString output = u"left over", errors = u"earlier\r\n";
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&gateway, output, errors, false, false));
    EXPECT_EQ(output, u"");
    EXPECT_EQ(errors, u"earlier\r\n\r\nquery failed\r\n");

    qxtest::TempDir dir;
    errors.clear();
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(dir.File("f.xml")), false,
                                                   false, false, false, QuorvexGenerator::kGenerateAll));
    EXPECT_EQ(errors, u"query failed\r\n");
    EXPECT_EQ(qxtest::ReadFile(dir.File("f.xml")), "");
}

TEST(GeneratorEntryPoints, VectorRoadReportsAFailedObjectOnlyThroughItsResult) {
    FailingRepository repo;
    qxtest::TempDir dir;
    VxString path = VxFromUtf8(dir.File("v.xml"));
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvexForObjectVector(&repo.gateway, {repo.ldap, repo.bad, repo.good},
                                                                  {repo.table}, path));
    const VxString text = FromLatin1(qxtest::ReadFile(dir.File("v.xml")));
    EXPECT_TRUE(text.starts_with(kHeader + u"<DECLARE>\n" + Elements(repo.gateway, {repo.good, repo.ldap}) +
                                 u"</DECLARE>\n<DELETE>\n"))
        << VxToUtf8(text);
    EXPECT_TRUE(text.ends_with(u"</DELETE>\n" + kFooter));

    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&repo.gateway, {repo.ldap}, {repo.bad}, path));
}

TEST(GeneratorEntryPoints, FragmentRoadKeepsTheGivenOrder) {
    FailingRepository repo;
    RenameMap renames{{u"T1", u"Renamed"}};
    VxString errors;

    Objects none;
    EXPECT_EQ(QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&repo.gateway, none, renames, true, errors), u"");

    // Neither sorted nor wrapped in a section, and the rename map changes nothing.
    Objects given = {repo.ldap, repo.table, repo.good};
    const VxString text =
        QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&repo.gateway, given, renames, true, errors);
    EXPECT_EQ(text, Elements(repo.gateway, {repo.ldap}) + Elements(repo.gateway, {repo.table}) +
                        Elements(repo.gateway, {repo.good}));
    EXPECT_NE(text.find(u"name=\"T1\""), VxString::npos);
    EXPECT_TRUE(errors.empty());
}

TEST(GeneratorEntryPoints, IdentifierOverloadsWriteNothingAndReturnTrue) {
    ARpGateway gateway;
    Ref<ALdapServer> ldap = Make<ALdapServer>(gateway, u"L");
    const std::vector<std::vector<VoidID>> idSets = {{}, {ldap->GetID()}, {VoidID()}};
    for (ARpGateway* g : {static_cast<ARpGateway*>(nullptr), &gateway}) {
        for (const auto& ids : idSets) {
            VxString output = u"out", errors = u"err";
            EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(g, ids, output, errors, true, false));
            EXPECT_TRUE(QuorvexGenerator::GenerateQuorvexForQueryTool(g, ids, output, errors));
            EXPECT_TRUE(QuorvexGenerator::GenerateQuorvexForImportRepository(g, ids, output, errors));
            EXPECT_EQ(output, u"out");
            EXPECT_EQ(errors, u"err");
        }
    }
}

TEST(GeneratorPrint, SendsTextToTheOutputOrTheDeferredText) {
    ARpGateway gateway;
    VxString output;
    QuorvexGenerator generator(&gateway, output, RenameMap());
    generator.Print(u"a");
    QuorvexGeneratorTest::DeferredSwitch(generator) = true;
    generator.Print(u"b");
    EXPECT_EQ(output, u"a");
    EXPECT_EQ(QuorvexGeneratorTest::DeferredText(generator), u"b");
}

// A generator that sees what is printed: every piece of the elements and references
// passes through Print, the section's frame lines do not.
class PrintRecorder : public QuorvexGenerator {
public:
    using QuorvexGenerator::QuorvexGenerator;
    void Print(const VxString& text) override {
        printed += text;
        QuorvexGenerator::Print(text);
    }
    VxString printed;
};

TEST(GeneratorPrint, EveryPieceOfAnElementPassesThroughPrint) {
    ARpGateway gateway;
    Ref<ADatabase> db = Make<ADatabase>(gateway, u"D");
    Ref<ATable> table = Make<ATable>(gateway, u"T");
    table->SetParentFolder(db);
    table->SetDescription(u"x]]>y");
    table->SetDbSpecificStrings({{ServerInfo::kODBC200, u"text"}});
    Ref<ALdapServer> ldap = Make<ALdapServer>(gateway, u"L");

    VxString output, errors;
    RefCnt<RawFile> noFile;
    PrintRecorder generator(&gateway, nullptr, output, false, false, false, false, false, false);
    generator.GenerateDeclareQuorvexForObjects({ldap, table, db}, errors, noFile);
    const VxString elements = Elements(gateway, {db, table, ldap});
    EXPECT_EQ(generator.printed, elements);
    EXPECT_EQ(output, u"<DECLARE>\n" + elements + u"</DECLARE>\n");

    generator.printed.clear();
    output.clear();
    generator.GenerateDeleteQuorvexForObjects({ldap}, errors, noFile);
    EXPECT_TRUE(generator.printed.starts_with(u"<RefLDAPServer ")) << VxToUtf8(generator.printed);
    EXPECT_EQ(output, u"<DELETE>\n<DeleteObjects>\n" + generator.printed + u"</DeleteObjects>\n</DELETE>\n");
}
