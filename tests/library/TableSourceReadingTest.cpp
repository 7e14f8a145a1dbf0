// Reading table sources and their column mappings over an existing repository: the join
// graph the Link elements make, the expressions that do not parse, the mappings that add
// nothing, and the attribute definitions that the mappings hold.
#include <functional>
#include <optional>

#include "TableSourceFixture.h"

namespace {
using namespace qxtest;

using Model = TableSourceModel;

std::string Element(const std::string& tag, const VoidRef& object, const std::string& attributes = "",
                    const std::string& children = "") {
    return "<" + tag + IdentityOf(object) + attributes + ">\n" + children + "</" + tag + ">\n";
}

std::string Wrapped(const std::string& wrapper, const std::string& content) {
    return "<" + wrapper + ">\n" + content + "</" + wrapper + ">\n";
}

std::string ExprText(const VxString& text) { return "<Expr><![CDATA[" + VxToUtf8(text) + "]]></Expr>\n"; }

// A ColumnMapping element; a side given as nullopt is left out.
std::string Mapping(const std::string& source, const std::optional<VxString>& logical,
                    const std::optional<VxString>& physical) {
    return "<ColumnMapping>\n" + source + (logical ? Wrapped("LogicalColumn", ExprText(*logical)) : "") +
           (physical ? ExprText(*physical) : "") + "</ColumnMapping>\n";
}
std::string Mapping(const VoidRef& source, const VoidRef& logical, const VoidRef& physical) {
    return Mapping(RefByUid(source), ExprName(logical), ExprName(physical));
}

Execution Apply(Model& m, const std::string& elements, const std::string& schema = ProjectSchema()) {
    return RunUtf8Elements(m.gateway, elements, schema);
}

ALogicalTableSource::SourceDefinition DefinitionOf(const Ref<ALogicalTableSource>& source) {
    ALogicalTableSource::SourceDefinition definition;
    source->GetSourceDefinition(definition);
    return definition;
}

TEST(TableSourceReading, LinksMakeTheJoinGraphAndLeaveOutWhatMissesAPart) {
    Model m;
    const std::string links =
        Wrapped("Link", Wrapped("StartNode", RefByName(m.w.sales)) +
                            Wrapped("Joins",
                                    // Both tables, the complex join and the driving table.
                                    "<Join type=\"LeftOuter\" cardinality=\"MANY TO ONE\">\n" + RefByUid(m.w.sales) +
                                        RefByUid(m.w.customers) + RefByUid(m.t.saleCustomerJoin) +
                                        Wrapped("DrivingTable", RefByUid(m.w.customers)) + "</Join>\n" +
                                        // The driving table (a cube, by name only) first; a third table
                                        // replaces the out node; words that are no words.
                                        "<Join type=\"leftouter\" cardinality=\"ONE TO MANY\">\n" +
                                        Wrapped("DrivingTable", RefByName(m.t.cube)) + RefByUid(m.w.sales) +
                                        RefByUid(m.w.customers) + RefByName(m.t.cube) + RefByUid(m.t.saleCustomer) +
                                        "</Join>\n" +
                                        // No link, no out node, a link that names nothing: left out.
                                        "<Join>\n" + RefByUid(m.w.sales) + RefByUid(m.w.customers) + "</Join>\n" +
                                        "<Join>\n" + RefByUid(m.w.sales) + RefByUid(m.t.saleCustomer) + "</Join>\n" +
                                        "<Join>\n" + RefByUid(m.w.sales) + RefByUid(m.w.customers) +
                                        "<RefComplexJoin uid=\"999999\"/>\n</Join>\n")) +
        // No start node: left out with its joins.
        Wrapped("Link", Wrapped("Joins", "<Join>\n" + RefByUid(m.w.customers) + RefByUid(m.w.sales) +
                                             RefByUid(m.t.saleCustomer) + "</Join>\n")) +
        Wrapped("Link", Wrapped("StartNode", RefByName(m.t.cube)));
    const Execution run = Apply(m, Element("LogicalTableSource", m.b.dailySource, " isDistinct=\"true\"", links));
    ASSERT_TRUE(run.result) << run.raised << run.printed;

    ALogicalTableSource::SourceDefinition expected;
    expected.SetDistinct(true);
    GraphNode sales(m.w.sales->GetID());
    sales.AddLink(DirectedLink(m.t.saleCustomerJoin->GetID(), m.w.sales->GetID(), m.w.customers->GetID(),
                               SqlTableRef::kLeftOuter, kCardinalityManyToOne, m.w.customers->GetID()));
    sales.AddLink(DirectedLink(m.t.saleCustomer->GetID(), m.w.sales->GetID(), m.t.cube->GetID(), SqlTableRef::kInner,
                               kCardinalityNone, m.t.cube->GetID()));
    expected.AddNode(sales);
    expected.AddNode(GraphNode(m.t.cube->GetID()));
    // No where clause and no mappings: the element gives none.
    EXPECT_EQ(DefinitionOf(m.b.dailySource), expected);
    EXPECT_EQ(run.printed.find("28019"), std::string::npos) << run.printed;
}

TEST(TableSourceReading, ASourceWithoutItsChildrenHasNoGraphNoMappingsAndEmptyExpressions) {
    Model m;
    const Execution run = Apply(m, Element("LogicalTableSource", m.b.dailySource));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(DefinitionOf(m.b.dailySource), ALogicalTableSource::SourceDefinition());
    Expr groupBy, fragment;
    m.b.dailySource->GetGroupBy(groupBy);
    m.b.dailySource->GetFragmentContent(fragment);
    EXPECT_TRUE(groupBy.IsEmpty());
    EXPECT_TRUE(fragment.IsEmpty());
    EXPECT_FALSE(m.b.dailySource->IsActive());
    EXPECT_FALSE(m.b.dailySource->IsSysGen());
    EXPECT_FALSE(m.b.dailySource->CanCombine());
    EXPECT_EQ(IdOf(m.b.dailySource->GetLogicalTable()), m.b.facts->GetID());
}

TEST(TableSourceReading, IsDimOnlyChangesNothing) {
    Model plain, dimOnly;
    ASSERT_TRUE(Apply(plain, Element("LogicalTableSource", plain.b.dailySource)).result);
    ASSERT_TRUE(Apply(dimOnly, Element("LogicalTableSource", dimOnly.b.dailySource, " isDimOnly=\"true\"")).result);
    ExpectSameBusinessModel(plain.gateway, dimOnly.gateway);
}

// A where clause that does not parse keeps the one the source had: dropping it would
// widen the rows the source returns. The group-by and fragment content likewise.
TEST(TableSourceReading, AClauseThatDoesNotParseKeepsTheOneTheSourceHad) {
    Model m;
    const ALogicalTableSource::SourceDefinition before = DefinitionOf(m.b.dailySource);
    Expr groupBy, fragment;
    m.b.dailySource->GetGroupBy(groupBy);
    m.b.dailySource->GetFragmentContent(fragment);
    const Execution run = Apply(
        m, Element("LogicalTableSource", m.b.dailySource, "",
                   Wrapped("WhereClause", "<Expr>AMOUNT &gt;</Expr>\n") + Wrapped("GroupBy", "<Expr>\n(</Expr>\n") +
                       Wrapped("FragmentContent", "<Expr>\"Nowhere\"</Expr>\n")));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(Occurrences(run.printed, "[28019] Line "), 3u) << run.printed;
    for (const char* line : {"Line 6: the expression starting \"AMOUNT >\"", "Line 10:", "Line 13:"})
        EXPECT_NE(run.printed.find(line), std::string::npos) << line << run.printed;
    const ALogicalTableSource::SourceDefinition after = DefinitionOf(m.b.dailySource);
    EXPECT_EQ(after.GetWhereClause(), before.GetWhereClause());
    EXPECT_TRUE(after.GetNodes().empty());  // the rest of the element is applied
    Expr groupByAfter, fragmentAfter;
    m.b.dailySource->GetGroupBy(groupByAfter);
    m.b.dailySource->GetFragmentContent(fragmentAfter);
    EXPECT_EQ(groupByAfter, groupBy);
    EXPECT_EQ(fragmentAfter, fragment);
}

TEST(TableSourceReading, ColumnMappingsAreAddedInDocumentOrderAfterTheirSource) {
    Model m;
    // The mappings stand before their source: they are applied after it all the same.
    const Execution run = Apply(m, Mapping(m.b.dailySource, m.b.customerRef, m.w.saleCustomer) +
                                       Mapping(m.b.dailySource, m.b.amount, m.w.saleAmount) +
                                       Element("LogicalTableSource", m.b.dailySource) +
                                       Mapping(m.b.dailySource, m.b.quantity, m.w.saleQuantity));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const auto mappings = DefinitionOf(m.b.dailySource).GetColumnMappings();
    ASSERT_EQ(mappings.size(), 3u);
    const VoidRef expected[][2] = {
        {m.b.customerRef, m.w.saleCustomer}, {m.b.amount, m.w.saleAmount}, {m.b.quantity, m.w.saleQuantity}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mappings[i].first, ParseLogical(m.gateway, ExprName(expected[i][0]))) << i;
        EXPECT_EQ(mappings[i].second, ParsePhysical(m.gateway, ExprName(expected[i][1]))) << i;
    }
    ExpectOneDefinitionPerMapping(m.gateway);
}

// A mapping is added only when both sides parse; one whose side does not parse is
// reported with that side's line and adds nothing, not even an attribute definition.
TEST(TableSourceReading, AMappingWithASideThatDoesNotParseAddsNothing) {
    struct Case {
        const char* what;
        std::optional<VxString> logical, physical;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"physical side",
         u"\"Sales \"\"Insight\"\" v2.0\".\"Facts.Daily\".\"Amount\"",
         u"1 +",
         {"Line 18: the expression starting \"1 +\""}},
        {"logical side", u"\"No\".\"Such\".\"Column\"", u"1", {"Line 16: the expression starting \"\"No\""}},
        // The physical side is read first; the logical one is not read after it failed.
        {"both sides", u"CASE", u"1 +", {"Line 18:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        const size_t objects = m.gateway.GetObjectCount();
        const Execution run = Apply(m, Element("LogicalTableSource", m.b.dailySource) +
                                           Mapping(m.b.dailySource, m.b.amount, m.w.saleAmount) +
                                           Mapping(RefByUid(m.b.dailySource), c.logical, c.physical) +
                                           Mapping(m.b.dailySource, m.b.quantity, m.w.saleQuantity));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(Occurrences(run.printed, "[28019] Line "), c.reported.size()) << run.printed;
        for (const std::string& line : c.reported) EXPECT_NE(run.printed.find(line), std::string::npos) << run.printed;
        EXPECT_EQ(DefinitionOf(m.b.dailySource).GetColumnMappings().size(), 2u);
        ExpectOneDefinitionPerMapping(m.gateway);
        EXPECT_EQ(m.gateway.GetObjectCount(), objects - 1);
    }
}

// A mapping that names no table source, or one that names none that exists, is reported
// with its line and adds nothing; a mapping without its sides adds an empty one.
TEST(TableSourceReading, AMappingWithoutItsSourceIsReportedAndAddsNothing) {
    struct Case {
        const char* what;
        std::function<std::string(const Model&)> source;
        std::string reported;
    };
    const std::vector<Case> cases = {
        {"no source", [](const Model&) { return std::string(); }, "Table Source Undefined4\n"},
        {"an unknown uid", [](const Model&) { return std::string("<RefLogicalTableSource uid=\"999999\"/>\n"); },
         "Table Source Undefined4999999"},
        {"a logical table",
         [](const Model& m) { return "<RefLogicalTableSource uid=\"" + UidText(m.b.facts) + "\"/>\n"; },
         "Table Source Undefined4"},
        {"an unknown name",
         [](const Model&) {
             return "<RefLogicalTableSource qualifiedName=\"" + QName({"X", "Y"}) + "\"/>\n";
         },
         "Table Source Undefined4\"X\".\"Y\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        const size_t objects = m.gateway.GetObjectCount();
        const auto before = DefinitionOf(m.b.dailySource);
        const Execution run = Apply(m, Mapping(c.source(m), ExprName(m.b.amount), ExprName(m.w.saleAmount)));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_NE(run.printed.find(c.reported), std::string::npos) << run.printed;
        EXPECT_EQ(DefinitionOf(m.b.dailySource), before);
        EXPECT_EQ(m.gateway.GetObjectCount(), objects);
    }

    Model m;
    const Execution run = Apply(m, Mapping(RefByUid(m.b.monthlySource), std::nullopt, std::nullopt));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const auto mappings = DefinitionOf(m.b.monthlySource).GetColumnMappings();
    ASSERT_EQ(mappings.size(), 2u);
    EXPECT_TRUE(mappings[1].first.IsEmpty() && mappings[1].second.IsEmpty());
}

// The attribute definitions of a source's mappings are taken again, place by place, when
// its mappings are read again; those no mapping takes any more are deleted.
TEST(TableSourceReading, ReadingMappingsAgainKeepsOneDefinitionPerMapping) {
    Model m;
    const auto run = [&](int mappings, bool withSource = true) {
        std::string elements = withSource ? Element("LogicalTableSource", m.b.dailySource) : "";
        const VoidRef sides[][2] = {
            {m.b.amount, m.w.saleAmount}, {m.b.quantity, m.w.saleQuantity}, {m.b.customerRef, m.w.saleCustomer}};
        for (int i = 0; i < mappings; ++i) elements += Mapping(m.b.dailySource, sides[i][0], sides[i][1]);
        const Execution execution = Apply(m, elements);
        EXPECT_TRUE(execution.result) << execution.raised << execution.printed;
        ExpectOneDefinitionPerMapping(m.gateway);
        return MemberIds(m.b.dailySource->GetMappingDefinitions());
    };
    const size_t objects = m.gateway.GetObjectCount();
    const std::vector<VoidID> three = MemberIds(m.b.dailySource->GetMappingDefinitions());
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(run(3), three);
    EXPECT_EQ(run(3), three);
    EXPECT_EQ(m.gateway.GetObjectCount(), objects);

    EXPECT_EQ(run(1), std::vector<VoidID>{three[0]});
    EXPECT_FALSE(m.gateway.GetObject(three[1]));
    EXPECT_FALSE(m.gateway.GetObject(three[2]));
    const std::vector<VoidID> two = run(2);
    EXPECT_EQ(two[0], three[0]);
    EXPECT_EQ(m.gateway.GetObjectCount(), objects - 1);

    // Mappings without their source are added to the ones it has.
    const std::vector<VoidID> added = run(1, /*withSource=*/false);
    EXPECT_EQ(added.size(), 3u);
    EXPECT_EQ(std::vector<VoidID>(added.begin(), added.begin() + 2), two);

    // A source read without mappings (as a fragment writes it) has none left, nor their
    // definitions.
    EXPECT_TRUE(run(0).empty());
    EXPECT_EQ(m.gateway.GetObjectCount(), objects - 3);

    // Deleting the source deletes its definitions.
    run(2);
    std::string deletion = DeclareScript("");
    deletion.replace(
        deletion.find("<DECLARE>"), std::string::npos,
        "<DELETE>\n<DeleteObjects>\n" + RefByUid(m.b.dailySource) + "</DeleteObjects>\n</DELETE>\n</Repository>\n");
    TempDir dir;
    ASSERT_TRUE(ExecuteText(m.gateway, dir, deletion));
    EXPECT_EQ(m.gateway.GetObjectCount(), objects - 4);
}

// A fragment holds no column mappings, so executing one leaves its sources without any
// (and without their definitions); the rest of what it holds changes nothing.
TEST(TableSourceReading, AFragmentLeavesItsSourcesWithoutMappings) {
    Model m;
    const size_t objects = m.gateway.GetObjectCount();
    ALogicalTableSource::SourceDefinition expected = DefinitionOf(m.b.dailySource);
    const std::vector<VoidID> roles = MemberIds(m.t.factsCustomers->GetRoles());
    TempDir dir;
    WriteFile(dir.File("fragment.xml"), FragmentScript(m.gateway, {m.b.dailySource, m.t.factsCustomers}));
    const Execution run = ExecuteScript(m.gateway, dir.File("fragment.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    ALogicalTableSource::SourceDefinition withoutMappings;
    withoutMappings.SetDistinct(expected.IsDistinct());
    for (const GraphNode& node : expected.GetNodes()) withoutMappings.AddNode(node);
    withoutMappings.SetWhereClause(expected.GetWhereClause());
    EXPECT_EQ(DefinitionOf(m.b.dailySource), withoutMappings);
    EXPECT_EQ(m.gateway.GetObjectCount(), objects - 3);
    EXPECT_EQ(MemberIds(m.t.factsCustomers->GetRoles()), roles);
}

}  // namespace
