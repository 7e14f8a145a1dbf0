// The physical layer read back from what it writes: the scripts are equal and so are the
// repositories, value by value.
#include <algorithm>

#include "VariableFixture.h"

namespace {
using namespace qxtest;

TEST(PhysicalRoundTrip, EveryPropertyOfEveryClassSurvives) {
    ARpGateway original;
    const FullLayer layer = BuildFullLayer(original);
    ARpGateway copy;
    ExpectRoundTrip(original, copy);
    ExpectSamePhysicalLayer(original, copy, layer.FullySet());
    ExpectSameVariables(original, copy);
}

// Without uids the script names every object by identifier, which the transactional road
// matches; the uids of the copy are its own.
TEST(PhysicalRoundTrip, TransactionalRoadWithoutUids) {
    ARpGateway original;
    const FullLayer layer = BuildFullLayer(original);
    ARpGateway copy;
    const Execution run = ExpectTransactionalRoundTrip(original, copy);
    ExpectSamePhysicalLayer(original, copy, layer.FullySet(), /*sameUids=*/false);
    ExpectSameVariables(original, copy, {}, /*sameUids=*/false);

    // Every object of the script is reported, as a new one.
    std::vector<VoidID> all, changed = run.changedIds;
    original.FindObjects(LookupAllCondition(), all);
    std::sort(all.begin(), all.end());
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, all);
}

// Values the writer leaves out read back as the values they stand for.
TEST(PhysicalRoundTrip, ObjectsAtTheirDefaultsSurvive) {
    ARpGateway original;
    const Ref<ADatabase> database = Make<ADatabase>(original, u"D");
    Make<AConnectionPool>(original, u"P")->SetDatabase(database);
    Make<ALdapServer>(original, u"L");
    Make<ACustomAuthenticator>(original, u"A");
    const Ref<ACatalog> catalog = Make<ACatalog>(original, u"C");
    catalog->SetDatabase(database);
    const Ref<ASchema> schema = Make<ASchema>(original, u"S");
    schema->SetParentFolder(catalog);
    const Ref<ATable> table = Make<ATable>(original, u"T");
    table->SetParentFolder(schema);
    Make<AColumn>(original, u"C")->SetTable(table);
    Make<ATableKey>(original, u"K")->SetTable(table);
    Make<AForeignKey>(original, u"F")->SetTable(table);
    Make<AComplexJoin>(original, u"J");
    MetadataUtil::SetParent(Make<APhysicalDisplayFolder>(original, u"F"), database);
    const Ref<ACubeTable> cube = Make<ACubeTable>(original, u"Q");
    cube->SetParentFolder(database);
    Make<ACubeColumn>(original, u"M")->SetTable(cube);
    const Ref<AHierarchy> hierarchy = Make<AHierarchy>(original, u"H");
    hierarchy->SetCubeTable(cube);
    Make<APhysicalLevel>(original, u"V")->SetHierarchy(hierarchy);

    ARpGateway copy;
    ExpectRoundTrip(original, copy);
    ExpectSamePhysicalLayer(original, copy);
}

}  // namespace
