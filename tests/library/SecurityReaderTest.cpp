// Security elements read over a repository that holds their objects already: what an
// absent attribute or child means, which relations are replaced and which are only added
// to, how levels are routed, and the words in their letter cases.
#include "SecurityFixture.h"

namespace {
using namespace qxtest;

std::string Open(const char* tag, const VoidRef& object, const std::string& attributes = "") {
    return "<" + std::string(tag) + IdentityOf(object) + attributes + ">\n";
}

TEST(SecurityUserReading, AbsentAttributesTakeTheHandlersDefaults) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    const Execution run = RunElements(gw, Open("User", s.user) + "</User>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const AUser& u = *s.user;
    EXPECT_EQ(u.GetFullName(), u"");
    ByteVector password;
    u.GetPassword(password);
    EXPECT_TRUE(password.empty());
    EXPECT_EQ(u.GetPeriodicity(), 0u);
    EXPECT_EQ(u.GetLoggingLevel(), 1);
    EXPECT_TRUE(u.IsNoExpiry()) << "an absent noExpiry means the password never expires";
    EXPECT_EQ(u.GetLogStatisticsStatus(), AAuthorizer::kLogStatisticsDisable);
    EXPECT_FALSE(u.GetPrivilegePackage());
    EXPECT_TRUE(MemberIds(u.GetGroups()).empty()) << "an absent list removes the user from every group";
    EXPECT_EQ(Pairs(u.GetDatabaseSignons()).size(), 2u) << "sign-on pairs are never removed";
}

TEST(SecurityUserReading, NumbersAndWords) {
    struct Case {
        std::string attributes;
        uint8_t level;
        AAuthorizer::LogStatisticsStatus status;
        bool noExpiry;
    };
    const Case cases[] = {
        {" loggingLevel=\"300\" logStatisticsStatus=\"ENABLE\"", 44, AAuthorizer::kLogStatisticsEnable, true},
        {" loggingLevel=\"255\" logStatisticsStatus=\"off\" noExpiry=\"false\"", 255,
         AAuthorizer::kLogStatisticsDisable, false},
        {" logStatisticsStatus=\"disable\" noExpiry=\"true\"", 1, AAuthorizer::kLogStatisticsDisable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ARpGateway gw;
        const Ref<AUser> user = Make<AUser>(gw, u"U");
        user->SetNoExpiry(!c.noExpiry);
        // 300 is beyond the project's schema; the reader keeps its low 8 bits.
        const Execution run = RunElements(gw, Open("User", user, c.attributes) + "</User>\n", LenientSchema());
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(user->GetLoggingLevel(), c.level);
        EXPECT_EQ(user->GetLogStatisticsStatus(), c.status);
        EXPECT_EQ(user->IsNoExpiry(), c.noExpiry);
    }
}

// Groups are replaced as a whole, and so are the sign-ons of a list the element gives, the
// references of a pair in either order; an element without the list leaves the pairs
// alone, and a list with a pair that names nothing removes no pair it does not list.
TEST(SecurityUserReading, GroupsAndSignOnListsAreReplaced) {
    struct Case {
        const char* what;
        bool listed, unresolved;
    };
    for (const Case& c : {Case{"a list", true, false}, Case{"no list", false, false},
                          Case{"a list with a pair that names nothing", true, true}}) {
        SCOPED_TRACE(c.what);
        ARpGateway gw;
        const SecurityLayer s = BuildSecurityLayer(gw);
        const Ref<AUserDatabaseSignon> fresh = Make<AUserDatabaseSignon>(gw, u"Neu");
        const std::string unresolved =
            c.unresolved ? "<Mapping>\n<RefDatabase qualifiedName='\"Nowhere\"'/>\n" + RefByName(fresh) + "</Mapping>\n"
                         : "";
        const std::string list = c.listed ? "<DBSignOnList>\n<Mapping>\n" + RefByName(s.physical.database) +
                                                RefByName(fresh) + "</Mapping>\n" + unresolved + "</DBSignOnList>\n"
                                          : "";
        const auto before = Pairs(s.user->GetDatabaseSignons());
        const Execution run = RunElements(
            gw, Open("User", s.user) + "<Groups>\n" + RefByUid(s.childGroup) + "</Groups>\n" + list + "</User>\n");
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(MemberIds(s.user->GetGroups()), std::vector<VoidID>{s.childGroup->GetID()});
        std::vector<std::pair<VoidID, VoidID>> expected{{s.physical.database->GetID(), fresh->GetID()}};
        if (c.unresolved) expected.insert(expected.begin(), {s.otherDatabase->GetID(), s.otherSignOn->GetID()});
        EXPECT_EQ(Pairs(s.user->GetDatabaseSignons()), c.listed ? expected : before);
    }
}

TEST(SecurityGroupReading, AbsentChildrenClearAndSignOnsClearTheirValues) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    const Execution run =
        RunElements(gw, Open("Group", s.group) + "</Group>\n" + Open("DBSignOn", s.signOn) + "</DBSignOn>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_FALSE(s.group->GetPrivilegePackage());
    EXPECT_TRUE(MemberIds(s.group->GetChildGroups()).empty());
    EXPECT_EQ(s.group->GetLogStatisticsStatus(), AAuthorizer::kLogStatisticsDisable);
    ByteVector password;
    s.signOn->GetPassword(password);
    EXPECT_TRUE(password.empty());
    EXPECT_EQ(s.signOn->GetUser(), u"");
}

// Each object privilege fills the level that it carries, whatever its place in the list;
// the levels not listed are cleared. The query privileges listed replace the package's
// pairs; an absent default, type privilege or filter list clears it.
TEST(SecurityPackageReading, LevelsAreRoutedByTheirOwnType) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    const Ref<AObjectPrivilege> otherRead = Make<AObjectPrivilege>(gw, u"Lesen 2");
    otherRead->SetPrivilegeType(kPrivilegeRead);
    const Ref<AQueryPrivilege> fresh = Make<AQueryPrivilege>(gw, u"Neu");
    const Execution run = RunElements(
        gw, Open("PrivilegePackage", s.package) + "<ObjectPrivileges>\n" + RefByUid(s.grant) + RefByUid(s.read) +
                RefByUid(otherRead) + "</ObjectPrivileges>\n<QueryPrivileges>\n<Mapping>\n" + RefByUid(fresh) +
                RefByUid(s.otherDatabase) + "</Mapping>\n</QueryPrivileges>\n</PrivilegePackage>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const APrivilegePackage& k = *s.package;
    EXPECT_EQ(IdOf(k.GetReadPrivilege()), otherRead->GetID()) << "the later of one level wins";
    EXPECT_EQ(IdOf(k.GetGrantPrivilege()), s.grant->GetID());
    EXPECT_FALSE(k.GetNonePrivilege());
    EXPECT_FALSE(k.GetWritePrivilege());
    EXPECT_FALSE(k.GetDeletePrivilege());
    EXPECT_FALSE(k.GetAllPrivilege());
    const std::vector<std::pair<VoidID, VoidID>> pairs{{s.otherDatabase->GetID(), fresh->GetID()}};
    EXPECT_EQ(Pairs(k.GetQueryPrivileges()), pairs);
    EXPECT_FALSE(k.GetDefaultQueryPrivilege());
    EXPECT_FALSE(k.GetTypePrivilege());
    EXPECT_TRUE(k.GetFilters().empty());
}

// A package's object privilege block is the whole set of levels: an empty one clears them
// all. A package element without the block, or with a member that names nothing (whose
// level cannot be known), leaves the levels it does not list as they are.
TEST(SecurityPackageReading, AnObjectPrivilegeBlockIsTheWholeSet) {
    struct Case {
        const char* what;
        std::string block;
        bool cleared;
    };
    const Case cases[] = {
        {"no block", "", false},
        {"an empty block", "<ObjectPrivileges>\n</ObjectPrivileges>\n", true},
        {"a member that names nothing",
         "<ObjectPrivileges>\n<RefObjectPrivilege qualifiedName='\"Nowhere\"'/>\n</ObjectPrivileges>\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gw;
        const SecurityLayer s = BuildSecurityLayer(gw);
        const Execution run = RunElements(gw, Open("PrivilegePackage", s.package) + c.block + "</PrivilegePackage>\n");
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        const APrivilegePackage& k = *s.package;
        const std::vector<VoidID> levels{IdOf(k.GetNonePrivilege()),   IdOf(k.GetReadPrivilege()),
                                         IdOf(k.GetWritePrivilege()),  IdOf(k.GetDeletePrivilege()),
                                         IdOf(k.GetGrantPrivilege()),  IdOf(k.GetAllPrivilege())};
        const std::vector<VoidID> before{s.none->GetID(),   s.read->GetID(),  s.write->GetID(),
                                         s.remove->GetID(), s.grant->GetID(), s.all->GetID()};
        EXPECT_EQ(levels, c.cleared ? std::vector<VoidID>(6) : before);
    }
}

// A filter's status word in any letter case, none for an absent or unknown word; its
// object is the object the reference found, also when found by name.
TEST(SecurityPackageReading, FiltersTakeTheObjectTheirReferenceFound) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    const VxString condition = NameText(s.physical.orderId) + u" > 7";
    const std::string expr = "<Expr><![CDATA[" + VxToUtf8(condition) + "]]></Expr>\n";
    const Execution run = RunElements(
        gw, Open("PrivilegePackage", s.package) + "<Filters>\n<Mapping status=\"WARN\">\n" + expr +
                RefByName(s.physical.orders, "RefObject") + "</Mapping>\n<Mapping status=\"Disable\">\n" +
                RefByName(s.physical.cube, "RefObject") + expr + "</Mapping>\n<Mapping status=\"maybe\">\n" +
                RefByUid(s.user, "RefObject") + expr + "</Mapping>\n<Mapping>\n" + "<RefObject id=\"" +
                IdText(s.group) + "\"/>\n" + expr + "</Mapping>\n</Filters>\n</PrivilegePackage>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const Expr parsed = ParseFilter(gw, condition);
    const std::vector<FilterMapEntry> expected{
        {s.physical.orders->GetID(), AAuthorizer::kStatusWarn, parsed},
        {s.physical.cube->GetID(), AAuthorizer::kStatusDisable, parsed},
        {s.user->GetID(), AAuthorizer::kStatusOther, parsed},
        {s.group->GetID(), AAuthorizer::kStatusOther, parsed},
    };
    EXPECT_EQ(s.package->GetFilters(), expected);
    // And they are written, with the object found.
    TempDir dir;
    EXPECT_NE(Generate(gw, dir.File("out.xml"))
                  .find("<Mapping status=\"warn\">\n<RefObject id=\"" + IdText(s.physical.orders) + "\""),
              std::string::npos);
}

TEST(SecurityPrivilegeReading, ObjectPrivilegeLevelsAndObjects) {
    struct Case {
        std::string attributes;
        PrivilegeType level;
    };
    for (const Case& c : {Case{"", kPrivilegeNone}, Case{" type=\"GRANT\"", kPrivilegeGrant},
                          Case{" type=\"everything\"", kPrivilegeNone}, Case{" type=\"all\"", kPrivilegeAll}}) {
        SCOPED_TRACE(c.attributes);
        ARpGateway gw;
        const SecurityLayer s = BuildSecurityLayer(gw);
        const Execution run = RunElements(gw, Open("ObjectPrivilege", s.read, c.attributes) + "</ObjectPrivilege>\n");
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(s.read->GetPrivilegeType(), c.level);
        EXPECT_TRUE(MemberIds(s.read->GetObjects()).empty());
    }
}

// Type names map back to types; a name that is no element name, and a Type without one,
// add nothing; a list left out empties.
TEST(SecurityPrivilegeReading, TypeListsTakeKnownNamesOnly) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    const Execution run = RunElements(gw, Open("TypePrivilege", s.types) +
                                              "<ReadTypes>\n<Type name=\"User\"/>\n<Type name=\"Nobody\"/>\n<Type/>\n"
                                              "<Type name=\"physicaltable\"/>\n<Type name=\"PhysicalTable\"/>\n"
                                              "</ReadTypes>\n</TypePrivilege>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    std::vector<int32_t> types;
    s.types->GetReadTypes(types);
    EXPECT_EQ(types, (std::vector<int32_t>{1501, 3001}));
    for (auto get : {&ATypePrivilege::GetNoAccessTypes, &ATypePrivilege::GetWriteTypes, &ATypePrivilege::GetDeleteTypes,
                     &ATypePrivilege::GetGrantTypes}) {
        ((*s.types).*get)(types);
        EXPECT_TRUE(types.empty());
    }
}

TEST(SecurityPrivilegeReading, QueryPrivilegeLimitsStatusesAndWindows) {
    ARpGateway gw;
    const SecurityLayer s = BuildSecurityLayer(gw);
    Execution run = RunElements(gw, Open("QueryPrivilege", s.limits, " maxExecTime=\"4294967000\"") +
                                        "<ExecTimeTable>\n<Item allow=\"true\" startTime=\"1\" endTime=\"2\"/>\n"
                                        "<Item allow=\"false\" startTime=\"3\" endTime=\"4\"/>\n"
                                        "<Item allow=\"true\" startTime=\"1\" endTime=\"2\"/>\n"
                                        "<Item allow=\"true\" startTime=\"5\" endTime=\"6\"/>\n"
                                        "</ExecTimeTable>\n</QueryPrivilege>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    int32_t limit = 0;
    EXPECT_EQ(s.limits->GetMaxExecTime(limit), AAuthorizer::kStatusOther);
    EXPECT_EQ(limit, -296);
    EXPECT_EQ(s.limits->GetMaxRows(limit), AAuthorizer::kStatusOther);
    EXPECT_EQ(limit, 0);
    EXPECT_EQ(s.limits->GetPopulatePrivilege(), AAuthorizer::kStatusOther);
    EXPECT_EQ(s.limits->GetExecPhysicalPrivilege(), AAuthorizer::kStatusOther);
    QueryExecutionTimeTable table;
    s.limits->GetExecutionTimeTable(table);
    // The repeated window adds nothing.
    EXPECT_EQ(table.GetExecutionTimeTable(), (ExecutionTimeTable{{true, 1, 2}, {false, 3, 4}, {true, 5, 6}}));

    // A window lacking values (beyond the project's schema) is the narrowest one.
    run = RunElements(gw,
                      Open("QueryPrivilege", s.limits, " maxRowsPrivilege=\"Warn\"") +
                          "<ExecTimeTable>\n<Item endTime=\"9\"/>\n</ExecTimeTable>\n</QueryPrivilege>\n",
                      LenientSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    s.limits->GetExecutionTimeTable(table);
    EXPECT_EQ(table.GetExecutionTimeTable(), (ExecutionTimeTable{{false, 0, 9}}));
    EXPECT_EQ(s.limits->GetMaxRows(limit), AAuthorizer::kStatusWarn);
}

}  // namespace
