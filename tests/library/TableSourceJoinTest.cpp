// Reading logical joins over an existing repository: roles are made in the commit and
// replaced when a join is read again, each role keeps its own entity, and the join's
// attributes, description and driving table read as the writer leaves them.
#include "TableSourceFixture.h"

namespace {
using namespace qxtest;

using Model = TableSourceModel;

std::string Join(const VoidRef& join, const std::string& roles, const std::string& rest = "",
                 const std::string& attributes = "") {
    return "<LogicalComplexJoin" + IdentityOf(join) + attributes + ">\n" + rest +
           (roles.empty() ? "" : "<Roles>\n" + roles + "</Roles>\n") + "</LogicalComplexJoin>\n";
}

std::string Role(const std::string& attributes, const std::string& entity = "") {
    return "<Role" + attributes + ">\n" + entity + "</Role>\n";
}

Execution Apply(Model& m, const std::string& elements, const std::string& schema = ProjectSchema()) {
    return RunUtf8Elements(m.gateway, elements, schema);
}

std::vector<VoidID> RoleIds(const Ref<ARelationship>& join) { return MemberIds(join->GetRoles()); }

MultiplicityDefn MultiplicityOf(const VoidRef& role) {
    Multiplicity multiplicity;
    Ref<ARole>(role)->GetMultiplicity(multiplicity);
    return multiplicity.ToMultiplicityDefn();
}

using M = MultiplicityDefn;

// Roles are made when the script commits: a script that fails to parse leaves the
// repository as it was, however far it got.
TEST(TableSourceJoin, AScriptThatFailsToParseMakesNoRole) {
    Model m;
    const size_t objects = m.gateway.GetObjectCount();
    const std::vector<VoidID> roles = RoleIds(m.t.plainJoin);
    const Execution run =
        Apply(m, Join(m.t.plainJoin, Role(" multiplicity=\"ONE TO ONE\" isAggregate=\"true\"", RefByUid(m.b.facts)) +
                                         Role(" isAggregate=\"false\"")) +
                     "<LogicalTable name=\"T\" x=\"not a number\"/>\n");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(m.gateway.GetObjectCount(), objects);
    EXPECT_EQ(RoleIds(m.t.plainJoin), roles);
}

// A join read again keeps its roles as objects, place by place, gives them the script's
// values, makes the ones it lacks and deletes those the script no longer gives.
TEST(TableSourceJoin, AJoinReadAgainReplacesItsRoles) {
    Model m;
    const size_t objects = m.gateway.GetObjectCount();
    const std::vector<VoidID> before = RoleIds(m.t.factsCustomers);
    ASSERT_EQ(before.size(), 2u);
    const std::string three = Role(" multiplicity=\"ZERO TO ONE\" isAggregate=\"false\"", RefByUid(m.b.customers)) +
                              Role(" multiplicity=\"1 TO 3\" isAggregate=\"true\"", RefByUid(m.b.facts)) +
                              Role(" multiplicity=\"UNKNOWN\" isAggregate=\"true\"", RefByUid(m.t.month));
    for (int run = 0; run < 2; ++run) {
        const Execution execution = Apply(m, Join(m.t.factsCustomers, three));
        ASSERT_TRUE(execution.result) << execution.raised << execution.printed;
        const std::vector<VoidID> after = RoleIds(m.t.factsCustomers);
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after[1], before[1]);
        EXPECT_EQ(m.gateway.GetObjectCount(), objects + 1);
        const std::vector<RoleValues> expected = {
            {M{M::kZero, M::kOne, 0, 0}, false, m.b.customers->GetID(), m.t.factsCustomers->GetID()},
            {M{M::kMany, M::kMany, 1, 3}, true, m.b.facts->GetID(), m.t.factsCustomers->GetID()},
            {M{M::kUndetermined, M::kUndetermined, 0, 0}, true, m.t.month->GetID(), m.t.factsCustomers->GetID()},
        };
        EXPECT_EQ(RolesOf(*m.t.factsCustomers), expected);
    }

    const std::vector<VoidID> three_ids = RoleIds(m.t.factsCustomers);
    ASSERT_TRUE(Apply(m, Join(m.t.factsCustomers, Role(" isAggregate=\"true\"", RefByUid(m.b.facts)))).result);
    EXPECT_EQ(RoleIds(m.t.factsCustomers), std::vector<VoidID>{three_ids[0]});
    EXPECT_FALSE(m.gateway.GetObject(three_ids[1]));
    EXPECT_FALSE(m.gateway.GetObject(three_ids[2]));

    // A join without Roles has none, as the writer leaves a join without roles.
    ASSERT_TRUE(Apply(m, Join(m.t.factsCustomers, "")).result);
    EXPECT_TRUE(RoleIds(m.t.factsCustomers).empty());
    EXPECT_FALSE(m.gateway.GetObject(three_ids[0]));
    EXPECT_EQ(m.gateway.GetObjectCount(), objects - 2);
}

// Each role takes the entity its own element names: one without an entity does not give
// its place to the next; a level named by its qualified name alone is found as a level.
TEST(TableSourceJoin, EachRoleKeepsItsOwnEntity) {
    Model m;
    const Execution run = Apply(
        m, Join(m.t.plainJoin, Role(" isAggregate=\"false\"") + Role(" isAggregate=\"false\"", RefByName(m.t.country)) +
                                   Role(" isAggregate=\"false\"", RefByName(m.b.customers)) +
                                   Role(" isAggregate=\"false\"", "<RefLogicalLevel uid=\"999999\"/>\n") +
                                   Role(" isAggregate=\"false\"", RefByUid(m.t.month))));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    std::vector<VoidID> entities;
    for (const RoleValues& role : RolesOf(*m.t.plainJoin)) entities.push_back(std::get<2>(role));
    EXPECT_EQ(entities, (std::vector<VoidID>{VoidID(), m.t.country->GetID(), m.b.customers->GetID(), VoidID(),
                                             m.t.month->GetID()}));
}

TEST(TableSourceJoin, RoleAttributesReadAsTheWriterLeavesThem) {
    // A multiplicity of any length is read within bounds.
    const std::string huge(1 << 20, '7');
    const struct Case {
        std::string attributes;
        MultiplicityDefn multiplicity;
        bool aggregate;
    } cases[] = {
        {" multiplicity=\"ONE TO MANY\" isAggregate=\"true\"", {M::kOne, M::kMany, 0, 0}, true},
        {" multiplicity=\"2 TO 5\"", {M::kMany, M::kMany, 2, 5}, false},
        {" multiplicity=\"one to many\" isAggregate=\"false\"", {M::kMany, M::kMany, 0, 0}, false},
        {"", {M::kMany, M::kMany, 0, 0}, false},
        {" multiplicity=\"" + huge + " TO 3\" isAggregate=\"true\"", {M::kMany, M::kMany, 0, 0}, true},
        {" multiplicity=\"12 TO " + huge + "\"", {M::kMany, M::kMany, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes.substr(0, 60));
        Model m;
        // The role that stands there is taken again: an absent flag is no leftover.
        const Execution run = Apply(m, Join(m.t.factsCustomers, Role(c.attributes, RefByUid(m.b.facts))));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        ASSERT_EQ(RoleIds(m.t.factsCustomers).size(), 1u);
        const VoidRef role = m.gateway.GetObject(RoleIds(m.t.factsCustomers)[0]);
        EXPECT_EQ(MultiplicityOf(role), c.multiplicity);
        EXPECT_EQ(Ref<ARole>(role)->IsAggregate(), c.aggregate);
    }
}

// A join whose element names no driving table, or one that is not there, has none. The
// join type is read exactly.
TEST(TableSourceJoin, DrivingTableAndJoinType) {
    struct Case {
        const char* what;
        std::string rest, attributes;
        bool drivenByCustomers;
        SqlTableRef::JoinType type;
    };
    Model names;
    const std::string customers = RefByUid(names.b.customers);
    const Case cases[] = {
        {"no DrivingTable", "", " type=\"RightOuter\"", false, SqlTableRef::kRightOuter},
        {"an empty DrivingTable", "<DrivingTable>\n</DrivingTable>\n", " type=\"rightouter\"", false,
         SqlTableRef::kInner},
        {"an unknown table", "<DrivingTable>\n<RefLogicalTable uid=\"999999\"/>\n</DrivingTable>\n", "", false,
         SqlTableRef::kInner},
        {"another table", "<DrivingTable>\n" + customers + "</DrivingTable>\n", " type=\"FullOuterStitch\"", true,
         SqlTableRef::kFullOuterStitch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        ASSERT_EQ(IdOf(m.t.factsTime->GetDrivingTable()), m.b.facts->GetID());
        const Execution run = Apply(m, Join(m.t.factsTime, "", c.rest, c.attributes));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(m.t.factsTime->GetJoinType(), c.type);
        EXPECT_EQ(IdOf(m.t.factsTime->GetDrivingTable()), c.drivenByCustomers ? m.b.customers->GetID() : VoidID());
    }
}

// No piece of a description is lost, however the parser cuts it.
TEST(TableSourceJoin, TheDescriptionKeepsEveryCharacter) {
    for (const auto& [written, read] : {std::pair<std::string, VxString>{"j", u"j"},
                                        {"a&amp;b&lt;c", u"a&b<c"},
                                        {"x\n&#x2194;\ny", u"x\r\n\u2194\r\ny"}}) {
        Model m;
        const Execution run = Apply(m, Join(m.t.factsCustomers, "", "<Description>" + written + "</Description>\n"));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(m.t.factsCustomers->GetDescription(), read);
    }
}

// Whatever their names, the elements in Roles are roles and those in Joins are joins.
TEST(TableSourceJoin, ElementsInRolesAndJoinsAreReadWhateverTheirNames) {
    Model plain, other;
    const auto elements = [](Model& m, const std::string& role, const std::string& join) {
        const WarehouseLayer& w = m.b.warehouse;
        return Join(m.t.plainJoin, "<" + role + " multiplicity=\"ZERO TO MANY\" isAggregate=\"true\">\n" +
                                       RefByUid(m.b.facts) + "</" + role + ">\n") +
               "<LogicalTableSource" + IdentityOf(m.t.plainSource) + ">\n<Link>\n<StartNode>\n" + RefByUid(w.sales) +
               "</StartNode>\n<Joins>\n<" + join + " type=\"FullOuter\">\n" + RefByUid(w.sales) +
               RefByUid(w.customers) + RefByUid(m.t.saleCustomer) + "</" + join + ">\n</Joins>\n</Link>\n" +
               "</LogicalTableSource>\n";
    };
    ASSERT_TRUE(Apply(plain, elements(plain, "Role", "Join"), LenientSchema()).result);
    const Execution run = Apply(other, elements(other, "End", "Edge"), LenientSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(RolesOf(*other.t.plainJoin).size(), 1u);
    ALogicalTableSource::SourceDefinition definition;
    other.t.plainSource->GetSourceDefinition(definition);
    ASSERT_EQ(definition.GetNodes().size(), 1u);
    ExpectSameBusinessModel(plain.gateway, other.gateway);
}

// A role stands only in its join: a Role element of its own, as a fragment writes it, is
// refused and changes nothing.
TEST(TableSourceJoin, ARoleOfItsOwnIsRefused) {
    Model m;
    const size_t objects = m.gateway.GetObjectCount();
    const VoidRef role = m.gateway.GetObject(RoleIds(m.t.factsCustomers)[0]);
    TempDir dir;
    WriteFile(dir.File("role.xml"), FragmentScript(m.gateway, {role}));
    const Execution run = ExecuteScript(m.gateway, dir.File("role.xml"), ProjectSchema());
    EXPECT_FALSE(run.result);
    EXPECT_NE(run.raised.find("Invalid Element Name4Role"), std::string::npos) << run.raised << run.printed;
    EXPECT_EQ(m.gateway.GetObjectCount(), objects);
}

}  // namespace
