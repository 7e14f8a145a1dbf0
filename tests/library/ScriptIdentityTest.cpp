// Which object each element and reference of a script names, through both entry points:
// generated scripts executed back into the repository they came from, uids, references by
// name to objects that the script declares later or renames, parents that are named but
// absent, and commits that could only fail half-way.
#include <algorithm>

#include "PhysicalFixture.h"

namespace {
using namespace qxtest;

constexpr EntryPoint kRoads[] = {EntryPoint::kPlain, EntryPoint::kTransactional};
const char* RoadName(EntryPoint entry) { return entry == EntryPoint::kPlain ? "plain" : "transactional"; }

// The whole repository as text, and how many objects it holds.
struct Snapshot {
    std::string script;
    size_t count = 0;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take(ARpGateway& gateway) {
    TempDir dir;
    return {Generate(gateway, dir.File("snapshot.xml")), gateway.GetObjectCount()};
}

Execution RunScript(ARpGateway& gateway, const std::string& script, EntryPoint entry) {
    TempDir dir;
    WriteFile(dir.File("script.xml"), script);
    return ExecuteScript(gateway, dir.File("script.xml"), ProjectSchema(), entry);
}

VoidRef Named(const ARpGateway& gateway, long type, std::vector<VxString> parts) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(type, std::move(parts), false), ids);
    return ids.size() == 1 ? gateway.GetObject(ids.front()) : VoidRef();
}

// Every object's uid is its own.
void ExpectDistinctUids(const ARpGateway& gateway) {
    std::vector<VoidID> ids;
    gateway.FindObjects(LookupAllCondition(), ids);
    std::set<uint32_t> uids;
    for (const VoidID& id : ids) {
        const VoidRef object = gateway.GetObject(id);
        EXPECT_TRUE(uids.insert(object->GetUniqueNum()).second) << "uid " << object->GetUniqueNum();
        EXPECT_EQ(gateway.FindByUniqueNum(object->GetUniqueNum()), object);
    }
}

// --- Generated scripts executed back --------------------------------------------------

// Two repositories built alike; the source changes two objects and writes them with two
// others to delete. Executed into the target, the script must leave it as the source is.
TEST(ScriptIdentity, GeneratedUpdateAndDeleteDoExactlyWhatTheyNameOnBothRoads) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway source, target;
        const FullLayer changed = BuildFullLayer(source);
        BuildFullLayer(target);
        changed.ldap->SetName(u"Directory 2");
        changed.ldap->SetTimeout(77);
        changed.orders->SetExternalName(u"ORDERS_V2");
        TempDir dir;
        VxString path = VxFromUtf8(dir.File("update.xml"));
        ASSERT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(
            &source, {changed.ldap, changed.orders}, {changed.customers, changed.join}, path));
        ASSERT_TRUE(source.DeleteObject(changed.customers->GetID()));
        ASSERT_TRUE(source.DeleteObject(changed.join->GetID()));

        const Execution run = ExecuteScript(target, VxToUtf8(path), ProjectSchema(), entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        EXPECT_EQ(Take(target), Take(source));
        if (entry == EntryPoint::kTransactional) {
            std::vector<VoidID> changedIds = run.changedIds;
            std::sort(changedIds.begin(), changedIds.end());
            std::vector<VoidID> expected{changed.ldap->GetID(), changed.orders->GetID()};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(changedIds, expected);
        }
    }
}

TEST(ScriptIdentity, ExecutingAGeneratedScriptAgainChangesNothingOnBothRoads) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway gateway;
        BuildFullLayer(gateway);
        const Snapshot before = Take(gateway);
        const Execution run = RunScript(gateway, before.script, entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        EXPECT_EQ(Take(gateway), before);
    }
}

// --- Uids -----------------------------------------------------------------------------

// The script's own uids are kept clear of the numbers new objects take, whatever the
// order of the elements; the repository's script then reads back.
TEST(ScriptIdentity, NewObjectsNeverTakeAUidTheScriptGives) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway gateway;
        const uint32_t next = Make<ALdapServer>(gateway, u"First")->GetUniqueNum() + 1;
        const std::string elements = "<LDAPServer name=\"NoUid\"/>\n<LDAPServer name=\"Given\" uid=\"" +
                                     std::to_string(next) + "\"/>\n<LDAPServer name=\"Top\" uid=\"4294967295\"/>\n";
        const Execution run = RunScript(gateway, DeclareScript(elements), entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        EXPECT_EQ(Named(gateway, 3035, {u"Given"})->GetUniqueNum(), next);
        EXPECT_EQ(Named(gateway, 3035, {u"Top"})->GetUniqueNum(), 4294967295u);
        EXPECT_NE(Named(gateway, 3035, {u"NoUid"})->GetUniqueNum(), next);
        ExpectDistinctUids(gateway);
        Make<ALdapServer>(gateway, u"Later");
        ExpectDistinctUids(gateway);
        ExpectRoundTrip(gateway);
    }
}

// A uid that would end up on a second object refuses the script before it changes
// anything, with the element's line.
TEST(ScriptIdentity, AUidThatAnotherObjectHoldsIsRefused) {
    const struct {
        const char* what;
        EntryPoint entry;
        std::string elements;  // {uid}: the directory's uid
        std::string refusal;
    } cases[] = {
        {"an object of another class holds it", EntryPoint::kPlain,
         "<LDAPServer name=\"Fine\"/>\n<CustomAuthenticator name=\"Plug-in\" uid=\"{uid}\"/>\n",
         "Uid In Use5{uid}\"Plug-in\""},
        {"an element updates its holder, another declares it", EntryPoint::kTransactional,
         "<LDAPServer name=\"Directory\" uid=\"{uid}\"/>\n<LDAPServer name=\"Other\" uid=\"{uid}\"/>\n",
         "Uid In Use5{uid}\"Other\""},
        {"two elements give it to two existing objects", EntryPoint::kTransactional,
         "<LDAPServer name=\"Directory\" uid=\"9000\"/>\n<LDAPServer name=\"Second\" uid=\"9000\"/>\n",
         "Uid In Use59000\"Second\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gateway;
        const Ref<ALdapServer> directory = Make<ALdapServer>(gateway, u"Directory");
        Make<ALdapServer>(gateway, u"Second");
        const std::string uid = UidText(directory);
        auto substituted = [&](std::string text) {
            for (size_t at; (at = text.find("{uid}")) != std::string::npos;) text.replace(at, 5, uid);
            return text;
        };
        const Snapshot before = Take(gateway);
        const Execution run = RunScript(gateway, DeclareScript(substituted(c.elements)), c.entry);
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.raised, "");
        EXPECT_NE(run.printed.find(substituted(c.refusal)), std::string::npos) << run.printed;
        EXPECT_EQ(Take(gateway), before);
    }
}

// --- References by name ---------------------------------------------------------------

// Names reach objects declared later in the script in any form, and objects that the
// script renames; a parent named by a one-part name of a later declaration is found too.
TEST(ScriptIdentity, ReferencesByNameFindEveryObjectTheScriptDeclaresOrRenames) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway gateway;
        const Ref<ADatabase> existing = Make<ADatabase>(gateway, u"Old");
        const Ref<AConnectionPool> renamed = Make<AConnectionPool>(gateway, u"Before");
        renamed->SetDatabase(existing);
        const std::string renaming = entry == EntryPoint::kPlain ? " uid=\"" + UidText(renamed) + "\""
                                                                 : " id=\"" + IdText(renamed) + "\"";
        const std::string script = DeclareScript(
            // Named before they are declared: a pool, a folder and a table of later elements
            // that carry uids and identifiers.
            "<Database name=\"New\" uid=\"900\" id=\"3023:900\" type=\"SQLServer2005\">\n"
            "<PersistConnPool><RefConnectionPool qualifiedName=\"" +
            Escaped(Q({"New", "Pool"})) +
            "\"/></PersistConnPool>\n"
            "<DisplayFolders><RefPhysicalDisplayFolder qualifiedName=\"" +
            Escaped(Q({"New", "Folder"})) +
            "\"/></DisplayFolders>\n</Database>\n"
            "<PhysicalDisplayFolder name=\"Folder\" parentName=\"" +
            Escaped(Q({"New"})) +
            "\" uid=\"901\">\n<Tables><RefPhysicalTable qualifiedName=\"" + Escaped(Q({"New", "", "", "T"})) +
            "\"/></Tables>\n</PhysicalDisplayFolder>\n"
            "<ConnectionPool name=\"Pool\" parentName=\"" +
            Escaped(Q({"New"})) +
            "\" uid=\"902\" id=\"3029:902\"/>\n"
            "<PhysicalTable name=\"T\" parentName=\"" +
            Escaped(Q({"New", "", ""})) +
            "\" uid=\"903\"/>\n"
            // The old database names its pool by the name this script gives it.
            "<Database name=\"Old\" type=\"SQLServer2005\" id=\"" +
            IdText(existing) + "\">\n<PersistConnPool><RefConnectionPool qualifiedName=\"" +
            Escaped(Q({"Old", "After"})) + "\"/></PersistConnPool>\n</Database>\n<ConnectionPool name=\"After\" parentName=\"" +
            Escaped(Q({"Old"})) + "\"" + renaming + "/>\n");
        const Execution run = RunScript(gateway, script, entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);

        const Ref<ADatabase> created(Named(gateway, 3023, {u"New"}));
        ASSERT_TRUE(created);
        const VoidRef pool = Named(gateway, 3029, {u"New", u"Pool"});
        const VoidRef folder = Named(gateway, 3037, {u"New", u"Folder"});
        const VoidRef table = Named(gateway, 3001, {u"New", u"", u"", u"T"});
        ASSERT_TRUE(pool && folder && table);
        EXPECT_EQ(created->GetPersistConnPool(), pool);
        EXPECT_EQ(MemberIds(created->GetDisplayFolders()), std::vector<VoidID>{folder->GetID()});
        EXPECT_EQ(MemberIds(Ref<APhysicalDisplayFolder>(folder)->GetTables()), std::vector<VoidID>{table->GetID()});
        EXPECT_EQ(renamed->GetName(), u"After");
        EXPECT_EQ(existing->GetPersistConnPool(), renamed);
    }
}

// --- Parents ----------------------------------------------------------------------------

// A parent that is named and absent (or of a class that cannot hold the object) refuses
// the script with the element's line and the parent's name, before anything changes; an
// element that names no parent of its own stands without one.
TEST(ScriptIdentity, AnAbsentParentIsRefusedBeforeAnythingChanges) {
    const struct {
        const char* what;
        std::string element;
        std::string refusal;  // empty: accepted
    } cases[] = {
        {"table in an unknown schema",
         "<PhysicalTable name=\"T\" parentName=\"" + Escaped(Q({"DB", "C", "Nowhere"})) + "\"/>\n",
         "Parent Undefined5\"DB\".\"C\".\"Nowhere\""},
        {"column of a table named nowhere",
         "<PhysicalColumn name=\"X\" parentName=\"" + Escaped(Q({"DB", "C", "S", "Missing"})) + "\"/>\n",
         "Parent Undefined5\"DB\".\"C\".\"S\".\"Missing\""},
        {"key under a uid of nothing", "<PhysicalKey name=\"K\" parentUid=\"777777\"/>\n", "Parent Undefined5777777"},
        {"pool under an identifier of nothing", "<ConnectionPool name=\"P\" parentId=\"3023:777777\"/>\n",
         "Parent Undefined53023:777777"},
        {"column under a schema", "<PhysicalColumn name=\"X\" parentName=\"" + Escaped(Q({"DB", "C", "S"})) + "\"/>\n",
         "Parent Undefined5\"DB\".\"C\".\"S\""},
        {"variable of a block named nowhere",
         "<Variable name=\"V\" parentName=\"" + Escaped(Q({"Nowhere"})) + "\">\n<Expr/>\n</Variable>\n",
         "Parent Undefined5\"Nowhere\""},
        {"column of a one-part name", "<PhysicalColumn name=\"Loose\"/>\n", ""},
        {"variable of a one-part name", "<Variable name=\"V\">\n<Expr/>\n</Variable>\n", ""},
    };
    for (EntryPoint entry : kRoads)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + RoadName(entry));
            ARpGateway gateway;
            const Ref<ADatabase> database = Make<ADatabase>(gateway, u"DB");
            const Ref<ACatalog> catalog = Make<ACatalog>(gateway, u"C");
            catalog->SetDatabase(database);
            Make<ASchema>(gateway, u"S")->SetParentFolder(catalog);
            const Snapshot before = Take(gateway);
            // A valid element first: refusing the script must not leave it behind.
            const Execution run = RunScript(gateway, DeclareScript("<LDAPServer name=\"Valid\"/>\n" + c.element), entry);
            EXPECT_EQ(run.raised, "");
            if (c.refusal.empty()) {
                EXPECT_TRUE(run.result) << run.printed;
                EXPECT_EQ(gateway.GetObjectCount(), before.count + 2);
                continue;
            }
            EXPECT_FALSE(run.result);
            EXPECT_NE(run.printed.find("--------ERROR-------\n"), std::string::npos) << run.printed;
            EXPECT_NE(run.printed.find(c.refusal), std::string::npos) << run.printed;
            EXPECT_EQ(Take(gateway), before);
        }
}

// --- Commits that could only fail half-way ----------------------------------------------

TEST(ScriptIdentity, AnIdentifierThatCannotBeCreatedIsRefusedBeforeAnythingChanges) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway gateway;
        const Ref<ALdapServer> directory = Make<ALdapServer>(gateway, u"Directory");
        const Ref<ATable> table = Make<ATable>(gateway, u"T");
        const struct {
            std::string element;
            std::string refusal;
        } cases[] = {
            // A uid of nothing declares a new object, which cannot take an identifier in use.
            {"<LDAPServer name=\"Copy\" uid=\"777777\" id=\"" + IdText(directory) + "\"/>\n",
             "Object exists 5" + IdText(directory) + "\"Copy\""},
            {"<LDAPServer name=\"Wrong\" id=\"" + IdText(table) + "\"/>\n", "Invalid Identifier5" + IdText(table)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.element);
            if (entry == EntryPoint::kTransactional && c.refusal.starts_with("Object exists")) continue;
            const Snapshot before = Take(gateway);
            const Execution run = RunScript(gateway, DeclareScript("<LDAPServer name=\"First\"/>\n" + c.element), entry);
            EXPECT_FALSE(run.result);
            EXPECT_NE(run.printed.find(c.refusal), std::string::npos) << run.printed;
            EXPECT_EQ(Take(gateway), before);
        }
    }
}

// --- Names -------------------------------------------------------------------------------

// A name set in code longer than a script carries is cut where it is set, so that what is
// written reads back as the same name and expressions naming the object still resolve.
TEST(ScriptIdentity, ALongNameSetInCodeReadsBackAsItIsHeld) {
    ARpGateway gateway;
    const Ref<ADatabase> database = Make<ADatabase>(gateway, u"DB");
    const Ref<ATable> table = Make<ATable>(gateway, VxString(200, u'T'));
    table->SetParentFolder(database);
    const Ref<AColumn> column = Make<AColumn>(gateway, VxString(300, u'c'));
    column->SetTable(table);
    EXPECT_EQ(table->GetName(), VxString(128, u'T'));
    EXPECT_EQ(column->GetName(), VxString(128, u'c'));
    const Ref<AComplexJoin> join = Make<AComplexJoin>(gateway, u"J");
    join->SetExpression(ParsePhysical(gateway, MetadataUtil::GenerateQualifiedName(column) + u" = 1"));

    const std::string script = ExpectRoundTrip(gateway);
    EXPECT_EQ(script.find(std::string(129, 'c')), std::string::npos);
    EXPECT_NE(script.find(std::string(128, 'c')), std::string::npos);
}

}  // namespace
