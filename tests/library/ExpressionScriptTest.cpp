// Values and expressions that name objects, on the way through scripts: once an object is
// deleted they name nothing, also after another object takes its identifier; an expression
// names only what its place may name and reads back into an equal tree; the generator
// reports, on every road, what a written expression will not give back; and names keep
// their line ends inside expressions.
#include <functional>

#include "BusinessFixture.h"
#include "SecurityFixture.h"

namespace {
using namespace qxtest;

std::string SamplePath() { return SourceDir() + "/examples/sample.xml"; }

// A script of its own, with the given sections (DECLARE, DELETE).
std::string Script(const std::string& sections) {
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Repository "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" +
           sections + "</Repository>\n";
}

Execution RunScript(ARpGateway& gateway, const std::string& script) {
    TempDir dir;
    WriteFile(dir.File("script.xml"), script);
    return ExecuteScript(gateway, dir.File("script.xml"), ProjectSchema());
}

// The whole repository through the file road, with its result and its messages.
struct Written {
    bool result = false;
    std::string script, messages;
};
Written WriteAll(ARpGateway& gateway) {
    TempDir dir;
    VxString errors;
    Written out;
    out.result = QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(dir.File("all.xml")), false,
                                                   false, false, false, QuorvexGenerator::kGenerateAll);
    out.script = ReadFile(dir.File("all.xml"));
    out.messages = VxToUtf8(errors);
    return out;
}

VoidRef Named(const ARpGateway& gateway, long type, std::vector<VxString> parts) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(type, std::move(parts), false), ids);
    return ids.size() == 1 ? gateway.GetObject(ids[0]) : VoidRef();
}

Expr ExpressionOf(const VoidRef& column) {
    Expr expression;
    Ref<AAttribute>(column)->GetExpression(expression);
    return expression;
}

const std::string kDbo = Escaped(Q({"Northwind Sales", "Northwind", "dbo"}));

// The sample's physical table Customers (3001:5, with its column Country, 3003:8) and its
// logical column Freight (2006:39) are deleted, and new objects take their identifiers:
// the package's row filter, the table sources' graphs, the column mappings, the complex
// join and the derived column that named the old objects name nothing of the new ones.
TEST(ExpressionScript, ValuesNeverNameAnObjectMadeAfterTheirsWasDeleted) {
    ARpGateway gateway;
    const Execution sample = ExecuteScript(gateway, SamplePath(), ProjectSchema());
    ASSERT_TRUE(sample.result) << sample.raised << sample.printed;
    const Execution deletion =
        RunScript(gateway, Script("<DELETE>\n<DeleteObjects>\n<RefPhysicalTable id=\"3001:5\"/>\n"
                                  "<RefLogicalColumn id=\"2006:39\"/>\n</DeleteObjects>\n</DELETE>\n"));
    ASSERT_TRUE(deletion.result) << deletion.raised << deletion.printed;
    const Execution newcomers = RunScript(
        gateway, DeclareScript("<PhysicalTable name=\"Prospects\" parentName=\"" + kDbo +
                               "\" id=\"3001:5\">\n"
                               "</PhysicalTable>\n<PhysicalColumn name=\"Zone\" parentName=\"" +
                               Escaped(Q({"Northwind Sales", "Northwind", "dbo", "Prospects"})) +
                               "\" id=\"3003:8\">\n</PhysicalColumn>\n<LogicalColumn name=\"Charge\" parentName=\"" +
                               Escaped(Q({"Sales Analysis", "Orders"})) + "\" id=\"2006:39\">\n</LogicalColumn>\n"));
    ASSERT_TRUE(newcomers.result) << newcomers.raised << newcomers.printed;

    const Written written = WriteAll(gateway);
    // The new objects' own elements name them, and nothing else does.
    EXPECT_EQ(Occurrences(written.script, "\"3001:5\""), 2u)
        << written.script;  // the table's id, the column's parentId
    EXPECT_EQ(Occurrences(written.script, "\"3003:8\""), 1u) << written.script;
    EXPECT_EQ(Occurrences(written.script, "Zone"), 1u) << written.script;
    EXPECT_NE(written.script.find("<Expr><![CDATA[CASE WHEN " + Q({"Sales Analysis", "Orders", "Freight"}) + " > 100"),
              std::string::npos);
    EXPECT_EQ(written.script.find("\"Charge\" >"), std::string::npos);

    const Ref<APrivilegePackage> package(Named(gateway, 4209, {u"Sales Readers"}));
    ASSERT_TRUE(package);
    for (const FilterMapEntry& filter : package->GetFilters()) EXPECT_TRUE(filter.objectId.IsNull());
    for (const char16_t* table : {u"Orders", u"Customers"}) {
        const Ref<ALogicalTableSource> source(Named(gateway, 2037, {u"Sales Analysis", table, table}));
        ASSERT_TRUE(source);
        ALogicalTableSource::SourceDefinition definition;
        source->GetSourceDefinition(definition);
        for (const GraphNode& node : definition.GetNodes()) {
            EXPECT_NE(node.GetNodeID(), VoidID(3001, 5));
            NodeLinkSet links;
            node.GetAdjacentLinks(links);
            for (const DirectedLink& link : links) EXPECT_NE(link.GetOutNode(), VoidID(3001, 5));
        }
        for (const auto& [logical, physical] : definition.GetColumnMappings()) {
            for (const Expr* side : {&logical, &physical}) {
                ASSERT_FALSE(side->IsEmpty());
                const ARpObject* named = gateway.FindObject(side->GetRoot()->GetObjectLink());
                EXPECT_NE(named, gateway.FindObject(VoidID(3003, 8)));
                EXPECT_NE(named, gateway.FindObject(VoidID(2006, 39)));
            }
        }
    }
    // What the written expressions lose is reported: the derived column and the complex join
    // name objects that are gone.
    EXPECT_FALSE(written.result);
    const std::string band = "The expression of LogicalColumn " + Q({"Sales Analysis", "Orders", "Freight Band"}) +
                             " names " + Q({"Sales Analysis", "Orders", "Freight"}) + ", which does not exist\r\n";
    const std::string join = "The expression of ComplexJoin " + Q({"Orders_Customers_Shipped"}) + " names " +
                             Q({"Northwind Sales", "Northwind", "dbo", "Customers", "CustomerID"}) +
                             ", which does not exist\r\n";
    EXPECT_NE(written.messages.find(band), std::string::npos) << written.messages;
    EXPECT_NE(written.messages.find(join), std::string::npos) << written.messages;
}

// After physical column Orders.Freight is deleted, three expressions of the sample still
// name it: the complex join's, the Orders source's where clause and one of its column
// mappings (a derived column naming a deleted logical column fares the same). Each is
// written as it stands, and reported with its owner and the name, on every road.
TEST(ExpressionScript, ExpressionsNamingDeletedObjectsAreReportedOnEveryRoad) {
    ARpGateway gateway;
    ASSERT_TRUE(ExecuteScript(gateway, SamplePath(), ProjectSchema()).result);
    const std::string model = Escaped(Q({"M"})), table = Escaped(Q({"M", "L"}));
    const Execution added =
        RunScript(gateway, DeclareScript("<BusinessModel name=\"M\">\n</BusinessModel>\n<LogicalTable name=\"L\" "
                                         "parentName=\"" +
                                         model + "\">\n</LogicalTable>\n<LogicalColumn name=\"X\" parentName=\"" +
                                         table + "\">\n</LogicalColumn>\n<LogicalColumn name=\"Gone\" parentName=\"" +
                                         table + "\">\n</LogicalColumn>\n<LogicalColumn name=\"D\" parentName=\"" +
                                         table + "\" isDerived=\"true\">\n<Expr><![CDATA[" + Q({"M", "L", "X"}) +
                                         " + " + Q({"M", "L", "Gone"}) + "]]></Expr>\n</LogicalColumn>\n"));
    ASSERT_TRUE(added.result) << added.raised << added.printed;
    const Execution deletion =
        RunScript(gateway, Script("<DELETE>\n<DeleteObjects>\n<RefPhysicalColumn id=\"3003:14\"/>\n"
                                  "<RefLogicalColumn qualifiedName=\"" +
                                  Escaped(Q({"M", "L", "Gone"})) + "\"/>\n</DeleteObjects>\n</DELETE>\n"));
    ASSERT_TRUE(deletion.result) << deletion.raised << deletion.printed;

    const std::string freight = Q({"Northwind Sales", "Northwind", "dbo", "Orders", "Freight"});
    const std::string orders = Q({"Sales Analysis", "Orders", "Orders"});
    const std::string join = "The expression of ComplexJoin " + Q({"Orders_Customers_Shipped"}) + " names " + freight +
                             ", which does not exist\r\n";
    const std::string where =
        "The WhereClause of LogicalTableSource " + orders + " names " + freight + ", which does not exist\r\n";
    const std::string mapping =
        "The ColumnMapping of LogicalTableSource " + orders + " names " + freight + ", which does not exist\r\n";
    const std::string derived = "The expression of LogicalColumn " + Q({"M", "L", "D"}) + " names " +
                                Q({"M", "L", "Gone"}) + ", which does not exist\r\n";
    const auto expectMessages = [](const std::string& messages, std::initializer_list<std::string> expected) {
        for (const std::string& message : expected) EXPECT_NE(messages.find(message), std::string::npos) << messages;
        EXPECT_EQ(Occurrences(messages, "which does not exist"), expected.size()) << messages;
    };

    const Written file = WriteAll(gateway);
    EXPECT_FALSE(file.result);
    expectMessages(file.messages, {join, where, mapping, derived});
    EXPECT_NE(file.script.find("<Expr><![CDATA[" + Q({"M", "L", "X"}) + " + " + Q({"M", "L", "Gone"}) + "]]>"),
              std::string::npos);
    EXPECT_NE(file.script.find(freight + " > 0]]></Expr>"), std::string::npos);

    VxString text, errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, text, errors, false, false));
    expectMessages(VxToUtf8(errors), {join, where, mapping, derived});
    EXPECT_NE(VxToUtf8(text).find(freight + " > 0]]></Expr>"), std::string::npos);

    const Ref<ARpObject> complexJoin(Named(gateway, 3012, {u"Orders_Customers_Shipped"}));
    const Ref<ARpObject> source(Named(gateway, 2037, {u"Sales Analysis", u"Orders", u"Orders"}));
    TempDir dir;
    VxString fileName = VxFromUtf8(dir.File("some.xml"));
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvexForObjectVector(&gateway, {complexJoin, source}, {}, fileName));
    EXPECT_TRUE(
        QuorvexGenerator::GenerateQuorvexForObjectVector(&gateway, {Named(gateway, 2000, {u"M"})}, {}, fileName));

    // A fragment holds no column mappings, and so reports none.
    std::vector<Ref<ARpObject>> objects{complexJoin, source};
    RenameMap renames;
    errors.clear();
    EXPECT_FALSE(
        QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&gateway, objects, renames, false, errors).empty());
    expectMessages(VxToUtf8(errors), {join, where});
}

// A script that gives a column the name an older column of its table bore (renaming that
// one away), and a join that names that name: the join names the column of the script's
// element, for the columns of cubes as for those of tables.
TEST(ExpressionScript, AJoinNamesTheColumnTheScriptGaveTheName) {
    struct Case {
        const char* what;
        std::string element;            // swaps the names of the younger column and the older one
        std::vector<std::string> name;  // the name both bear
        VxString renamed, older;
    };
    const Case cases[] = {
        {"table column",
         "<PhysicalColumn name=\"CustomerID\" parentName=\"" +
             Escaped(Q({"Northwind Sales", "Northwind", "dbo", "Orders"})) +
             "\" parentId=\"3001:10\" parentUid=\"10\" id=\"3003:14\" uid=\"14\" "
             "dataType=\"CHAR\">\n</PhysicalColumn>\n"
             "<PhysicalColumn name=\"WasCustomerID\" parentName=\"" +
             Escaped(Q({"Northwind Sales", "Northwind", "dbo", "Orders"})) +
             "\" parentId=\"3001:10\" parentUid=\"10\" id=\"3003:12\" uid=\"12\" "
             "dataType=\"CHAR\">\n</PhysicalColumn>\n",
         {"Northwind Sales", "Northwind", "dbo", "Orders", "CustomerID"},
         u"3003:14",
         u"3003:12"},
        {"cube column",
         "<CubeColumn name=\"Country\" parentName=\"" + Escaped(Q({"Northwind Sales", "", "", "Sales Cube"})) +
             "\" parentId=\"3039:19\" parentUid=\"19\" id=\"3043:21\" uid=\"21\" "
             "dataType=\"VARCHAR\">\n</CubeColumn>\n"
             "<CubeColumn name=\"WasCountry\" parentName=\"" +
             Escaped(Q({"Northwind Sales", "", "", "Sales Cube"})) +
             "\" parentId=\"3039:19\" parentUid=\"19\" id=\"3043:20\" uid=\"20\" "
             "dataType=\"VARCHAR\">\n</CubeColumn>\n",
         {"Northwind Sales", "", "", "Sales Cube", "Country"},
         u"3043:21",
         u"3043:20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gateway;
        ASSERT_TRUE(ExecuteScript(gateway, SamplePath(), ProjectSchema()).result);
        std::string quoted;
        for (const std::string& part : c.name) quoted += (quoted.empty() ? "\"" : ".\"") + part + "\"";
        const Execution run =
            RunScript(gateway, DeclareScript(c.element + "<ComplexJoin name=\"Trial\">\n<Expr><![CDATA[" + quoted +
                                             " = 1]]></Expr>\n</ComplexJoin>\n"));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        ASSERT_EQ(gateway.GetObject(VoidID::StringToVoidID(c.older))->GetName(),
                  u"Was" + gateway.GetObject(VoidID::StringToVoidID(c.renamed))->GetName());
        Expr expression;
        Ref<AComplexJoin>(Named(gateway, 3012, {u"Trial"}))->GetExpression(expression);
        ASSERT_FALSE(expression.IsEmpty());
        EXPECT_EQ(VxToUtf8(expression.GetRoot()->GetChild(0).GetObjectID().ToString()), VxToUtf8(c.renamed));
    }
}

// A business-model expression never binds to a presentation object: in a script that
// renames the logical column Freight, an expression naming it by its old name names
// nothing (and is reported), rather than the presentation column of that name.
TEST(ExpressionScript, ABusinessModelExpressionNeverNamesAPresentationObject) {
    ARpGateway gateway;
    ASSERT_TRUE(ExecuteScript(gateway, SamplePath(), ProjectSchema()).result);
    const std::string orders = Escaped(Q({"Sales Analysis", "Orders"}));
    const Execution run = RunScript(
        gateway, DeclareScript("<LogicalColumn name=\"Freight Cost\" parentName=\"" + orders +
                               "\" id=\"2006:39\">\n</LogicalColumn>\n<LogicalColumn name=\"Double\" parentName=\"" +
                               orders + "\" isDerived=\"true\">\n<Expr><![CDATA[" +
                               Q({"Sales Analysis", "Orders", "Freight"}) + " * 2]]></Expr>\n</LogicalColumn>\n"));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_NE(run.printed.find("Unknown name " + Q({"Sales Analysis", "Orders", "Freight"})), std::string::npos)
        << run.printed;
    const VoidRef doubled = Named(gateway, 2006, {u"Sales Analysis", u"Orders", u"Double"});
    ASSERT_TRUE(doubled);
    EXPECT_TRUE(ExpressionOf(doubled).IsEmpty());
    EXPECT_TRUE(Named(gateway, 4010, {u"Sales Analysis", u"Orders", u"Freight"}));
}

// "Sales"."Time"."Year" names both a logical column and a level; as the level argument of
// AGO it is the level, elsewhere the column, and the tree reads back equal. A tree whose
// printed text cannot give it back (the column where the level argument stands) is
// reported. The smallest integer reads back as the integer it is.
TEST(ExpressionScript, ExpressionsReadBackIntoEqualTrees) {
    const std::string sales = Escaped(Q({"Sales"})), time = Escaped(Q({"Sales", "Time"}));
    const std::string ago = "AGO(" + Q({"Sales", "Time", "Amount"}) + ", " + Q({"Sales", "Time", "Year"}) + ", 1) + " +
                            Q({"Sales", "Time", "Year"}) + " + -9223372036854775808";
    ARpGateway original;
    const Execution run = RunScript(
        original, DeclareScript("<BusinessModel name=\"Sales\">\n</BusinessModel>\n<LogicalTable name=\"Time\" "
                                "parentName=\"" +
                                sales + "\">\n</LogicalTable>\n<LogicalColumn name=\"Year\" parentName=\"" + time +
                                "\">\n</LogicalColumn>\n<LogicalColumn name=\"Amount\" parentName=\"" + time +
                                "\">\n</LogicalColumn>\n<Dimension name=\"Time\" parentName=\"" + sales +
                                "\">\n</Dimension>\n<LogicalLevel name=\"Year\" parentName=\"" + time +
                                "\">\n</LogicalLevel>\n<LogicalColumn name=\"Ago\" parentName=\"" + time +
                                "\" isDerived=\"true\">\n<Expr><![CDATA[" + ago + "]]></Expr>\n</LogicalColumn>\n"));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const VoidRef year = Named(original, 2006, {u"Sales", u"Time", u"Year"});
    const VoidRef level = Named(original, 2025, {u"Sales", u"Time", u"Year"});
    const VoidRef agoColumn = Named(original, 2006, {u"Sales", u"Time", u"Ago"});
    ASSERT_TRUE(year && level && agoColumn);
    const auto expectTree = [&](const Expr& expression) {
        ASSERT_FALSE(expression.IsEmpty());
        // AGO(amount, level, 1) + year + -9223372036854775808, one run of +
        const ExprNode& sum = *expression.GetRoot();
        ASSERT_EQ(sum.GetChildren().size(), 3u);
        EXPECT_EQ(sum.GetChild(0).GetChild(1).GetObjectID(), level->GetID());
        EXPECT_EQ(sum.GetChild(1).GetObjectID(), year->GetID());
        EXPECT_EQ(sum.GetChild(2).GetKind(), ExprKind::kInteger);
        EXPECT_EQ(sum.GetChild(2).GetInteger(), INT64_MIN);
    };
    expectTree(ExpressionOf(agoColumn));

    ARpGateway copy;
    const RoundTrip trip = ExpectRoundTrip(original, copy);
    EXPECT_NE(trip.script.find(ago), std::string::npos);
    const VoidRef copied = copy.GetObject(agoColumn->GetID());
    ASSERT_TRUE(copied);
    EXPECT_TRUE(ExpressionOf(copied) == ExpressionOf(agoColumn));
    expectTree(ExpressionOf(copied));

    // The column where the level argument stands: written, and reported.
    const Expr swapped(ExprNode::Function(
        u"AGO",
        {ExprNode::Object(year->GetID(), {u"x"}), ExprNode::Object(year->GetID(), {u"x"}), ExprNode::Integer(1)},
        false));
    Ref<AAttribute>(agoColumn)->SetExpression(swapped);
    const Written written = WriteAll(original);
    EXPECT_FALSE(written.result);
    EXPECT_EQ(written.messages, "The expression of LogicalColumn " + Q({"Sales", "Time", "Ago"}) + " names " +
                                    Q({"Sales", "Time", "Year"}) +
                                    ", but the written name does not read back as that object\r\n");
}

// Names holding line feeds and carriage returns are carried through every expression (a
// complex join, a derived column, a privilege filter): the scripts read back equal, the
// expressions name the same objects, and executing the script again changes nothing.
TEST(ExpressionScript, NamesWithLineEndsSurviveInsideExpressions) {
    ARpGateway original;
    const Ref<ADatabase> database = Make<ADatabase>(original, u"Data\nBase");
    const Ref<ATable> table = Make<ATable>(original, u"Two\r\nLines");
    table->SetParentFolder(database);
    std::vector<Ref<AColumn>> columns;
    for (const char16_t* name : {u"Line\nFeed", u"Carriage\rReturn", u"Both\r\n", u"\\Back\\"}) {
        columns.push_back(Make<AColumn>(original, name));
        columns.back()->SetTable(table);
    }
    const Ref<AComplexJoin> join = Make<AComplexJoin>(original, u"J");
    Append(join->GetTables(), table);
    join->SetExpression(
        ParsePhysical(original, ExprName(columns[0]) + u" = " + ExprName(columns[1]) + u" || '\r\n\n'"));
    const Ref<ASubjectArea> model = Make<ASubjectArea>(original, u"M\r");
    const Ref<ALogicalTable> logicalTable = Make<ALogicalTable>(original, u"T\n");
    logicalTable->SetSubjectArea(model);
    const Ref<AAttribute> plain = LogicalColumn(original, logicalTable, u"A\nB");
    const Ref<AAttribute> derived = LogicalColumn(original, logicalTable, u"D");
    derived->SetDerived(true);
    derived->SetExpression(ParseLogical(original, ExprName(plain) + u" + 1"));
    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(original, u"P");
    package->SetFilters(
        {{table->GetID(), AAuthorizer::kStatusEnable,
          ParseFilter(original, ExprName(columns[2]) + u" IN ('a', 'b') AND " + ExprName(columns[3]) + u" > 0")}});

    ARpGateway copy;
    const RoundTrip trip = ExpectRoundTrip(original, copy);
    EXPECT_EQ(trip.run.printed.find("Unknown name"), std::string::npos) << trip.run.printed;
    Expr joinExpression, copiedJoinExpression;
    join->GetExpression(joinExpression);
    Ref<AComplexJoin>(copy.GetObject(join->GetID()))->GetExpression(copiedJoinExpression);
    EXPECT_FALSE(copiedJoinExpression.IsEmpty());
    EXPECT_TRUE(copiedJoinExpression == joinExpression);
    EXPECT_FALSE(ExpressionOf(copy.GetObject(derived->GetID())).IsEmpty());
    EXPECT_TRUE(ExpressionOf(copy.GetObject(derived->GetID())) == ExpressionOf(derived));
    const std::vector<FilterMapEntry> filters = Ref<APrivilegePackage>(copy.GetObject(package->GetID()))->GetFilters();
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_TRUE(filters[0].expression == package->GetFilters()[0].expression);

    TempDir dir;
    WriteFile(dir.File("again.xml"), trip.script);
    const size_t objects = copy.GetObjectCount();
    const Execution again = ExecuteScript(copy, dir.File("again.xml"), ProjectSchema());
    ASSERT_TRUE(again.result) << again.raised << again.printed;
    EXPECT_EQ(copy.GetObjectCount(), objects);
    EXPECT_SAME_SCRIPT(trip.script, WriteAll(copy).script);
}

// What an expression names reads back as that object on both roads: a key of a level and
// a cube column at the top whose name a level also ends with are found where they will
// lie once the script is applied, not where a half-applied repository has them. A name that
// two logical columns share names neither for sure: written, and reported on every road.
TEST(ExpressionScript, ExpressionNamesReadBackAsTheirObjectsOnBothRoads) {
    struct Case {
        const char* what;
        std::function<void(ARpGateway&)> build;
        std::string message;  // empty: the scripts read back the same
    };
    const auto model = [](ARpGateway& gw) {
        const Ref<ASubjectArea> m = Make<ASubjectArea>(gw, u"M");
        const Ref<ADimension> d = Make<ADimension>(gw, u"D");
        d->SetSubjectArea(m);
        const Ref<ALogicalTable> t = Make<ALogicalTable>(gw, u"T");
        t->SetSubjectArea(m);
        return std::pair(d, t);
    };
    const auto column = [](ARpGateway& gw, const Ref<ALogicalTable>& t, const VxString& name) {
        const Ref<AAttribute> c = Make<AAttribute>(gw, name);
        c->SetLogicalTable(t);
        return c;
    };
    const Case cases[] = {
        {"the key of a level",
         [&](ARpGateway& gw) {
             const auto [d, t] = model(gw);
             const Ref<ALevel> l = Make<ALevel>(gw, u"L");
             l->SetDimension(d);
             Make<AKey>(gw, u"K")->SetEntity(l);
             column(gw, t, u"C")->SetExpression(ParseLogical(gw, u"\"M\".\"D\".\"L\".\"K\" + 1"));
         },
         ""},
        {"a cube column at the top and a level of the same last name",
         [&](ARpGateway& gw) {
             Make<ACubeColumn>(gw, u"dup");
             const Ref<ALevel> l = Make<ALevel>(gw, u"dup");
             l->SetDimension(model(gw).first);
             Make<ARpVariable>(gw, u"V")->SetExpression(ParsePhysical(gw, u"\"dup\""));
         },
         ""},
        {"a name two logical columns share",
         [&](ARpGateway& gw) {
             const Ref<ALogicalTable> t = model(gw).second;
             const Ref<AAttribute> first = column(gw, t, u"dup");
             column(gw, t, u"dup");
             column(gw, t, u"C")->SetExpression(Expr(ExprNode::Object(first->GetID(), {u"M", u"T", u"dup"})));
         },
         "The expression of LogicalColumn " + Q({"M", "T", "C"}) + " names " + Q({"M", "T", "dup"}) +
             ", but the written name does not read back as that object\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway original;
        c.build(original);
        const Written first = WriteAll(original);
        EXPECT_EQ(first.messages, c.message);
        EXPECT_EQ(first.result, c.message.empty());
        VxString text, errors;
        EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&original, text, errors, false, false));
        EXPECT_EQ(VxToUtf8(errors), c.message);
        // The roads of some objects: every object of the repository, as a file and as a fragment.
        std::vector<VoidID> ids;
        original.FindObjects(LookupAllCondition(), ids);
        std::vector<Ref<ARpObject>> objects;
        for (const VoidID& id : ids)
            if (original.GetObject(id)->GetMetaClass()->GetScriptForm() == AMetaClass::ScriptForm::kOwnElement)
                objects.emplace_back(original.GetObject(id));
        TempDir some;
        VxString someFile = VxFromUtf8(some.File("some.xml"));
        EXPECT_EQ(QuorvexGenerator::GenerateQuorvexForObjectVector(&original, objects, {}, someFile),
                  c.message.empty());
        RenameMap renames;
        errors.clear();
        EXPECT_FALSE(
            QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&original, objects, renames, false, errors).empty());
        EXPECT_EQ(VxToUtf8(errors), c.message);
        if (!c.message.empty()) continue;
        for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            TempDir dir;
            WriteFile(dir.File("first.xml"), first.script);
            ARpGateway copy;
            const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema(), entry);
            ASSERT_TRUE(run.result) << run.raised << run.printed;
            EXPECT_EQ(run.printed.find("could not be parsed"), std::string::npos) << run.printed;
            EXPECT_SAME_SCRIPT(first.script, WriteAll(copy).script);
        }
    }
}

}  // namespace
