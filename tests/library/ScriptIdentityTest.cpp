// Which object each element and reference of a script names, through both entry points:
// generated scripts executed back into the repository they came from, uids, references by
// name to objects that the script declares later or renames, parents that are named but
// absent, and commits that could only fail half-way.
#include <algorithm>
#include <functional>

#include "TableSourceFixture.h"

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
        bool raised;  // a second element of one uid is a fault of the script as read
    } cases[] = {
        {"an object of another class holds it", EntryPoint::kPlain,
         "<LDAPServer name=\"Fine\"/>\n<CustomAuthenticator name=\"Plug-in\" uid=\"{uid}\"/>\n",
         "Uid In Use5{uid}\"Plug-in\"", false},
        {"an element updates its holder, another declares it", EntryPoint::kTransactional,
         "<LDAPServer name=\"Directory\" uid=\"{uid}\"/>\n<LDAPServer name=\"Other\" uid=\"{uid}\"/>\n",
         "Object exists 5\"Other\", declared on line 4 too", true},
        {"two elements give it to two existing objects", EntryPoint::kTransactional,
         "<LDAPServer name=\"Directory\" uid=\"9000\"/>\n<LDAPServer name=\"Second\" uid=\"9000\"/>\n",
         "Object exists 5\"Second\", declared on line 4 too", true},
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
        EXPECT_EQ(run.raised, c.raised ? substituted(c.refusal) : "");
        if (!c.raised) EXPECT_NE(run.printed.find(substituted(c.refusal)), std::string::npos) << run.printed;
        EXPECT_EQ(Take(gateway), before);
    }
}

// Objects whose numbers no script of the repository states (the links between levels, a
// join's roles, the definitions of column mappings) are made in a copy after the objects
// its script names, so there they hold numbers that the original gives to objects it makes
// later. They give them up to the script, on both roads, whether it ships the new objects
// alone or the whole repository: its uids stay its objects', for their parents and
// references too.
TEST(ScriptIdentity, HiddenObjectsGiveTheirUidsToTheScript) {
    const struct {
        const char* what;
        std::function<void(ARpGateway&)> build;  // two such objects among named ones
    } cases[] = {
        {"links between levels",
         [](ARpGateway& gw) {
             const Ref<ADimension> time = Make<ADimension>(gw, u"Time");
             time->SetSubjectArea(Make<ASubjectArea>(gw, u"BM"));
             Ref<ALevel> above;
             for (const char16_t* name : {u"Year", u"Month", u"Day"}) {
                 const Ref<ALevel> level = Make<ALevel>(gw, name);
                 level->SetDimension(time);
                 if (above) {
                     const Ref<ALevelToLevel> link(gw.CreateObject(2027));
                     link->SetChildLevel(level);
                     link->SetParentLevel(above);
                 }
                 above = level;
             }
         }},
        {"a join's roles",
         [](ARpGateway& gw) {
             const Ref<ALogicalTable> facts = Make<ALogicalTable>(gw, u"Facts");
             facts->SetSubjectArea(Make<ASubjectArea>(gw, u"BM"));
             const Ref<ARelationship> join = Make<ARelationship>(gw, u"J");
             for (int role = 0; role < 2; ++role) AddRole(gw, join, {}, false, facts);
         }},
        {"the definitions of column mappings",
         [](ARpGateway& gw) {
             const Ref<ATable> sales = Make<ATable>(gw, u"Sales");
             sales->SetParentFolder(Make<ADatabase>(gw, u"Warehouse"));
             const Ref<AColumn> amount = Make<AColumn>(gw, u"Amount");
             amount->SetTable(sales);
             const Ref<ALogicalTable> facts = Make<ALogicalTable>(gw, u"Facts");
             facts->SetSubjectArea(Make<ASubjectArea>(gw, u"BM"));
             const Ref<AAttribute> column = LogicalColumn(gw, facts, u"Amount");
             const Ref<ALogicalTableSource> source = Make<ALogicalTableSource>(gw, u"Daily");
             source->SetLogicalTable(facts);
             Append(facts->GetTableSources(), source);
             for (int mapping = 0; mapping < 2; ++mapping)
                 AddMapping(gw, source, ExprName(VoidRef(column)), ExprName(VoidRef(amount)));
         }},
    };
    for (const auto& c : cases)
        for (EntryPoint entry : kRoads)
            for (bool whole : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + ", " + RoadName(entry) + (whole ? ", whole script" : ""));
                ARpGateway original, copy;
                c.build(original);
                const Ref<ADatabase> shop = Make<ADatabase>(original, u"Shop");
                const Execution copied = RunScript(copy, Take(original).script, entry);
                ASSERT_TRUE(copied.result) << copied.raised << copied.printed << VxToUtf8(copied.errorText);

                // The new objects take the numbers that the copy's hidden objects hold.
                const Ref<ATable> orders = Make<ATable>(original, u"Orders");
                orders->SetParentFolder(shop);
                const Ref<ADatabase> archive = Make<ADatabase>(original, u"Archive");
                const Ref<ATable> old = Make<ATable>(original, u"Old");
                old->SetParentFolder(archive);
                old->SetSourceTable(orders);
                TempDir dir;
                VxString path = VxFromUtf8(dir.File("change.xml"));
                if (whole)
                    Generate(original, VxToUtf8(path));
                else
                    ASSERT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(
                        &original, {orders, archive, old}, {}, path));
                for (int run = 0; run < 2; ++run) {
                    const Execution execution = ExecuteScript(copy, VxToUtf8(path), ProjectSchema(), entry);
                    ASSERT_TRUE(execution.result)
                        << execution.raised << execution.printed << VxToUtf8(execution.errorText);
                    EXPECT_EQ(Take(copy), Take(original)) << "run " << run;
                    ExpectDistinctUids(copy);
                }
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

// --- Names as the script leaves them --------------------------------------------------

// Parents and references by name find what bears the name once the script is applied,
// whichever type the commit takes first: the script's own renames count, an object's new
// path under a container the script renames finds it, and an old name finds nothing.
// Executing the script again changes nothing.
TEST(ScriptIdentity, NamesAreThoseTheScriptLeaves) {
    struct Case {
        const char* what;
        // Builds the repository; answers the elements of the script and the check of its effect.
        std::function<std::pair<std::string, std::function<void()>>(ARpGateway&)> build;
    };
    const std::string db = " type=\"SQLServer2005\"";
    const Case cases[] = {
        {"two databases swap their names; each cube stays in its own",
         [&](ARpGateway& gw) {
             const Ref<ADatabase> x = Make<ADatabase>(gw, u"X"), y = Make<ADatabase>(gw, u"Y");
             const Ref<ACubeTable> cx = Make<ACubeTable>(gw, u"CX"), cy = Make<ACubeTable>(gw, u"CY");
             cx->SetParentFolder(x);
             cy->SetParentFolder(y);
             const std::string elements =
                 "<Database name=\"Y\" id=\"" + IdText(x) + "\"" + db + "/>\n<Database name=\"X\" id=\"" + IdText(y) +
                 "\"" + db + "/>\n<CubeTable name=\"CX\" parentName=\"" + Escaped(Q({"Y", "", ""})) + "\" parentId=\"" +
                 IdText(x) + "\" id=\"" + IdText(cx) + "\"/>\n<CubeTable name=\"CY\" parentName=\"" +
                 Escaped(Q({"X", "", ""})) + "\" parentId=\"" + IdText(y) + "\" id=\"" + IdText(cy) + "\"/>\n";
             return std::pair(elements, std::function<void()>([=] {
                                  EXPECT_EQ(x->GetName(), u"Y");
                                  EXPECT_EQ(cx->GetParent(), x);
                                  EXPECT_EQ(cy->GetParent(), y);
                              }));
         }},
        {"schemas renamed in a ring; a new table goes to the one now named",
         [&](ARpGateway& gw) {
             const Ref<ADatabase> database = Make<ADatabase>(gw, u"DB");
             const Ref<ACatalog> catalog = Make<ACatalog>(gw, u"C");
             catalog->SetDatabase(database);
             const Ref<ASchema> s1 = Make<ASchema>(gw, u"S1"), s2 = Make<ASchema>(gw, u"S2");
             s1->SetParentFolder(catalog);
             s2->SetParentFolder(catalog);
             const std::string in = "\" parentName=\"" + Escaped(Q({"DB", "C"})) + "\" id=\"";
             const std::string elements = "<Schema name=\"S3" + in + IdText(s1) + "\"/>\n<Schema name=\"S1" + in +
                                          IdText(s2) + "\"/>\n<PhysicalTable name=\"T\" parentName=\"" +
                                          Escaped(Q({"DB", "C", "S1"})) + "\"/>\n";
             return std::pair(elements, std::function<void()>([&gw, s2] {
                                  const VoidRef table = Named(gw, 3001, {u"DB", u"C", u"S1", u"T"});
                                  ASSERT_TRUE(table);
                                  EXPECT_EQ(table->GetParent(), s2);
                              }));
         }},
        {"a model renamed by its identifier; a new column under its new name",
         [&](ARpGateway& gw) {
             const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"BM1");
             const Ref<ALogicalTable> table = Make<ALogicalTable>(gw, u"LT");
             table->SetSubjectArea(model);
             Append(model->GetTables(), table);
             const std::string elements = "<BusinessModel name=\"BM2\" id=\"" + IdText(model) +
                                          "\">\n<Tables><RefLogicalTable qualifiedName=\"" + Escaped(Q({"BM2", "LT"})) +
                                          "\"/></Tables>\n</BusinessModel>\n<LogicalColumn name=\"New\" parentName=\"" +
                                          Escaped(Q({"BM2", "LT"})) + "\"/>\n";
             return std::pair(elements, std::function<void()>([&gw, table, model] {
                                  const VoidRef column = Named(gw, 2006, {u"BM2", u"LT", u"New"});
                                  ASSERT_TRUE(column);
                                  EXPECT_EQ(column->GetParent(), table);
                                  EXPECT_EQ(MemberIds(model->GetTables()), std::vector<VoidID>{table->GetID()});
                              }));
         }},
        {"a pool named by its new path before its database is renamed; the old path names nothing",
         [&](ARpGateway& gw) {
             const Ref<ADatabase> database = Make<ADatabase>(gw, u"DB");
             const Ref<AConnectionPool> pool = Make<AConnectionPool>(gw, u"Pool");
             pool->SetDatabase(database);
             const auto block = [](const char* name, const std::string& poolName) {
                 return "<InitBlock name=\"" + std::string(name) + "\">\n<RefConnectionPool qualifiedName=\"" +
                        Escaped(poolName) + "\"/>\n</InitBlock>\n";
             };
             const std::string elements = "<Database name=\"DB2\" id=\"" + IdText(database) + "\"" + db + "/>\n" +
                                          block("New Path", Q({"DB2", "Pool"})) + block("Old Path", Q({"DB", "Pool"}));
             return std::pair(elements, std::function<void()>([&gw, pool] {
                                  const Ref<ASessionVariableBlock> byNew(Named(gw, 3033, {u"New Path"}));
                                  const Ref<ASessionVariableBlock> byOld(Named(gw, 3033, {u"Old Path"}));
                                  ASSERT_TRUE(byNew && byOld);
                                  EXPECT_EQ(byNew->GetConnectionPool(), pool);
                                  EXPECT_FALSE(byOld->GetConnectionPool());
                              }));
         }},
    };
    for (EntryPoint entry : kRoads)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + RoadName(entry));
            ARpGateway gateway;
            const auto [elements, check] = c.build(gateway);
            const std::string script = DeclareScript(elements);
            const Execution run = RunScript(gateway, script, entry);
            ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
            check();
            const Snapshot after = Take(gateway);
            const Execution again = RunScript(gateway, script, entry);
            ASSERT_TRUE(again.result) << again.raised << again.printed << VxToUtf8(again.errorText);
            check();
            EXPECT_EQ(Take(gateway), after);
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
        table->SetParentFolder(Make<ADatabase>(gateway, u"D"));
        const struct {
            std::string element;
            std::string refusal;
            bool raised = false;  // a second element of one object is a fault of the script as read
        } cases[] = {
            // The identifier's object cannot take a uid that another object holds.
            {"<LDAPServer name=\"Copy\" uid=\"" + std::to_string(table->GetUniqueNum()) + "\" id=\"" +
                 IdText(directory) + "\"/>\n",
             "Uid In Use5" + std::to_string(table->GetUniqueNum()) + "\"Copy\""},
            {"<LDAPServer name=\"Wrong\" id=\"" + IdText(table) + "\"/>\n", "Invalid Identifier5" + IdText(table)},
            // Two new objects told apart by their uids cannot both take one identifier.
            {"<LDAPServer name=\"A\" uid=\"500\" id=\"3035:600\"/>\n<LDAPServer name=\"B\" uid=\"501\" id=\"3035:600\"/>\n",
             "Object exists 63035:600\"B\", declared on line 5 too", true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.element);
            const Snapshot before = Take(gateway);
            const Execution run = RunScript(gateway, DeclareScript("<LDAPServer name=\"First\"/>\n" + c.element), entry);
            EXPECT_FALSE(run.result);
            EXPECT_EQ(run.raised, c.raised ? c.refusal : "");
            if (!c.raised) EXPECT_NE(run.printed.find(c.refusal), std::string::npos) << run.printed;
            EXPECT_EQ(Take(gateway), before);
        }
    }
}

// New objects made without an identifier never take one that a later element gives.
TEST(ScriptIdentity, NewObjectsNeverTakeAnIdentifierTheScriptGives) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway gateway;
        Make<ALdapServer>(gateway, u"First");
        const VoidID next = [&] {  // what the next object made without an identifier would take
            ARpGateway probe;
            Make<ALdapServer>(probe, u"First");
            return probe.CreateObject(3035)->GetID();
        }();
        const Execution run = RunScript(
            gateway,
            DeclareScript("<LDAPServer name=\"A\"/>\n<LDAPServer name=\"B\" id=\"" + VxToUtf8(next.ToString()) + "\"/>\n"),
            entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        const VoidRef a = Named(gateway, 3035, {u"A"}), b = Named(gateway, 3035, {u"B"});
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->GetID(), next);
        EXPECT_NE(a->GetID(), next);
        ExpectRoundTrip(gateway);
    }
}

// An updated element names the object it changed, also when it found it by its name
// rather than by the identifier it carries.
TEST(ScriptIdentity, ChangedIdentifiersNameTheObjectsThatChanged) {
    ARpGateway gateway;
    const Ref<ALdapServer> directory = Make<ALdapServer>(gateway, u"Directory");
    const Execution run =
        RunScript(gateway, DeclareScript("<LDAPServer name=\"Directory\" uid=\"77\" id=\"3035:555\" port=\"636\"/>\n"),
                  EntryPoint::kTransactional);
    ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
    EXPECT_EQ(directory->GetPort(), 636);
    EXPECT_EQ(run.changedIds, std::vector<VoidID>{directory->GetID()});
}

// Where uids do not match the repository's, a reference or a parent that carries a uid
// falls back to its identifier and then to its name; where they do, the uid alone counts.
TEST(ScriptIdentity, AUidThatNamesNothingGivesWayToTheNameWhereUidsDoNotMatch) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway gateway;
        const Ref<ADatabase> database = Make<ADatabase>(gateway, u"DB");
        const Ref<ATable> orders = Make<ATable>(gateway, u"Orders");
        orders->SetParentFolder(database);
        const std::string table = Escaped(Q({"DB", "", "", "Orders"}));
        const Execution run = RunScript(
            gateway,
            DeclareScript("<ComplexJoin name=\"J\">\n<Tables><RefPhysicalTable uid=\"998\" qualifiedName=\"" + table +
                          "\"/></Tables>\n</ComplexJoin>\n<PhysicalColumn name=\"C\" parentName=\"" + table +
                          "\" parentUid=\"999\"/>\n"),
            entry);
        if (entry == EntryPoint::kPlain) {
            EXPECT_FALSE(run.result);
            EXPECT_NE(run.printed.find("Parent Undefined7999"), std::string::npos) << run.printed;
            continue;
        }
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        const Ref<AComplexJoin> join(Named(gateway, 3012, {u"J"}));
        ASSERT_TRUE(join);
        EXPECT_EQ(MemberIds(join->GetTables()), std::vector<VoidID>{orders->GetID()});
        const VoidRef column = Named(gateway, 3003, {u"DB", u"", u"", u"Orders", u"C"});
        ASSERT_TRUE(column);
        EXPECT_EQ(column->GetParent(), orders);
    }
}

// A link to a deleted object never leads to a later object given its identifier: the
// dimension whose default root level was deleted has none, whatever takes that identifier.
TEST(ScriptIdentity, ALinkNeverLeadsToALaterObjectOfItsTargetsIdentifier) {
    ARpGateway gateway;
    const Execution sample = ExecuteScript(gateway, SourceDir() + "/examples/sample.xml", ProjectSchema());
    ASSERT_TRUE(sample.result) << sample.raised << sample.printed;
    const Ref<ADimension> geography(gateway.GetObject(VoidID(2019, 63)));
    ASSERT_TRUE(geography && geography->GetDefaultRootLevel());
    const std::string deleting = DeclareScript("").replace(
        DeclareScript("").find("<DECLARE>\n</DECLARE>"), 21,
        "<DELETE>\n<DeleteObjects>\n<RefLogicalLevel id=\"2025:64\"/>\n</DeleteObjects>\n</DELETE>");
    ASSERT_TRUE(RunScript(gateway, deleting, EntryPoint::kPlain).result);
    EXPECT_FALSE(geography->GetDefaultRootLevel());
    const std::string model = Escaped(Q({"Sales Analysis"}));
    const Execution imposter = RunScript(
        gateway,
        DeclareScript("<Dimension name=\"Other\" parentName=\"" + model +
                      "\"/>\n<LogicalLevel name=\"Imposter\" parentName=\"" + Escaped(Q({"Sales Analysis", "Other"})) +
                      "\" id=\"2025:64\"/>\n"),
        EntryPoint::kPlain);
    ASSERT_TRUE(imposter.result) << imposter.raised << imposter.printed;
    ASSERT_TRUE(gateway.GetObject(VoidID(2025, 64)));
    EXPECT_FALSE(geography->GetDefaultRootLevel());
    ExpectRoundTrip(gateway);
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
