// Table sources and logical joins read back from what they write: the scripts are equal
// and so are the repositories, value by value; a script executed again into the
// repository it built changes nothing.
#include "TableSourceFixture.h"

namespace {
using namespace qxtest;

void ExpectSameEverything(const ARpGateway& original, const ARpGateway& copy, const TableSourceLayer& layer,
                          bool sameUids = true) {
    std::set<VoidID> fullySet = layer.FullySet();
    fullySet.merge(layer.business.FullySet());
    ExpectSamePhysicalLayer(original, copy, {}, sameUids);
    ExpectSameBusinessModel(original, copy, fullySet, /*withDefinitions=*/false, sameUids);
    ExpectOneDefinitionPerMapping(copy);
}

TEST(TableSourceRoundTrip, EveryPropertyOfSourcesAndJoinsSurvives) {
    ARpGateway original;
    const TableSourceLayer layer = BuildTableSourceLayer(original);
    ARpGateway copy;
    const RoundTrip trip = ExpectRoundTrip(original, copy);
    EXPECT_EQ(trip.run.printed.find("28019"), std::string::npos) << trip.run.printed;
    ExpectSameEverything(original, copy, layer);
    // Nothing more: the copy lacks only the two attribute definitions that no mapping
    // holds, which only fragments write.
    EXPECT_EQ(copy.GetObjectCount(), original.GetObjectCount() - 2);
}

// Without uids the script names every object by identifier; the copy's uids are its own.
TEST(TableSourceRoundTrip, TransactionalRoadWithoutUids) {
    ARpGateway original;
    const TableSourceLayer layer = BuildTableSourceLayer(original);
    ARpGateway copy;
    ExpectTransactionalRoundTrip(original, copy);
    ExpectSameEverything(original, copy, layer, /*sameUids=*/false);
}

// The repository a script built, and the same after the script ran in it again: the same
// objects (roles and mapping definitions kept, not made anew), as many, the same script.
TEST(TableSourceRoundTrip, ExecutingAScriptAgainIntoTheRepositoryItBuiltChangesNothing) {
    ARpGateway original;
    BuildTableSourceLayer(original);
    TempDir dir;
    const std::string script = Generate(original, dir.File("script.xml"));
    ARpGateway once, twice;
    for (ARpGateway* gateway : {&once, &twice}) {
        ASSERT_TRUE(Execute(*gateway, dir.File("script.xml")));
    }
    for (int run = 0; run < 2; ++run) {
        const Execution again = ExecuteScript(twice, dir.File("script.xml"), ProjectSchema());
        ASSERT_TRUE(again.result) << again.raised << again.printed;
        EXPECT_EQ(twice.GetObjectCount(), once.GetObjectCount());
        ExpectSamePhysicalLayer(once, twice);
        ExpectSameBusinessModel(once, twice, {}, /*withDefinitions=*/true);
        ExpectSameObjects<ARole>(once, twice, {}, true);
        EXPECT_SAME_SCRIPT(script, Generate(twice, dir.File("again.xml")));
    }
}

}  // namespace
