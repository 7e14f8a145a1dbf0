// The physical, business and presentation layers read back from what they write: the
// scripts are equal and so are the repositories, value by value; and a repository's own
// script changes nothing in it.
#include "PresentationFixture.h"

namespace {
using namespace qxtest;

TEST(PresentationRoundTrip, EveryPropertyOfEveryClassSurvives) {
    ARpGateway original;
    const PresentationLayer layer = BuildPresentationLayer(original);
    ARpGateway copy;
    const RoundTrip trip = ExpectRoundTrip(original, copy);
    for (const char* element : {"<PresentationCatalog", "<PresentationTable", "<PresentationColumn", "<Alias/>"})
        EXPECT_NE(trip.script.find(element), std::string::npos) << element;
    ExpectSameLayersUpToPresentation(original, copy, layer.FullySet());
}

// Without uids the script names every object by identifier, which the transactional road
// matches; the uids of the copy are its own.
TEST(PresentationRoundTrip, TransactionalRoadWithoutUids) {
    ARpGateway original;
    const PresentationLayer layer = BuildPresentationLayer(original);
    ARpGateway copy;
    ExpectTransactionalRoundTrip(original, copy);
    ExpectSameLayersUpToPresentation(original, copy, layer.FullySet(), /*sameUids=*/false);
}

TEST(PresentationRoundTrip, ExecutingTheRepositorysOwnScriptChangesNothing) {
    ARpGateway repository, untouched;
    BuildPresentationLayer(repository);
    BuildPresentationLayer(untouched);
    ExpectOwnScriptChangesNothing(repository, untouched,
                                  [](const auto& a, const auto& b) { ExpectSameLayersUpToPresentation(a, b); });
}

}  // namespace
