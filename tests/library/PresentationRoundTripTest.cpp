// The physical, business and presentation layers read back from what they write: the
// scripts are equal and so are the repositories, value by value; and a repository's own
// script changes nothing in it.
#include "PresentationFixture.h"

namespace {
using namespace qxtest;

TEST(PresentationRoundTrip, EveryPropertyOfEveryClassSurvives) {
    ARpGateway original;
    const PresentationLayer layer = BuildPresentationLayer(original);
    TempDir dir;
    const std::string first = Generate(original, dir.File("first.xml"));
    for (const char* element : {"<PresentationCatalog", "<PresentationTable", "<PresentationColumn", "<Alias/>"})
        EXPECT_NE(first.find(element), std::string::npos) << element;

    ARpGateway copy;
    const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(first, Generate(copy, dir.File("second.xml")));
    ExpectSameLayersUpToPresentation(original, copy, layer.FullySet());
}

// Without uids the script names every object by identifier, which the transactional road
// matches; the uids of the copy are its own.
TEST(PresentationRoundTrip, TransactionalRoadWithoutUids) {
    ARpGateway original;
    const PresentationLayer layer = BuildPresentationLayer(original);
    TempDir dir;
    const std::string first = WithoutUids(Generate(original, dir.File("first.xml")));
    WriteFile(dir.File("first.xml"), first);
    ARpGateway copy;
    const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema(), EntryPoint::kTransactional);
    ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
    EXPECT_EQ(first, WithoutUids(Generate(copy, dir.File("second.xml"))));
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
