// Dimensions, levels, measures and aggregation rules read back from what they write: the
// scripts are equal and so are the repositories, value by value; and a repository's own
// script changes nothing in it.
#include "DimensionFixture.h"

namespace {
using namespace qxtest;

struct Layers {
    BusinessLayer business;
    DimensionLayer dimensions;

    explicit Layers(ARpGateway& gw) : business(BuildBusinessLayer(gw)), dimensions(BuildDimensionLayer(gw, business)) {}
    std::set<VoidID> FullySet() const {
        std::set<VoidID> ids = business.FullySet();
        ids.merge(dimensions.FullySet());
        return ids;
    }
};

TEST(DimensionRoundTrip, EveryPropertyOfEveryClassSurvives) {
    ARpGateway original;
    const Layers layers(original);
    ARpGateway copy;
    const RoundTrip trip = ExpectRoundTrip(original, copy);
    EXPECT_EQ(trip.run.printed.find("28019"), std::string::npos) << trip.run.printed;
    ExpectSameBusinessModel(original, copy, layers.FullySet());
    ExpectSameDimensions(original, copy, layers.FullySet());
    // Every element is in the script, the links as the levels' parent levels.
    for (const char* element : {"<Dimension ", "<LogicalLevel ", "<MeasureDefn ", "<AggrRule ", "<OverrideAggrRule "})
        EXPECT_NE(trip.script.find(element), std::string::npos) << element;
    EXPECT_EQ(trip.script.find("<LevelToLevel"), std::string::npos);
}

// Without uids the script names every object by identifier, which the transactional road
// matches; the uids of the copy are its own.
TEST(DimensionRoundTrip, TransactionalRoadWithoutUids) {
    ARpGateway original;
    const Layers layers(original);
    ARpGateway copy;
    ExpectTransactionalRoundTrip(original, copy);
    ExpectSameDimensions(original, copy, layers.FullySet(), /*sameUids=*/false);
}

// Neither the links between levels nor anything else is made twice, and the links keep
// their identity, so a level's default link stays its default.
TEST(DimensionRoundTrip, ExecutingTheRepositorysOwnScriptChangesNothing) {
    ARpGateway repository, untouched;
    const Layers layers(repository);
    Layers(untouched).dimensions.month->SetDefaultParentLevelLink(nullptr);
    std::vector<Ref<ALevelToLevel>> links;
    layers.dimensions.month->GetParentLevelLinks(links);
    layers.dimensions.month->SetDefaultParentLevelLink(links.back());
    const std::vector<VoidID> monthLinks = ParentLinkIds(*layers.dimensions.month);
    ExpectOwnScriptChangesNothing(repository, untouched, [&](const auto& a, const auto& b) {
        ExpectSameBusinessModel(a, b);
        ExpectSameDimensions(a, b);
        EXPECT_EQ(ParentLinkIds(*layers.dimensions.month), monthLinks);
        EXPECT_EQ(IdOf(layers.dimensions.month->GetDefaultParentLevelLink()), links.back()->GetID());
    });
}

}  // namespace
