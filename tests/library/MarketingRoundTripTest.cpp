// The marketing objects read back from what they write, over the layers they refer to:
// the scripts are equal and so are the repositories, value by value; and a repository's
// own script changes nothing in it.
#include "MarketingFixture.h"

namespace {
using namespace qxtest;

TEST(MarketingRoundTrip, EveryPropertyOfEveryClassSurvives) {
    ARpGateway original;
    const MarketingLayer layer = BuildMarketingLayer(original);
    ARpGateway copy;
    const RoundTrip trip = ExpectRoundTrip(original, copy);
    for (const char* element : {"<CatalogLink", "<TargetLevel", "<ListCatalog", "<SegCatalog", "<QualifiedListItem",
                                "<QualifyingKey", "<SamplingTable", "<RefCubeTable", "<![CDATA["})
        EXPECT_NE(trip.script.find(element), std::string::npos) << element;
    ExpectSameLayersUpToMarketing(original, copy, layer.FullySet());
}

// Without uids the script names every object by identifier, which the transactional road
// matches; the uids of the copy are its own.
TEST(MarketingRoundTrip, TransactionalRoadWithoutUids) {
    ARpGateway original;
    const MarketingLayer layer = BuildMarketingLayer(original);
    ARpGateway copy;
    ExpectTransactionalRoundTrip(original, copy);
    ExpectSameLayersUpToMarketing(original, copy, layer.FullySet(), /*sameUids=*/false);
}

TEST(MarketingRoundTrip, ExecutingTheRepositorysOwnScriptChangesNothing) {
    ARpGateway repository, untouched;
    BuildMarketingLayer(repository);
    BuildMarketingLayer(untouched);
    ExpectOwnScriptChangesNothing(repository, untouched,
                                  [](const auto& a, const auto& b) { ExpectSameLayersUpToMarketing(a, b); });
}

}  // namespace
