// What every handler shares: qualified names, the generic attributes, reference
// elements, text, unrecognised children, and the errors raised while a script is read.
#include "ScriptFixture.h"
#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "Src/parser/QuorvexObjectManager.h"
#include "platform/classes/Classes.h"
#include "platform/model/ARpGateway.h"

namespace {
using namespace qxtest;

// Looks up objects of the given type number whose qualified name is exactly these parts, and
// records a failure unless exactly one matches. With no match it returns an empty reference; with
// several it returns the first id found.
VoidRef Find(const ARpGateway& gateway, long type, std::vector<VxString> parts) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(type, std::move(parts), false), ids);
    EXPECT_EQ(ids.size(), 1u);
    return ids.empty() ? VoidRef() : gateway.GetObject(ids.front());
}

// The text with each placeholder replaced once.
std::string Substitute(std::string text, std::initializer_list<std::pair<std::string, std::string>> values) {
    // Each placeholder is replaced at its first occurrence only, and a placeholder the text lacks
    // is passed over. For example, with {"TUID", "812"}, "parentUid=\"TUID\"" becomes
    // "parentUid=\"812\"", and a "TID" pair then finds nothing to replace.
    for (const auto& [from, to] : values)
        if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The base's own operations, on a handler that reads nothing.
// A handler outside any run: it reads names, and reports on the line it starts on.
QuorvexObjectManager* NoRun() {
    // A function-local static, built on the first call and then shared by every Probe, so all
    // probes report through one manager built from nullptr.
    static QuorvexObjectManager manager(nullptr);
    return &manager;
}

// Makes the base concrete by turning its three override steps into no-ops, so the tests can call
// the base's own parsing helpers directly on an instance without executing a script.
class Probe : public QuorvexObject {
public:
    // Nothing here reads an element, so an error raised through this probe carries 0 where a run
    // would put the element's line, as "Invalid Object Name0" below shows.
    Probe() : QuorvexObject(nullptr, NoRun()) {}
    void ResolveReferences() override {}
    void ApplyToObject() override {}
    void ApplyDeferred() override {}
};

class ParserHandlerBase : public testing::Test {
protected:
    // Runs against the fixture's own gateway, so objects a test makes before the run are visible
    // to the script, and what the script makes stays for the checks after it.
    Execution Run(const std::string& script, const std::string& schema = ProjectSchema(),
                  EntryPoint entry = EntryPoint::kPlain) {
        return RunOn(gateway, script, schema, entry);
    }
    // Writes to the same file in the temporary directory on every call, overwriting the last
    // script, then executes it. Tests that loop over cases pass a fresh gateway each time, so that
    // no case sees another case's objects.
    Execution RunOn(ARpGateway& target, const std::string& script, const std::string& schema = ProjectSchema(),
                    EntryPoint entry = EntryPoint::kPlain) {
        const std::string path = dir.File("script.xml");
        WriteFile(path, script);
        return ExecuteScript(target, path, schema, entry);
    }

    // Owns the directory that holds script.xml for the fixture's lifetime.
    TempDir dir;
    ARpGateway gateway;
};

// Database DB, catalog C, schema S, table T with columns X and Y, key K without columns.
struct Tree {
    // Other is a second table in the same schema; tests point parentName at it so that a column
    // landing in T shows a uid or identifier won over the name.
    Ref<ATable> table, other;
    Ref<AColumn> x, y;
    Ref<ATableKey> key;
};

// Each object's container is set right after the object is made. The key gets its table but no
// columns, so any column it holds after a run came from the script.
Tree BuildTree(ARpGateway& gateway) {
    Tree t;
    Ref<ADatabase> database = Make<ADatabase>(gateway, u"DB");
    Ref<ACatalog> catalog = Make<ACatalog>(gateway, u"C");
    catalog->SetDatabase(database);
    Ref<ASchema> schema = Make<ASchema>(gateway, u"S");
    schema->SetParentFolder(catalog);
    t.table = Make<ATable>(gateway, u"T");
    t.table->SetParentFolder(schema);
    t.other = Make<ATable>(gateway, u"Other");
    t.other->SetParentFolder(schema);
    t.x = Make<AColumn>(gateway, u"X");
    t.x->SetTable(t.table);
    t.y = Make<AColumn>(gateway, u"Y");
    t.y->SetTable(t.table);
    t.key = Make<ATableKey>(gateway, u"K");
    t.key->SetTable(t.table);
    return t;
}

// --- Qualified names ----------------------------------------------------------------

TEST(ParserQualifiedName, ParsesQuotedPartsJoinedByDots) {
    // Longer than 128 characters, so the case built from it checks that a part is cut to its first
    // 128.
    const std::u16string longPart(200, u'n');
    // A quote closes a part only where a dot or the end of the text follows it. So "a"b" reads as
    // one part a"b, three quotes read as one part holding a quote, and a dot inside quotes stays
    // in the part. Two dots in a row yield an empty middle part.
    const struct {
        std::u16string text;
        std::vector<VxString> parts;
    } cases[] = {
        {u"\"A\".\"B\".\"C\"", {u"A", u"B", u"C"}},
        {u"\"A\"", {u"A"}},
        {u"\"A\"..\"B\"", {u"A", u"", u"B"}},
        {u"\"a\"b\"", {u"a\"b"}},
        {u"\"a.b\"", {u"a.b"}},
        {u"\"\"\"", {u"\""}},
        {u"\"" + longPart + u"\".\"B\"", {longPart.substr(0, 128), u"B"}},
        // Two characters or fewer leave the output as it was.
        {u"\"\"", {u"kept"}},
        {u"\"x", {u"kept"}},
        {u"", {u"kept"}},
    };
    const Probe probe;
    for (const auto& c : cases) {
        SCOPED_TRACE(VxToUtf8(c.text));
        VxString packed;
        // The output is filled with one part first, so the short-text cases can show it is left
        // untouched rather than cleared.
        PackedName::Pack({u"kept"}, packed);
        probe.ParseQualifiedName(c.text, packed);
        EXPECT_EQ(PackedName(packed).Parts(), c.parts);
    }
}

// The container's name is the name without its last part, empty parts included.
TEST(ParserQualifiedName, PackedNameSplitsAtItsLastPart) {
    // For a single part, the container has no parts. A name packed from nothing has no parts, an
    // empty last part and an empty container. A trailing empty part is still the last part.
    const struct {
        std::vector<VxString> parts;
        VxString last;
        std::vector<VxString> container;
    } cases[] = {
        {{u"A", u"B", u"C"}, u"C", {u"A", u"B"}},
        {{u"A"}, u"A", {}},
        {{u"A", u"", u"B"}, u"B", {u"A", u""}},
        {{u"A", u""}, u"", {u"A"}},
        {{u""}, u"", {}},
        {{}, u"", {}},
    };
    for (const auto& c : cases) {
        VxString packed;
        PackedName::Pack(c.parts, packed);
        // The checks run on a PackedName read back from the packed string, so Pack and the reader
        // must agree on the layout.
        const PackedName name(packed);
        SCOPED_TRACE(c.parts.size());
        EXPECT_EQ(name.PartCount(), c.parts.size());
        EXPECT_EQ(name.Last(), c.last);
        EXPECT_EQ(name.WithoutLast().Parts(), c.container);
    }
}

// A text that does not open its first part or close its last names no object: read
// leniently, it would name another one.
TEST(ParserQualifiedName, TextNotOpeningOrClosingWithAQuoteIsInvalid) {
    // Each text either lacks the opening quote of its first part, lacks the closing quote of its
    // last, ends in a dot, or has characters after a closing quote; every one must throw
    // ErrorMessage.
    const Probe probe;
    for (const std::u16string text : {u"A.\"B\"", u"\"A\".\"B", u"\"Northwind Sales", u"\"A\".", u"\"A\"x"}) {
        SCOPED_TRACE(VxToUtf8(text));
        VxString packed;
        try {
            probe.ParseQualifiedName(text, packed);
            // Reaching this line means no exception was thrown, which counts as a failure for that
            // text.
            ADD_FAILURE() << "accepted";
        } catch (const ErrorMessage& e) {
            // The probe's manager has no run behind it, so the message ends in 0 rather than a
            // line of a script.
            EXPECT_STREQ(e.what(), "Invalid Object Name0");
        }
    }
}

// The element's own name (cut to 128 characters) joins its parent's qualified name; a
// qualifiedName attribute wins over both.
TEST_F(ParserHandlerBase, ElementNameJoinsItsParentName) {
    // Two hundred characters, beyond the 128-character cut, so the server is found under the first
    // 128 only.
    const std::string longName(200, 'n');
    Make<ADatabase>(gateway, u"DB");
    // The database exists before the run, so the catalog's parentName resolves to it and the
    // catalog's name is joined to DB's.
    const Execution run = Run(DeclareScript("<PhysicalCatalog name=\"C\" parentName='" + Q({"DB"}) +
                                            "'/>\n"
                                            "<LDAPServer name=\"" +
                                            longName +
                                            "\"/>\n"
                                            "<LDAPServer name='say \"hi\" now'/>\n"
                                            "<CustomAuthenticator qualifiedName='\"Q\"' name=\"N\"/>\n"),
                              LenientSchema());
    ASSERT_TRUE(run.result) << run.printed << run.raised;
    // The catalog's qualified name is its parent's parts followed by its own name.
    EXPECT_TRUE(Find(gateway, 3025, {u"DB", u"C"}));
    EXPECT_TRUE(Find(gateway, 3035, {VxString(128, u'n')}));
    // Double quotes inside a name written with single-quoted XML are kept as part of the name.
    EXPECT_TRUE(Find(gateway, 3035, {u"say \"hi\" now"}));
    // Only "Q" is found: the qualifiedName attribute replaced the name "N" entirely rather than
    // being joined with it.
    EXPECT_TRUE(Find(gateway, 3047, {u"Q"}));
}

// --- Generic attributes -------------------------------------------------------------

// The project's schema makes isDefaultReadable true when absent, as the generator
// expects of an object that is readable by default.
TEST_F(ParserHandlerBase, DefaultPrivilegeFlagsCombineIntoAMask) {
    // Each flag sets the bits of the flags below it as well. Read-write gives 0x03, and delete
    // gives 0x07 even with read set false. Grant gives 0x17, and isDefaultAll gives 0xFF whatever
    // else is set. "1" counts as true, and a false flag does not clear bits that a higher flag
    // set.
    const struct {
        std::string attributes;
        uint16_t mask;
    } cases[] = {
        {"", 0x01},
        {"isDefaultReadable=\"false\"", 0x00},
        {"isDefaultReadWriteable=\"true\"", 0x03},
        {"isDefaultReadWriteable=\"1\" isDefaultDeleteable=\"false\"", 0x03},
        {"isDefaultReadable=\"false\" isDefaultDeleteable=\"true\"", 0x07},
        {"isDefaultGrantable=\"true\"", 0x17},
        {"isDefaultReadable=\"false\" isDefaultAll=\"true\"", 0xFF},
    };
    // All cases go into one script as P0, P1 and so on, so one run serves them all and each object
    // is found again by its index.
    std::string elements;
    for (size_t i = 0; i < std::size(cases); ++i)
        elements += "<LDAPServer name=\"P" + std::to_string(i) + "\" " + cases[i].attributes + "/>\n";
    const Execution run = Run(DeclareScript(elements));
    ASSERT_TRUE(run.result) << run.printed;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        const VoidRef object = Find(gateway, 3035, {VxFromUtf8("P" + std::to_string(i))});
        ASSERT_TRUE(object);
        EXPECT_EQ(object->GetDefaultPrivileges(), cases[i].mask);
    }

    // A second gateway keeps the lenient run apart from the objects above. Without the project
    // schema's default, an absent isDefaultReadable leaves the mask at 0x00.
    ARpGateway lenient;
    ASSERT_TRUE(RunOn(lenient, DeclareScript("<LDAPServer name=\"P\"/>\n"), LenientSchema()).result);
    EXPECT_EQ(Find(lenient, 3035, {u"P"})->GetDefaultPrivileges(), 0x00);
}

TEST_F(ParserHandlerBase, IconUidAndDescriptionAreApplied) {
    // The existing server has an icon and a description before the run, to show what an updating
    // element keeps and what it clears.
    Ref<ALdapServer> existing = Make<ALdapServer>(gateway, u"Existing");
    existing->SetIconIndex(5);
    existing->SetDescription(u"old");
    const Execution run =
        Run(DeclareScript("<LDAPServer name=\"Existing\"/>\n"
                          "<LDAPServer name=\"New\" iconIndex=\"7\" uid=\"812\">"
                          "<Description>new</Description></LDAPServer>\n"));
    ASSERT_TRUE(run.result) << run.printed;
    // The updating element has no iconIndex, and the old value 5 stays.
    EXPECT_EQ(existing->GetIconIndex(), 5);
    // The updating element has no Description child, yet the description ends up empty instead of
    // keeping "old".
    EXPECT_EQ(existing->GetDescription(), u"");
    const VoidRef created = Find(gateway, 3035, {u"New"});
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetIconIndex(), 7);
    // The uid attribute becomes the created object's unique number.
    EXPECT_EQ(created->GetUniqueNum(), 812u);
    EXPECT_EQ(created->GetDescription(), u"new");
}

// parentUid, else parentId, decides the parent before the parent's name does.
TEST_F(ParserHandlerBase, ParentUidAndParentIdChooseTheParent) {
    // Every case names the wrong table, Other, as the parent, so the column can only land in T if
    // a uid or identifier is taken first.
    const std::string wrong = "parentName='" + Q({"DB", "C", "S", "Other"}) + "'";
    // In the third case, parentId names no object and the column still lands in T, so parentUid is
    // tried first. In the fourth, on the transactional entry point, the uid belongs to a table
    // that the same script declares, and it still resolves.
    const struct {
        const char* what;
        EntryPoint entry;
        std::string elements;
        const char16_t* parent;
    } cases[] = {
        {"parentUid", EntryPoint::kPlain, "<PhysicalColumn name=\"Col\" " + wrong + " parentUid=\"TUID\"/>\n", u"T"},
        {"parentId", EntryPoint::kPlain, "<PhysicalColumn name=\"Col\" " + wrong + " parentId=\"TID\"/>\n", u"T"},
        {"parentUid first", EntryPoint::kPlain,
         "<PhysicalColumn name=\"Col\" " + wrong + " parentUid=\"TUID\" parentId=\"3001:999\"/>\n", u"T"},
        {"parentUid, declared in the script", EntryPoint::kTransactional,
         "<PhysicalTable name=\"New\" parentName='" + Q({"DB", "C", "S"}) +
             "' uid=\"900\"/>\n"
             "<PhysicalColumn name=\"Col\" " +
             wrong + " parentUid=\"900\"/>\n",
         u"New"},
        {"parentName", EntryPoint::kPlain, "<PhysicalColumn name=\"Col\" " + wrong + "/>\n", u"Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway target;
        const Tree tree = BuildTree(target);
        // The real table's unique number and identifier text are known only after BuildTree has
        // run on this case's gateway, so they are put into the script here.
        const std::string elements = Substitute(c.elements, {{"TUID", std::to_string(tree.table->GetUniqueNum())},
                                                             {"TID", VxToUtf8(tree.table->GetID().ToString())}});
        const Execution run = RunOn(target, DeclareScript(elements), ProjectSchema(), c.entry);
        ASSERT_TRUE(run.result) << run.printed;
        std::vector<VoidID> ids;
        // Three matches: the tree's X and Y plus the column the script declares. The last id found
        // is taken to be the new column.
        target.FindObjects(InterfaceTypeCondition(3003), ids);
        ASSERT_EQ(ids.size(), 3u);
        const VoidRef column = target.GetObject(ids.back());
        ASSERT_TRUE(column);
        EXPECT_EQ(column->GetName(), u"Col");
        ASSERT_TRUE(column->GetParent());
        EXPECT_EQ(column->GetParent()->GetName(), c.parent);
    }
}

// Only the first of uid, identifier and qualified name that a reference carries counts.
TEST_F(ParserHandlerBase, ReferenceElementIsReadByItsFirstIdentity) {
    // Names column Y by qualified name; most cases put a uid or identifier for X before it, to see
    // which one the reader takes.
    const std::string y = "qualifiedName='" + Q({"DB", "C", "S", "T", "Y"}) + "'";
    // An unknown uid or identifier leaves the list empty instead of falling back to the name. On
    // the transactional entry point, a uid alone finds nothing while an identifier alone still
    // finds X.
    const struct {
        const char* what;
        EntryPoint entry;
        std::string reference;
        std::vector<VxString> columns;
    } cases[] = {
        {"uid before identifier and name", EntryPoint::kPlain, "uid=\"XUID\" id=\"3003:999\" " + y, {u"X"}},
        {"identifier before name", EntryPoint::kPlain, "id=\"XID\" " + y, {u"X"}},
        {"name alone", EntryPoint::kPlain, y, {u"Y"}},
        {"unknown uid, name not tried", EntryPoint::kPlain, "uid=\"999\" " + y, {}},
        {"unknown identifier, name not tried", EntryPoint::kPlain, "id=\"3003:999\" " + y, {}},
        {"uid without the index", EntryPoint::kTransactional, "uid=\"XUID\"", {}},
        {"identifier without the index", EntryPoint::kTransactional, "id=\"XID\"", {u"X"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway target;
        const Tree tree = BuildTree(target);
        const std::string reference = Substitute(c.reference, {{"XUID", std::to_string(tree.x->GetUniqueNum())},
                                                               {"XID", VxToUtf8(tree.x->GetID().ToString())}});
        // The element updates the tree's key K under T with a single reference in its Columns
        // list, so the key's columns show exactly what that one reference resolved to.
        const Execution run =
            RunOn(target,
                  DeclareScript("<PhysicalKey name=\"K\" parentName='" + Q({"DB", "C", "S", "T"}) +
                                "'><Columns><RefPhysicalColumn " + reference + "/></Columns></PhysicalKey>\n"),
                  ProjectSchema(), c.entry);
        ASSERT_TRUE(run.result) << run.printed;
        EXPECT_EQ(MemberNames(tree.key->GetColumns()), c.columns);
    }
}

// --- Text and children --------------------------------------------------------------

TEST(ParserText, LineFeedsBecomeCarriageReturnAndLineFeed) {
    const struct {
        std::u16string in, out;
    } cases[] = {
        {u"a\nb", u"a\r\nb"},
        {u"\n\n", u"\r\n\r\n"},
        {u"plain", u"plain"},
        {u"\na\n", u"\r\na\r\n"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        // The prefix ends in a bare line feed that must stay bare, showing that only the appended
        // characters are converted.
        VxString text = u"kept\n";  // what came before is kept as it was
        // Static, so no instance is needed. It takes an explicit character count, and the empty
        // case appends nothing.
        Probe::AppendCharacters(text, c.in.c_str(), c.in.size());
        EXPECT_EQ(text, u"kept\n" + c.out);
    }
}

// Text arrives in pieces (CDATA, references, line ends that the reader has normalised,
// characters of the file's code page); the pieces are joined in order.
TEST_F(ParserHandlerBase, DescriptionIsJoinedFromItsPieces) {
    // The pieces are plain text, a CDATA section holding a line feed, an entity, a character
    // reference for a line feed, a CR LF pair in the file, a byte above 127, and a character
    // reference beyond one byte.
    const Execution run =
        Run(DeclareScript("<LDAPServer name=\"L\"><Description>"
                          "ab<![CDATA[c\nd]]>&amp;e&#10;f\r\ng\xE9&#x20AC;"
                          "</Description></LDAPServer>\n"));
    ASSERT_TRUE(run.result) << run.printed;
    // Every line end comes out as one CR LF pair, whether it came from CDATA, from &#10;, or from
    // the file's CR LF that the reader turned into a single line feed.
    EXPECT_EQ(Find(gateway, 3035, {u"L"})->GetDescription(), u"abc\r\nd&e\r\nf\r\ng\u00E9\u20AC");
}

// Children and attributes that a handler does not know are passed over; the content of
// an unknown child is read as if it stood in the object element itself.
TEST_F(ParserHandlerBase, UnrecognisedChildrenAndAttributesArePassedOver) {
    // The unknown Wrapper around L1's Description is looked through, so its content counts as L1's
    // own.
    const Execution run = Run(DeclareScript("<LDAPServer name=\"L1\">"
                                            "<Wrapper><Description>taken</Description></Wrapper></LDAPServer>\n"
                                            "<LDAPServer name=\"L2\">"
                                            "stray<Description>d</Description>more<Other>text</Other></LDAPServer>\n"
                                            "<LDAPServer name=\"L3\">"
                                            "<description>lower case</description></LDAPServer>\n"
                                            "<LDAPServer name=\"L4\" colour=\"red\" hostName=\"h\"/>\n"),
                              LenientSchema());
    ASSERT_TRUE(run.result) << run.printed << run.raised;
    EXPECT_EQ(Find(gateway, 3035, {u"L1"})->GetDescription(), u"taken");
    // Text outside the Description child is not added to the description: the text before it, the
    // text after it, and the text inside the unknown Other.
    EXPECT_EQ(Find(gateway, 3035, {u"L2"})->GetDescription(), u"d");
    // Child names are matched with their case, so a lower-case description is passed over like any
    // other unknown child.
    EXPECT_EQ(Find(gateway, 3035, {u"L3"})->GetDescription(), u"");
    // The unknown colour attribute does not stop hostName, which follows it, from being read.
    EXPECT_EQ(Ref<ALdapServer>(Find(gateway, 3035, {u"L4"}))->GetHostName(), u"h");
}

// --- Errors while reading -----------------------------------------------------------

TEST_F(ParserHandlerBase, ReadingErrorsLeaveAsErrorMessageWithTheLine) {
    const struct {
        const char* what;
        std::string elements;
        std::string raised;
    } cases[] = {
        {"parent name without quotes", "<LDAPServer name=\"L\"/>\n<PhysicalCatalog name=\"C\" parentName=\"DB\"/>\n",
         "Invalid Object Name5"},
        {"reference name without quotes",
         "<PhysicalKey name=\"K\" parentName='" + Q({"DB", "C", "S", "T"}) +
             "'>\n<Columns>\n<RefPhysicalColumn qualifiedName=\"T.X\"/>\n</Columns>\n</PhysicalKey>\n",
         "Invalid Object Name6"},
        {"unknown database type", "<Database name=\"DB\" type=\"NoSuchType\"/>\n", "Invalid DBType4NoSuchType"},
        {"malformed date",
         "<PhysicalTable name=\"T\" parentName='" + Q({"DB"}) + "' lastUpdated=\"2001-13-45 25:61:61\"/>\n",
         "[28028] Line 4: \"2001-13-45 25:61:61\" is not a date of the form yyyy-mm-dd hh:mi:ss."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway target;
        // A fresh gateway per case, so the object count below reflects only what that script made.
        const Execution run = RunOn(target, DeclareScript(c.elements));
        EXPECT_EQ(run.raised, c.raised);
        EXPECT_FALSE(run.result);
        // Nothing is kept, not even the server declared before the bad catalog, so an error while
        // reading leaves the gateway as it was.
        EXPECT_EQ(target.GetObjectCount(), 0u);
    }
}

}  // namespace
