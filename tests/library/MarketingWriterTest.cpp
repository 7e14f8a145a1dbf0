// The forms the marketing writers give their elements: which attributes and children are
// left out, in which order the rest stand, and the text blocks written also when empty.
#include "MarketingFixture.h"
#include "WriterFixture.h"

namespace {
using namespace qxtest;

// What marketing objects refer to: a presentation catalog with one column, a physical
// table with its connection pool, and a cube table.
struct Targets {
    // Serves two roles in the cases: the presentation catalog that catalog references name, and
    // the catalog under which the column's presentation table T is made.
    Ref<ACatalogFolder> catalog;
    Ref<AFolderAttr> column;
    Ref<ATable> table;
    Ref<AConnectionPool> pool;
    Ref<ACubeTable> cube;
};
// Makes one of each reference target in gw. The physical table and the cube table sit in the same
// database D, and the pool is tied to D as well, so every Ref element a writer emits points at an
// object of the same gateway.
Targets BuildTargets(ARpGateway& gw) {
    Targets t;
    t.catalog = Make<ACatalogFolder>(gw, u"P");
    t.column = Make<AFolderAttr>(gw, u"C");
    // The column is placed in a presentation table T made with catalog P, so a reference to it
    // names a column that has a table and a catalog above it.
    t.column->SetFolder(PresentationTable(gw, t.catalog, u"T"));
    Ref<ADatabase> database = Make<ADatabase>(gw, u"D");
    t.table = Make<ATable>(gw, u"PT");
    t.table->SetParentFolder(database);
    t.pool = Make<AConnectionPool>(gw, u"Pool");
    t.pool->SetDatabase(database);
    t.cube = Make<ACubeTable>(gw, u"Cube");
    t.cube->SetParentFolder(database);
    return t;
}

// Each WriterCase holds a description and a builder that makes the one object whose element is
// checked. It also holds the attribute text expected after the name, the fragments expected in
// that order, and, in some cases, fragments that must not appear.
TEST(MarketingWriter, ElementsLeaveOutWhatTheirFormsSay) {
    const WriterCase cases[] = {
        {"a target level at its defaults still writes its three SQL texts, empty",
         [](ARpGateway& gw) { return Make<AMktg_CustomerType>(gw, u"L"); },
         " hasDispName=\"false\"",
         {">\n<Description></Description>\n<HeaderSQL></HeaderSQL>\n<DelHeaderSQL></DelHeaderSQL>\n"
          "<DelDataSQL></DelDataSQL>\n</TargetLevel>\n\n"},
         {"dispName=", "<PrimaryQLI>", "<SamplingTables>"}},
        {"a target level's children, in order; its segmentation catalogs are no list of its own",
         [](ARpGateway& gw) {
             const Targets t = BuildTargets(gw);
             Ref<AMktg_CustomerType> level = Make<AMktg_CustomerType>(gw, u"L");
             // The display name holds an ampersand and double quotes, so the attribute shows the
             // escaping: Shown & "quoted" is written Shown &amp; &quot;quoted&quot;. hasDispName
             // stays false because it is never set.
             level->SetDisplayName(u"Shown & \"quoted\"");
             level->SetPrimaryQualifiedItem(Make<AMktg_QualifiedItem>(gw, u"Q"));
             level->SetPrimaryPresentationCatalog(t.catalog);
             Append(level->GetSamplingTables(), Make<AMktg_SamplingTable>(gw, u"S"));
             level->SetPresentationCatalog(t.catalog);
             // Target and node column are the same column, yet each is written inside its own
             // wrapper.
             level->SetTargetColumn(t.column);
             level->SetNodeColumn(t.column);
             level->SetPhysicalTable(t.table);
             level->SetConnectionPool(t.pool);
             level->SetHeaderSQL(u"H");
             level->SetDelHeaderSQL(u"DH");
             // The CR LF pair comes out as a single LF inside the CDATA block: a\r\nb is written
             // a\nb.
             level->SetDelDataSQL(u"a\r\nb");
             // The segmentation catalog points at the level from its own side. The case expects
             // neither Catalogs nor RefSegCatalog in the level's element, so the link shows only
             // as the catalog's parentName, as the segmentation-catalog case below shows.
             Make<AMktg_SegmentationCatalog>(gw, u"Seg")->SetCustomerType(level);
             return level;
         },
         " dispName=\"Shown &amp; &quot;quoted&quot;\" hasDispName=\"false\"",
         {"</Description>\n<PrimaryQLI>\n<RefQualifiedListItem ",
          "/>\n</PrimaryQLI>\n<PrimaryPresCatalog>\n"
          "<RefPresentationCatalog ",
          "/>\n</PrimaryPresCatalog>\n<SamplingTables>\n<RefSamplingTable ",
          "/>\n</SamplingTables>\n<PresentationCatalog>\n<RefPresentationCatalog ",
          "/>\n</PresentationCatalog>\n<TargetColumn>\n<RefPresentationColumn ",
          "/>\n</TargetColumn>\n<NodeColumn>\n<RefPresentationColumn ",
          "/>\n</NodeColumn>\n<PhysicalTable>\n"
          "<RefPhysicalTable ",
          "/>\n</PhysicalTable>\n<ConnectionPool>\n<RefConnectionPool ",
          "/>\n</ConnectionPool>\n<HeaderSQL><![CDATA[H]]></HeaderSQL>\n<DelHeaderSQL><![CDATA[DH]]></DelHeaderSQL>\n"
          "<DelDataSQL><![CDATA[a\nb]]></DelDataSQL>\n</TargetLevel>"},
         {"Catalogs", "RefSegCatalog"}},
        {"a list item with no cache table carries no cacheTable; its keys are no list of its own",
         [](ARpGateway& gw) {
             Ref<AMktg_QualifiedItem> item = Make<AMktg_QualifiedItem>(gw, u"Q");
             // The key names the item as its qualified item. The item's element must still hold no
             // QualifyingKeys, because the key carries this link as its parent.
             Make<AMktg_QualifyingKey>(gw, u"K")->SetQualifiedItem(item);
             return item;
         },
         "",
         {">\n<Description></Description>\n<DeleteSQL></DeleteSQL>\n</QualifiedListItem>\n\n"},
         {"QualifyingKeys", "RefQualifyingKey"}},
        {"a list item's children, in order",
         [](ARpGateway& gw) {
             const Targets t = BuildTargets(gw);
             Ref<AMktg_QualifiedItem> item = Make<AMktg_QualifiedItem>(gw, u"Q");
             // The angle brackets show attribute escaping: M_<C> is written M_&lt;C&gt;.
             item->SetCacheTable(u"M_<C>");
             item->SetCacheCatalog(t.catalog);
             item->SetCacheConnectionPool(t.pool);
             item->SetTargetColumn(t.column);
             item->SetNodeColumn(t.column);
             // A cube table set as the physical table is referred to with RefCubeTable, although
             // it stands in the PhysicalTable wrapper.
             item->SetPhysicalTable(t.cube);
             item->SetDeleteSQL(u"D");
             return item;
         },
         " cacheTable=\"M_&lt;C&gt;\"",
         {"</Description>\n<CacheCatalog>\n<RefPresentationCatalog ",
          "/>\n</CacheCatalog>\n<CacheConnPool>\n<RefConnectionPool ",
          "/>\n</CacheConnPool>\n<TargetColumn>\n<RefPresentationColumn ",
          "/>\n</TargetColumn>\n<NodeColumn>\n<RefPresentationColumn ",
          "/>\n</NodeColumn>\n<PhysicalTable>\n<RefCubeTable ",
          "/>\n</PhysicalTable>\n<DeleteSQL><![CDATA[D]]></DeleteSQL>\n</QualifiedListItem>"}},
        {"a qualifying key: segmentation catalog, list catalog, column; its list item is its parent",
         [](ARpGateway& gw) {
             const Targets t = BuildTargets(gw);
             Ref<AMktg_QualifyingKey> key = Make<AMktg_QualifyingKey>(gw, u"K");
             // The setters run in the order item, column, list catalog, segmentation catalog. The
             // expected fragments stand as segmentation catalog, list catalog, column, so the
             // writer's own order decides. The item appears only as parentName, quoted and escaped
             // as &quot;Q&quot;.
             key->SetQualifiedItem(Make<AMktg_QualifiedItem>(gw, u"Q"));
             key->SetColumn(t.column);
             key->SetListCatalog(Make<AMktg_ListCatalog>(gw, u"LC"));
             key->SetSegmentationCatalog(Make<AMktg_SegmentationCatalog>(gw, u"SC"));
             return key;
         },
         "",
         {"<QualifyingKey name=\"K\" parentName=\"&quot;Q&quot;\" parentId=", "</Description>\n<RefSegCatalog ",
          "/>\n<RefListCatalog ", "/>\n<RefPresentationColumn ", "/>\n</QualifyingKey>"}},
        {"a catalog link without To writes From only",
         [](ARpGateway& gw) {
             Ref<AMktg_CatalogLink> link = Make<AMktg_CatalogLink>(gw, u"CL");
             // Only From is set. To stays null and must produce no To wrapper at all.
             link->SetFrom(BuildTargets(gw).column);
             return link;
         },
         "",
         {"</Description>\n<From>\n<RefPresentationColumn ", "/>\n</From>\n</CatalogLink>"},
         {"<To>"}},
        {"a list catalog's catalog and keys",
         [](ARpGateway& gw) {
             Ref<AMktg_ListCatalog> catalog = Make<AMktg_ListCatalog>(gw, u"LC");
             catalog->SetPresentationCatalog(BuildTargets(gw).catalog);
             // The presentation catalog reference stands bare in the element, while the keys are
             // wrapped in QualifyingKeys.
             Append(catalog->GetQualifyingKeys(), Make<AMktg_QualifyingKey>(gw, u"K"));
             return catalog;
         },
         "",
         {"</Description>\n<RefPresentationCatalog ", "/>\n<QualifyingKeys>\n<RefQualifyingKey ",
          "/>\n</QualifyingKeys>\n</ListCatalog>"}},
        {"a segmentation catalog in its target level, without catalog or keys",
         [](ARpGateway& gw) {
             Ref<AMktg_SegmentationCatalog> catalog = Make<AMktg_SegmentationCatalog>(gw, u"SC");
             // Placed in level L, the catalog names it through parentName. With no catalog or keys
             // set, the element holds only its Description.
             catalog->SetCustomerType(Make<AMktg_CustomerType>(gw, u"L"));
             return catalog;
         },
         "",
         {"<SegCatalog name=\"SC\" parentName=\"&quot;L&quot;\"", "<Description></Description>\n</SegCatalog>\n\n"},
         {"QualifyingKeys", "RefPresentationCatalog"}},
        {"a sampling table always carries its factor, also 0",
         [](ARpGateway& gw) {
             Ref<AMktg_SamplingTable> sample = Make<AMktg_SamplingTable>(gw, u"S");
             // A factor of 0 is still written as factor="0", unlike the left-out attributes and
             // children of the other kinds.
             sample->SetFactor(0);
             return sample;
         },
         " factor=\"0\"",
         {"<Description></Description>\n</SamplingTable>\n\n"}},
        {"a sampling table of a cube table names it by its own tag",
         [](ARpGateway& gw) {
             Ref<AMktg_SamplingTable> sample = Make<AMktg_SamplingTable>(gw, u"S");
             // A fractional factor is written as it was set, factor="0.25", and the cube table
             // gets its own reference tag.
             sample->SetFactor(0.25);
             sample->SetTable(BuildTargets(gw).cube);
             return sample;
         },
         " factor=\"0.25\"",
         {"</Description>\n<RefCubeTable ", "/>\n</SamplingTable>"}},
    };
    for (const WriterCase& c : cases) ExpectElementForms(c);
}

}  // namespace
