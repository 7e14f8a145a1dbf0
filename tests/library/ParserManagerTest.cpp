// The object manager of a run: which element updates which object and which declares a
// new one, what references resolve to, what DeleteObjects deletes, and the order and
// passes of the commit.
#include "ScriptFixture.h"
#include "platform/classes/Classes.h"
#include "platform/expr/Expr.h"
#include "platform/model/ARpGateway.h"

namespace {
using namespace qxtest;

// The identifier as UTF-8 text, in the form that id attributes take and that run messages quote.
std::string Text(const VoidID& id) { return VxToUtf8(id.ToString()); }

// Every object of the type whose qualified name is exactly these parts; the result may be empty or
// hold several.
std::vector<VoidRef> Objects(const ARpGateway& gateway, long type, std::vector<VxString> parts) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(type, std::move(parts), false), ids);
    std::vector<VoidRef> objects;
    gateway.GetObjects(ids, objects);
    return objects;
}

// Records a failure unless exactly one object matches; returns an empty reference when none does,
// else the first.
VoidRef One(const ARpGateway& gateway, long type, std::vector<VxString> parts) {
    std::vector<VoidRef> objects = Objects(gateway, type, std::move(parts));
    EXPECT_EQ(objects.size(), 1u);
    return objects.empty() ? VoidRef() : objects.front();
}

// Counts every object of one type number, whatever its name or place.
size_t CountOf(const ARpGateway& gateway, long type) {
    std::vector<VoidID> ids;
    gateway.FindObjects(InterfaceTypeCondition(type), ids);
    return ids.size();
}

// Database DB, catalog C, schema S, table T with columns X and Y, key K over X and Y.
struct Tree {
    Ref<ADatabase> database;
    Ref<ACatalog> catalog;
    Ref<ASchema> schema;
    Ref<ATable> table;
    Ref<AColumn> x, y;
    Ref<ATableKey> key;
};

// Unlike the handler tests' tree, this key starts with columns X then Y. A test can then tell a
// list that replaced the relation from one that was appended to it or left as it was.
Tree BuildTree(ARpGateway& gateway) {
    Tree t;
    t.database = Make<ADatabase>(gateway, u"DB");
    t.catalog = Make<ACatalog>(gateway, u"C");
    t.catalog->SetDatabase(t.database);
    t.schema = Make<ASchema>(gateway, u"S");
    t.schema->SetParentFolder(t.catalog);
    t.table = Make<ATable>(gateway, u"T");
    t.table->SetParentFolder(t.schema);
    t.x = Make<AColumn>(gateway, u"X");
    t.x->SetTable(t.table);
    t.y = Make<AColumn>(gateway, u"Y");
    t.y->SetTable(t.table);
    t.key = Make<ATableKey>(gateway, u"K");
    t.key->SetTable(t.table);
    // Each insertion adds a key and column pair to the key's columns relation, X first, so the
    // starting order is X, Y.
    for (const Ref<AColumn>& column : {t.x, t.y})
        ARelation::InsertRelationship(t.key->GetColumns().GetRelID(), {VoidRef(t.key), VoidRef(column)});
    return t;
}

class ParserManager : public testing::Test {
protected:
    // Runs against the fixture's gateway; tests that need a clean gateway for each case call RunOn
    // with their own.
    Execution Run(const std::string& script, EntryPoint entry = EntryPoint::kPlain,
                  const std::string& schema = ProjectSchema()) {
        return RunOn(gateway, script, entry, schema);
    }
    Execution RunOn(ARpGateway& target, const std::string& script, EntryPoint entry = EntryPoint::kPlain,
                    const std::string& schema = ProjectSchema()) {
        // The same file is overwritten on each call, so a test may run several scripts in turn.
        const std::string path = dir.File("script.xml");
        WriteFile(path, script);
        return ExecuteScript(target, path, schema, entry);
    }

    TempDir dir;
    ARpGateway gateway;
};

// The opening lines for tests that write their own DECLARE and DELETE sections; those tests also
// close the Repository element themselves.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Repository>\n";

// --- Declarations -------------------------------------------------------------------

TEST_F(ParserManager, SecondDeclarationOfOneObjectIsRefused) {
    const struct {
        const char* what;
        std::string elements;
        std::string raised;
    } cases[] = {
        {"by name", "<LDAPServer name=\"L\"/>\n<LDAPServer name=\"L\"/>\n", "Object exists 5\"L\", declared on line 4 too"},
        {"by name, at the end tag",
         "<LDAPServer name=\"L\"/>\n<LDAPServer name=\"L\">\n<Description/>\n</LDAPServer>\n",
         "Object exists 5\"L\", declared on line 4 too"},
        {"by uid", "<LDAPServer name=\"A\" uid=\"500\"/>\n<LDAPServer name=\"B\" uid=\"500\"/>\n",
         "Object exists 5\"B\", declared on line 4 too"},
        {"by identifier", "<LDAPServer name=\"A\" id=\"3035:900\"/>\n<LDAPServer name=\"B\" id=\"3035:900\"/>\n",
         "Object exists 53035:900\"B\", declared on line 4 too"},
        {"nameless", "<LDAPServer/>\n<LDAPServer/>\n", "Object exists 5, declared on line 4 too"},
        {"same name, other class", "<LDAPServer name=\"L\"/>\n<CustomAuthenticator name=\"L\"/>\n", ""},
        {"same name, another identifier",
         "<LDAPServer name=\"L\" id=\"3035:901\"/>\n<LDAPServer name=\"L\" id=\"3035:902\"/>\n", ""},
        // Either would undo what the other sets.
        {"both update one object", "<LDAPServer name=\"Existing\"/>\n<LDAPServer name=\"Existing\"/>\n",
         "Object exists 5\"Existing\", declared on line 4 too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway target;
        // Each case starts from one existing server named Existing. The last case shows that two
        // elements updating one existing object are refused just as two declaring a new one are.
        Make<ALdapServer>(target, u"Existing");
        const Execution run = RunOn(target, DeclareScript(c.elements));
        EXPECT_EQ(run.raised, c.raised);
        EXPECT_EQ(run.result, c.raised.empty()) << run.printed;
        if (!c.raised.empty()) {
            // On a refusal, the gateway holds only the preloaded server: nothing the script
            // declared was made.
            EXPECT_EQ(target.GetObjectCount(), 1u);
        }
    }
}

// --- Matching -----------------------------------------------------------------------

// The plain entry point matches an element by its uid alone. The transactional one does not
// match uids: an element with a uid is matched by its identifier, then by its name. On
// either road, a uid never ends up on two objects.
TEST_F(ParserManager, UidsMatchOnThePlainRoadAndGiveWayOnTheTransactionalOne) {
    // Plain: uid 999 is unknown and the element is not matched by name either, so a second
    // Directory is made. Uid 701 belongs to a custom authenticator, so that run is refused.
    // Transactional: a uid with a name that matches nothing would give the new object uid 700,
    // which is already in use, so that is refused too.
    const struct {
        const char* what;
        EntryPoint entry;
        std::string attributes;  // {id}: the directory's identifier
        const char* outcome;     // "update", "new" or the start of the refusal
    } cases[] = {
        {"plain, by uid", EntryPoint::kPlain, "name=\"Renamed\" uid=\"700\"", "update"},
        {"plain, unknown uid, known name", EntryPoint::kPlain, "name=\"Directory\" uid=\"999\"", "new"},
        {"plain, uid of another class", EntryPoint::kPlain, "name=\"Directory\" uid=\"701\"",
         "Uid In Use4701\"Directory\""},
        {"transactional, uid and identifier", EntryPoint::kTransactional,
         "name=\"Renamed\" uid=\"700\" id=\"{id}\"", "update"},
        {"transactional, uid and name", EntryPoint::kTransactional, "name=\"Directory\" uid=\"700\"", "update"},
        {"transactional, uid of another object", EntryPoint::kTransactional, "name=\"Renamed\" uid=\"700\"",
         "Uid In Use4700\"Renamed\""},
        {"transactional, new uid", EntryPoint::kTransactional, "name=\"Renamed\" uid=\"999\"", "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway target;
        Ref<ALdapServer> directory = Make<ALdapServer>(target, u"Directory");
        // The server holds uid 700 and an object of another class holds 701, the two uids the
        // cases aim at.
        directory->SetUniqueNum(700);
        Make<ACustomAuthenticator>(target, u"Plug-in")->SetUniqueNum(701);
        std::string attributes = c.attributes;
        // "{id}" is four characters, the length replaced by the identifier's text.
        if (size_t at = attributes.find("{id}"); at != std::string::npos)
            attributes.replace(at, 4, Text(directory->GetID()));
        const Execution run =
            RunOn(target, DeclareScript("<LDAPServer " + attributes + " hostName=\"h1\"/>\n"), c.entry);
        // Even the refusals leave raised empty: they are printed under the error banner and the
        // run fails, while nothing is raised as an exception.
        EXPECT_EQ(run.raised, "");
        const std::string outcome = c.outcome;
        if (outcome == "update") {
            ASSERT_TRUE(run.result) << run.printed;
            EXPECT_EQ(target.GetObjectCount(), 2u);
            EXPECT_EQ(directory->GetHostName(), u"h1");
            // On an update the server keeps uid 700, whichever way it was matched.
            EXPECT_EQ(directory->GetUniqueNum(), 700u);
        } else if (outcome == "new") {
            ASSERT_TRUE(run.result) << run.printed;
            EXPECT_EQ(target.GetObjectCount(), 3u);
            EXPECT_EQ(directory->GetHostName(), u"");
            EXPECT_EQ(directory->GetUniqueNum(), 700u);
        } else {
            EXPECT_FALSE(run.result);
            // The refusal quotes the element's line, then the uid, then the element's name, as in
            // "Uid In Use4701\"Directory\"".
            EXPECT_NE(run.printed.find("--------ERROR-------\n" + outcome), std::string::npos) << run.printed;
            // After a refusal, neither object changes and no third object appears.
            EXPECT_EQ(target.GetObjectCount(), 2u);
            EXPECT_EQ(directory->GetHostName(), u"");
        }
    }
}

TEST_F(ParserManager, IdentifierMatchesAnObjectOfItsOwnClassOnly) {
    const Tree tree = BuildTree(gateway);
    Ref<ALdapServer> directory = Make<ALdapServer>(gateway, u"Directory");
    // The count before the runs, so each later run can be checked for objects it must not add.
    const size_t before = gateway.GetObjectCount();

    const Execution update =
        Run(DeclareScript("<LDAPServer name=\"Renamed\" id=\"" + Text(directory->GetID()) + "\"/>\n"));
    // Matched by its identifier, the existing server is renamed in place and no object is added.
    ASSERT_TRUE(update.result) << update.printed;
    EXPECT_EQ(directory->GetName(), u"Renamed");
    EXPECT_EQ(gateway.GetObjectCount(), before);

    // Declared anew, so never renamed; and a new object cannot take another class's
    // identifier, so the commit fails.
    const std::string foreign = "<LDAPServer name=\"Other\" id=\"" + Text(tree.database->GetID()) + "\"/>\n";
    // On the transactional entry point the element declares a new object rather than matching the
    // database, so the database is never renamed. The new object cannot take the database's
    // identifier, and the commit fails.
    const Execution declared = Run(DeclareScript(foreign), EntryPoint::kTransactional);
    EXPECT_FALSE(declared.result);
    // The failure's text names the identifier the new object could not take.
    EXPECT_NE(VxToUtf8(declared.errorText).find(Text(tree.database->GetID())), std::string::npos);
    EXPECT_EQ(tree.database->GetName(), u"DB");
    EXPECT_EQ(gateway.GetObjectCount(), before);
    // Two such elements in one script are refused while reading, as for any repeated identifier.
    // The identifier stands before the name in the message.
    const Execution twice = Run(DeclareScript(foreign + foreign));
    EXPECT_EQ(twice.raised, "Object exists 5" + Text(tree.database->GetID()) + "\"Other\", declared on line 4 too");
}

TEST_F(ParserManager, QualifiedNameMatchesObjectsOfTheElementsClassExactly) {
    const Tree tree = BuildTree(gateway);
    const std::string s = Q({"DB", "C", "S"});
    // T matches the tree's table and sets its external name. t differs only in case, so it makes a
    // second table. A custom authenticator named DB makes a new object rather than touching the
    // database of that name.
    const Execution run = Run(DeclareScript("<PhysicalTable name=\"T\" parentName='" + s +
                                            "' extName=\"E2\"/>\n"
                                            "<PhysicalTable name=\"t\" parentName='" +
                                            s +
                                            "'/>\n"
                                            "<CustomAuthenticator name=\"DB\"/>\n"));
    ASSERT_TRUE(run.result) << run.printed;
    EXPECT_EQ(tree.table->GetExternalName(), u"E2");
    // Two tables: names are matched with their case.
    EXPECT_EQ(CountOf(gateway, 3001), 2u);
    EXPECT_EQ(Objects(gateway, 3001, {u"DB", u"C", u"S", u"t"}).size(), 1u);
    EXPECT_EQ(Objects(gateway, 3047, {u"DB"}).size(), 1u);
    EXPECT_EQ(tree.database->GetName(), u"DB");
}

// --- References ---------------------------------------------------------------------

// Every object exists before any reference is resolved, so an element may name objects
// that the script declares after it.
TEST_F(ParserManager, ReferencesResolveToObjectsDeclaredLaterInTheScript) {
    const std::string t = Q({"DB", "C", "S", "T"});
    // The gateway starts empty. The key and the copy come first in the script and name a table and
    // columns that only later elements declare.
    const Execution run = Run(DeclareScript("<PhysicalKey name=\"K\" parentName='" + t +
                                            "'>\n<Columns>\n"
                                            "<RefPhysicalColumn qualifiedName='" +
                                            Q({"DB", "C", "S", "T", "Y"}) +
                                            "'/>\n"
                                            "<RefPhysicalColumn qualifiedName='" +
                                            Q({"DB", "C", "S", "T", "X"}) +
                                            "'/>\n</Columns>\n</PhysicalKey>\n"
                                            "<PhysicalTable name=\"Copy\" parentName='" +
                                            Q({"DB", "C", "S"}) +
                                            "'>\n"
                                            "<SourceTable><RefPhysicalTable qualifiedName='" +
                                            t +
                                            "'/></SourceTable>\n</PhysicalTable>\n"
                                            "<Database name=\"DB\" type=\"ODBC200\"/>\n"
                                            "<PhysicalCatalog name=\"C\" parentName='" +
                                            Q({"DB"}) +
                                            "'/>\n"
                                            "<Schema name=\"S\" parentName='" +
                                            Q({"DB", "C"}) +
                                            "'/>\n"
                                            "<PhysicalTable name=\"T\" parentName='" +
                                            Q({"DB", "C", "S"}) +
                                            "'/>\n"
                                            "<PhysicalColumn name=\"X\" parentName='" +
                                            t +
                                            "'/>\n"
                                            "<PhysicalColumn name=\"Y\" parentName='" +
                                            t + "'/>\n"));
    ASSERT_TRUE(run.result) << run.printed;
    const Ref<ATableKey> key(One(gateway, 3008, {u"DB", u"C", u"S", u"T", u"K"}));
    ASSERT_TRUE(key);
    // Y before X, in the order the references are listed, not the order the columns were declared.
    EXPECT_EQ(MemberNames(key->GetColumns()), (std::vector<VxString>{u"Y", u"X"}));
    const Ref<ATable> copy(One(gateway, 3001, {u"DB", u"C", u"S", u"Copy"}));
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->GetSourceTable());
    EXPECT_EQ(copy->GetSourceTable()->GetQualifiedNameParts(), (std::vector<VxString>{u"DB", u"C", u"S", u"T"}));
}

// A listed relation is replaced as a whole, in the script's order; an entry that
// resolves to nothing is left out.
TEST_F(ParserManager, ListReplacesTheRelationInScriptOrder) {
    const std::string x = "<RefPhysicalColumn qualifiedName='" + Q({"DB", "C", "S", "T", "X"}) + "'/>";
    const std::string y = "<RefPhysicalColumn qualifiedName='" + Q({"DB", "C", "S", "T", "Y"}) + "'/>";
    const std::string missing = "<RefPhysicalColumn qualifiedName='" + Q({"DB", "C", "S", "T", "Missing"}) + "'/>";
    // The tree's key starts as X, Y. Reversing shows the list replaces the relation. A missing
    // column is dropped while the others keep their order. Both an empty Columns element and no
    // Columns element at all leave the key with no columns.
    const struct {
        const char* what;
        std::string children;
        std::vector<VxString> columns;
    } cases[] = {
        {"reversed", "<Columns>" + y + x + "</Columns>", {u"Y", u"X"}},
        {"unresolved entry", "<Columns>" + x + missing + y + "</Columns>", {u"X", u"Y"}},
        {"empty list", "<Columns/>", {}},
        {"no list", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway target;
        // A fresh tree per case, so each starts from the key's columns X, Y.
        const Tree tree = BuildTree(target);
        const Execution run =
            RunOn(target, DeclareScript("<PhysicalKey name=\"K\" parentName='" + Q({"DB", "C", "S", "T"}) + "'>" +
                                        c.children + "</PhysicalKey>\n"));
        ASSERT_TRUE(run.result) << run.printed;
        EXPECT_EQ(MemberNames(tree.key->GetColumns()), c.columns);
    }
}

TEST_F(ParserManager, SingleReferenceToNothingClearsTheLink) {
    const Tree tree = BuildTree(gateway);
    // The source table points at the table itself before the run, so a cleared link can be told
    // from an untouched one.
    tree.table->SetSourceTable(tree.table);
    const Execution run = Run(DeclareScript("<PhysicalTable name=\"T\" parentName='" + Q({"DB", "C", "S"}) +
                                            "'><SourceTable><RefPhysicalTable qualifiedName='" +
                                            Q({"DB", "C", "S", "Missing"}) + "'/></SourceTable></PhysicalTable>\n"));
    ASSERT_TRUE(run.result) << run.printed;
    // The reference names a table that does not exist, and the link ends up empty instead of
    // keeping its old value.
    EXPECT_FALSE(tree.table->GetSourceTable());
}

// --- DeleteObjects ------------------------------------------------------------------

// DeleteObjects never deletes an object that an element of the script stands for, wherever
// the element stands and however the reference names it.
TEST_F(ParserManager, DeleteObjectsSparesWhatTheElementsStandFor) {
    // Before is declared ahead of DeleteObjects and After behind it. AfterById and AfterByUid
    // carry the identifier and uid that the last two references use. The gateway starts empty.
    const Execution run = Run(kHeader +
                              "<DECLARE>\n<LDAPServer name=\"Before\" hostName=\"h\"/>\n</DECLARE>\n"
                              "<DELETE>\n<DeleteObjects>\n"
                              "<RefLDAPServer qualifiedName='\"Before\"'/>\n"
                              "<RefLDAPServer qualifiedName='\"After\"'/>\n"
                              "<RefLDAPServer id=\"3035:902\"/>\n"
                              "<RefLDAPServer uid=\"903\"/>\n"
                              "</DeleteObjects>\n</DELETE>\n"
                              "<DECLARE>\n<LDAPServer name=\"After\"/>\n"
                              "<LDAPServer name=\"AfterById\" id=\"3035:902\"/>\n"
                              "<LDAPServer name=\"AfterByUid\" uid=\"903\"/>\n</DECLARE>\n</Repository>\n");
    ASSERT_TRUE(run.result) << run.printed;
    for (const char16_t* name : {u"Before", u"After", u"AfterById", u"AfterByUid"})
        EXPECT_EQ(Objects(gateway, 3035, {name}).size(), 1u) << VxToUtf8(name);
    // Exactly the four objects the script declares: none was deleted and nothing extra was made.
    EXPECT_EQ(gateway.GetObjectCount(), 4u);
}

TEST_F(ParserManager, DeleteObjectsDeletesWhatItsReferencesResolveTo) {
    // Each case preloads the server Directory with uid 700 and a database Other, so a deletion
    // leaves one object and none leaves two. A uid does not resolve on the transactional entry
    // point, and an unknown identifier stops the name from being tried. Any three characters
    // before the class name work. An unknown class name matches by name alone, and a reference
    // nested inside another is not acted on.
    const struct {
        const char* what;
        EntryPoint entry;
        std::string schema;
        std::string reference;
        bool deleted;
    } cases[] = {
        {"by name", EntryPoint::kPlain, ProjectSchema(), "<RefLDAPServer qualifiedName='\"Directory\"'/>", true},
        {"by name, transactional", EntryPoint::kTransactional, ProjectSchema(),
         "<RefLDAPServer qualifiedName='\"Directory\"'/>", true},
        {"by identifier", EntryPoint::kPlain, ProjectSchema(), "<RefLDAPServer id=\"ID\"/>", true},
        {"by uid", EntryPoint::kPlain, ProjectSchema(), "<RefLDAPServer uid=\"700\"/>", true},
        {"by uid, transactional", EntryPoint::kTransactional, ProjectSchema(), "<RefLDAPServer uid=\"700\"/>", false},
        {"uid first", EntryPoint::kPlain, ProjectSchema(), "<RefLDAPServer uid=\"700\" qualifiedName='\"Nothing\"'/>",
         true},
        {"identifier before name", EntryPoint::kPlain, ProjectSchema(),
         "<RefLDAPServer id=\"3035:5555\" qualifiedName='\"Directory\"'/>", false},
        {"name of nothing", EntryPoint::kPlain, ProjectSchema(), "<RefLDAPServer qualifiedName='\"Nothing\"'/>", false},
        {"identifier of nothing", EntryPoint::kPlain, ProjectSchema(), "<RefLDAPServer id=\"3035:5555\"/>", false},
        {"reference without identity", EntryPoint::kPlain, ProjectSchema(), "<RefLDAPServer/>", false},
        {"name of another class", EntryPoint::kPlain, ProjectSchema(), "<RefDatabase qualifiedName='\"Directory\"'/>",
         false},
        {"uid of another class", EntryPoint::kPlain, ProjectSchema(), "<RefDatabase uid=\"700\"/>", false},
        {"any three characters before the tag", EntryPoint::kPlain, LenientSchema(),
         "<XyzLDAPServer qualifiedName='\"Directory\"'/>", true},
        {"unknown tag: any class", EntryPoint::kPlain, LenientSchema(), "<RefBogus qualifiedName='\"Directory\"'/>",
         true},
        {"nested reference", EntryPoint::kPlain, LenientSchema(),
         "<RefLDAPServer qualifiedName='\"Nothing\"'><RefLDAPServer qualifiedName='\"Directory\"'/></RefLDAPServer>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway target;
        Ref<ALdapServer> directory = Make<ALdapServer>(target, u"Directory");
        directory->SetUniqueNum(700);
        Make<ADatabase>(target, u"Other");
        std::string reference = c.reference;
        // The placeholder is "ID" together with its quotes, four characters, so the replacement
        // puts the quotes back around the identifier.
        if (const size_t at = reference.find("\"ID\""); at != std::string::npos)
            reference.replace(at, 4, "\"" + Text(directory->GetID()) + "\"");
        // An empty DeleteObjects follows the first one, and every case expects the run to succeed
        // with it there.
        const Execution run = RunOn(target,
                                    kHeader + "<DELETE>\n<DeleteObjects>\n" + reference +
                                        "\n</DeleteObjects>\n<DeleteObjects/>\n</DELETE>\n</Repository>\n",
                                    c.entry, c.schema);
        ASSERT_TRUE(run.result) << run.printed << run.raised;
        EXPECT_EQ(directory->IsDeleted(), c.deleted);
        EXPECT_EQ(target.GetObjectCount(), c.deleted ? 1u : 2u);
    }
}

// DeleteObjects does its work wherever it stands, and an object element under DELETE
// never becomes an object.
TEST_F(ParserManager, DeleteObjectsUnderDeclareDeletesAndObjectsUnderDeleteAreNeverCreated) {
    Ref<ALdapServer> directory = Make<ALdapServer>(gateway, u"Directory");
    // DeleteObjects stands under DECLARE, and an LDAPServer with a Description stands under
    // DELETE.
    const Execution run = Run(kHeader +
                                  "<DECLARE>\n<DeleteObjects><RefLDAPServer qualifiedName='\"Directory\"'/>"
                                  "</DeleteObjects>\n</DECLARE>\n"
                                  "<DELETE>\n<LDAPServer name=\"Ghost\"><Description>d</Description></LDAPServer>\n"
                                  "</DELETE>\n</Repository>\n",
                              EntryPoint::kPlain, LenientSchema());
    ASSERT_TRUE(run.result) << run.printed << run.raised;
    EXPECT_TRUE(directory->IsDeleted());
    // No objects left: the directory was deleted and Ghost was never made.
    EXPECT_EQ(gateway.GetObjectCount(), 0u);
}

// --- Commit -------------------------------------------------------------------------

// Types are applied in the commit's order, not the script's: written innermost first and
// declared by identifier (so that no declaration by name stands in), each element still
// finds its container by name once the container has been named and placed.
TEST_F(ParserManager, CommitAppliesTypesInItsOwnOrder) {
    // Each element's parentName names an object that only a later element declares, so in script
    // order no container exists yet. The ids "3003:50", "3001:40" and so on let the checks fetch
    // objects directly with VoidID.
    const Execution run = Run(DeclareScript("<PhysicalColumn name=\"X\" parentName='" + Q({"DB", "C", "S", "T"}) +
                                            "' id=\"3003:50\"/>\n"
                                            "<PhysicalTable name=\"T\" parentName='" +
                                            Q({"DB", "C", "S"}) +
                                            "' id=\"3001:40\"/>\n"
                                            "<Schema name=\"S\" parentName='" +
                                            Q({"DB", "C"}) +
                                            "' id=\"3027:30\"/>\n"
                                            "<PhysicalCatalog name=\"C\" parentName='" +
                                            Q({"DB"}) +
                                            "' id=\"3025:20\"/>\n"
                                            "<Database name=\"DB\" type=\"ODBC200\" id=\"3023:10\"/>\n"));
    ASSERT_TRUE(run.result) << run.printed;
    const VoidRef column = gateway.GetObject(VoidID(3003, 50));
    ASSERT_TRUE(column);
    // The column's full name shows that every container was named and placed before the column was
    // applied.
    EXPECT_EQ(column->GetQualifiedNameParts(), (std::vector<VxString>{u"DB", u"C", u"S", u"T", u"X"}));
    ASSERT_TRUE(column->GetParent());
    EXPECT_EQ(column->GetParent()->GetID(), VoidID(3001, 40));
}

// Expressions are parsed in the second pass, when every object has its name and place;
// one that does not parse is reported and the commit goes on.
TEST_F(ParserManager, ExpressionsAreParsedOnceEveryObjectIsApplied) {
    const std::string s = Q({"DB", "C", "S"});
    const std::string join = Q({"DB", "C", "S", "T", "X"}) + " =\n" + Q({"DB", "C", "S", "U", "Z"});
    // Both joins come first and name tables and columns declared after them. Bad's expression
    // names an object under DB that nothing declares.
    const Execution run =
        Run(DeclareScript("<ComplexJoin name=\"J\"><Tables><RefPhysicalTable qualifiedName='" +
                          Q({"DB", "C", "S", "T"}) + "'/><RefPhysicalTable qualifiedName='" + Q({"DB", "C", "S", "U"}) +
                          "'/></Tables>\n"
                          "<Expr>" +
                          join +
                          "</Expr>\n</ComplexJoin>\n"
                          "<ComplexJoin name=\"Bad\"><Expr>" +
                          Q({"DB", "Nothing"}) +
                          " = 1</Expr></ComplexJoin>\n"
                          "<Database name=\"DB\" type=\"ODBC200\"/>\n"
                          "<PhysicalCatalog name=\"C\" parentName='" +
                          Q({"DB"}) +
                          "'/>\n"
                          "<Schema name=\"S\" parentName='" +
                          Q({"DB", "C"}) +
                          "'/>\n"
                          "<PhysicalTable name=\"T\" parentName='" +
                          s +
                          "'/>\n"
                          "<PhysicalTable name=\"U\" parentName='" +
                          s +
                          "'/>\n"
                          "<PhysicalColumn name=\"X\" parentName='" +
                          Q({"DB", "C", "S", "T"}) +
                          "'/>\n"
                          "<PhysicalColumn name=\"Z\" parentName='" +
                          Q({"DB", "C", "S", "U"}) + "'/>\n"));
    ASSERT_TRUE(run.result) << run.printed;
    // Bad's parse failure is printed with its line, and the run still succeeds.
    EXPECT_NE(run.printed.find("[28019] Line 8:"), std::string::npos) << run.printed;

    const Ref<AComplexJoin> good(One(gateway, 3012, {u"J"}));
    ASSERT_TRUE(good);
    // The join's tables resolve in the listed order, T then U.
    EXPECT_EQ(MemberNames(good->GetTables()), (std::vector<VxString>{u"T", u"U"}));
    Expr read, expected;
    good->GetExpression(read);
    VxString message;
    // The expected tree is parsed from the same text against the gateway after the run, when the
    // named columns exist. Equality then shows the stored expression refers to the same objects.
    ASSERT_TRUE(SMEPParse::PellamCreateExprTree(VxFromUtf8(join), expected, message, &gateway, kExprPhysical, nullptr));
    EXPECT_FALSE(read.IsEmpty());
    EXPECT_TRUE(read == expected);

    const Ref<AComplexJoin> bad(One(gateway, 3012, {u"Bad"}));
    ASSERT_TRUE(bad);
    bad->GetExpression(read);
    // The expression that did not parse leaves Bad's expression empty.
    EXPECT_TRUE(read.IsEmpty());
}

}  // namespace
