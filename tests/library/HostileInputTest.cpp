// Hostile scripts, files and schemas: each is refused with one clear message and leaves
// the repository as it was, or is read the way the script format says; nothing crashes,
// hangs or leaks. Every row runs through both execution entry points, each time over a
// repository that already holds objects the script names.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>

#include "HostileFixture.h"
#include "Src/parser/QuorvexSAXHandler.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/core/FileName.h"
#include "tests/OwnDevice.h"

namespace {
using namespace qxtest;

// Root reads and writes whatever the mode bits say, by two capabilities. While this
// lives, the calling thread does without them (its other capabilities and every other
// thread keep theirs), so that a test that relies on the mode bits runs as root too, as
// in CI. Without the capabilities to begin with, it changes nothing.
class ModeBitsHold {
public:
    ModeBitsHold() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~ModeBitsHold() {
        if (m_lowered) ::syscall(SYS_capset, &m_header, m_saved);
    }
    ModeBitsHold(const ModeBitsHold&) = delete;
    ModeBitsHold& operator=(const ModeBitsHold&) = delete;

    // Whether a file of mode 0 in the directory stays closed to this thread: where it
    // does not (a file system without modes), a test of the mode bits has nothing to test.
    static bool Checked(const TempDir& dir) {
        const std::string probe = dir.File("mode-probe");
        WriteFile(probe, "");
        ::chmod(probe.c_str(), 0);
        const int fd = ::open(probe.c_str(), O_RDONLY);
        if (fd >= 0) ::close(fd);
        std::filesystem::remove(probe);
        return fd < 0;
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// Every physical class.
struct PhysicalWorld : FullLayer {
    explicit PhysicalWorld(ARpGateway& gateway) : FullLayer(BuildFullLayer(gateway)) {}
};
using Hostile = HostileRows<PhysicalWorld>;
using Repo = Hostile::Repo;
using Row = Hostile::Row;
constexpr auto& Fatal = Hostile::Fatal;
constexpr auto& Raised = Hostile::Raised;
constexpr auto& Refused = Hostile::Refused;
constexpr auto& Accepted = Hostile::Accepted;
constexpr auto& RunFile = Hostile::RunFile;
constexpr auto& ExpectRefused = Hostile::ExpectRefused;
constexpr auto& ExpectOutcome = Hostile::ExpectOutcome;
constexpr auto& RunRows = Hostile::RunRows;

std::string Directory(const std::string& attributes, const std::string& content = "") {
    return "<LDAPServer name=\"Directory\" " + attributes +
           (content.empty() ? "/>\n" : ">" + content + "</LDAPServer>\n");
}
const std::string kOrders = "name=\"Orders\" parentName='\"Sales\".\"Cat\".\"dbo\"'";

// --- Malformed documents -------------------------------------------------------------

// ASCII text as UTF-16 with the low byte first.
std::string Utf16le(const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += {c, '\0'};
    return out;
}

TEST(HostileInput, MalformedDocumentsAreRefusedWithTheirLine) {
    RunRows({
        {"empty file", "", Schema::kEither, Fatal(1)},
        {"only the declaration", kHeader, Schema::kEither, Fatal(2)},
        {"start tag never closed", Script("<LDAPServer name=\"X\"\n"), Schema::kEither, Fatal(6)},
        {"root never closed", kHeader + "<Repository>\n<DECLARE>\n" + kChange + "</DECLARE>\n", Schema::kEither,
         Fatal(6)},
        {"control character in text", Script(Directory("", "<Description>a\x01z</Description>")), Schema::kEither,
         Fatal(5)},
        {"control character in an attribute", Script(Directory("hostName=\"a\x02z\"")), Schema::kEither, Fatal(5)},
        {"less-than in an attribute", Script(Directory("hostName=\"a<z\"")), Schema::kEither, Fatal(5)},
        {"bare ampersand", Script(Directory("", "<Description>fish & chips</Description>")), Schema::kEither, Fatal(5)},
        {"undefined entity", Script(Directory("", "<Description>&nbsp;</Description>")), Schema::kEither, Fatal(5)},
        {"character reference to 0 in text", Script(Directory("", "<Description>&#0;</Description>")), Schema::kEither,
         Fatal(5)},
        {"character reference to 0 in an attribute", Script(Directory("hostName=\"&#x0;\"")), Schema::kEither,
         Fatal(5)},
        {"character reference to a surrogate", Script(Directory("", "<Description>&#xD800;</Description>")),
         Schema::kEither, Fatal(5)},
        {"character reference beyond Unicode", Script(Directory("", "<Description>&#x110000;</Description>")),
         Schema::kEither, Fatal(5)},
        {"invalid UTF-8", Script(Directory("hostName=\"\xC3\x28\""), "UTF-8"), Schema::kEither, Fatal(5)},
        {"overlong UTF-8", Script(Directory("hostName=\"\xC0\xAF\""), "UTF-8"), Schema::kEither, Fatal(5)},
        {"UTF-8 cut inside a character", Script(Directory("hostName=\"\xE2\x82\""), "UTF-8"), Schema::kEither,
         Fatal(5)},
        {"UTF-8 for a surrogate", Script(Directory("hostName=\"\xED\xA0\x80\""), "UTF-8"), Schema::kEither, Fatal(5)},
        {"Latin-1 bytes declared as UTF-8", Script(Directory("hostName=\"caf\xE9\""), "UTF-8"), Schema::kEither,
         Fatal(5)},
        // The reader decodes far ahead of where it reads: the line is the bad byte's own.
        {"invalid UTF-8 after 300 KB", Script(std::string(20000, '\n') + Directory("hostName=\"\xC3\x28\""), "UTF-8"),
         Schema::kEither, Fatal(20005)},
        {"a Latin-1 byte on line 2003 of a UTF-8 script",
         Script(std::string(1998, '\n') + Directory("hostName=\"caf\xE9\""), "UTF-8"), Schema::kEither, Fatal(2003)},
        {"a Latin-1 byte in a script of three lines without a declaration",
         "<Repository>\n<DECLARE>\n<LDAPServer name=\"Directory\" hostName=\"caf\xE9\"/></DECLARE></Repository>\n",
         Schema::kEither, Fatal(3)},
        {"invalid UTF-8 after lines ended by carriage returns",
         Script("\r\r\n\n" + Directory("hostName=\"\xC3\x28\""), "UTF-8"), Schema::kEither, Fatal(8)},
        {"byte outside US-ASCII", Script(Directory("hostName=\"caf\xE9\""), "US-ASCII"), Schema::kEither, Fatal(5)},
        {"byte outside US-ASCII after 300 KB",
         Script(std::string(20000, '\n') + Directory("hostName=\"caf\xE9\""), "US-ASCII"), Schema::kEither,
         Fatal(20005)},
        // Encodings the transcoding service decodes put U+FFFD for what they cannot decode
        // and read on; a script is refused for such bytes all the same, with their line.
        {"byte outside US-ASCII under the name ANSI_X3.4-1968",
         Script(Directory("hostName=\"caf\xE9\""), "ANSI_X3.4-1968"), Schema::kEither, Fatal(5)},
        {"byte outside US-ASCII under the name ISO646-US", Script(Directory("hostName=\"caf\xE9\""), "ISO646-US"),
         Schema::kEither, Fatal(5)},
        {"byte outside US-ASCII under the name IBM367", Script(Directory("hostName=\"caf\xE9\""), "IBM367"),
         Schema::kEither, Fatal(5)},
        {"a byte EUC-JP cannot decode after 300 KB",
         Script(std::string(20000, '\n') + Directory("hostName=\"\xA4\xA2\xFF\""), "EUC-JP"), Schema::kEither,
         Fatal(20005)},
        {"a byte GB18030 cannot decode", Script(Directory("hostName=\"\xFF\""), "GB18030"), Schema::kEither, Fatal(5)},
        {"EUC-JP that decodes", Script(Directory("hostName=\"\xA4\xA2\""), "EUC-JP"), Schema::kEither,
         Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetHostName(), u"\u3042"); })},
        {"GB18030 spelling U+FFFD itself", Script(Directory("hostName=\"\x84\x31\xA4\x37\""), "GB18030"),
         Schema::kEither, Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetHostName(), u"\uFFFD"); })},
        {"unknown encoding", Script("", "x-no-such-encoding"), Schema::kEither, Fatal(1)},
        // XML 1.1 would let in control characters that no script can carry.
        {"XML 1.1 with a control character",
         "<?xml version=\"1.1\"?>\n" + Script(Directory("", "<Description>&#1;</Description>")).substr(kHeader.size()),
         Schema::kEither, Fatal(1)},
        // The reader warns and reads the bytes as what they are.
        {"UTF-16 declared on single bytes", Script("", "UTF-16"), Schema::kEither,
         Accepted([](Repo& repo) { ExpectChangeApplied(repo.gateway); })},
        {"UTF-16 byte order mark before single bytes", "\xFF\xFE" + Script(""), Schema::kEither, Fatal(1)},
        // A byte-order mark names the encoding; a declaration that names another is an error,
        // not a second opinion ("café" in UTF-8 would be read as Latin-1's "cafÃ©").
        {"UTF-8 byte-order mark before a Latin-1 declaration",
         "\xEF\xBB\xBF" + Script(Directory("hostName=\"caf\xC3\xA9\""), "iso-8859-1"), Schema::kEither, Fatal(1)},
        {"UTF-8 byte-order mark before a US-ASCII declaration",
         "\xEF\xBB\xBF" + Script(Directory("hostName=\"cafe\""), "US-ASCII"), Schema::kEither, Fatal(1)},
        {"UTF-8 byte-order mark before a UTF-8 declaration",
         "\xEF\xBB\xBF" + Script(Directory("hostName=\"caf\xC3\xA9\""), "UTF-8"), Schema::kEither,
         Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetHostName(), u"caf\u00e9"); })},
        {"UTF-16 byte-order mark before a Latin-1 declaration", "\xFF\xFE" + Utf16le(Script("", "iso-8859-1")),
         Schema::kEither, Fatal(1)},
        {"UTF-16 byte-order mark before a UTF-8 declaration", "\xFF\xFE" + Utf16le(Script("", "UTF-8")),
         Schema::kEither, Fatal(1)},
        {"declaration after a blank line", "\n" + Script(""), Schema::kEither, Fatal(2)},
        {"second declaration", Script("<?xml version=\"1.0\"?>\n"), Schema::kEither, Fatal(5)},
        {"text before the root", kHeader + "junk\n<Repository/>\n", Schema::kEither, Fatal(2)},
        {"second root", Script("") + "<Repository/>\n", Schema::kEither, Fatal(7)},
        {"text after the root", Script("") + "trailing\n", Schema::kEither, Fatal(7)},
        {"element after the root", Script("") + "<DECLARE/>\n", Schema::kEither, Fatal(7)},
        {"comment never closed", Script("<!-- no end\n"), Schema::kEither, Fatal(8)},
        {"CDATA section never closed", Script(Directory("", "<Description><![CDATA[no end\n")), Schema::kEither,
         Fatal(9)},
        {"attribute repeated", Script(Directory("timeout=\"1\" timeout=\"2\"")), Schema::kEither, Fatal(5)},
        {"undeclared namespace prefix", Script(Directory("x:hostName=\"h\"")), Schema::kEither, Fatal(5)},
        {"attribute without a value", Script(Directory("useSSL")), Schema::kEither, Fatal(5)},
        {"attribute without quotes", Script(Directory("timeout=5")), Schema::kEither, Fatal(5)},
    });
}

// --- Values the schema stops, and what the library makes of them without it ----------

TEST(HostileInput, MalformedValuesAreRefusedOrReadAsTheFormatSays) {
    const auto ldapTimeoutIs = [](int32_t timeout) {
        return Accepted([timeout](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetTimeout(), timeout); });
    };
    const std::string pool = "<ConnectionPool name=\"Main Pool\" parentName='\"Sales\"' ";
    RunRows({
        {"timeout not a number", Script(Directory("timeout=\"abc\"")), Schema::kProject, Fatal(5)},
        {"timeout not a number", Script(Directory("timeout=\"abc\"")), Schema::kLenient, ldapTimeoutIs(0)},
        {"timeout beyond 64 bits", Script(Directory("timeout=\"99999999999999999999\"")), Schema::kProject, Fatal(5)},
        {"timeout beyond 64 bits", Script(Directory("timeout=\"99999999999999999999\"")), Schema::kLenient,
         ldapTimeoutIs(0)},
        {"timeout beyond 32 bits", Script(Directory("timeout=\"4294967301\"")), Schema::kLenient, ldapTimeoutIs(5)},
        {"timeout with two signs", Script(Directory("timeout=\"+-3\"")), Schema::kLenient, ldapTimeoutIs(0)},
        {"maxConn in exponent form", Script(pool + "maxConn=\"1e99\"/>\n"), Schema::kProject, Fatal(5)},
        {"maxConn in exponent form", Script(pool + "maxConn=\"1e99\"/>\n"), Schema::kLenient,
         Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.pool->GetMaxConnections(), 0); })},
        {"row count beyond double",
         Script("<PhysicalColumn name=\"OrderId\" parentName='\"Sales\".\"Cat\".\"dbo\".\"Orders\"' "
                "rowCount=\"1e999\"/>\n"),
         Schema::kEither, Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.orderId->GetRowCount(), HUGE_VAL); })},
        {"negative uid", Script(Directory("uid=\"-1\"")), Schema::kProject, Fatal(5)},
        {"negative uid", Script("<LDAPServer name=\"Other\" uid=\"-1\"/>\n"), Schema::kLenient,
         Accepted([](Repo& repo) {
             const std::vector<VoidID> ids = NamedIds(repo.gateway, 3035, {u"Other"});
             ASSERT_EQ(ids.size(), 1u);
             EXPECT_EQ(repo.gateway.GetObject(ids[0])->GetUniqueNum(), 0xFFFFFFFFu);
         })},
        {"date on the 30th of February",
         Script("<PhysicalTable " + kOrders + " lastUpdated=\"2001-02-30 00:00:00\"/>\n"), Schema::kProject,
         Raised("[28028] Line 5: \"2001-02-30 00:00:00\" is not a date of the form yyyy-mm-dd hh:mi:ss.")},
        {"date at hour 25", Script("<PhysicalTable " + kOrders + " lastUpdated=\"2001-02-03 25:00:00\"/>\n"),
         Schema::kProject,
         Raised("[28028] Line 5: \"2001-02-03 25:00:00\" is not a date of the form yyyy-mm-dd hh:mi:ss.")},
        {"date as a word", Script("<PhysicalTable " + kOrders + " lastUpdated=\"yesterday\"/>\n"), Schema::kProject,
         Fatal(5)},
        {"date as a word", Script("<PhysicalTable " + kOrders + " lastUpdated=\"yesterday\"/>\n"), Schema::kLenient,
         Raised("[28028] Line 5: \"yesterday\" is not a date of the form yyyy-mm-dd hh:mi:ss.")},
        {"base time on the 30th of February", Script("<InitBlock name=\"Tenant\" baseTime=\"2001-02-30 00:00:00\"/>\n"),
         Schema::kProject,
         Raised("[28028] Line 5: \"2001-02-30 00:00:00\" is not a date of the form yyyy-mm-dd hh:mi:ss.")},
        {"base time as a word", Script("<InitBlock name=\"Tenant\" baseTime=\"tomorrow\"/>\n"), Schema::kProject,
         Fatal(5)},
        {"base time as a word", Script("<InitBlock name=\"Tenant\" baseTime=\"tomorrow\"/>\n"), Schema::kLenient,
         Raised("[28028] Line 5: \"tomorrow\" is not a date of the form yyyy-mm-dd hh:mi:ss.")},
        // Any schema takes a secret as text: only the library's check, which quotes nothing, refuses it.
        {"password of odd length", Script(Directory("password=\"ABC\"")), Schema::kEither,
         Raised("Invalid Hexadecimal Text5password")},
        {"password not hexadecimal", Script(Directory("password=\"ZZ\"")), Schema::kEither,
         Raised("Invalid Hexadecimal Text5password")},
        {"unknown attribute", Script(Directory("timeout=\"6\" colour=\"red\"")), Schema::kLenient,
         Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetTimeout(), 6); })},
        {"unknown child element", Script(Directory("timeout=\"6\"", "<Colour><Red/></Colour>")), Schema::kProject,
         Fatal(5)},
        {"unknown child element", Script(Directory("timeout=\"6\"", "<Colour><Red/></Colour>")), Schema::kLenient,
         Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetTimeout(), 6); })},
        {"parent name without quotes", Script("<PhysicalCatalog name=\"C2\" parentName=\"Sales\"/>\n"),
         Schema::kProject, Raised("Invalid Object Name5")},
    });
}

// An identifier that is not "type:serial" with a serial above 0 and a type of 32 bits is
// refused with its line: the schema stops most, and the library the rest, which the
// schema's form lets through. Read as no identifier, the reference would fall back to
// another key. A well-formed identifier of no object deletes nothing.
TEST(HostileInput, MalformedReferenceIdentifiersAreRefused) {
    const auto deletesNothing = Accepted([](Repo& repo) {
        EXPECT_EQ(repo.gateway.GetObjectCount(), repo.before.count + 1);
        ExpectChangeApplied(repo.gateway);
    });
    std::vector<Row> rows;
    for (const char* id : {"12", "a:b", "3001:", ":5", "3001:-5", "99999999999:1", "3001:99999999999999999999"}) {
        const std::string reference = "<RefPhysicalTable id=\"" + std::string(id) + "\"/>";
        rows.push_back({id, DeleteScript(reference), Schema::kProject, Fatal(7)});
        rows.push_back(
            {id, DeleteScript(reference), Schema::kLenient, Raised("Invalid Identifier7" + std::string(id))});
    }
    for (const char* id : {"3001:0", "9999999999:1"}) {
        const std::string reference = "<RefPhysicalTable id=\"" + std::string(id) + "\"/>";
        rows.push_back(
            {id, DeleteScript(reference), Schema::kProject, Raised("Invalid Identifier7" + std::string(id))});
    }
    for (const char* id : {"-3001:1", "3001:1" /* no such serial */}) {
        const std::string reference = "<RefPhysicalTable id=\"" + std::string(id) + "\"/>";
        rows.push_back({id, DeleteScript(reference), Schema::kProject, deletesNothing});
    }
    rows.push_back({"reference name without quotes", DeleteScript("<RefLDAPServer qualifiedName=\"Directory\"/>"),
                    Schema::kProject, Raised("Invalid Object Name7")});
    RunRows(rows);
}

// One fault gives one report on both roads: the same channel (an ErrorMessage that leaves
// the entry point, or false with the commit's messages), the same message and the same
// line, that of the element's start tag. A second element of one object, however it shows,
// is a fault of the script as read.
TEST(HostileInput, EachRefusalComesTheSameWayOnBothRoads) {
    ARpGateway built;  // every world is built alike: its identifiers and uids are these
    const PhysicalWorld world(built);
    const std::string orders = IdText(world.orders), database = IdText(world.database);
    const std::string twice = "<LDAPServer name=\"Twice\" uid=\"9001\">\n<Description/>\n</LDAPServer>\n";
    const std::string directory = Directory("id=\"" + IdText(world.ldap) + "\" uid=\"" + UidText(world.ldap) + "\"");
    RunRows({
        {"an element repeated after itself", Script(twice + twice), Schema::kEither,
         Raised("Object exists 8\"Twice\", declared on line 5 too")},
        {"an element of an existing object repeated", Script(directory + directory), Schema::kEither,
         Raised("Object exists 6" + IdText(world.ldap) + "\"Directory\", declared on line 5 too")},
        {"two elements of one uid",
         Script("<LDAPServer name=\"A\" uid=\"9001\"/>\n<LDAPServer name=\"B\" uid=\"9001\"/>\n"), Schema::kEither,
         Raised("Object exists 6\"B\", declared on line 5 too")},
        {"two elements of one identifier",
         Script("<LDAPServer name=\"A\" id=\"3035:900\"/>\n<LDAPServer name=\"B\" id=\"3035:900\"/>\n"),
         Schema::kEither, Raised("Object exists 63035:900\"B\", declared on line 5 too")},
        {"two elements of one name", Script("<LDAPServer name=\"A\"/>\n<LDAPServer name=\"A\"/>\n"), Schema::kEither,
         Raised("Object exists 6\"A\", declared on line 5 too")},
        {"an identifier of another class's object", Script("<LDAPServer name=\"X\" id=\"" + database + "\"/>\n"),
         Schema::kEither, Refused("Invalid Identifier5" + database)},
        {"a rename into a name another object bears",
         Script("<PhysicalTable name=\"Customers\" id=\"" + orders + "\" parentName='\"Sales\".\"Cat\"'/>\n"),
         Schema::kEither,
         Raised("Object exists 5" + orders + "\"Sales\".\"Cat\".\"\".\"Customers\", borne by " +
                IdText(world.customers) + " too")},
        {"a uid another object holds", Script("<LDAPServer name=\"X\" uid=\"" + UidText(world.orders) + "\"/>\n"),
         Schema::kEither, Refused("Uid In Use5" + UidText(world.orders) + "\"X\"")},
        {"a reference to an object of another class",
         Script("<PhysicalKey name=\"K\" parentName=\"" + QName(world.orders) + "\">\n<Columns><RefPhysicalColumn id=\"" +
                orders + "\"/></Columns>\n</PhysicalKey>\n"),
         Schema::kEither, Refused("Invalid Reference5" + orders)},
        {"a parent named but absent", Script("<PhysicalCatalog name=\"C2\" parentName='\"Nowhere\"'/>\n"),
         Schema::kEither, Refused("Parent Undefined5\"Nowhere\"")},
        {"a parent name without quotes", Script("<PhysicalCatalog name=\"C2\" parentName=\"Sales\"/>\n"),
         Schema::kEither, Raised("Invalid Object Name5")},
        {"an unknown database type", Script("<Database name=\"D2\" type=\"Nope\"/>\n"), Schema::kLenient,
         Raised("Invalid DBType5Nope")},
        {"a malformed date", Script("<PhysicalTable " + kOrders + " lastUpdated=\"2001-02-30 00:00:00\"/>\n"),
         Schema::kEither, Raised("[28028] Line 5: \"2001-02-30 00:00:00\" is not a date of the form yyyy-mm-dd hh:mi:ss.")},
    });
}

// --- Truncated scripts ----------------------------------------------------------------

// A whole generated script changes the repository; the same script cut anywhere before
// its end changes nothing and names the line where the text ends.
TEST(HostileInput, TruncatedScriptsChangeNothing) {
    ARpGateway source;
    const FullLayer changed = BuildFullLayer(source);
    changed.ldap->SetTimeout(999);
    changed.ldap->SetDescription(u"changed\r\n<&>");
    changed.pool->SetMaxConnections(42);
    changed.orders->SetLastUpdated(VxDateTime(2010, 1, 1, 0, 0, 0));
    Make<ALdapServer>(source, u"Extra");
    const TempDir dir;
    const std::string whole = Generate(source, dir.File("whole.xml"));
    ASSERT_NE(whole.find("<![CDATA["), std::string::npos);

    {
        // The transactional entry point declares every element with a uid as new, so only
        // the plain one can take the whole script over this repository.
        Repo repo;
        const Execution run = RunFile(repo, dir.File("whole.xml"), ProjectSchema(), EntryPoint::kPlain);
        ASSERT_TRUE(run.result) << run.printed;
        EXPECT_EQ(repo.layer.ldap->GetTimeout(), 999);
        EXPECT_EQ(repo.gateway.GetObjectCount(), repo.before.count + 1);
    }

    const auto after = [&whole](const std::string& marker, size_t offset) {
        const size_t at = whole.find(marker);
        EXPECT_NE(at, std::string::npos) << marker;
        return at + offset;
    };
    const std::vector<std::pair<const char*, size_t>> cuts = {
        {"one byte", 1},
        {"inside the declaration", 10},
        {"after the declaration", whole.find('\n') + 1},
        {"inside the root's start tag", after("<Repository", 5)},
        {"inside a start tag", after("<LDAPServer", 4)},
        {"inside an attribute value", after("timeout=\"999", 10)},
        {"inside a CDATA section", after("<![CDATA[", 12)},
        {"inside an end tag", after("</Description>", 5)},
        {"a third in", whole.size() / 3},
        {"half way", whole.size() / 2},
        {"before the section's end", after("</DECLARE>", 0)},
        {"inside the root's end tag", whole.size() - 4},
        {"before the root's end tag", after("</Repository>", 0)},
    };
    const std::string path = dir.File("cut.xml");
    for (const auto& [what, size] : cuts) {
        const std::string cut = whole.substr(0, size);
        WriteFile(path, cut);
        const int lastLine = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + 1;
        for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            SCOPED_TRACE(std::string(what) + " (" + Name(entry) + ")");
            Repo repo;
            ExpectOutcome(RunFile(repo, path, ProjectSchema(), entry), Fatal(lastLine), entry, repo);
        }
    }
}

// --- Files that cannot be used ----------------------------------------------------------

void ExpectUnreadableScript(const std::string& path, const std::string& schema, const std::string& why) {
    for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        SCOPED_TRACE(Name(entry));
        Repo repo;
        const Execution run = RunFile(repo, path, schema, entry);
        EXPECT_EQ(run.raised, "");
        EXPECT_EQ(Occurrences(run.printed, "FATAL ERROR : line no 0 :"), 1u) << run.printed;
        EXPECT_EQ(Occurrences(run.printed, "ERROR"), 1u) << run.printed;
        EXPECT_NE(run.printed.find("The script " + path + " cannot be read: " + why + " "), std::string::npos)
            << run.printed;
        ExpectRefused(run, entry, repo);
    }
}

void ExpectUnusableSchema(const std::string& script, const std::string& schema) {
    for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        SCOPED_TRACE(Name(entry));
        Repo repo;
        const Execution run = RunFile(repo, script, schema, entry);
        EXPECT_EQ(run.raised, "");
        EXPECT_EQ(Occurrences(run.printed, "FATAL ERROR"), 1u) << run.printed;
        EXPECT_NE(run.printed.find("The schema " + schema + " cannot be used"), std::string::npos) << run.printed;
        ExpectRefused(run, entry, repo);
    }
}

TEST(HostileInput, ScriptPathsThatCannotBeReadAreRefused) {
    const TempDir dir;
    const std::string directory = dir.File("a-directory.xml");
    std::filesystem::create_directory(directory);
    {
        SCOPED_TRACE("missing file");
        ExpectUnreadableScript(dir.File("missing.xml"), ProjectSchema(), "No such file or directory");
    }
    // A directory named as it is, and one reached through a folder that does not exist,
    // which the reader tidies away on paper: one message, a fatal one, and nothing changes.
    const std::string tidied =
        (std::filesystem::relative(dir.File("inner")) / "nosuchdir" / ".." / ".." / "a-directory.xml").string();
    for (const auto& [name, path] : {std::pair<const char*, std::string>{"directory", directory},
                                     {"a path through a folder that does not exist, to a directory", tidied}}) {
        SCOPED_TRACE(name);
        for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            Repo repo;
            const Execution run = RunFile(repo, path, ProjectSchema(), entry);
            EXPECT_EQ(run.raised, "");
            EXPECT_EQ(Occurrences(run.printed, "ERROR"), 1u) << run.printed;
            EXPECT_EQ(Occurrences(run.printed, "FATAL ERROR"), 1u) << run.printed;
            EXPECT_NE(run.printed.find("The script " + path + " cannot be read: it is a directory"), std::string::npos)
                << run.printed;
            ExpectRefused(run, entry, repo);
        }
    }
}

// File names are bytes: a script, a schema with the parts it includes, and an output, under
// any name the system allows, are read and written under that name and no other; a text
// that names no file is refused with its name.
TEST(HostileInput, EveryFileNameTheSystemAllowsIsUsed) {
    const std::string names[] = {
        "caf\xe9",            // ISO-8859-1
        "caf\xc3\xa9",        // UTF-8
        "\xff\xfe\x80",       // no encoding's
        "a\xed\xa0\x80",      // a surrogate written as UTF-8
        "\xe6\x97\xa5 \xc3",  // a character, then a sequence cut short
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        const TempDir dir;
        const std::filesystem::path folder = std::filesystem::path(dir.File(name)).parent_path();
        const std::string schemas = dir.File("schema " + name);
        std::filesystem::copy(std::filesystem::path(ProjectSchema()).parent_path(), schemas);
        const std::string schema = schemas + "/" + std::filesystem::path(ProjectSchema()).filename().string();
        const std::string script = dir.File(name + ".xml");
        WriteFile(script, DeclareScript("<LDAPServer name=\"Directory\" hostName=\"h\"/>\n"));
        for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            SCOPED_TRACE(Name(entry));
            ARpGateway gateway;
            const Execution run = ExecuteScript(gateway, script, schema, entry);
            EXPECT_TRUE(run.result) << run.printed << run.raised;
            EXPECT_EQ(gateway.GetObjectCount(), 1u);
            const std::string output = dir.File("out " + name + ".xml");
            VxString errors;
            EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromFileName(output), false,
                                                          false, false, false, QuorvexGenerator::kGenerateAll))
                << VxToUtf8(errors);
            EXPECT_NE(ReadFile(output).find("<LDAPServer name=\"Directory\""), std::string::npos);
            VxString vector = VxFromFileName(dir.File("vector " + name + ".xml"));
            EXPECT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&gateway, {}, {}, vector));
            EXPECT_NE(ReadFile(dir.File("vector " + name + ".xml")).find("<Repository"), std::string::npos);
        }
        std::set<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.insert(entry.path().filename());
        EXPECT_EQ(entries, (std::set<std::string>{"schema " + name, name + ".xml", "out " + name + ".xml",
                                                  "vector " + name + ".xml"}));
    }

    const TempDir dir;
    const VxString unusable = VxFromUtf8(dir.File("half")) + u"\xD800.xml";
    WriteFile(dir.File("script.xml"), DeclareScript(""));
    {
        ARpGateway gateway;
        VxString errors, schema = SchemaPath(), noSchema = unusable;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(QuorvexParser::ExecuteQuorvex(&gateway, unusable, errors, schema));
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("The script " + dir.File("half")), std::string::npos) << printed;
        EXPECT_NE(printed.find(" cannot be read: " + std::string(std::strerror(EILSEQ))), std::string::npos) << printed;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(dir.File("script.xml")), errors, noSchema));
        printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("The schema " + dir.File("half")), std::string::npos) << printed;
    }
    ARpGateway gateway;
    Make<ALdapServer>(gateway, u"L");
    VxString errors;
    try {
        QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, unusable, false, false, false, false,
                                          QuorvexGenerator::kGenerateAll);
        ADD_FAILURE() << "a file was opened";
    } catch (const ErrorMessage& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot open the file " + dir.File("half")), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(dir.File("half")).parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "a file beside the script was made";
}

// The address space the process has now (VmSize) or has had at most (VmPeak), in bytes.
// (Unused where the sanitizers skip the tests below.)
[[maybe_unused]] size_t AddressSpace(std::string_view field = "VmSize:") {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::stoul(line.substr(field.size())) * 1024;
    return 0;
}
[[maybe_unused]] size_t AddressSpaceInUse() { return AddressSpace(); }

// Caps the address space the process may map; the hard limit stays, so that the cap can be
// lifted again (RLIM_INFINITY).
[[maybe_unused]] void LimitAddressSpace(rlim_t limit) {
    rlimit bound{};
    getrlimit(RLIMIT_AS, &bound);
    bound.rlim_cur = limit;
    setrlimit(RLIMIT_AS, &bound);
}

// The exit code of a child process that runs body: what body returns, 30 where memory ran
// out, 31 where anything else escaped, 128 and more where a signal ended it.
[[maybe_unused]] int ExitCodeOfChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == -1) return -1;
    if (child == 0) {
        int code = 0;
        try {
            code = body();
        } catch (const std::bad_alloc&) {
            code = 30;
        } catch (...) {
            code = 31;
        }
        _exit(code);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The same where the child may map only extra bytes more than it has.
[[maybe_unused]] int ExitCodeUnderLimit(size_t extra, const std::function<int()>& body) {
    return ExitCodeOfChild([&] {
        LimitAddressSpace(AddressSpaceInUse() + extra);
        return body();
    });
}

// A file whose size promises far more than it holds (a sparse file: a few hundred bytes of
// script, then a hole) is read for what it holds, within memory the script itself needs:
// a run in a process that may map only little more than it has works.
TEST(HostileInput, AFileThatPromisesMoreThanItHoldsIsReadForWhatItHolds) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers map far more than the limit this test sets";
#else
    const TempDir dir;
    const std::string path = dir.File("sparse.xml");
    WriteFile(path, DeclareScript("<LDAPServer name=\"Only\"/>\n"));
    std::filesystem::resize_file(path, uintmax_t{16} << 30);
    const int code = ExitCodeUnderLimit(size_t{512} << 20, [&] {
        ARpGateway gateway;
        VxString errors, schema = SchemaPath();
        testing::internal::CaptureStderr();
        int code = QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(path), errors, schema) ? 0 : 1;
        testing::internal::GetCapturedStderr();
        if (code == 0 && gateway.GetObjectCount() != 1) code = 2;
        return code;
    });
    EXPECT_EQ(code, 0) << "1: refused, 2: not the script's object, 30: out of memory, 31: raised, -1: no child, "
                          "128 and more: ended by a signal";
#endif
}

// Memory running out is a failure like any other: under an address-space cap, a script that
// needs more than the cap allows is refused with a message, the repository stays as it
// was, the thread's next run works, and the process ends cleanly (what the library keeps
// for the thread and the process is destroyed at exit). A file whose size promises far more
// than it holds is read for what it holds, within memory its script needs.
TEST(HostileInput, MemoryRunningOutFailsTheRunAndNothingElse) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers map far more than the limit this test sets";
#else
    const TempDir dir;
    constexpr size_t kMB = size_t{1} << 20;
    const std::string before = dir.File("before.xml"), after = dir.File("after.xml");
    WriteFile(before, DeclareScript("<LDAPServer name=\"Before\"/>\n"));
    WriteFile(after, DeclareScript("<LDAPServer name=\"After\"/>\n"));
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> write;
        size_t objects;  // its objects when it is accepted; 0: refused for memory
    };
    // A variable whose expression is 1 IN (1 and the items).
    const auto ListOf = [](std::string item, size_t items) {
        return [item, items](const std::string& path) {
            std::string list = "1";
            list.reserve(1 + item.size() * items);
            for (size_t i = 0; i < items; ++i) list += item;
            WriteFile(path, DeclareScript("<Variable name=\"V\">\n<Expr><![CDATA[1 IN (" + list +
                                          ")]]></Expr>\n</Variable>\n"));
        };
    };
    const Case cases[] = {
        {"an attribute of 160 MB (the reader runs out)",
         [](const std::string& path) {
             WriteFile(path, DeclareScript("<LDAPServer name=\"" + std::string(160 * kMB, 'a') + "\"/>\n"));
         },
         0},
        {"an expression of 20 MB, a list of sums (the commit runs out)", ListOf(",1+1", 4 * kMB), 0},
        {"an expression of 20 MB, a list of constants (it fits)", ListOf(",1", 10 * kMB), 1},
        {"2 MB of script in a sparse file of 1 GB",
         [](const std::string& path) {
             std::string elements;
             for (int i = 0; i < 70000; ++i) elements += "<LDAPServer name=\"L" + std::to_string(i) + "\"/>\n";
             WriteFile(path, DeclareScript(elements));
             std::filesystem::resize_file(path, uintmax_t{1} << 30);
         },
         70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("script.xml");
        c.write(path);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            int code = 0;
            try {
                ARpGateway gateway;
                VxString errors, schema = SchemaPath();
                testing::internal::CaptureStderr();
                const bool kept = QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(before), errors, schema);
                const rlim_t limit = AddressSpaceInUse() + 256 * kMB;
                const rlimit bound{limit, limit};
                setrlimit(RLIMIT_AS, &bound);
                const bool ran = QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(path), errors, schema);
                const size_t objects = gateway.GetObjectCount();
                const bool next = QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(after), errors, schema);
                const std::string printed = testing::internal::GetCapturedStderr();
                const bool toldMemory = printed.find("Not enough memory to execute the script") != std::string::npos;
                if (!kept)
                    code = 10;
                else if (ran != (c.objects != 0) || toldMemory == ran)
                    code = 11;
                else if (objects != 1 + c.objects)
                    code = 12;
                else if (!next || gateway.GetObjectCount() != objects + 1)
                    code = 13;
            } catch (const std::bad_alloc&) {
                code = 14;
            } catch (...) {
                code = 15;
            }
            std::exit(code);  // not _exit: what the library keeps is destroyed, as at any exit
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "10: the first script refused, 11: the script accepted or refused wrongly, 12: the repository "
               "not as it should be, 13: the next run failed, 14: out of memory escaped, 15: something else escaped";
    }
#endif
}

// The whole repository as a script, its bytes; "failed" when the generator says it failed
// or memory ran out (reading the script back included).
[[maybe_unused]] std::string WrittenWhole(ARpGateway& gateway, const std::string& path) {
    std::filesystem::remove(path);
    VxString errors;
    try {
        if (!QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(path), false, false, false,
                                               false, QuorvexGenerator::kGenerateAll))
            return "failed";
        return ReadFile(path);
    } catch (const std::bad_alloc&) {
        return "failed";
    }
}

// Memory running out at any point of a run is a failure like any other, on both roads: the
// cap on the address space goes from just above what the process holds after a first run
// to the peak of the script's run, in small steps, each in a process of its own. At every
// cap the run succeeds, or fails saying so with the repository untouched; the generation
// that follows under the same cap writes the whole repository or fails, never less; with
// the cap lifted the repository is written whole and the next script runs.
TEST(HostileInput, MemoryRunningOutAnywhereInARunFailsItAndNothingElse) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers map far more than the caps this test sets";
#else
    constexpr size_t kMB = size_t{1} << 20;
    const TempDir dir;
    const std::string first = dir.File("first.xml"), script = dir.File("script.xml"), next = dir.File("next.xml");
    WriteFile(first, DeclareScript("<LDAPServer name=\"First\"/>\n"));
    WriteFile(next, DeclareScript("<LDAPServer name=\"Next\"/>\n"));
    std::string elements;
    for (int i = 0; i < 30000; ++i) elements += "<LDAPServer name=\"L" + std::to_string(i) + "\"/>\n";
    WriteFile(script, DeclareScript(elements));
    for (const EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        SCOPED_TRACE(entry == EntryPoint::kPlain ? "ExecuteQuorvex" : "ExecuteTransactionalQuorvex");
        // The repository before the script and after it, and how far above what a process
        // holds after the first run the script's run takes it.
        std::string before, after;
        {
            ARpGateway gateway;
            ASSERT_TRUE(ExecuteScript(gateway, first, ProjectSchema(), entry).result);
            before = WrittenWhole(gateway, dir.File("before.xml"));
            ASSERT_TRUE(ExecuteScript(gateway, script, ProjectSchema(), entry).result);
            after = WrittenWhole(gateway, dir.File("after.xml"));
        }
        const int span = ExitCodeOfChild([&] {
            ARpGateway gateway;
            ExecuteScript(gateway, first, ProjectSchema(), entry);
            const size_t held = AddressSpaceInUse();
            ExecuteScript(gateway, script, ProjectSchema(), entry);
            WrittenWhole(gateway, dir.File("peak.xml"));
            return static_cast<int>(std::min<size_t>((AddressSpace("VmPeak:") - held) / kMB, 120));
        });
        ASSERT_GT(span, 0);
        for (size_t extra = kMB; extra <= (static_cast<size_t>(span) + 2) * kMB; extra += kMB) {
            SCOPED_TRACE(std::to_string(extra / kMB) + " MB above what is held");
            const int code = ExitCodeOfChild([&] {
                ARpGateway gateway;
                if (!ExecuteScript(gateway, first, ProjectSchema(), entry).result) return 1;
                LimitAddressSpace(AddressSpaceInUse() + extra);
                const Execution run = ExecuteScript(gateway, script, ProjectSchema(), entry);
                const bool toldMemory = run.printed.find("Not enough memory to execute the script") != std::string::npos;
                if (!run.raised.empty() || toldMemory == run.result) return 2;
                const std::string& expected = run.result ? after : before;
                const std::string capped = WrittenWhole(gateway, dir.File("capped.xml"));
                if (capped != "failed" && capped != expected) return 3;
                LimitAddressSpace(RLIM_INFINITY);
                if (WrittenWhole(gateway, dir.File("lifted.xml")) != expected) return 4;
                const size_t objects = gateway.GetObjectCount();
                if (!ExecuteScript(gateway, next, ProjectSchema(), entry).result || gateway.GetObjectCount() != objects + 1)
                    return 5;
                return 0;
            });
            EXPECT_EQ(code, 0) << "1: the first run failed, 2: the run neither succeeded nor said it ran out of "
                                  "memory, 3: the generation under the cap wrote less than the repository, 4: "
                                  "with the cap lifted, 5: the next run failed; 30: out of memory escaped, 31: "
                                  "something else escaped, 128 and more: ended by a signal";
            if (code != 0) break;
        }
    }
#endif
}

// Folders nested ten thousand deep, each naming its parent by keys alone, with names of 128
// characters: the names they come to bear need memory in proportion to the script (2 MB),
// not to the sum of their lengths (6 GB). So do those of a new folder below each of them
// once they exist, again named by keys alone: the existing parents' names are kept once,
// not once per folder below them. Both roads, twice each, in a process that may map only a
// few hundred MB more than it has, build the same folders.
TEST(HostileInput, NamesNestedDeepNeedMemoryInProportionToTheScript) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers map far more than the limit this test sets";
#else
    constexpr int kDepth = 10000;
    struct Folder {
        std::string name, id, uid, parentId, parentUid;
    };
    auto named = [](const std::string& start, char fill) { return start + std::string(128 - start.size(), fill); };
    auto serial = [](int i) { return "4006:" + std::to_string(i); };
    std::vector<Folder> chain, below;
    for (int i = 0; i < kDepth; ++i) {
        chain.push_back({named(std::to_string(i), 'x'), serial(i + 2), std::to_string(i + 2),
                         i == 0 ? std::string("4004:1") : serial(i + 1), std::to_string(i + 1)});
        below.push_back({named("n" + std::to_string(i), 'y'), serial(kDepth + i + 2), std::to_string(kDepth + i + 2),
                         serial(i + 2), std::to_string(i + 2)});
    }
    auto script = [](const std::vector<Folder>& folders, std::string elements) {
        for (const Folder& f : folders)
            elements += "<PresentationSchema name=\"" + f.name + "\" parentId=\"" + f.parentId + "\" parentUid=\"" +
                        f.parentUid + "\" id=\"" + f.id + "\" uid=\"" + f.uid +
                        "\">\n<Description></Description>\n</PresentationSchema>\n";
        return DeclareScript(elements);
    };
    // Whether each folder bears its name and lies in its parent.
    auto placed = [](ARpGateway& gateway, const std::vector<Folder>& folders) {
        for (const Folder& f : folders) {
            const VoidRef folder = gateway.GetObject(VoidID::StringToVoidID(VxFromUtf8(f.id)));
            const VoidRef parent = folder ? folder->GetParent() : VoidRef();
            if (!parent || folder->GetName() != VxFromUtf8(f.name) ||
                parent->GetID() != VoidID::StringToVoidID(VxFromUtf8(f.parentId)))
                return false;
        }
        return true;
    };
    const TempDir dir;
    const std::string deep = dir.File("deep.xml"), underEach = dir.File("under-each.xml");
    WriteFile(deep, script(chain,
                           "<PresentationCatalog name=\"P\" id=\"4004:1\" uid=\"1\" hasDispName=\"false\" "
                           "isAutoAggr=\"false\">\n<Description></Description>\n</PresentationCatalog>\n"));
    WriteFile(underEach, script(below, ""));
    const int code = ExitCodeUnderLimit(size_t{512} << 20, [&] {
        for (const EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            const int road = entry == EntryPoint::kPlain ? 0 : 10;
            ARpGateway gateway;
            for (int run = 0; run < 2; ++run)
                if (!ExecuteScript(gateway, deep, ProjectSchema(), entry).result) return road + 10 + run;
            if (gateway.GetObjectCount() != size_t{kDepth} + 1) return road + 12;
            if (!placed(gateway, chain)) return road + 13;
            for (int run = 0; run < 2; ++run)
                if (!ExecuteScript(gateway, underEach, ProjectSchema(), entry).result) return road + 14 + run;
            if (gateway.GetObjectCount() != 2 * size_t{kDepth} + 1) return road + 16;
            if (!placed(gateway, chain) || !placed(gateway, below)) return road + 17;
        }
        return 0;
    });
    EXPECT_EQ(code, 0) << "10, 11: the nested script's first or second run failed (20, 21 on the transactional "
                          "road), 12, 22: other objects than its own, 13, 23: a folder not where it places it; "
                          "14, 15 (24, 25): the script of a folder below each failed, 16, 26: other objects, "
                          "17, 27: a folder misplaced; 30: out of memory, 31: something else escaped";
#endif
}

TEST(HostileInput, UnreadableScriptAndSchemaAreRefused) {
    const ModeBitsHold modeBits;
    const TempDir dir;
    if (!ModeBitsHold::Checked(dir)) GTEST_SKIP() << "this file system opens files whatever their mode";
    const std::string script = dir.File("unreadable.xml");
    WriteFile(script, Script(""));
    ::chmod(script.c_str(), 0);
    {
        SCOPED_TRACE("unreadable script");
        ExpectUnreadableScript(script, ProjectSchema(), "Permission denied");
    }
    const std::string schema = dir.File("unreadable.xsd");
    WriteFile(schema, ReadFile(LenientSchema()));
    ::chmod(schema.c_str(), 0);
    const std::string readable = dir.File("readable.xml");
    WriteFile(readable, Script(""));
    SCOPED_TRACE("unreadable schema");
    ExpectUnusableSchema(readable, schema);
}

TEST(HostileInput, SchemasThatCannotBeUsedAreRefused) {
    const TempDir dir;
    const std::string directory = dir.File("a-directory.xsd");
    std::filesystem::create_directory(directory);
    const std::string empty = dir.File("empty.xsd");
    WriteFile(empty, "");
    const std::string cut = dir.File("cut.xsd");
    const std::string project = ReadFile(ProjectSchema());
    WriteFile(cut, project.substr(0, project.size() / 2));
    const auto including = [&dir](const std::string& name, const std::string& part) {
        const std::string path = dir.File(name);
        WriteFile(path,
                  "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
                  "<xs:include schemaLocation=\"" +
                      part +
                      "\"/>\n"
                      "<xs:element name=\"Repository\"/>\n</xs:schema>\n");
        return path;
    };
    const std::string missingPart = including("missing-part.xsd", "no-such-part.xsd");
    const std::string directoryPart = including("directory-part.xsd", "a-directory.xsd");
    const std::string badPattern = dir.File("bad-pattern.xsd");
    WriteFile(badPattern,
              "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
              "<xs:simpleType name=\"P\"><xs:restriction base=\"xs:string\"><xs:pattern value=\"([\"/>"
              "</xs:restriction></xs:simpleType>\n"
              "<xs:element name=\"Repository\" type=\"P\"/>\n</xs:schema>\n");
    const std::string script = dir.File("script.xml");
    WriteFile(script, Script(""));
    for (const std::string& schema :
         {dir.File("missing.xsd"), directory, empty, cut, missingPart, directoryPart, badPattern}) {
        SCOPED_TRACE(schema);
        ExpectUnusableSchema(script, schema);
    }
}

// --- Oversized and deep inputs ----------------------------------------------------------

// A qualified name of the given parts, each of the given length, as attribute text.
std::string LongQualifiedName(size_t parts, size_t length) {
    std::string part = "&quot;" + std::string(length, 'q') + "&quot;";
    std::string out = part;
    for (size_t i = 1; i < parts; ++i) out += "." + part;
    return out;
}

TEST(HostileInput, OversizedAndDeepInputsAreReadOrRefusedCleanly) {
    constexpr size_t kDepth = 100000;
    const std::string hugeName(4u << 20, 'N');
    const std::string hugeHost(4u << 20, 'h');
    const std::string hugeText = Repeat(std::string(63, 't') + "\n", (32u << 20) / 64);
    const std::string nestedOpen = Repeat("<x>", kDepth), nestedClose = Repeat("</x>", kDepth);
    const VxString cutName(128, u'N');
    // Root, command, object element and Description stand above the nested elements.
    constexpr int kDeepest = QuorvexSAXHandler::kMaxDepth - 4;
    std::string manyAttributes;
    for (int i = 0; i < 100000; ++i) manyAttributes += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";

    RunRows({
        {"name of 4 MB", Script("<LDAPServer name=\"" + hugeName + "\"/>\n"), Schema::kProject,
         Accepted([&cutName](Repo& repo) {
             EXPECT_EQ(NamedIds(repo.gateway, 3035, {cutName}).size(), 1u);
             EXPECT_EQ(repo.gateway.GetObjectCount(), repo.before.count + 2);
         })},
        {"host name of 4 MB", Script(Directory("hostName=\"" + hugeHost + "\"")), Schema::kProject,
         Accepted([&hugeHost](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetHostName().size(), hugeHost.size()); })},
        {"description of 32 MB", Script(Directory("", "<Description>" + hugeText + "</Description>")), Schema::kProject,
         Accepted([&hugeText](Repo& repo) {
             const VxString& text = repo.layer.ldap->GetDescription();
             EXPECT_EQ(text.size(), hugeText.size() / 64 * 65);  // each line feed read as CR LF
             EXPECT_TRUE(text.starts_with(u"ttt")) << VxToUtf8(text.substr(0, 80));
             EXPECT_TRUE(text.ends_with(u"t\r\n"));
         })},
        {"name part of 10000 characters",
         Script("<LDAPServer qualifiedName=\"" + LongQualifiedName(1, 10000) + "\"/>\n"), Schema::kLenient,
         Accepted([](Repo& repo) { EXPECT_EQ(NamedIds(repo.gateway, 3035, {VxString(128, u'q')}).size(), 1u); })},
        {"parent name of 3000 parts",
         Script("<PhysicalCatalog name=\"C2\" parentName=\"" + LongQualifiedName(3000, 3) + "\"/>\n"), Schema::kProject,
         Refused("Parent Undefined5\"qqq\".")},
        {"reference name of 2000 parts of 10000 characters",
         DeleteScript("<RefPhysicalTable qualifiedName=\"" + LongQualifiedName(2000, 10000) + "\"/>"), Schema::kProject,
         Accepted([](Repo& repo) {
             EXPECT_EQ(repo.gateway.GetObjectCount(), repo.before.count + 1);
             ExpectChangeApplied(repo.gateway);
         })},
        // The nesting limit (QuorvexSAXHandler::kMaxDepth) ends the parse where it is passed.
        {"100000 elements deep in a description",
         Script(Directory("", "<Description>a" + nestedOpen + "b" + nestedClose + "c</Description>")), Schema::kProject,
         Fatal(5)},
        {"100000 elements deep in a description",
         Script(Directory("", "<Description>a" + nestedOpen + "b" + nestedClose + "c</Description>")), Schema::kLenient,
         Fatal(5)},
        {"100000 elements deep in an object element", Script(Directory("timeout=\"6\"", nestedOpen + nestedClose)),
         Schema::kLenient, Fatal(5)},
        {"elements nested up to the limit",
         Script(Directory(
             "", "<Description>a" + Repeat("<x>", kDeepest) + "b" + Repeat("</x>", kDeepest) + "c</Description>")),
         Schema::kLenient, Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetDescription(), u"abc"); })},
        {"elements nested one past the limit",
         Script(Directory(
             "", "<Description>" + Repeat("<x>", kDeepest + 1) + Repeat("</x>", kDeepest + 1) + "</Description>")),
         Schema::kLenient, Fatal(5)},
        // The library sees a misplaced command before the schema's check of its parent.
        {"100000 elements deep in the root",
         kHeader + "<Repository>\n" + Repeat("<DECLARE>", kDepth) + "\n" + Repeat("</DECLARE>", kDepth) +
             "\n</Repository>\n",
         Schema::kProject, Raised("Invalid Element Name3DECLARE")},
        {"100000 elements deep in the root",
         kHeader + "<Repository>\n" + Repeat("<DECLARE>", kDepth) + "\n" + Repeat("</DECLARE>", kDepth) +
             "\n</Repository>\n",
         Schema::kLenient, Raised("Invalid Element Name3DECLARE")},
        {"100000 elements deep below an unknown command",
         kHeader + "<Repository>\n" + Repeat("<x>", kDepth) + "\n" + Repeat("</x>", kDepth) + "\n</Repository>\n",
         Schema::kLenient, Raised("Invalid Command3x")},
        {"100000 attributes", Script(Directory("timeout=\"6\"" + manyAttributes)), Schema::kLenient,
         Accepted([](Repo& repo) { EXPECT_EQ(repo.layer.ldap->GetTimeout(), 6); })},
    });
}

// --- Output files that cannot be written --------------------------------------------------

// A write that does not reach the file is never a success, however much was written before
// it; a file that cannot be opened leaves the entry point as the platform's error.
TEST(HostileGenerator, FailingOutputFileIsNeverASuccess) {
    const TempDir dir;
    const std::string directory = dir.File("a-directory.xml");
    std::filesystem::create_directory(directory);

    // Several flushes' worth of objects.
    ARpGateway many;
    std::vector<Ref<ARpObject>> objects;
    for (int i = 0; i < 600; ++i)
        objects.push_back(Make<ALdapServer>(many, u"L" + BaseStringUtil::StringFrom(long{i})));
    VxString errors;
    VxString asDirectory = VxFromUtf8(directory);
    EXPECT_THROW(QuorvexGenerator::GenerateQuorvex(&many, nullptr, errors, asDirectory, false, false, false, false,
                                                   QuorvexGenerator::kGenerateAll),
                 ErrorMessage);
    EXPECT_THROW(QuorvexGenerator::GenerateQuorvexForObjectVector(&many, objects, {}, asDirectory), ErrorMessage);
    VxString noName;
    EXPECT_THROW(QuorvexGenerator::GenerateQuorvexForObjectVector(&many, objects, {}, noName), ErrorMessage);

    // A device that refuses every write, as a full disk does.
    const std::string device = dir.File("full");
    if (!qxtest::MakeFullDevice(device)) GTEST_SKIP() << "no device of the test's own can be made here";
    VxString full = VxFromUtf8(device);
    ARpGateway empty;
    errors.clear();
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&empty, nullptr, errors, full, false, false, false, false,
                                                   QuorvexGenerator::kGenerateAll));
    EXPECT_TRUE(errors.starts_with(u"Cannot write")) << VxToUtf8(errors);
    errors.clear();
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&many, nullptr, errors, full, false, false, false, false,
                                                   QuorvexGenerator::kGenerateAll));
    EXPECT_TRUE(errors.starts_with(u"Cannot write")) << VxToUtf8(errors);
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvexForObjectVector(&many, objects, objects, full));
}

TEST(HostileGenerator, ReadOnlyOutputFileIsNeverASuccess) {
    const ModeBitsHold modeBits;
    const TempDir dir;
    if (!ModeBitsHold::Checked(dir)) GTEST_SKIP() << "this file system opens files whatever their mode";
    ARpGateway gateway;
    const std::vector<Ref<ARpObject>> objects = {Make<ALdapServer>(gateway, u"L")};
    const std::string readOnly = dir.File("read-only.xml");
    WriteFile(readOnly, "kept");
    ::chmod(readOnly.c_str(), 0444);
    VxString errors;
    VxString readOnlyName = VxFromUtf8(readOnly);
    EXPECT_THROW(QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, readOnlyName, false, false, false, false,
                                                   QuorvexGenerator::kGenerateAll),
                 ErrorMessage);
    EXPECT_THROW(QuorvexGenerator::GenerateQuorvexForObjectVector(&gateway, objects, {}, readOnlyName), ErrorMessage);
    EXPECT_EQ(ReadFile(readOnly), "kept");
}

}  // namespace
