// Variables and initialisation blocks read back from what they write: the scripts are
// equal and so are the repositories, value by value; and a script executed again into
// the repository it built changes nothing.
#include <algorithm>

#include "VariableFixture.h"

namespace {
using namespace qxtest;

struct FullRepository {
    ARpGateway gateway;
    FullLayer layer = BuildFullLayer(gateway);
    FullVariables variables = BuildFullVariables(gateway, layer);
};

void ExpectSameRepositories(const FullRepository& original, const ARpGateway& copy, bool sameUids = true) {
    ExpectSamePhysicalLayer(original.gateway, copy, original.layer.FullySet(), sameUids);
    ExpectSameVariables(original.gateway, copy, original.variables.FullySet(), sameUids);
}

TEST(VariableRoundTrip, EveryPropertySurvivesAndASecondRunChangesNothing) {
    FullRepository original;
    TempDir dir;
    const std::string first = Generate(original.gateway, dir.File("first.xml"));
    ARpGateway copy;
    Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(run.printed.find("28019"), std::string::npos) << run.printed;
    EXPECT_SAME_SCRIPT(first, Generate(copy, dir.File("second.xml")));
    ExpectSameRepositories(original, copy);

    // Into the repository it built, and into the one it was written from.
    for (ARpGateway* target : {&copy, &original.gateway}) {
        const size_t count = target->GetObjectCount();
        run = ExecuteScript(*target, dir.File("first.xml"), ProjectSchema());
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(target->GetObjectCount(), count);
        EXPECT_SAME_SCRIPT(first, Generate(*target, dir.File("again.xml")));
    }
    ExpectSameRepositories(original, copy);
}

// Without uids every object is named by identifier, which the transactional road matches.
TEST(VariableRoundTrip, TransactionalRoadWithoutUids) {
    FullRepository original;
    ARpGateway copy;
    const Execution run = ExpectTransactionalRoundTrip(original.gateway, copy);
    ExpectSameRepositories(original, copy, /*sameUids=*/false);

    std::vector<VoidID> all, changed = run.changedIds;
    original.gateway.FindObjects(LookupAllCondition(), all);
    std::sort(all.begin(), all.end());
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, all);
}

// Values the writer leaves out read back as the values they stand for.
TEST(VariableRoundTrip, ObjectsAtTheirDefaultsSurvive) {
    ARpGateway original;
    Make<ARpVariable>(original, u"V");
    const Ref<ASessionVariableBlock> block = Make<ASessionVariableBlock>(original, u"B");
    Make<ARpVariable>(original, u"W")->SetInitBlock(block);
    Make<ASessionVariableBlock>(original, u"One second on")->SetBaseTime(VxDateTime(2001, 1, 1, 0, 0, 1));
    ExpectRoundTrip(original);
    TempDir dir;
    Generate(original, dir.File("first.xml"));
    ARpGateway copy;
    ASSERT_TRUE(Execute(copy, dir.File("first.xml")));
    ExpectSameVariables(original, copy);
}

}  // namespace
