// Security read back from what it writes: the scripts are equal and so are the
// repositories, value by value; and executing a script again into the repository it built
// changes nothing.
#include <algorithm>

#include "SecurityFixture.h"

namespace {
using namespace qxtest;

// Writes the original as a script and executes it into the copy, which is given the
// variables that the script refers to; answers the script.
std::string CopyByScript(ARpGateway& original, ARpGateway& copy, const TempDir& dir) {
    const std::string script = Generate(original, dir.File("first.xml"));
    const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
    EXPECT_TRUE(run.result) << run.raised << run.printed;
    // Nothing was passed over on the way.
    EXPECT_EQ(run.printed.find("WARNING"), std::string::npos) << run.printed;
    return script;
}

TEST(SecurityRoundTrip, EveryPropertyOfEveryClassSurvives) {
    ARpGateway original, copy;
    const SecurityLayer layer = BuildSecurityLayer(original);
    TempDir dir;
    const std::string first = CopyByScript(original, copy, dir);
    EXPECT_SAME_SCRIPT(first, Generate(copy, dir.File("second.xml")));
    ExpectSameSecurityLayer(original, copy, layer.FullySet());
    ExpectSamePhysicalLayer(original, copy, layer.physical.FullySet());
}

// The second run matches every element to the object it built and sets every pair and
// member that is there already: nothing is duplicated, nothing moves.
TEST(SecurityRoundTrip, ExecutingTheScriptAgainChangesNothing) {
    ARpGateway original, copy;
    const SecurityLayer layer = BuildSecurityLayer(original);
    TempDir dir;
    const std::string first = CopyByScript(original, copy, dir);
    const size_t objects = copy.GetObjectCount();
    for (int again = 0; again < 2; ++again) {
        const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(copy.GetObjectCount(), objects);
        EXPECT_SAME_SCRIPT(first, Generate(copy, dir.File("again.xml")));
        ExpectSameSecurityLayer(original, copy, layer.FullySet());
    }
    const Ref<AUser> user(copy.GetObject(layer.user->GetID()));
    ASSERT_TRUE(user);
    EXPECT_EQ(Pairs(user->GetDatabaseSignons()).size(), 2u);
    EXPECT_EQ(MemberIds(user->GetGroups()).size(), 2u);
    const Ref<APrivilegePackage> package(copy.GetObject(layer.package->GetID()));
    ASSERT_TRUE(package);
    EXPECT_EQ(Pairs(package->GetQueryPrivileges()).size(), 2u);
    EXPECT_EQ(package->GetFilters().size(), 4u);
}

// A written block of pairs states the whole set in its order: the script of a repository
// whose pairs stand in another order leaves its own order, on both roads, and its second run
// changes nothing.
TEST(SecurityRoundTrip, PairsTakeTheScriptsOrderOnUpdate) {
    ARpGateway changed;
    const SecurityLayer layer = BuildSecurityLayer(changed);
    // Each owner's first pair goes to the end.
    const Ref<ADatabase> database = layer.physical.database;
    layer.user->SetDatabaseSignon(layer.otherDatabase, Ref<AUserDatabaseSignon>());
    layer.user->SetDatabaseSignon(layer.otherDatabase, layer.otherSignOn);
    layer.package->SetQueryPrivilege(database, Ref<AQueryPrivilege>());
    layer.package->SetQueryPrivilege(database, layer.limits);
    TempDir dir;
    const std::string wanted = Generate(changed, dir.File("changed.xml"));
    for (EntryPoint road : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        SCOPED_TRACE(road == EntryPoint::kPlain ? "plain" : "transactional");
        ARpGateway updating;
        BuildSecurityLayer(updating);
        for (int run = 0; run < 2; ++run) {
            const Execution execution = ExecuteScript(updating, dir.File("changed.xml"), ProjectSchema(), road);
            ASSERT_TRUE(execution.result) << execution.raised << execution.printed;
            EXPECT_SAME_SCRIPT(wanted, Generate(updating, dir.File("updated.xml")));
            EXPECT_EQ(Pairs(Ref<AUser>(updating.GetObject(layer.user->GetID()))->GetDatabaseSignons()),
                      Pairs(layer.user->GetDatabaseSignons()));
            EXPECT_EQ(Pairs(Ref<APrivilegePackage>(updating.GetObject(layer.package->GetID()))->GetQueryPrivileges()),
                      Pairs(layer.package->GetQueryPrivileges()));
        }
    }
}

// Without uids the script names every object by identifier, which the transactional road
// matches; a second transactional run changes nothing either.
TEST(SecurityRoundTrip, TransactionalRoadWithoutUids) {
    ARpGateway original;
    BuildSecurityLayer(original);
    ARpGateway copy;
    for (int run = 0; run < 2; ++run) ExpectTransactionalRoundTrip(original, copy);
}

// Values the writer leaves out read back as the values they stand for: a user that never
// expires, statuses the words do not name, empty lists.
TEST(SecurityRoundTrip, ObjectsAtTheirDefaultsSurvive) {
    ARpGateway original;
    Make<AUser>(original, u"U");
    Make<ASecurityRole>(original, u"G");
    Make<AUserDatabaseSignon>(original, u"S");
    Make<APrivilegePackage>(original, u"P");
    Make<AObjectPrivilege>(original, u"O");
    Make<ATypePrivilege>(original, u"T");
    Make<AQueryPrivilege>(original, u"Q");
    TempDir dir;
    const std::string first = Generate(original, dir.File("first.xml"));
    EXPECT_EQ(first.find("noExpiry"), std::string::npos);
    EXPECT_EQ(first.find("Privilege=\""), std::string::npos);
    ARpGateway copy;
    const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_SAME_SCRIPT(first, Generate(copy, dir.File("second.xml")));
    ExpectSameSecurityLayer(original, copy);
}

}  // namespace
