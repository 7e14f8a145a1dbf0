// The business model read back from what it writes: the scripts are equal and so are the
// repositories, value by value; and a repository's own script changes nothing in it.
#include <algorithm>

#include "BusinessFixture.h"

namespace {
using namespace qxtest;

TEST(BusinessRoundTrip, EveryPropertyOfEveryClassSurvives) {
    ARpGateway original;
    const BusinessLayer layer = BuildBusinessLayer(original);
    TempDir dir;
    const std::string first = Generate(original, dir.File("first.xml"));
    // Attribute definitions are written on the fragment road only.
    EXPECT_EQ(first.find("<AttrDefn"), std::string::npos);
    WriteFile(dir.File("definitions.xml"),
              Utf8DeclareScript(VxToUtf8(Fragment(original, {layer.revenueDefn, layer.plainDefn}))));

    ARpGateway copy;
    for (const char* script : {"first.xml", "definitions.xml"}) {
        const Execution run = ExecuteScript(copy, dir.File(script), ProjectSchema());
        ASSERT_TRUE(run.result) << script << run.raised << run.printed;
        EXPECT_EQ(run.printed.find("28019"), std::string::npos) << run.printed;
    }
    EXPECT_SAME_SCRIPT(first, Generate(copy, dir.File("second.xml")));
    ExpectSamePhysicalLayer(original, copy);
    ExpectSameBusinessModel(original, copy, layer.FullySet(), /*withDefinitions=*/true);
}

// Without uids the script names every object by identifier, which the transactional road
// matches; the uids of the copy are its own.
TEST(BusinessRoundTrip, TransactionalRoadWithoutUids) {
    ARpGateway original;
    const BusinessLayer layer = BuildBusinessLayer(original);
    ARpGateway copy;
    ExpectTransactionalRoundTrip(original, copy);
    ExpectSameBusinessModel(original, copy, layer.FullySet(), /*withDefinitions=*/false, /*sameUids=*/false);
}

// A table and a dimension in no business model: their keys' names have two and three
// parts, so only the keys' parent attributes tell a table's key from a level's. Both
// roads: by uid, and by identifier.
TEST(BusinessRoundTrip, KeysOfATableAndALevelOutsideABusinessModelKeepTheirEntities) {
    ARpGateway original;
    const Ref<ALogicalTable> table = Make<ALogicalTable>(original, u"T");
    const Ref<AAttribute> column = LogicalColumn(original, table, u"C");
    const Ref<ADimension> dimension = Make<ADimension>(original, u"D");
    const Ref<ALevel> level = Make<ALevel>(original, u"L");
    level->SetDimension(dimension);
    for (const Ref<AEntity>& entity : {Ref<AEntity>(table), Ref<AEntity>(level)}) {
        Ref<AKey> key = Make<AKey>(original, u"K");
        key->SetEntity(entity);
        Append(key->GetColumns(), column);
        entity->SetPrimaryKey(key);
    }
    ExpectRoundTripOnBothRoads(original, [&](const ARpGateway& copy, bool sameUids) {
        ExpectSameBusinessObjects<AKey>(original, copy, {}, sameUids);
        ExpectSameBusinessObjects<ALogicalTable>(original, copy, {}, sameUids);
    });
}

TEST(BusinessRoundTrip, ExecutingTheRepositorysOwnScriptChangesNothing) {
    ARpGateway repository, untouched;
    BuildBusinessLayer(repository);
    BuildBusinessLayer(untouched);
    ExpectOwnScriptChangesNothing(repository, untouched, [](const auto& a, const auto& b) {
        ExpectSamePhysicalLayer(a, b);
        ExpectSameBusinessModel(a, b, {}, /*withDefinitions=*/true);
    });
}

}  // namespace
