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

// A catalog lists member folders of every kind, each under its own tag, and reads each
// back as the kind its tag names.
TEST(PresentationRoundTrip, ACatalogKeepsItsMemberFoldersOfEveryKind) {
    const auto build = [](ARpGateway& gw) {
        const Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(gw, u"P");
        const Ref<ACatalogFolder> other = Make<ACatalogFolder>(gw, u"Q");
        const Ref<ASchemaFolder> folder = Make<ASchemaFolder>(gw, u"S");
        folder->SetParentFolder(catalog);
        const Ref<AEntityFolder> table = PresentationTable(gw, catalog, u"T");
        for (const Ref<AFolder>& member : {Ref<AFolder>(folder), Ref<AFolder>(other), Ref<AFolder>(table)})
            Append(catalog->GetTables(), member);
    };
    ARpGateway repository, untouched;
    build(repository);
    build(untouched);
    ExpectOwnScriptChangesNothing(repository, untouched,
                                  [](const auto& a, const auto& b) { ExpectSamePresentationLayer(a, b); });
}

// The repository read back on both roads (by uid, and by identifier) is the same; returns
// the script with uids.
std::string ExpectSameOnBothRoads(ARpGateway& original) {
    return ExpectRoundTripOnBothRoads(original, [&](const ARpGateway& copy, bool sameUids) {
        ExpectSamePresentationLayer(original, copy, {}, sameUids);
    });
}

// Tables in schema folders, one of them inside another, stay in their folders on both
// roads (by uid, and by identifier). The inner folder is made before the folder that
// holds it, so it is written before it too.
TEST(PresentationRoundTrip, TablesStayInTheirSchemaFolders) {
    ARpGateway original;
    const Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(original, u"P");
    const Ref<ASchemaFolder> inner = Make<ASchemaFolder>(original, u"Inner");
    const Ref<AEntityFolder> deep = Make<AEntityFolder>(original, u"Deep");
    const Ref<ASchemaFolder> outer = Make<ASchemaFolder>(original, u"Outer");
    outer->SetParentFolder(catalog);
    outer->SetDescription(u"Folder");
    SetGeneric(outer, 5, ARpObject::kReadWriteable);
    inner->SetParentFolder(outer);
    deep->SetParentFolder(inner);
    const Ref<AEntityFolder> table = PresentationTable(original, catalog, u"T");
    const Ref<AEntityFolder> filed = Make<AEntityFolder>(original, u"T");  // the name of a table of the catalog
    filed->SetParentFolder(outer);
    const Ref<AFolderAttr> column = Make<AFolderAttr>(original, u"C");
    column->SetFolder(filed);
    column->SetOverrideLogicalName(true);
    Append(filed->GetColumns(), column);
    for (const Ref<AFolder>& member : {Ref<AFolder>(outer), Ref<AFolder>(table)}) Append(catalog->GetTables(), member);

    const std::string script = ExpectSameOnBothRoads(original);
    EXPECT_EQ(Occurrences(script, "<PresentationSchema "), 2u);
}

// Schema folders nested 200 deep with long names, each made before the folder that holds
// it (so written before it), with a table in the innermost: both roads build the chain
// again, folder by folder.
TEST(PresentationRoundTrip, FoldersNestedDeepStayInOneAnother) {
    ARpGateway original;
    const Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(original, u"P");
    std::vector<Ref<ASchemaFolder>> folders(200);  // the outermost first, made last
    for (size_t i = folders.size(); i-- > 0;)
        folders[i] = Make<ASchemaFolder>(original, VxFromUtf8(std::to_string(i) + std::string(120, 'x')));
    folders.front()->SetParentFolder(catalog);
    for (size_t i = 1; i < folders.size(); ++i) folders[i]->SetParentFolder(folders[i - 1]);
    const Ref<AEntityFolder> table = Make<AEntityFolder>(original, u"T");
    table->SetParentFolder(folders.back());
    Append(catalog->GetTables(), Ref<AFolder>(folders.front()));

    ExpectSameOnBothRoads(original);
}

}  // namespace
