// Which object each element and reference of a script stands for, decided once against the
// repository as the script leaves it: scripts as users write them over examples/sample.xml
// and small repositories built in code (names swapped and rotated, renames beside new
// objects and deletions, parents named by a key, levels in circles, names that follow
// other objects, malformed keys). Every run goes through both entry points; a run that
// succeeds changes nothing when executed again, and one that fails changes nothing at all.
#include <algorithm>
#include <map>

#include "IdentityFixture.h"
#include "platform/classes/Classes.h"
#include "platform/model/MetadataUtil.h"

namespace {
using namespace qxtest;

// --- Elements matched by name ------------------------------------------------------------

// A name that the script takes away from an object declares a new one: the database the
// script renames is not the one a name-only element of its old name stands for, in
// either order. Two elements of one object are refused, naming both lines.
TEST(IdentityPhase, ANameTheScriptGivesUpDeclaresANewObject) {
    const std::string fresh =
        "<Database name=\"Northwind Sales\" type=\"SQLServer2005\">\n"
        "<Description><![CDATA[brand new]]></Description>\n</Database>\n";
    const std::string renamed = "<Database name=\"Legacy Sales\" id=\"3023:1\" uid=\"1\" type=\"SQLServer2005\"/>\n";
    for (const std::string& declare : {fresh + renamed, renamed + fresh}) {
        ExpectAppliedOnce(ExecuteSample, ChangeScript(declare), [](ARpGateway& gw) {
            const VoidRef legacy = Object(gw, "3023:1");
            EXPECT_EQ(legacy->GetName(), u"Legacy Sales");
            EXPECT_EQ(legacy->GetDescription(), u"");
            const std::vector<VoidRef> made = Named(gw, 3023, {u"Northwind Sales"});
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made.front()->GetDescription(), u"brand new");
            EXPECT_EQ(Named(gw, 3023, {u"Legacy Sales"}).size(), 1u);
        });
    }
    ExpectRefused(ChangeScript("<Database name=\"Northwind Sales\" type=\"SQLServer2005\"/>\n"
                         "<Database name=\"Northwind Sales\" id=\"3023:1\" type=\"SQLServer2005\"/>\n"),
                  "Object exists 4\"Northwind Sales\", declared on line 5 too", true);
}

// Three business models rotate their names; a name-only column under one of them is the
// column that lies there once the names have turned, and no column moves.
TEST(IdentityPhase, ANameOnlyElementUnderRotatedNamesUpdatesWhatLiesThere) {
    // Each build gives the same identifiers: the model, table and column of A, B and C.
    struct Model {
        VoidID model, table, column;
    };
    std::vector<Model> models;
    const auto build = [&models](ARpGateway& gw) {
        models.clear();
        for (const char16_t* name : {u"A", u"B", u"C"}) {
            const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, name);
            const Ref<ALogicalTable> table = Make<ALogicalTable>(gw, u"T");
            const Ref<AAttribute> column = Make<AAttribute>(gw, u"X");
            table->SetSubjectArea(model);
            column->SetLogicalTable(table);
            models.push_back({model->GetID(), table->GetID(), column->GetID()});
        }
    };
    ARpGateway keys;
    build(keys);
    const auto id = [](const VoidID& v) { return VxToUtf8(v.ToString()); };
    const std::string script =
        ChangeScript("<BusinessModel name=\"B\" id=\"" + id(models[0].model) + "\"/>\n<BusinessModel name=\"C\" id=\"" +
               id(models[1].model) + "\"/>\n<BusinessModel name=\"A\" id=\"" + id(models[2].model) +
               "\"/>\n<LogicalColumn name=\"X\" parentName='" + Q({"A", "T"}) +
               "'>\n<Description><![CDATA[rotated]]></Description>\n</LogicalColumn>\n");
    ExpectAppliedOnce(build, script, [&models](ARpGateway& gw) {
        for (const Model& m : models) EXPECT_EQ(gw.GetObject(m.column)->GetParent(), gw.GetObject(m.table));
        EXPECT_EQ(gw.GetObject(models[2].column)->GetDescription(), u"rotated");
        EXPECT_EQ(gw.GetObject(models[0].column)->GetDescription(), u"");
        EXPECT_EQ(gw.GetObject(models[2].model)->GetName(), u"A");
    });
}

// --- DELETE references ------------------------------------------------------------------

// A DELETE reference by name deletes the object that bears the name once the script is
// applied, where no element stands for it; a name the script takes away deletes nothing.
TEST(IdentityPhase, DeleteReferencesFindTheNamesTheScriptLeaves) {
    const auto table = [](const char* name, const char* id) {
        return "<LogicalTable name=\"" + std::string(name) + "\" parentName='" + Q({"Sales Analysis"}) + "' id=\"" + id +
               "\"/>\n";
    };
    const std::string orders = "<RefLogicalTable qualifiedName='" + Q({"Sales Analysis", "Orders"}) + "'/>\n";
    ExpectAppliedOnce(ExecuteSample,
                      ChangeScript("<BusinessModel name=\"Sales\" id=\"2000:29\"/>\n",
                                   "<RefLogicalTable qualifiedName='" + Q({"Sales", "Orders"}) + "'/>\n"),
                      [](ARpGateway& gw) {
                          EXPECT_FALSE(Object(gw, "2035:35"));
                          ASSERT_TRUE(Object(gw, "2035:30"));
                          EXPECT_EQ(Object(gw, "2035:30")->GetParent(), Object(gw, "2000:29"));
                      });
    // The element of the table that takes the name stands for it.
    ExpectAppliedOnce(ExecuteSample, ChangeScript(table("Orders", "2035:30") + table("Customers", "2035:35"), orders),
                      [](ARpGateway& gw) {
                          ASSERT_TRUE(Object(gw, "2035:30"));
                          ASSERT_TRUE(Object(gw, "2035:35"));
                          EXPECT_EQ(Object(gw, "2035:30")->GetName(), u"Orders");
                          EXPECT_EQ(Object(gw, "2035:35")->GetName(), u"Customers");
                      });
    ExpectAppliedOnce(ExecuteSample, ChangeScript(table("Orders Old", "2035:35"), orders), [](ARpGateway& gw) {
        EXPECT_TRUE(Object(gw, "2035:30"));
        ASSERT_TRUE(Object(gw, "2035:35"));
        EXPECT_EQ(Object(gw, "2035:35")->GetName(), u"Orders Old");
    });
}

// --- Parents ------------------------------------------------------------------------------

// An element that names its parent by its identifier alone bears the name that parent
// gives it: a new column and a catalog's default fact column find the table by it.
TEST(IdentityPhase, AParentNamedByAKeyGivesTheElementItsName) {
    const std::string script =
        ChangeScript("<LogicalTable name=\"Orders\" id=\"2035:35\" parentId=\"2000:29\"/>\n"
               "<LogicalColumn name=\"Tax\" parentName='" +
               Q({"Sales Analysis", "Orders"}) +
               "'/>\n<PresentationCatalog name=\"Sales Analysis\" id=\"4004:73\">\n<DefaultFactCol>\n"
               "<RefLogicalColumn qualifiedName='" +
               Q({"Sales Analysis", "Orders", "Freight"}) + "'/>\n</DefaultFactCol>\n</PresentationCatalog>\n");
    ExpectAppliedOnce(ExecuteSample, script, [](ARpGateway& gw) {
        const std::vector<VoidRef> tax = Named(gw, 2006, {u"Sales Analysis", u"Orders", u"Tax"});
        ASSERT_EQ(tax.size(), 1u);
        EXPECT_EQ(tax.front()->GetParent(), Object(gw, "2035:35"));
        EXPECT_EQ(Ref<ACatalogFolder>(Object(gw, "4004:73"))->GetDefaultFactColumn(), Object(gw, "2006:39"));
    });
}

// Cube tables and display folders find their database by the keys their elements give, as
// every element does: with two databases of one name, each stays in its own.
TEST(IdentityPhase, EveryKindFindsItsParentByItsKeysFirst) {
    // Each build gives the same identifiers and uids: the second database, the cube, the folder.
    std::vector<VoidID> ids;
    std::vector<std::string> uids;
    const auto build = [&](ARpGateway& gw) {
        Make<ADatabase>(gw, u"D");
        const Ref<ADatabase> second = Make<ADatabase>(gw, u"D");
        const Ref<ACubeTable> cube = Make<ACubeTable>(gw, u"Cube");
        cube->SetParentFolder(second);
        const Ref<APhysicalDisplayFolder> folder = Make<APhysicalDisplayFolder>(gw, u"F");
        MetadataUtil::SetParent(VoidRef(folder), VoidRef(second));
        ids = {second->GetID(), cube->GetID(), folder->GetID()};
        uids = {UidText(second), UidText(cube), UidText(folder)};
    };
    ARpGateway keys;
    build(keys);
    const auto id = [&](size_t i) { return VxToUtf8(ids[i].ToString()); };
    const std::string parentKeys = " parentId=\"" + id(0) + "\" parentUid=\"" + uids[0] + "\"";
    const std::string script = ChangeScript("<CubeTable name=\"Cube\" parentName='" + Q({"D", "", ""}) + "'" + parentKeys +
                                      " id=\"" + id(1) + "\" uid=\"" + uids[1] +
                                      "\"/>\n<PhysicalDisplayFolder name=\"F\" parentName='" + Q({"D"}) + "'" +
                                      parentKeys + " id=\"" + id(2) + "\" uid=\"" + uids[2] + "\"/>\n");
    ExpectAppliedOnce(build, script, [&ids](ARpGateway& gw) {
        EXPECT_EQ(gw.GetObject(ids[1])->GetParent(), gw.GetObject(ids[0]));
        EXPECT_EQ(gw.GetObject(ids[2])->GetParent(), gw.GetObject(ids[0]));
    });
}

// Objects of one name stay apart on both roads: a repository with two databases of one
// name, each with a cube of one name, reads back from its script into a fresh one.
TEST(IdentityPhase, ObjectsOfOneNameStayApart) {
    ARpGateway source;
    for (int i = 0; i < 2; ++i) Make<ACubeTable>(source, u"Cube")->SetParentFolder(Make<ADatabase>(source, u"D"));
    TempDir dir;
    const std::string script = Generate(source, dir.File("source.xml"));
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway copy;
        const Execution run = ExecuteScript(copy, dir.File("source.xml"), ProjectSchema(), entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        EXPECT_SAME_SCRIPT(script, Generate(copy, dir.File("copy.xml")));
    }
}

// Where uids do not match the repository's, a parent's uid and identifier that name
// nothing give way to its name for tables and schemas too; where they do, the uid alone
// counts.
TEST(IdentityPhase, ParentKeysOfNothingGiveWayToTheNameWhereUidsDoNotCount) {
    const std::string script =
        ChangeScript("<Schema name=\"S2\" parentName='" + Q({"Northwind Sales", "Northwind"}) +
               "' parentId=\"3025:999999\" parentUid=\"999998\"/>\n<PhysicalTable name=\"T2\" parentName='" +
               Q({"Northwind Sales", "Northwind", "dbo"}) + "' parentId=\"3027:999999\" parentUid=\"999999\"/>\n");
    ARpGateway gateway;
    ExecuteSample(gateway);
    const Execution run = RunScript(gateway, script, EntryPoint::kTransactional);
    ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
    ASSERT_EQ(Named(gateway, 3027, {u"Northwind Sales", u"Northwind", u"S2"}).size(), 1u);
    ASSERT_EQ(Named(gateway, 3001, {u"Northwind Sales", u"Northwind", u"dbo", u"T2"}).size(), 1u);

    ARpGateway plain;
    ExecuteSample(plain);
    const Snapshot before = Take(plain);
    const Execution refused = RunScript(plain, script, EntryPoint::kPlain);
    EXPECT_FALSE(refused.result);
    EXPECT_NE(refused.printed.find("Parent Undefined43025:999999"), std::string::npos) << refused.printed;
    EXPECT_EQ(Take(plain), before);
}

// A name-only element given a short parent name bears the name its class pads it to once
// it lies in that parent (a table, cube table or schema lying directly in a database, a
// table in a catalog): the script's other elements find it by that name, and the next run
// finds it again instead of adding another.
TEST(IdentityPhase, ShortParentNamesArePaddedAsTheClassPadsThem) {
    const struct {
        std::string declare;
        long type;
        std::vector<VxString> name;
    } cases[] = {
        {"<PhysicalTable name=\"T9\" parentName='" + Q({"Northwind Sales"}) + "'/>\n<PhysicalColumn name=\"C\" parentName='" +
             Q({"Northwind Sales", "", "", "T9"}) + "'/>\n",
         3003, {u"Northwind Sales", u"", u"", u"T9", u"C"}},
        {"<PhysicalTable name=\"T8\" parentName='" + Q({"Northwind Sales", "Northwind"}) + "'/>\n", 3001,
         {u"Northwind Sales", u"Northwind", u"", u"T8"}},
        {"<Schema name=\"S9\" parentName='" + Q({"Northwind Sales"}) + "'/>\n<PhysicalTable name=\"T7\" parentName='" +
             Q({"Northwind Sales", "", "S9"}) + "'/>\n",
         3001, {u"Northwind Sales", u"", u"S9", u"T7"}},
        {"<CubeTable name=\"C9\" parentName='" + Q({"Northwind Sales", "Northwind"}) + "'/>\n<CubeColumn name=\"M\" parentName='" +
             Q({"Northwind Sales", "", "", "C9"}) + "'/>\n",
         3043, {u"Northwind Sales", u"", u"", u"C9", u"M"}},
        {"<CubeTable name=\"Sales Cube\" parentName='" + Q({"Northwind Sales"}) +
             "'/>\n<CubeColumn name=\"Country\" parentId=\"3039:19\" dataType=\"VARCHAR\"/>\n",
         3043, {u"Northwind Sales", u"", u"", u"Sales Cube", u"Country"}},
        {"<Database name=\"DB3\" type=\"SQLServer2005\"/>\n<PhysicalTable name=\"T9\" parentName='" + Q({"DB3"}) +
             "'/>\n<PhysicalColumn name=\"C\" parentName='" + Q({"DB3", "", "", "T9"}) + "'/>\n",
         3003, {u"DB3", u"", u"", u"T9", u"C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declare);
        const size_t count = c.name.size();
        ExpectAppliedOnce(ExecuteSample, ChangeScript(c.declare), [&](ARpGateway& gw) {
            const std::vector<VoidRef> found = Named(gw, c.type, c.name);
            ASSERT_EQ(found.size(), 1u);
            // Nothing of the element's name lies anywhere else.
            std::vector<VoidID> ids;
            gw.FindObjects(InterfaceTypeCondition(c.type), ids);
            size_t named = 0;
            for (const VoidID& id : ids) named += gw.GetObject(id)->GetName() == c.name[count - 1];
            EXPECT_EQ(named, 1u);
        });
    }
}

// A parent that may be of either of two classes is found by its keys as either before it
// is looked for by name: a key of a logical table does not land in a level that bears the
// name its element gives, nor a presentation table of a schema folder in a catalog.
TEST(IdentityPhase, AParentOfEitherClassIsFoundByItsKeysFirst) {
    // Each build gives the same identifiers and uids: the logical table and the schema folder.
    VoidID table, folder;
    std::string tableUid, folderUid;
    const auto build = [&](ARpGateway& gw) {
        const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"M");
        const Ref<ALogicalTable> t = Make<ALogicalTable>(gw, u"T");
        t->SetSubjectArea(model);
        const Ref<ADimension> dimension = Make<ADimension>(gw, u"D");
        dimension->SetSubjectArea(model);
        Make<ALevel>(gw, u"T")->SetDimension(dimension);
        Make<ACatalogFolder>(gw, u"F");
        const Ref<ASchemaFolder> f = Make<ASchemaFolder>(gw, u"F");
        table = t->GetID();
        folder = f->GetID();
        tableUid = UidText(t);
        folderUid = UidText(f);
    };
    ARpGateway keys;
    build(keys);
    const auto id = [](const VoidID& v) { return VxToUtf8(v.ToString()); };
    const struct {
        std::string element;
        long type;
        std::vector<VxString> name;
        const VoidID& parent;
    } cases[] = {
        {"<LogicalKey name=\"K\" parentName='" + Q({"M", "D", "T"}) + "' parentId=\"" + id(table) + "\" parentUid=\"" +
             tableUid + "\"/>\n",
         2008, {u"M", u"T", u"K"}, table},
        {"<PresentationTable name=\"P\" parentName='" + Q({"F"}) + "' parentId=\"" + id(folder) + "\" parentUid=\"" +
             folderUid + "\"/>\n",
         4008, {u"F", u"P"}, folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        ExpectAppliedOnce(build, ChangeScript(c.element), [&](ARpGateway& gw) {
            const std::vector<VoidRef> found = Named(gw, c.type, c.name);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found.front()->GetParent(), gw.GetObject(c.parent));
            std::vector<VoidID> all;
            gw.FindObjects(InterfaceTypeCondition(c.type), all);
            EXPECT_EQ(all.size(), 1u);
        });
    }
}

// Objects of one name in parents of one name stay apart: new columns under two tables
// given by their identifiers, whose databases share a name, are two columns, each found
// again on the next run; a repository's script with two databases of one name runs into
// a repository that holds one of them.
TEST(IdentityPhase, ElementsUnderParentsOfOneNameStayApart) {
    // Each build gives the same identifiers: the two tables.
    std::vector<VoidID> tables;
    const auto build = [&](ARpGateway& gw) {
        tables.clear();
        for (int i = 0; i < 2; ++i) {
            const Ref<ATable> table = Make<ATable>(gw, u"T");
            table->SetParentFolder(Make<ADatabase>(gw, u"X"));
            tables.push_back(table->GetID());
        }
    };
    ARpGateway keys;
    build(keys);
    std::string declare;
    for (const VoidID& table : tables)
        declare += "<PhysicalColumn name=\"C\" parentId=\"" + VxToUtf8(table.ToString()) + "\"/>\n";
    ExpectAppliedOnce(build, ChangeScript(declare), [&](ARpGateway& gw) {
        const std::vector<VoidRef> columns = Named(gw, 3003, {u"X", u"", u"", u"T", u"C"});
        ASSERT_EQ(columns.size(), 2u);
        std::vector<VoidRef> parents{columns[0]->GetParent(), columns[1]->GetParent()};
        std::sort(parents.begin(), parents.end(), [](const VoidRef& a, const VoidRef& b) { return a->GetID() < b->GetID(); });
        EXPECT_EQ(parents, (std::vector<VoidRef>{gw.GetObject(tables[0]), gw.GetObject(tables[1])}));
    });

    ARpGateway source;
    for (int i = 0; i < 2; ++i) Make<ACubeTable>(source, u"Cube")->SetParentFolder(Make<ADatabase>(source, u"X"));
    TempDir dir;
    const std::string script = Generate(source, dir.File("source.xml"));
    ExpectAppliedOnce([](ARpGateway& gw) { Make<ACubeTable>(gw, u"Cube")->SetParentFolder(Make<ADatabase>(gw, u"X")); },
                      script, [](ARpGateway& gw) {
                          EXPECT_EQ(Named(gw, 3023, {u"X"}).size(), 2u);
                          EXPECT_EQ(Named(gw, 3039, {u"X", u"", u"", u"Cube"}).size(), 2u);
                      });
}

// Below a container that the script renames, a name-only element finds what lies there by
// the container's new name, also where its class pads the name: a column of a table in a
// schema, a cube table lying directly in the database.
TEST(IdentityPhase, NamesBelowARenamedContainerFindWhatLiesThere) {
    const std::string renamed = "<Database name=\"Renamed\" id=\"3023:1\" uid=\"1\" type=\"SQLServer2005\"/>\n";
    const struct {
        std::string element;
        long type;
        std::vector<VxString> name;
    } cases[] = {
        {"<PhysicalColumn name=\"CustomerID\" parentName='" + Q({"Renamed", "Northwind", "dbo", "Customers"}) +
             "' dataType=\"VARCHAR\" precision=\"5\">\n<Description><![CDATA[found]]></Description>\n</PhysicalColumn>\n",
         3003, {u"Renamed", u"Northwind", u"dbo", u"Customers", u"CustomerID"}},
        {"<CubeTable name=\"Sales Cube\" parentName='" + Q({"Renamed", "", ""}) +
             "'>\n<Description><![CDATA[found]]></Description>\n</CubeTable>\n",
         3039, {u"Renamed", u"", u"", u"Sales Cube"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        size_t before = 0;
        {
            ARpGateway sample;
            ExecuteSample(sample);
            before = sample.GetObjectCount();
        }
        ExpectAppliedOnce(ExecuteSample, ChangeScript(renamed + c.element), [&](ARpGateway& gw) {
            const std::vector<VoidRef> found = Named(gw, c.type, c.name);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found.front()->GetDescription(), u"found");
            EXPECT_EQ(gw.GetObjectCount(), before);
        });
    }
}

// Containers that swap places: only where the script leaves them must no object lie in
// itself. The generator's change script of the swap applies, on its repository and on a copy;
// a script that leaves each in the other is refused with its line.
TEST(IdentityPhase, ContainersSwapPlacesWhereTheScriptLeavesNoCircle) {
    constexpr long kFolder = 4006;
    const auto build = [](ARpGateway& gw) {
        const Ref<ASchemaFolder> p = Make<ASchemaFolder>(gw, u"P"), q = Make<ASchemaFolder>(gw, u"Q");
        p->SetParentFolder(Make<ACatalogFolder>(gw, u"C"));
        q->SetParentFolder(p);
    };
    const auto swap = [&build](ARpGateway& gw) {
        build(gw);
        const Ref<ASchemaFolder> p(Named(gw, kFolder, {u"C", u"P"}).front()), q(Named(gw, kFolder, {u"C", u"P", u"Q"}).front());
        q->SetParentFolder(Ref<AFolder>(p->GetParent()));
        p->SetParentFolder(q);
    };
    ARpGateway swapped;
    swap(swapped);
    const VoidRef p = Named(swapped, kFolder, {u"C", u"Q", u"P"}).front(), q = Named(swapped, kFolder, {u"C", u"Q"}).front();
    TempDir dir;
    VxString file = VxFromUtf8(dir.File("changes.xml"));
    ASSERT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&swapped, {p, q}, {}, file));
    for (const auto& into : {std::function<void(ARpGateway&)>(swap), std::function<void(ARpGateway&)>(build)})
        ExpectAppliedOnce(into, ReadFile(dir.File("changes.xml")), [&](ARpGateway& gw) {
            EXPECT_EQ(Named(gw, kFolder, {u"C", u"Q", u"P"}), std::vector<VoidRef>{gw.GetObject(p->GetID())});
        });

    const auto folder = [&](const VoidRef& f, const VoidRef& in) {
        return "<PresentationSchema name=\"" + VxToUtf8(f->GetName()) + "\" id=\"" + IdText(f) + "\" parentId=\"" +
               IdText(in) + "\"/>\n";
    };
    ExpectRefused(build, ChangeScript(folder(p, q) + folder(q, p)),
                  "An object cannot contain itself: P\r\nElement Not Applied4", false);
}

// --- Levels -------------------------------------------------------------------------------

struct Dimensions {
    Ref<ASubjectArea> model;
    Ref<ADimension> first, second;
    Ref<ALevel> root;  // a root level of the first
};
Dimensions BuildDimensions(ARpGateway& gw) {
    Dimensions d{Make<ASubjectArea>(gw, u"M"), Make<ADimension>(gw, u"D1"), Make<ADimension>(gw, u"D2"),
                 Make<ALevel>(gw, u"R")};
    d.first->SetSubjectArea(d.model);
    d.second->SetSubjectArea(d.model);
    d.root->SetDimension(d.first);
    return d;
}

std::vector<VoidRef> LevelsAbove(const Ref<ALevel>& level) {
    std::vector<Ref<ALevelToLevel>> links;
    level->GetParentLevelLinks(links);
    std::vector<VoidRef> above;
    for (const Ref<ALevelToLevel>& link : links) above.push_back(VoidRef(link->GetParentLevel()));
    return above;
}

std::string Level(const char* name, const char* dimension, const std::string& attributes,
                  std::vector<std::vector<const char*>> above) {
    std::string element = "<LogicalLevel name=\"" + std::string(name) + "\" parentName='\"M\".\"" + dimension + "\"'" +
                          attributes + ">\n";
    if (!above.empty()) {
        element += "<ParentLevels>\n";
        for (const auto& parts : above) {
            std::string text;
            for (const char* part : parts) text += std::string(text.empty() ? "" : ".") + "\"" + part + "\"";
            element += "<RefLogicalLevel qualifiedName='" + text + "'/>\n";
        }
        element += "</ParentLevels>\n";
    }
    return element + "</LogicalLevel>\n";
}

// Levels that list each other above them lie in one dimension, that of the first of them
// met going up, whichever the commit applies first, and the next run finds them there; a
// root level lies in the one its element names, where the script's references find it.
TEST(IdentityPhase, LevelsLieInTheDimensionsTheirElementsName) {
    ExpectAppliedOnce(
        [](ARpGateway& gw) { BuildDimensions(gw); },
        ChangeScript(Level("L1", "D1", "", {{"M", "D2", "L2"}}) + Level("L2", "D2", "", {{"M", "D1", "L1"}})),
        [](ARpGateway& gw) {
            const std::vector<VoidRef> l1 = Named(gw, 2025, {u"M", u"D1", u"L1"}), l2 = Named(gw, 2025, {u"M", u"D1", u"L2"});
            ASSERT_EQ(l1.size(), 1u);
            ASSERT_EQ(l2.size(), 1u);
            EXPECT_EQ(LevelsAbove(Ref<ALevel>(l1.front())), std::vector<VoidRef>{l2.front()});
            EXPECT_EQ(LevelsAbove(Ref<ALevel>(l2.front())), std::vector<VoidRef>{l1.front()});
            EXPECT_EQ(Named(gw, 2025, {u"M", u"D2", u"L2"}).size(), 0u);
        });

    // Each build gives the same identifiers: the dimension D2 and the root level R of D1.
    VoidID second, root;
    const auto build = [&](ARpGateway& gw) {
        const Dimensions d = BuildDimensions(gw);
        second = d.second->GetID();
        root = d.root->GetID();
    };
    ARpGateway keys;
    build(keys);
    ExpectAppliedOnce(build,
                      ChangeScript(Level("R", "D2", " id=\"" + VxToUtf8(root.ToString()) + "\"", {}) +
                             Level("Below", "D2", "", {{"M", "D2", "R"}})),
                      [&](ARpGateway& gw) {
                          const Ref<ALevel> r(gw.GetObject(root));
                          ASSERT_TRUE(r);
                          EXPECT_EQ(VoidRef(r->GetDimension()), gw.GetObject(second));
                          const std::vector<VoidRef> below = Named(gw, 2025, {u"M", u"D2", u"Below"});
                          ASSERT_EQ(below.size(), 1u);
                          EXPECT_EQ(LevelsAbove(Ref<ALevel>(below.front())), std::vector<VoidRef>{VoidRef(r)});
                      });
}

// A name-only level whose element names one dimension while the level above it lies in
// another lies in the dimension of the level above, and the next run finds it there: it
// stands for the level that bears the name it will bear, else for the one of the name its
// element gives, which moves.
TEST(IdentityPhase, ALevelPlacedInTheDimensionAboveIsFoundThereAgain) {
    const struct {
        const char* existing;  // the dimensions that hold a level L before the run
        bool movesTheSecond;   // whether the level of the second dimension is the one placed
    } cases[] = {{"", false}, {"2", true}, {"12", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.existing);
        // Each build gives the same identifiers: the levels L of the first and second dimension.
        VoidID inFirst, inSecond;
        const auto build = [&](ARpGateway& gw) {
            const Dimensions d = BuildDimensions(gw);
            for (const char* at = c.existing; *at; ++at) {
                const Ref<ALevel> level = Make<ALevel>(gw, u"L");
                level->SetDimension(*at == '1' ? d.first : d.second);
                (*at == '1' ? inFirst : inSecond) = level->GetID();
            }
        };
        ARpGateway keys;
        build(keys);
        ExpectAppliedOnce(build, ChangeScript(Level("L", "D2", "", {{"M", "D1", "R"}})), [&](ARpGateway& gw) {
            const std::vector<VoidRef> placed = Named(gw, 2025, {u"M", u"D1", u"L"});
            ASSERT_EQ(placed.size(), 1u);
            const Ref<ALevel> level(placed.front());
            EXPECT_EQ(LevelsAbove(level).size(), 1u);
            if (c.movesTheSecond) {
                EXPECT_EQ(placed.front()->GetID(), inSecond);
            }
            if (!inFirst.IsNull()) {
                EXPECT_EQ(placed.front()->GetID(), inFirst);
            }
            // A level of the element's name that it does not stand for stays where it lay.
            EXPECT_EQ(Named(gw, 2025, {u"M", u"D2", u"L"}).size(), std::string(c.existing) == "12" ? 1u : 0u);
        });
    }
    // Two name-only levels of one name that land in one place are two elements of one level.
    ExpectRefused([](ARpGateway& gw) { BuildDimensions(gw); },
                  ChangeScript(Level("L", "D2", "", {{"M", "D1", "R"}}) + Level("L", "D1", "", {{"M", "D1", "R"}})),
                  "Object exists 4\"M\".\"D1\".\"L\", declared on line 9 too", true);
}

// A level follows its top level into another dimension, and a level list finds it by the
// name it bears there, on the first run as on the next: by that name only.
TEST(IdentityPhase, ALevelListFindsALevelWhereItFollowsItsTopLevel) {
    // Each build gives the same identifiers: M with D1 (Top above Mid above Low) and D2 (R2).
    std::map<std::string, VoidID> ids;
    const auto build = [&](ARpGateway& gw) {
        const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"M");
        std::map<std::string, Ref<ALevel>> levels;
        for (const char16_t* name : {u"D1", u"D2"}) {
            const Ref<ADimension> dimension = Make<ADimension>(gw, name);
            dimension->SetSubjectArea(model);
            for (const char16_t* level : name == std::u16string_view(u"D1")
                                             ? std::vector<const char16_t*>{u"Top", u"Mid", u"Low"}
                                             : std::vector<const char16_t*>{u"R2"}) {
                levels[VxToUtf8(level)] = Make<ALevel>(gw, level);
                levels[VxToUtf8(level)]->SetDimension(dimension);
            }
        }
        for (const auto& [below, above] : {std::pair{"Mid", "Top"}, {"Low", "Mid"}}) {
            const Ref<ALevelToLevel> link(gw.CreateObject(2027));
            link->SetChildLevel(levels[below]);
            link->SetParentLevel(levels[above]);
        }
        for (const auto& [name, level] : levels) ids[name] = level->GetID();
    };
    ARpGateway keys;
    build(keys);
    const auto id = [&](const char* name) { return " id=\"" + VxToUtf8(ids[name].ToString()) + "\""; };
    const auto above = [&](ARpGateway& gw, const char* name) {
        std::vector<std::string> names;
        for (const VoidRef& level : LevelsAbove(Ref<ALevel>(gw.GetObject(ids[name]))))
            names.push_back(VxToUtf8(MetadataUtil::GenerateQualifiedName(level)));
        return names;
    };
    const std::string d3 = "<Dimension name=\"D3\" parentName='\"M\"'/>\n";
    const struct {
        std::string declare, deleted;
        const char* level;  // whose levels above are checked, by its identifier or else its name in D3
        std::vector<std::string> listed;
    } cases[] = {
        // Low follows Top into D3, where the new level finds it.
        {d3 + Level("Top", "D3", id("Top"), {}) + Level("R2", "D3", id("R2"), {}) +
             Level("Both", "D3", "", {{"M", "D3", "Low"}, {"M", "D3", "R2"}}),
         "", "Both", {"\"M\".\"D3\".\"Low\"", "\"M\".\"D3\".\"R2\""}},
        // ... and out of D1, which the script deletes.
        {d3 + Level("Top", "D3", id("Top"), {}) + Level("Both", "D3", "", {{"M", "D3", "Low"}}),
         "<RefDimension qualifiedName='\"M\".\"D1\"'/>\n", "Both", {"\"M\".\"D3\".\"Low\""}},
        // Mid follows Top into D2: its name before the script finds nothing.
        {Level("Top", "D2", id("Top"), {}) + Level("Low", "D1", id("Low"), {{"M", "D1", "Mid"}, {"M", "D2", "R2"}}),
         "", "Low", {"\"M\".\"D2\".\"R2\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declare);
        ExpectAppliedOnce(build, ChangeScript(c.declare, c.deleted), [&](ARpGateway& gw) {
            if (ids.count(c.level)) {
                EXPECT_EQ(above(gw, c.level), c.listed);
                return;
            }
            const std::vector<VoidRef> level = Named(gw, 2025, {u"M", u"D3", VxFromUtf8(c.level)});
            ASSERT_EQ(level.size(), 1u);
            ids[c.level] = level.front()->GetID();
            EXPECT_EQ(above(gw, c.level), c.listed);
            ids.erase(c.level);
        });
    }
}

// --- Names that follow other objects ----------------------------------------------------------

// A presentation column that follows its logical column's name bears the new name once
// the script is applied: a reference by that name finds it, and a name-only element of it
// finds it again on the next run.
TEST(IdentityPhase, AColumnThatFollowsItsLogicalColumnIsFoundByThatName) {
    const std::string logical = "<LogicalColumn name=\"Freight Cost\" parentName='" + Q({"Sales Analysis", "Orders"}) +
                                "' id=\"2006:39\"/>\n";
    const auto column = [](const std::string& keys) {
        return "<PresentationColumn name=\"Freight\" parentName='" + Q({"Sales Analysis", "Orders"}) + "'" + keys +
               " overrideLogicalName=\"false\">\n<RefLogicalColumn id=\"2006:39\"/>\n</PresentationColumn>\n";
    };
    const std::string table = "<PresentationTable name=\"Orders\" parentName='" + Q({"Sales Analysis"}) +
                              "' id=\"4008:74\">\n<Columns>\n<RefPresentationColumn qualifiedName='" +
                              Q({"Sales Analysis", "Orders", "Freight Cost"}) + "'/>\n</Columns>\n</PresentationTable>\n";
    for (const std::string keys : {" parentId=\"4008:74\" id=\"4010:77\"", ""}) {
        SCOPED_TRACE(keys);
        ExpectAppliedOnce(ExecuteSample, ChangeScript(logical + column(keys) + table), [](ARpGateway& gw) {
            EXPECT_EQ(Object(gw, "4010:77")->GetName(), u"Freight Cost");
            EXPECT_EQ(MemberNames(Ref<AEntityFolder>(Object(gw, "4008:74"))->GetColumns()),
                      std::vector<VxString>{u"Freight Cost"});
            EXPECT_EQ(Named(gw, 4010, {u"Sales Analysis", u"Orders", u"Freight"}).size(), 0u);
        });
    }
}

// An object that an element updates is never deleted by the same script: the identifiers
// handed back name it.
TEST(IdentityPhase, ChangedIdentifiersNameWhatTheRunKept) {
    ARpGateway gateway;
    const Ref<ALdapServer> kept = Make<ALdapServer>(gateway, u"Kept");
    const Execution run = RunScript(gateway,
                              ChangeScript("<LDAPServer name=\"Kept\" id=\"" + IdText(kept) + "\"/>\n<LDAPServer name=\"New\"/>\n",
                                     "<RefLDAPServer id=\"" + IdText(kept) + "\"/>\n"),
                              EntryPoint::kTransactional);
    ASSERT_TRUE(run.result) << run.printed << VxToUtf8(run.errorText);
    const std::vector<VoidRef> made = Named(gateway, 3035, {u"New"});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(run.changedIds, (std::vector<VoidID>{made.front()->GetID(), kept->GetID()}));
    EXPECT_TRUE(gateway.GetObject(kept->GetID()));
}

// --- Malformed keys ---------------------------------------------------------------------------

// A key that its text cannot give (a qualified name whose last part never closes, an
// identifier of serial 0 or of a type beyond 32 bits, though of the schema's form) is
// refused with its line before anything changes, never read as another key or none.
TEST(IdentityPhase, MalformedKeysAreRefusedWithTheirLine) {
    const struct {
        std::string element;
        std::string raised;
    } cases[] = {
        {"<PhysicalCatalog name=\"C\" parentName=\"&quot;Northwind Sales\"/>\n", "Invalid Object Name4"},
        {"<PhysicalTable name=\"T\" parentName='\"Northwind Sales\".\"Northwind\".\"dbo'/>\n", "Invalid Object Name4"},
        {"<PhysicalCatalog name=\"C\" parentId=\"3023:0\"/>\n", "Invalid Identifier43023:0"},
        {"<PhysicalCatalog name=\"C\" parentId=\"9999999999:1\"/>\n", "Invalid Identifier49999999999:1"},
        {"<LDAPServer name=\"L\" id=\"3035:0\"/>\n", "Invalid Identifier43035:0"},
        {"<InitBlock name=\"B\">\n<RefConnectionPool qualifiedName='\"Northwind Sales\".\"Pool'/>\n</InitBlock>\n",
         "Invalid Object Name5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        ExpectRefused(ChangeScript(c.element), c.raised, true);
    }
}

}  // namespace

namespace {
// --- Names ------------------------------------------------------------------------------------

// The element of a new object must name it, or the repository would hold an object that no
// script can write: for each kind of the sample, a new one beside an object of the kind
// (in its container) with no name, and the bare or empty-named elements of hand-written
// scripts, are refused with their line before anything changes.
TEST(IdentityPhase, AnElementThatLeavesItsObjectWithoutANameIsRefused) {
    ARpGateway sample;
    ExecuteSample(sample);
    std::vector<std::string> elements = {
        "<Database type=\"SQLServer2005\"/>\n",
        "<Database name=\"\" type=\"ODBC200\"/>\n",
        "<User/>\n",
        "<Variable/>\n",
        "<CustomAuthenticator/>\n",
        "<LDAPServer name=\"\"/>\n",
        "<Schema name=\"\" parentName='\"Northwind Sales\"'/>\n",
        "<Schema name=\"\" id=\"3027:4\" parentName='\"Northwind Sales\".\"Northwind\"'/>\n",
        "<PresentationColumn parentId=\"4008:74\" overrideLogicalName=\"true\"/>\n",
        "<PresentationColumn parentId=\"4008:74\" overrideLogicalName=\"false\">\n"
        "<RefLogicalColumn qualifiedName='\"Sales Analysis\".\"Orders\".\"Nothing\"'/>\n</PresentationColumn>\n",
    };
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses()) {
        // A database's element needs its type: among the cases above.
        if (meta->GetScriptForm() != AMetaClass::ScriptForm::kOwnElement || meta->GetTypeID() == 3023) continue;
        std::vector<VoidID> ids;
        sample.FindObjects(InterfaceTypeCondition(meta->GetTypeID()), ids);
        if (ids.empty()) continue;
        const VoidRef parent = sample.GetObject(ids.front())->GetParent();
        elements.push_back("<" + VxToUtf8(QuorvexGenerator::GetTagName(meta->GetTypeID())) +
                           (parent ? " parentId=\"" + IdText(parent) + "\"" : "") + "/>\n");
    }
    for (const std::string& element : elements) {
        SCOPED_TRACE(element);
        const std::string tag = element.substr(1, element.find_first_of(" />") - 1);
        ExpectRefused(ChangeScript("<Database name=\"Kept\" type=\"ODBC200\"/>\n" + element),
                      "Invalid Object Name5" + tag + " with no name", false);
    }
}

// An element that names its object by a key and gives no name keeps the object's name, and
// a presentation column that shows a logical column takes that column's name.
TEST(IdentityPhase, AnElementWithoutANameKeepsOrFollowsTheNameItsObjectBears) {
    const std::string logical = "<LogicalColumn name=\"Fresh\" parentName='" + Q({"Sales Analysis", "Orders"}) + "'/>\n";
    const std::string column = "<PresentationColumn parentId=\"4008:74\" overrideLogicalName=\"false\">\n"
                               "<RefLogicalColumn qualifiedName='" + Q({"Sales Analysis", "Orders", "Fresh"}) +
                               "'/>\n</PresentationColumn>\n";
    ExpectAppliedOnce(ExecuteSample,
                      ChangeScript("<Database id=\"3023:1\" type=\"ODBC200\"/>\n<User id=\"1501:50\"/>\n" + logical + column),
                      [](ARpGateway& gw) {
                          EXPECT_EQ(Object(gw, "3023:1")->GetName(), u"Northwind Sales");
                          EXPECT_EQ(Object(gw, "1501:50")->GetName(), u"Sales Analyst");
                          EXPECT_EQ(Named(gw, 4010, {u"Sales Analysis", u"Orders", u"Fresh"}).size(), 1u);
                      });
}
}  // namespace
