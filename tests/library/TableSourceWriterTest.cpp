// The forms the writers of table sources, column mappings, logical joins and roles give
// their elements.
#include "TableSourceFixture.h"

namespace {
using namespace qxtest;

std::string ElementText(ARpGateway& gateway, const VoidRef& object) { return VxToUtf8(Fragment(gateway, {object})); }

// What follows the opening tag.
std::string Body(const std::string& element) { return element.substr(element.find(">\n") + 2); }
// The opening tag's attributes after the last generic one (uid).
std::string OwnAttributes(const std::string& element) {
    const size_t value = element.find('"', element.find(" uid=\"") + 6) + 1;
    return element.substr(value, element.find('>') - value);
}

// A bare reference as the writers give it.
std::string BareRef(const VoidRef& object) {
    return "<Ref" + TagOf(object) + " uid=\"" + UidText(object) + "\" id=\"" + IdText(object) + "\" qualifiedName=\"" +
           QName(object) + "\"/>\n";
}

TEST(TableSourceWriter, ASourceAtItsDefaultsWritesItsThreeEmptyExpressions) {
    ARpGateway gw;
    const TableSourceLayer t = BuildTableSourceLayer(gw);
    const std::string element = ElementText(gw, t.plainSource);
    EXPECT_EQ(OwnAttributes(element), "");
    EXPECT_EQ(Body(element),
              "<Description></Description>\n"
              "<WhereClause>\n<Expr></Expr>\n</WhereClause>\n"
              "<GroupBy>\n<Expr></Expr>\n</GroupBy>\n"
              "<FragmentContent>\n<Expr></Expr>\n</FragmentContent>\n"
              "</LogicalTableSource>\n\n");
}

// A node without leaving links has no Joins; a link without a driving table has its three
// references only; a join type without a word is written as Inner and a cardinality
// without one is left out.
TEST(TableSourceWriter, TheJoinGraphWritesOneLinkPerNode) {
    ARpGateway gw;
    const TableSourceLayer t = BuildTableSourceLayer(gw);
    const WarehouseLayer& w = t.business.warehouse;
    ALogicalTableSource::SourceDefinition definition;
    GraphNode sales(w.sales->GetID());
    sales.AddLink(DirectedLink(t.saleCustomer->GetID(), w.sales->GetID(), w.customers->GetID(),
                               static_cast<SqlTableRef::JoinType>(7), kCardinalityNone, VoidID()));
    definition.AddNode(sales);
    definition.AddNode(GraphNode(t.cube->GetID()));
    t.plainSource->SetSourceDefinition(definition);
    t.plainSource->SetActive(true);
    t.plainSource->SetCanCombine(true);

    const std::string element = ElementText(gw, t.plainSource);
    EXPECT_EQ(OwnAttributes(element), " isActive=\"true\" canCombine=\"true\"");
    EXPECT_EQ(Body(element).substr(0, Body(element).find("<WhereClause>")),
              "<Description></Description>\n"
              "<Link>\n<StartNode>\n" +
                  BareRef(w.sales) + "</StartNode>\n<Joins>\n<Join type=\"Inner\">\n" + BareRef(w.sales) +
                  BareRef(w.customers) + BareRef(t.saleCustomer) + "</Join>\n</Joins>\n</Link>\n" +
                  "<Link>\n<StartNode>\n" + BareRef(t.cube) + "</StartNode>\n</Link>\n");
}

// The mappings follow every other object element of the DECLARE section, source by
// source in the order the sources are written, each source's in the order of its
// definition; a mapping element has no attributes and no empty line after it. A fragment
// holds none.
TEST(TableSourceWriter, ColumnMappingsFollowEveryOtherElement) {
    ARpGateway gw;
    const TableSourceLayer t = BuildTableSourceLayer(gw);
    const BusinessLayer& b = t.business;
    TempDir dir;
    const std::string script = Generate(gw, dir.File("script.xml"));
    const size_t first = script.find("<ColumnMapping>");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(script.rfind("</LogicalComplexJoin>\n\n", first), first - 23);
    const std::string daily = "<RefLogicalTableSource uid=\"" + UidText(b.dailySource) + "\"";
    const std::string monthly = "<RefLogicalTableSource uid=\"" + UidText(b.monthlySource) + "\"";
    std::string rest = script.substr(first);
    for (const auto& [source, logical] : {std::pair{daily, b.amount}, std::pair{daily, b.quantity},
                                          std::pair{daily, b.customerRef}, std::pair{monthly, b.amount}}) {
        ASSERT_EQ(rest.rfind("<ColumnMapping>\n" + source, 0), 0u) << rest.substr(0, 200);
        const size_t logicalAt = rest.find("<LogicalColumn>\n<Expr><![CDATA[");
        EXPECT_EQ(rest.substr(logicalAt + 31, rest.find("]]>", logicalAt) - logicalAt - 31),
                  VxToUtf8(ExprName(logical)));
        rest = rest.substr(rest.find("</ColumnMapping>\n") + 17);
    }
    EXPECT_EQ(rest, "</DECLARE>\n</Repository>\n");
    EXPECT_EQ(VxToUtf8(Fragment(gw, {b.dailySource})).find("ColumnMapping"), std::string::npos);
}

TEST(TableSourceWriter, JoinsWriteTheirRolesNestedAndARoleWritesItselfOnlyInAFragment) {
    ARpGateway gw;
    const TableSourceLayer t = BuildTableSourceLayer(gw);
    EXPECT_EQ(OwnAttributes(ElementText(gw, t.plainJoin)), " type=\"Inner\"");
    EXPECT_EQ(Body(ElementText(gw, t.plainJoin)), "<Description></Description>\n</LogicalComplexJoin>\n\n");

    const std::string join = ElementText(gw, t.factsTime);
    EXPECT_EQ(OwnAttributes(join), " type=\"FullOuterStitch\"");
    const size_t roles = join.find("<Roles>\n");
    ASSERT_NE(roles, std::string::npos);
    const std::string expectedStart =
        "<Roles>\n<Role multiplicity=\"UNKNOWN\" isAggregate=\"true\">\n</Role>\n"
        "<Role multiplicity=\"ZERO TO MANY\" isAggregate=\"false\">\n" +
        BareRef(t.month);
    EXPECT_EQ(join.substr(roles, expectedStart.size()), expectedStart);
    EXPECT_NE(join.find("</Roles>\n<DrivingTable>\n" + BareRef(t.business.facts)), std::string::npos);

    // A role on its own carries the generic attributes and a description.
    const VoidRef role = gw.GetObject(MemberIds(t.factsCustomers->GetRoles())[1]);
    const std::string alone = ElementText(gw, role);
    EXPECT_EQ(alone.rfind("<Role parentName=\"", 0), 0u) << alone;
    EXPECT_EQ(OwnAttributes(alone), " multiplicity=\"2 TO 5\" isAggregate=\"false\"");
    EXPECT_EQ(Body(alone).substr(0, 28 + BareRef(t.business.customers).size()),
              "<Description></Description>\n" + BareRef(t.business.customers));
    EXPECT_EQ(alone.substr(alone.size() - 9), "</Role>\n\n");
}

}  // namespace
