// The layers together: security and variables over the business model, in one repository
// and in hand-written scripts that name objects of other layers declared later in the same
// script.
#include "BusinessFixture.h"
#include "SecurityFixture.h"
#include "VariableFixture.h"

namespace {
using namespace qxtest;

// Holds the three layers built into one repository, plus the read privilege that BuildAllLayers
// puts over business objects and hands to the security layer's group package.
struct AllLayers {
    SecurityLayer security;
    FullVariables variables;
    BusinessLayer business;
    Ref<AObjectPrivilege> businessRead;
};

// Order matters: the variables are built over the security layer's physical objects, and the
// cross-layer links below need all three layers to exist first.
AllLayers BuildAllLayers(ARpGateway& gw) {
    AllLayers a;
    a.security = BuildSecurityLayer(gw);
    a.variables = BuildFullVariables(gw, a.security.physical);
    a.business = BuildBusinessLayer(gw);
    // Filters over a logical column and a session variable; privileges on business objects.
    std::vector<FilterMapEntry> filters = a.security.package->GetFilters();
    // The filters come back as a copy, so the new entry takes effect only through the SetFilters
    // call below. It filters the facts object with an expression that mixes two logical columns
    // and the qualified name of a session variable.
    filters.push_back({a.business.facts->GetID(), AAuthorizer::kStatusEnable,
                       ParseFilter(gw, ExprName(a.business.revenue) + u" > 0 AND " +
                                           ExprName(a.business.region) + u" = " +
                                           MetadataUtil::GenerateQualifiedName(a.variables.userRegion))});
    a.security.package->SetFilters(filters);
    // Names objects of three different classes (the model, a logical table and a logical column),
    // so the round trip has to resolve privilege members of any class.
    a.businessRead = Make<AObjectPrivilege>(gw, u"Read business");
    a.businessRead->SetPrivilegeType(kPrivilegeRead);
    Append(a.businessRead->GetObjects(), a.business.model);
    Append(a.businessRead->GetObjects(), a.business.facts);
    Append(a.businessRead->GetObjects(), a.business.revenue);
    a.security.groupPackage->SetReadPrivilege(a.businessRead);
    // A variable over a logical column.
    a.variables.maxOrder->SetExpression(ParseLogical(gw, u"MAX(" + ExprName(a.business.amount) + u")"));
    return a;
}

// Generate, execute into an empty repository, then generate again. The two scripts and every layer
// must match, including the values FullySet marks as moved away from their defaults.
TEST(CrossLayer, SecurityAndVariablesOverTheBusinessModelRoundTrip) {
    ARpGateway original;
    const AllLayers layers = BuildAllLayers(original);
    TempDir dir;
    const std::string first = Generate(original, dir.File("first.xml"));
    ARpGateway copy;
    const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_SAME_SCRIPT(first, Generate(copy, dir.File("second.xml")));
    ExpectSameSecurityLayer(original, copy, layers.security.FullySet());
    ExpectSameVariables(original, copy, layers.variables.FullySet());
    ExpectSameBusinessModel(original, copy);

    // Again into the repository it built: nothing changes.
    const size_t count = copy.GetObjectCount();
    const Execution again = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
    ASSERT_TRUE(again.result) << again.raised << again.printed;
    EXPECT_EQ(copy.GetObjectCount(), count);
    EXPECT_SAME_SCRIPT(first, Generate(copy, dir.File("third.xml")));
}

// Objects named only by qualified name, declared after the elements that name them: a
// privilege's objects of any class, a filter's object and the logical column its
// expression names.
TEST(CrossLayer, NamesOfObjectsDeclaredLaterInTheScriptResolve) {
    const std::string model = Q({"Model"}), table = Q({"Model", "Orders"}), column = Q({"Model", "Orders", "Amount"});
    // The package and privilege come first and name the model, table and column by qualified name
    // before the later elements declare them. The filter's expression names the column as plain
    // text.
    const std::string elements =
        "<PrivilegePackage name=\"Package\">\n<Filters>\n<Mapping status=\"enable\">\n<RefObject qualifiedName=\"" +
        Escaped(table) + "\"/>\n<Expr><![CDATA[" + column +
        " > 5]]></Expr>\n</Mapping>\n</Filters>\n<ObjectPrivileges>\n<RefObjectPrivilege qualifiedName=\"" +
        Escaped(Q({"Read"})) + "\"/>\n</ObjectPrivileges>\n</PrivilegePackage>\n" +
        "<ObjectPrivilege name=\"Read\" type=\"read\">\n<Objects>\n<RefObject qualifiedName=\"" + Escaped(table) +
        "\"/>\n<RefObject qualifiedName=\"" + Escaped(model) + "\"/>\n</Objects>\n</ObjectPrivilege>\n" +
        "<BusinessModel name=\"Model\"/>\n<LogicalTable name=\"Orders\" parentName=\"" + Escaped(model) +
        "\"/>\n<LogicalColumn name=\"Amount\" parentName=\"" + Escaped(table) + "\"/>\n";
    // Both entry points must resolve the forward names the same way, each in a fresh repository.
    for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        ARpGateway gateway;
        TempDir dir;
        WriteFile(dir.File("script.xml"), Utf8DeclareScript(elements));
        const Execution run = ExecuteScript(gateway, dir.File("script.xml"), ProjectSchema(), entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        std::vector<VoidID> ids;
        // Each FindObjects call appends its match to ids, so ids ends up holding the table, the
        // model, the privilege and the package, in that order. The indexes below rely on that
        // order.
        gateway.FindObjects(NamedInterfaceTypeCondition(2035, {u"Model", u"Orders"}, false), ids);
        ASSERT_EQ(ids.size(), 1u);
        gateway.FindObjects(NamedInterfaceTypeCondition(2000, {u"Model"}, false), ids);
        gateway.FindObjects(NamedInterfaceTypeCondition(1500, {u"Read"}, false), ids);
        gateway.FindObjects(NamedInterfaceTypeCondition(4209, {u"Package"}, false), ids);
        ASSERT_EQ(ids.size(), 4u);
        const Ref<AObjectPrivilege> read(gateway.GetObject(ids[2]));
        ASSERT_TRUE(read);
        // The members keep the order the script lists them in: the table first, then the model.
        EXPECT_EQ(MemberIds(read->GetObjects()), (std::vector<VoidID>{ids[0], ids[1]}));
        const Ref<APrivilegePackage> package(gateway.GetObject(ids[3]));
        ASSERT_TRUE(package);
        EXPECT_EQ(package->GetReadPrivilege(), read);
        const std::vector<FilterMapEntry>& filters = package->GetFilters();
        ASSERT_EQ(filters.size(), 1u);
        // The filter's object, named only by qualified name before its declaration, resolves to
        // the table.
        EXPECT_EQ(filters[0].objectId, ids[0]);
    }
}

}  // namespace
