// DELETE and the elements of one script agree, and keys say one thing: an object an element
// stands for is never deleted, an element never stands by its name for an object deleted by
// a key, a DELETE reference finds only its own class, a keyed rename never lands on a name
// another object keeps, and a uid and an identifier of two objects are refused. Every run
// goes through both entry points; a run that succeeds changes nothing when executed again,
// and one that is refused changes nothing at all.
#include "IdentityFixture.h"

namespace {
using namespace qxtest;

// Two databases, DB1 and DB2, and an LDAP server L; each build gives the same keys.
struct Keys {
    std::string db1, db2, ldap, db1Uid, db2Uid;
};
Keys BuildDatabases(ARpGateway& gw) {
    const VoidRef db1(Make<ADatabase>(gw, u"DB1")), db2(Make<ADatabase>(gw, u"DB2")), ldap(Make<ALdapServer>(gw, u"L"));
    return {IdText(db1), IdText(db2), IdText(ldap), UidText(db1), UidText(db2)};
}
const Keys& TheKeys() {
    static const Keys keys = [] {
        ARpGateway gw;
        return BuildDatabases(gw);
    }();
    return keys;
}

std::string Database(const std::string& name, const std::string& keys = "", const std::string& description = "") {
    std::string element = "<Database name=\"" + name + "\"" + keys + " type=\"SQLServer2005\"";
    if (description.empty()) return element + "/>\n";
    return element + ">\n<Description><![CDATA[" + description + "]]></Description>\n</Database>\n";
}
std::string Id(const std::string& id) { return " id=\"" + id + "\""; }

// A script whose DELETE section comes first, its DeleteObjects on line 4.
std::string DeleteFirst(const std::string& deleted, const std::string& declare) {
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Repository>\n<DELETE>\n<DeleteObjects>\n" + deleted +
           "</DeleteObjects>\n</DELETE>\n<DECLARE>\n" + declare + "</DECLARE>\n</Repository>\n";
}

std::vector<std::string> IdsNamed(const ARpGateway& gw, long type, std::vector<VxString> parts) {
    std::vector<std::string> ids;
    for (const VoidRef& object : Named(gw, type, std::move(parts))) ids.push_back(IdText(object));
    return ids;
}

// --- DELETE and the elements ------------------------------------------------------------

// Each script leaves the databases named DB1 that `db1` lists, with the description given
// (the element's object is updated, never deleted), and DB2's object.
TEST(IdentityDelete, AnObjectAnElementStandsForIsNeverDeleted) {
    const std::string byName = "<RefDatabase qualifiedName='\"DB1\"'/>\n";
    const std::string oldByKey =
        "<RefDatabase id=\"" + TheKeys().db1 + "\" uid=\"" + TheKeys().db1Uid + "\" qualifiedName='\"DB1\"'/>\n";
    const struct {
        const char* what;
        std::string script;
        std::vector<std::string> db1;
    } cases[] = {
        {"a rename replaces the old object by name", ChangeScript(Database("DB1", Id(TheKeys().db2)), byName), {TheKeys().db2}},
        {"a new key replaces the old object by name", ChangeScript(Database("DB1", Id("3023:77")), byName), {"3023:77"}},
        {"made again under the old name, the old one deleted by its keys",
         ChangeScript(Database("DB1", Id("3023:77") + " uid=\"77\""), oldByKey), {"3023:77"}},
        {"made again under the old name, the old one deleted by its name",
         ChangeScript(Database("DB1", Id("3023:77") + " uid=\"77\""), byName), {"3023:77"}},
        {"a name-only element after a DELETE of its name updates", DeleteFirst(byName, Database("DB1", "", "again")),
         {TheKeys().db1}},
        {"a name-only element before a DELETE of its name updates", ChangeScript(Database("DB1", "", "again"), byName),
         {TheKeys().db1}},
        {"a keyed element and a DELETE of its key", ChangeScript(Database("DB1", Id(TheKeys().db1), "again"), oldByKey),
         {TheKeys().db1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectAppliedOnce(BuildDatabases, c.script, [&c](ARpGateway& gw) {
            ASSERT_EQ(IdsNamed(gw, 3023, {u"DB1"}), c.db1);
            EXPECT_TRUE(Object(gw, TheKeys().db2.c_str()));
            if (c.script.find("again") != std::string::npos) {
                EXPECT_EQ(Named(gw, 3023, {u"DB1"}).front()->GetDescription(), u"again");
            }
        });
    }
    // A name nobody bears yet, deleted before its element declares it: made, and kept.
    ExpectAppliedOnce(BuildDatabases, DeleteFirst("<RefDatabase qualifiedName='\"U7\"'/>\n", Database("U7")),
                      [](ARpGateway& gw) { EXPECT_EQ(Named(gw, 3023, {u"U7"}).size(), 1u); });
}

// The generator's change script for a table dropped and made again under its name (the new
// table's element, the old one's keys under DELETE) leaves the new table in its place.
TEST(IdentityDelete, ATableMadeAgainUnderItsNameIsANewTable) {
    VoidID old;
    const auto build = [&old](ARpGateway& gw) {
        const Ref<ALogicalTable> table = Make<ALogicalTable>(gw, u"T");
        table->SetSubjectArea(Make<ASubjectArea>(gw, u"M"));
        Make<AAttribute>(gw, u"C")->SetLogicalTable(table);
        old = table->GetID();
    };
    ARpGateway changed;
    build(changed);
    const Ref<ALogicalTable> again = Make<ALogicalTable>(changed, u"T");
    again->SetSubjectArea(Ref<ASubjectArea>(changed.GetObject(old)->GetParent()));
    TempDir dir;
    VxString file = VxFromUtf8(dir.File("changes.xml"));
    ASSERT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&changed, {VoidRef(again)}, {changed.GetObject(old)}, file));
    const std::string script = ReadFile(dir.File("changes.xml"));
    ASSERT_NE(script.find("<DeleteObjects>"), std::string::npos);
    ExpectAppliedOnce(build, script, [&](ARpGateway& gw) {
        EXPECT_FALSE(gw.GetObject(old));
        EXPECT_EQ(IdsNamed(gw, 2035, {u"M", u"T"}), std::vector<std::string>{IdText(VoidRef(again))});
    });
}

// What lies in an object the script deletes is no element's: a value that names it, a
// parent, or an element's own object is refused with its line on the first run, as it is
// on the next.
TEST(IdentityDelete, WhatTheScriptDeletesIsRefusedWhereTheScriptNamesIt) {
    const std::string column = "<RefLogicalColumn id=\"2006:39\"/>\n";
    const struct {
        std::string script;
        std::string printed;
    } cases[] = {
        {ChangeScript("<PrivilegePackage name=\"P9\">\n<Filters>\n<Mapping status=\"enable\">\n"
                "<RefObject id=\"2006:39\"/>\n<Expr><![CDATA[" +
                    Q({"Sales Analysis", "Orders", "Order ID"}) +
                    " > 5]]></Expr>\n</Mapping>\n</Filters>\n</PrivilegePackage>\n",
                column),
         "Invalid Filter Object7"},
        {ChangeScript("<MeasureDefn name=\"M9\" parentName='" + Q({"Sales Analysis", "Orders", "Freight"}) + "'/>\n", column),
         "Parent Undefined4"},
        {ChangeScript("<LogicalColumn name=\"Order ID\" id=\"2006:36\" parentId=\"2035:35\"/>\n",
                "<RefLogicalTable qualifiedName='" + Q({"Sales Analysis", "Orders"}) + "'/>\n"),
         "Object Deleted4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        ExpectRefused(c.script, c.printed, false);
    }
}

// A reference that the identity phase resolves before it knows what the script deletes
// (a level above a level, found while levels are placed) finds nothing where the script
// deletes its object, as on the next run: no link is left to a deleted level.
TEST(IdentityDelete, AReferenceResolvedEarlyFindsNothingTheScriptDeletes) {
    const std::string country = "<RefLogicalLevel qualifiedName='" + Q({"Sales Analysis", "Customer Geography", "Country"}) + "'/>\n";
    const std::string script =
        ChangeScript("<LogicalLevel name=\"Customer\" parentName='" + Q({"Sales Analysis", "Customer Geography"}) +
                         "' id=\"2025:67\">\n<ParentLevels>\n" + country + "</ParentLevels>\n</LogicalLevel>\n",
                     country);
    ExpectAppliedOnce(ExecuteSample, script, [](ARpGateway& gw) {
        EXPECT_FALSE(Object(gw, "2025:65"));
        std::vector<Ref<ALevelToLevel>> links;
        Ref<ALevel>(Object(gw, "2025:67"))->GetParentLevelLinks(links);
        EXPECT_TRUE(links.empty());
    });
}

// Keys of an object the script deletes, and a name it deletes, find nothing on either road:
// where uids do not count they do not give way to that name, which another object bears
// once the script is applied (the element of the name, or the object renamed into it); and
// an object deleted gives no name to the column that follows it.
TEST(IdentityDelete, KeysOfWhatTheScriptDeletesFindNothingOnEitherRoad) {
    const std::string geography = Q({"Sales Analysis", "Customer Geography"});
    const std::string country = Q({"Sales Analysis", "Customer Geography", "Country"});
    const std::string limits = "<RefInitBlock qualifiedName='\"Freight Limits\"'/>\n";
    const struct {
        const char* what;
        std::string script;
        std::function<void(ARpGateway&)> check;
    } cases[] = {
        {"a level above, by keys, beside a level renamed into its deleted name",
         ChangeScript("<LogicalLevel name=\"Country\" parentName='" + geography +
                          "' id=\"2025:67\" uid=\"67\">\n<ParentLevels>\n<RefLogicalLevel uid=\"65\" id=\"2025:65\" "
                          "qualifiedName='" +
                          country + "'/>\n</ParentLevels>\n</LogicalLevel>\n",
                      "<RefLogicalLevel qualifiedName='" + country + "'/>\n"),
         [](ARpGateway& gw) {
             EXPECT_FALSE(Object(gw, "2025:65"));
             const VoidRef level = Object(gw, "2025:67");
             EXPECT_EQ(level->GetName(), u"Country");
             std::vector<Ref<ALevelToLevel>> links;
             Ref<ALevel>(level)->GetParentLevelLinks(links);
             EXPECT_TRUE(links.empty());
         }},
        {"a predecessor, by keys, deleted by name and made again",
         ChangeScript("<InitBlock name=\"Sales Rep Region\" id=\"3033:25\" uid=\"25\">\n<Predecessors>\n"
                      "<RefInitBlock uid=\"27\" id=\"3033:27\" qualifiedName='\"Freight Limits\"'/>\n"
                      "</Predecessors>\n</InitBlock>\n<InitBlock name=\"Freight Limits\" id=\"3033:900\"/>\n",
                      limits),
         [](ARpGateway& gw) {
             EXPECT_FALSE(Object(gw, "3033:27"));
             EXPECT_TRUE(Object(gw, "3033:900"));
             EXPECT_TRUE(Ref<ASessionVariableBlock>(Object(gw, "3033:25"))->GetPredecessors().AtEnd());
         }},
        {"a column that follows a logical column its business model's deletion takes",
         ChangeScript("<BusinessModel name=\"Sales Analysis\" id=\"2000:900\"/>\n<PresentationColumn name=\"Key\" "
                      "parentName='" +
                          Q({"Sales Analysis", "Orders"}) +
                          "' parentId=\"4008:74\" parentUid=\"74\" id=\"4010:75\" uid=\"75\" "
                          "overrideLogicalName=\"false\">\n<RefLogicalColumn uid=\"36\" id=\"2006:36\"/>\n"
                          "</PresentationColumn>\n",
                      "<RefBusinessModel qualifiedName='\"Sales Analysis\"'/>\n"),
         [](ARpGateway& gw) {
             EXPECT_FALSE(Object(gw, "2006:36"));
             EXPECT_EQ(Object(gw, "4010:75")->GetName(), u"Key");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectAppliedOnce(ExecuteSample, c.script, c.check);
    }
    // An element whose uid alone names nothing, in a name the script deletes, is a new
    // object on both roads, and the same one on the next run.
    ExpectAppliedOnce(BuildDatabases,
                      ChangeScript(Database("DB1", " uid=\"77\""), "<RefDatabase qualifiedName='\"DB1\"'/>\n"),
                      [](ARpGateway& gw) {
                          EXPECT_FALSE(Object(gw, TheKeys().db1.c_str()));
                          const std::vector<VoidRef> db1 = Named(gw, 3023, {u"DB1"});
                          ASSERT_EQ(db1.size(), 1u);
                          EXPECT_EQ(db1.front()->GetUniqueNum(), 77u);
                      });
    // A parent named by the keys of a table the script deletes is none, beside a new table
    // of its name.
    ExpectRefused(ChangeScript("<LogicalTable name=\"Orders\" parentName='\"Sales Analysis\"' id=\"2035:900\"/>\n"
                               "<LogicalColumn name=\"C9\" parentName='" +
                                   Q({"Sales Analysis", "Orders"}) + "' parentId=\"2035:35\" parentUid=\"35\"/>\n",
                               "<RefLogicalTable qualifiedName='" + Q({"Sales Analysis", "Orders"}) + "'/>\n"),
                  "Parent Undefined5", false);
}

// A DELETE reference of another class than its object's finds nothing, by any key; one whose
// identifier names its object finds it on both roads, whatever its uid names.
TEST(IdentityDelete, ADeleteReferenceOfAnotherClassFindsNothing) {
    const std::string deleted = "<RefUser id=\"" + TheKeys().db1 + "\"/>\n<RefLDAPServer id=\"" + TheKeys().db2 +
                                "\"/>\n<RefDatabase id=\"" + TheKeys().ldap + "\"/>\n<RefLDAPServer uid=\"" + TheKeys().db1Uid +
                                "\"/>\n<RefDatabase qualifiedName='\"L\"'/>\n";
    ExpectAppliedOnce(BuildDatabases, ChangeScript("", deleted), [](ARpGateway& gw) {
        EXPECT_TRUE(Object(gw, TheKeys().db1.c_str()));
        EXPECT_TRUE(Object(gw, TheKeys().db2.c_str()));
        EXPECT_TRUE(Object(gw, TheKeys().ldap.c_str()));
    });
    ExpectAppliedOnce(BuildDatabases, ChangeScript("", "<RefDatabase id=\"" + TheKeys().db2 + "\" uid=\"999\"/>\n"),
                      [](ARpGateway& gw) {
                          EXPECT_TRUE(Object(gw, TheKeys().db1.c_str()));
                          EXPECT_FALSE(Object(gw, TheKeys().db2.c_str()));
                      });
}

// --- Keys ---------------------------------------------------------------------------------

// An element stands for the object its identifier names, on both roads, and gives it its
// uid; a uid that another object holds is refused, so no other object is renamed.
TEST(IdentityDelete, AUidAndAnIdentifierThatDisagreeNeverRenameAnotherObject) {
    const auto keys = [](const std::string& id, const std::string& uid) { return Id(id) + " uid=\"" + uid + "\""; };
    ExpectRefused(BuildDatabases,
                  ChangeScript(Database("DB1", keys(TheKeys().db1, TheKeys().db2Uid)) + Database("DB2", keys(TheKeys().db2, TheKeys().db1Uid))),
                  "Uid In Use4" + TheKeys().db2Uid, false);
    ExpectAppliedOnce(BuildDatabases, ChangeScript(Database("DB9", keys(TheKeys().db1, "999"))), [](ARpGateway& gw) {
        const VoidRef db1 = Object(gw, TheKeys().db1.c_str()), db2 = Object(gw, TheKeys().db2.c_str());
        EXPECT_EQ(db1->GetName(), u"DB9");
        EXPECT_EQ(db1->GetUniqueNum(), 999u);
        EXPECT_EQ(db2->GetName(), u"DB2");
        EXPECT_EQ(IdsNamed(gw, 3023, {u"DB9"}), std::vector<std::string>{TheKeys().db1});
    });
    // A parent's uid that the script changes finds it on the first run, its identifier on
    // the next.
    ExpectAppliedOnce(BuildDatabases,
                      ChangeScript(Database("DB1", keys(TheKeys().db1, "999")) + "<PhysicalCatalog name=\"C\" parentId=\"" +
                                   TheKeys().db1 + "\" parentUid=\"" + TheKeys().db1Uid + "\"/>\n"),
                      [](ARpGateway& gw) {
                          const std::vector<VoidRef> catalog = Named(gw, 3025, {u"DB1", u"C"});
                          ASSERT_EQ(catalog.size(), 1u);
                          EXPECT_EQ(catalog.front()->GetParent(), Object(gw, TheKeys().db1.c_str()));
                      });
}

// Business models BM3 and BM4; each build gives the same identifiers.
std::vector<std::string> BuildModels(ARpGateway& gw) {
    return {IdText(VoidRef(Make<ASubjectArea>(gw, u"BM3"))), IdText(VoidRef(Make<ASubjectArea>(gw, u"BM4")))};
}
const std::vector<std::string>& TheModels() {
    static const std::vector<std::string> models = [] {
        ARpGateway gw;
        return BuildModels(gw);
    }();
    return models;
}
std::string Model(const std::string& name, const std::string& keys = "") {
    return "<BusinessModel name=\"" + name + "\"" + keys + "/>\n";
}

// A keyed rename into a name that another object keeps once the script is applied, or two
// keyed elements into one name, is refused naming both; names that turn among the keyed
// elements, or that the script frees by DELETE, are taken.
TEST(IdentityDelete, AKeyedRenameIntoANameAnotherObjectKeepsIsRefused) {
    const auto build = [](ARpGateway& gw) { BuildModels(gw); };
    const std::string bm3 = TheModels()[0], bm4 = TheModels()[1];
    const struct {
        std::string script;
        std::string raised;
    } refused[] = {
        {ChangeScript(Model("BM3", Id(bm4))), "Object exists 4" + bm4 + "\"BM3\", borne by " + bm3 + " too"},
        {ChangeScript(Model("BM3", Id(bm4)) + Model("BM3") +
                      "<PresentationCatalog name=\"C\">\n<RefBusinessModel qualifiedName='\"BM3\"'/>\n</PresentationCatalog>\n"),
         "Object exists 5\"BM3\", declared on line 4 too"},
        {ChangeScript(Model("BM5", Id(bm3)) + Model("BM5", Id(bm4))), "Object exists 5" + bm4 + "\"BM5\", declared on line 4 too"},
        {ChangeScript(Model("BM5", Id(bm4)) + Model("BM5", Id("2000:77"))),
         "Object exists 52000:77\"BM5\", declared on line 4 too"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.raised);
        ExpectRefused(build, c.script, c.raised, true);
    }
    ExpectAppliedOnce(build, ChangeScript(Model("BM4", Id(bm3)) + Model("BM3", Id(bm4))), [&](ARpGateway& gw) {
        EXPECT_EQ(IdsNamed(gw, 2000, {u"BM3"}), std::vector<std::string>{bm4});
        EXPECT_EQ(IdsNamed(gw, 2000, {u"BM4"}), std::vector<std::string>{bm3});
    });
    ExpectAppliedOnce(build, ChangeScript(Model("BM3", Id(bm4)), "<RefBusinessModel qualifiedName='\"BM3\"'/>\n"),
                      [&](ARpGateway& gw) {
                          EXPECT_EQ(IdsNamed(gw, 2000, {u"BM3"}), std::vector<std::string>{bm4});
                          EXPECT_FALSE(Object(gw, bm3.c_str()));
                      });
    // Two tables of one name in a model that the script renames stay apart.
    std::vector<std::string> twins;  // the model, then its two tables
    const auto buildTwins = [&twins](ARpGateway& gw) {
        const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"M");
        twins = {IdText(VoidRef(model))};
        for (int i = 0; i < 2; ++i) {
            const Ref<ALogicalTable> table = Make<ALogicalTable>(gw, u"T");
            table->SetSubjectArea(model);
            twins.push_back(IdText(VoidRef(table)));
        }
    };
    ARpGateway keys;
    buildTwins(keys);
    std::string script = Model("M2", Id(twins[0]));
    for (size_t i = 1; i < 3; ++i)
        script += "<LogicalTable name=\"T\" parentName='\"M2\"' parentId=\"" + twins[0] + "\"" + Id(twins[i]) + "/>\n";
    ExpectAppliedOnce(buildTwins, ChangeScript(script), [&twins](ARpGateway& gw) {
        EXPECT_EQ(IdsNamed(gw, 2035, {u"M2", u"T"}), (std::vector<std::string>{twins[1], twins[2]}));
    });
}

// --- Moves out of what the script deletes ---------------------------------------------------

// Two containers of each kind, with an object in the first: tables T1 and T2 of a database
// holding a column and a key, logical tables L1 and L2 holding a column, dimensions D1 and
// D2 holding a level, init blocks B1 and B2 holding a variable. Each build gives the same
// identifiers.
struct Containers {
    VoidID t1, t2, column, key, l1, l2, logicalColumn, d1, d2, level, b1, b2, variable;
};
Containers BuildContainers(ARpGateway& gw) {
    const Ref<ADatabase> db = Make<ADatabase>(gw, u"DB");
    const Ref<ATable> t1 = Make<ATable>(gw, u"T1"), t2 = Make<ATable>(gw, u"T2");
    t1->SetParentFolder(db);
    t2->SetParentFolder(db);
    const Ref<AColumn> column = Make<AColumn>(gw, u"C");
    column->SetTable(t1);
    const Ref<ATableKey> key = Make<ATableKey>(gw, u"K");
    key->SetTable(t1);
    const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"M");
    const Ref<ALogicalTable> l1 = Make<ALogicalTable>(gw, u"L1"), l2 = Make<ALogicalTable>(gw, u"L2");
    l1->SetSubjectArea(model);
    l2->SetSubjectArea(model);
    const Ref<AAttribute> logicalColumn = Make<AAttribute>(gw, u"LC");
    logicalColumn->SetLogicalTable(l1);
    const Ref<ADimension> d1 = Make<ADimension>(gw, u"D1"), d2 = Make<ADimension>(gw, u"D2");
    d1->SetSubjectArea(model);
    d2->SetSubjectArea(model);
    const Ref<ALevel> level = Make<ALevel>(gw, u"A");
    level->SetDimension(d1);
    const Ref<ASessionVariableBlock> b1 = Make<ASessionVariableBlock>(gw, u"B1"), b2 = Make<ASessionVariableBlock>(gw, u"B2");
    const Ref<ARpVariable> variable = Make<ARpVariable>(gw, u"V");
    variable->SetInitBlock(b1);
    return {t1->GetID(), t2->GetID(), column->GetID(), key->GetID(), l1->GetID(), l2->GetID(), logicalColumn->GetID(),
            d1->GetID(), d2->GetID(), level->GetID(), b1->GetID(), b2->GetID(), variable->GetID()};
}

// The generator's script of an object moved from one container into another, and of a
// container deleted.
std::string MoveAndDelete(const std::function<void(ARpGateway&, const Containers&)>& move, VoidID Containers::*moved,
                          VoidID Containers::*deleted) {
    ARpGateway changed;
    const Containers c = BuildContainers(changed);
    move(changed, c);
    TempDir dir;
    VxString file = VxFromUtf8(dir.File("changes.xml"));
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&changed, {changed.GetObject(c.*moved)},
                                                                 {changed.GetObject(c.*deleted)}, file));
    return ReadFile(dir.File("changes.xml"));
}

// What DELETE takes is judged where the script leaves objects: an object moved out of a
// container the script deletes survives in its new place, where only what stays inside
// goes; one moved into it is refused, as an element's object that the script deletes is.
TEST(IdentityDelete, AnObjectMovedOutOfWhatTheScriptDeletesSurvivesInItsNewPlace) {
    const Containers c = [] {
        ARpGateway gw;
        return BuildContainers(gw);
    }();
    const struct {
        const char* what;
        std::function<void(ARpGateway&, const Containers&)> move;
        VoidID Containers::*moved;
        VoidID Containers::*from;
        VoidID Containers::*to;
    } cases[] = {
        {"a column", [](ARpGateway& gw, const Containers& c) { Ref<AColumn>(gw.GetObject(c.column))->SetTable(Ref<ATable>(gw.GetObject(c.t2))); },
         &Containers::column, &Containers::t1, &Containers::t2},
        {"a key", [](ARpGateway& gw, const Containers& c) { Ref<ATableKey>(gw.GetObject(c.key))->SetTable(Ref<ATable>(gw.GetObject(c.t2))); },
         &Containers::key, &Containers::t1, &Containers::t2},
        {"a logical column",
         [](ARpGateway& gw, const Containers& c) {
             Ref<AAttribute>(gw.GetObject(c.logicalColumn))->SetLogicalTable(Ref<ALogicalTable>(gw.GetObject(c.l2)));
         },
         &Containers::logicalColumn, &Containers::l1, &Containers::l2},
        {"a level", [](ARpGateway& gw, const Containers& c) { Ref<ALevel>(gw.GetObject(c.level))->SetDimension(Ref<ADimension>(gw.GetObject(c.d2))); },
         &Containers::level, &Containers::d1, &Containers::d2},
        {"a variable",
         [](ARpGateway& gw, const Containers& c) {
             Ref<ARpVariable>(gw.GetObject(c.variable))->SetInitBlock(Ref<ASessionVariableBlock>(gw.GetObject(c.b2)));
         },
         &Containers::variable, &Containers::b1, &Containers::b2},
    };
    for (const auto& m : cases) {
        SCOPED_TRACE(m.what);
        ExpectAppliedOnce(BuildContainers, MoveAndDelete(m.move, m.moved, m.from), [&](ARpGateway& gw) {
            const VoidRef moved = gw.GetObject(c.*m.moved);
            ASSERT_TRUE(moved);
            EXPECT_EQ(moved->GetParent(), gw.GetObject(c.*m.to));
            EXPECT_FALSE(gw.GetObject(c.*m.from));
        });
        ExpectRefused(BuildContainers, MoveAndDelete(m.move, m.moved, m.to), "Object Deleted4", false);
    }
    // What stays in the table goes with it.
    ExpectAppliedOnce(BuildContainers, MoveAndDelete(cases[0].move, &Containers::column, &Containers::t1),
                      [&](ARpGateway& gw) { EXPECT_FALSE(gw.GetObject(c.key)); });
}

// --- Expressions ------------------------------------------------------------------------------

// An expression the script states never names what the same script deletes: bound to the
// deleted object on the first run, it would find nothing on the next. The generator's script
// of an object of the sample with an expression, beside the deletion of what it names, is
// refused with the expression's line and the deleted object, and nothing changes.
TEST(IdentityDelete, AnExpressionNamingWhatTheScriptDeletesIsRefused) {
    const struct {
        const char* what;
        const char* object;
        const char* deleted;
        std::string named;
    } cases[] = {
        {"column mappings", "2037:51", "3003:12", Q({"Northwind Sales", "Northwind", "dbo", "Orders", "CustomerID"})},
        {"a where clause", "2037:51", "3003:14", Q({"Northwind Sales", "Northwind", "dbo", "Orders", "Freight"})},
        {"a join condition", "3012:17", "3003:6", Q({"Northwind Sales", "Northwind", "dbo", "Customers", "CustomerID"})},
        {"a logical column", "2006:40", "2006:39", Q({"Sales Analysis", "Orders", "Freight"})},
        {"a column of a table the script deletes", "3012:17", "3001:5",
         Q({"Northwind Sales", "Northwind", "dbo", "Customers", "CustomerID"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway sample;
        ExecuteSample(sample);
        TempDir dir;
        VxString file = VxFromUtf8(dir.File("changes.xml"));
        ASSERT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&sample, {Object(sample, c.object)},
                                                                     {Object(sample, c.deleted)}, file));
        const std::string script = ReadFile(dir.File("changes.xml"));
        // The line of the first expression that names it.
        size_t line = 1;
        for (size_t at = 0, end; (end = script.find('\n', at)) != std::string::npos; at = end + 1, ++line)
            if (script.compare(at, 6, "<Expr>") == 0 && script.substr(at, end - at).find(c.named) != std::string::npos)
                break;
        ExpectRefused(ExecuteSample, script,
                      "Expression Names Deleted Object" + std::to_string(line) + c.named + ", deleted on line ", false);
    }
}

// A table renamed into the place of one the script deletes, as a tool that replaces a table
// writes it: an expression names the columns that bear the name once the script is applied,
// whichever of the two tables was made first; one that names only the deleted table's column
// is refused.
TEST(IdentityDelete, AnExpressionFindsTheTableRenamedIntoTheDeletedOnesPlace) {
    for (const bool survivorFirst : {false, true}) {
        SCOPED_TRACE(survivorFirst ? "the survivor made first" : "the deleted table made first");
        // Each build gives the same identifiers: T2 and its column C.
        VoidID survivor, column;
        const auto build = [&](ARpGateway& gw) {
            const Ref<ADatabase> db = Make<ADatabase>(gw, u"DB");
            const Ref<ASchema> schema = Make<ASchema>(gw, u"S");
            schema->SetParentFolder(db);
            const auto table = [&](const char16_t* name, std::vector<const char16_t*> columns) {
                const Ref<ATable> made = Make<ATable>(gw, name);
                made->SetParentFolder(schema);
                for (const char16_t* c : columns) Make<AColumn>(gw, c)->SetTable(made);
                return made;
            };
            if (!survivorFirst) table(u"T1", {u"C", u"K"});
            const Ref<ATable> t2 = table(u"T2", {u"C"});
            if (survivorFirst) table(u"T1", {u"C", u"K"});
            survivor = t2->GetID();
            column = Named(gw, 3003, {u"DB", u"", u"S", u"T2", u"C"}).front()->GetID();
            const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"M");
            Make<ALogicalTable>(gw, u"L")->SetSubjectArea(model);
        };
        ARpGateway keys;
        build(keys);
        const auto script = [&](const char* named) {
            return ChangeScript("<PhysicalTable name=\"T1\" parentName='" + Q({"DB", "", "S"}) + "' id=\"" +
                                    VxToUtf8(survivor.ToString()) + "\"/>\n<LogicalColumn name=\"X\" parentName='" +
                                    Q({"M", "L"}) + "' isDerived=\"true\">\n<Expr><![CDATA[" +
                                    Q({"DB", "", "S", "T1", named}) + "]]></Expr>\n</LogicalColumn>\n",
                                "<RefPhysicalTable qualifiedName='" + Q({"DB", "", "S", "T1"}) + "'/>\n");
        };
        ExpectAppliedOnce(build, script("C"), [&](ARpGateway& gw) {
            const std::vector<VoidRef> x = Named(gw, 2006, {u"M", u"L", u"X"});
            ASSERT_EQ(x.size(), 1u);
            EXPECT_EQ(gw.GetObject(survivor)->GetName(), u"T1");
            Expr expression;
            Ref<AAttribute>(x.front())->GetExpression(expression);
            ASSERT_TRUE(expression.GetRoot());
            const ARpObject* named = gw.FindObject(expression.GetRoot()->GetObjectLink());
            ASSERT_TRUE(named);
            EXPECT_EQ(named->GetID(), column);
        });
        ExpectRefused(build, script("K"),
                      "Expression Names Deleted Object6" + Q({"DB", "", "S", "T1", "K"}) + ", deleted on line 11", false);
    }
}

// --- Keys and names of a DELETE reference ------------------------------------------------------

// Where uids do not count, a DELETE reference whose identifier names one table while its
// name is another's would delete the first on this run and, its identifier gone, the second
// on the next: it is refused. Its uid alone does not count: the name that agrees is taken.
TEST(IdentityDelete, ADeleteReferenceWhoseKeysAndNameNameTwoObjectsIsRefused) {
    VoidID t, u;
    uint32_t tUid = 0;
    const auto build = [&](ARpGateway& gw) {
        const Ref<ADatabase> db = Make<ADatabase>(gw, u"DB");
        const Ref<ATable> first = Make<ATable>(gw, u"T"), second = Make<ATable>(gw, u"U");
        first->SetParentFolder(db);
        second->SetParentFolder(db);
        t = first->GetID();
        u = second->GetID();
        tUid = first->GetUniqueNum();
    };
    ARpGateway keys;
    build(keys);
    const auto reference = [&](const char* name) {
        return "<RefPhysicalTable uid=\"" + std::to_string(tUid) + "\" id=\"" + VxToUtf8(t.ToString()) +
               "\" qualifiedName='" + Q({"DB", "", "", name}) + "'/>\n";
    };
    ARpGateway gw;
    build(gw);
    const Execution run = RunScript(gw, ChangeScript("", reference("U")), EntryPoint::kTransactional);
    EXPECT_FALSE(run.result);
    EXPECT_NE(run.printed.find("Invalid Reference7" + VxToUtf8(t.ToString())), std::string::npos) << run.printed;
    EXPECT_NE(run.printed.find(", a name that " + VxToUtf8(u.ToString()) + " bears"), std::string::npos) << run.printed;
    EXPECT_TRUE(gw.GetObject(t) && gw.GetObject(u));
    ExpectAppliedOnce(build, ChangeScript("", reference("T")), [&](ARpGateway& after) {
        EXPECT_FALSE(after.GetObject(t));
        EXPECT_TRUE(after.GetObject(u));
    });
}

}  // namespace
