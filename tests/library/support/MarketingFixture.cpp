// The bodies of MarketingFixture.h, compiled once for every test that uses them.
#include "../MarketingFixture.h"

#include <bit>

#include "SameObjects.h"

namespace qxtest {

// Prepends the verb to SQL text. The text carries CRLF line ends, tabs, characters XML must
// escape, the sequence that ends a CDATA section and a euro sign.
VxString SqlText(const VxString& verb) {
    return verb + u" M_LIST\r\nWHERE\tAMOUNT < 100 && NOTE <> '<&>'\r\n\tAND TAG = ']]>' -- \u20AC\r\n";
}

// The presentation layer is copied into m first, and p refers to that copy. A null cube means a
// new Sales Cube is made under the warehouse database.
MarketingLayer BuildMarketingLayer(ARpGateway& gw, const PresentationLayer& presentation, Ref<ACubeTable> cube) {
    MarketingLayer m;
    m.presentation = presentation;
    const PresentationLayer& p = m.presentation;
    const WarehouseLayer& w = p.business.warehouse;

    m.pool = Make<AConnectionPool>(gw, u"Marketing Pool");
    m.pool->SetDatabase(w.database);
    m.cube = cube;
    if (!m.cube) {
        m.cube = Make<ACubeTable>(gw, u"Sales Cube");
        m.cube->SetParentFolder(w.database);
    }

    // Links run from fully set (link) to From only (halfLink) to nothing set (plainLink).
    m.link = Make<AMktg_CatalogLink>(gw, u"Revenue \u2192 Customer");
    m.link->SetFrom(p.revenue);
    m.link->SetTo(p.customerName);
    SetGeneric(m.link, 30, ARpObject::kAll);
    m.halfLink = Make<AMktg_CatalogLink>(gw, u"Half");
    m.halfLink->SetFrom(p.region);
    m.plainLink = Make<AMktg_CatalogLink>(gw, u"Plain Link");

    // The name and cache table carry quotes and XML-special characters.
    m.item = Make<AMktg_QualifiedItem>(gw, u"Kunde \"<&>\"");
    AMktg_QualifiedItem& i = *m.item;
    i.SetCacheTable(u"M_CACHE \"<&>\" \u00DC");
    i.SetCacheCatalog(p.catalog);
    i.SetCacheConnectionPool(m.pool);
    i.SetTargetColumn(p.customerName);
    i.SetNodeColumn(p.region);
    i.SetPhysicalTable(w.customers);
    i.SetDeleteSQL(SqlText(u"DELETE FROM"));
    SetGeneric(m.item, 31, ARpObject::kReadWriteable);
    m.plainItem = Make<AMktg_QualifiedItem>(gw, u"Plain Item");

    m.sample = Make<AMktg_SamplingTable>(gw, u"Ten \u00B7 Percent");
    m.sample->SetFactor(0.1);
    m.sample->SetTable(w.sales);
    SetGeneric(m.sample, 32, ARpObject::kDeleteable);
    // The cube sample points at the cube rather than a physical table. Factors cover a tiny
    // negative value, zero, and an unset one (plainSample).
    m.cubeSample = Make<AMktg_SamplingTable>(gw, u"Cube Sample");
    m.cubeSample->SetFactor(-2.5e-300);
    m.cubeSample->SetTable(m.cube);
    m.zeroSample = Make<AMktg_SamplingTable>(gw, u"Zero");
    m.zeroSample->SetFactor(0.0);
    m.plainSample = Make<AMktg_SamplingTable>(gw, u"Plain Sample");

    m.target = Make<AMktg_CustomerType>(gw, u"Kunden & Interessenten");
    AMktg_CustomerType& t = *m.target;
    t.SetDisplayName(u"Customers <and> \"Prospects\" \u20AC");
    t.SetHasDisplayName(true);
    t.SetPrimaryQualifiedItem(m.item);
    t.SetPrimaryPresentationCatalog(p.catalog);
    t.SetPresentationCatalog(p.plainCatalog);
    t.SetTargetColumn(p.customerName);
    t.SetNodeColumn(p.revenue);
    t.SetPhysicalTable(w.customers);
    t.SetConnectionPool(m.pool);
    t.SetHeaderSQL(SqlText(u"INSERT INTO"));
    t.SetDelHeaderSQL(SqlText(u"DELETE HEADER FROM"));
    t.SetDelDataSQL(SqlText(u"DELETE DATA FROM"));
    // Sampling tables are listed zero, sample, cube, which is not creation order.
    for (const auto& s : {m.zeroSample, m.sample, m.cubeSample}) Append(t.GetSamplingTables(), s);
    SetGeneric(m.target, 33, ARpObject::kGrantable);
    m.plainTarget = Make<AMktg_CustomerType>(gw, u"Plain Target");

    m.listCatalog = Make<AMktg_ListCatalog>(gw, u"Listen \u00B7 \u540D\u7C3F");
    m.listCatalog->SetPresentationCatalog(p.catalog);
    SetGeneric(m.listCatalog, 34, ARpObject::kAll);
    m.plainListCatalog = Make<AMktg_ListCatalog>(gw, u"Plain List");

    // A null parent leaves the catalog's customer type unset, as with plainSeg.
    const auto segmentation = [&](const VxString& name, const Ref<AMktg_CustomerType>& parent) {
        Ref<AMktg_SegmentationCatalog> s = Make<AMktg_SegmentationCatalog>(gw, name);
        if (parent) s->SetCustomerType(parent);
        return s;
    };
    m.segments = segmentation(u"Segmente \"A\" 1.0", m.target);
    m.segments->SetPresentationCatalog(p.catalog);
    SetGeneric(m.segments, 35, ARpObject::kReadWriteable);
    m.regions = segmentation(u"Regions", m.target);
    m.plainSeg = segmentation(u"Plain Segments", nullptr);

    // Every key gets a qualified item. The catalogs and column are set per key below.
    const auto key = [&](const VxString& name, const Ref<AMktg_QualifiedItem>& parent) {
        Ref<AMktg_QualifyingKey> k = Make<AMktg_QualifyingKey>(gw, name);
        k->SetQualifiedItem(parent);
        return k;
    };
    // byName is linked to both catalogs, byRegion only to a segmentation catalog, byStatus only to
    // the list catalog, and plainKey to neither.
    m.byName = key(u"By Name", m.item);
    m.byName->SetSegmentationCatalog(m.segments);
    m.byName->SetListCatalog(m.listCatalog);
    m.byName->SetColumn(p.customerName);
    SetGeneric(m.byName, 36, ARpObject::kAll);
    m.byRegion = key(u"By Region", m.item);
    m.byRegion->SetSegmentationCatalog(m.regions);
    m.byRegion->SetColumn(p.region);
    m.byStatus = key(u"By Status", m.item);
    m.byStatus->SetListCatalog(m.listCatalog);
    m.plainKey = key(u"Plain Key", m.plainItem);

    // Lists in an order other than that of creation.
    for (const auto& k : {m.byStatus, m.byName}) Append(m.listCatalog->GetQualifyingKeys(), k);
    // Segmente lists all three keys, including byStatus, which names no segmentation catalog.
    // Regions lists only byRegion.
    for (const auto& k : {m.byRegion, m.byStatus, m.byName}) Append(m.segments->GetQualifyingKeys(), k);
    Append(m.regions->GetQualifyingKeys(), m.byRegion);
    return m;
}

// Builds a fresh presentation layer in the same gateway, then the marketing layer on it.
MarketingLayer BuildMarketingLayer(ARpGateway& gw) { return BuildMarketingLayer(gw, BuildPresentationLayer(gw)); }

// Builds one of each marketing object, linked together as a realistic sample. Catalog, columns,
// table and pool are reached through Named by path.
void BuildSampleMarketing(ARpGateway& gw) {
    const auto catalog = Named<ACatalogFolder>(gw, {u"Sales Analysis"});
    const auto customerName = Named<AFolderAttr>(gw, {u"Sales Analysis", u"Customers", u"Customer Name"});
    const auto country = Named<AFolderAttr>(gw, {u"Sales Analysis", u"Customers", u"Country"});
    const auto customers = Named<ATable>(gw, {u"Northwind Sales", u"Northwind", u"dbo", u"Customers"});
    const auto pool = Named<AConnectionPool>(gw, {u"Northwind Sales", u"Sales Pool"});

    Ref<AMktg_QualifiedItem> item = Make<AMktg_QualifiedItem>(gw, u"Customer");
    item->SetDescription(u"One customer of the sales catalog.");
    item->SetCacheTable(u"M_CUSTOMER_CACHE");
    item->SetCacheCatalog(catalog);
    item->SetCacheConnectionPool(pool);
    item->SetTargetColumn(customerName);
    item->SetPhysicalTable(customers);
    // @SEGMENT_ID appears here and in the header SQL below.
    item->SetDeleteSQL(u"DELETE FROM M_CUSTOMER_CACHE\r\nWHERE SEGMENT_ID = @SEGMENT_ID");

    Ref<AMktg_SamplingTable> sample = Make<AMktg_SamplingTable>(gw, u"Customers Sample");
    sample->SetFactor(0.1);
    sample->SetTable(customers);

    Ref<AMktg_CustomerType> target = Make<AMktg_CustomerType>(gw, u"Customers");
    target->SetDescription(u"Campaigns aimed at customers, segmented by country.");
    target->SetDisplayName(u"Customers and Prospects");
    target->SetHasDisplayName(true);
    target->SetPrimaryQualifiedItem(item);
    target->SetPrimaryPresentationCatalog(catalog);
    target->SetPresentationCatalog(catalog);
    target->SetTargetColumn(customerName);
    target->SetNodeColumn(country);
    target->SetPhysicalTable(customers);
    target->SetConnectionPool(pool);
    target->SetHeaderSQL(
        u"INSERT INTO M_SEGMENT_HEADER (SEGMENT_ID, CREATED)\r\nVALUES (@SEGMENT_ID, CURRENT_TIMESTAMP)");
    target->SetDelHeaderSQL(u"DELETE FROM M_SEGMENT_HEADER\r\nWHERE SEGMENT_ID = @SEGMENT_ID");
    target->SetDelDataSQL(u"DELETE FROM M_SEGMENT_DATA\r\nWHERE SEGMENT_ID = @SEGMENT_ID");
    Append(target->GetSamplingTables(), sample);

    Ref<AMktg_SegmentationCatalog> segments = Make<AMktg_SegmentationCatalog>(gw, u"Customer Segments");
    segments->SetCustomerType(target);
    segments->SetPresentationCatalog(catalog);
    Ref<AMktg_ListCatalog> lists = Make<AMktg_ListCatalog>(gw, u"Customer Lists");
    lists->SetPresentationCatalog(catalog);

    // The single key is listed in both the segmentation and the list catalog.
    Ref<AMktg_QualifyingKey> key = Make<AMktg_QualifyingKey>(gw, u"Customer Name");
    key->SetQualifiedItem(item);
    key->SetSegmentationCatalog(segments);
    key->SetListCatalog(lists);
    key->SetColumn(customerName);
    Append(segments->GetQualifyingKeys(), key);
    Append(lists->GetQualifyingKeys(), key);
}

// Compares each marketing type in turn, with the same arguments for all.
void ExpectSameMarketingObjects(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                                bool sameUids) {
    ExpectSameObjects<AMktg_CatalogLink>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AMktg_CustomerType>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AMktg_ListCatalog>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AMktg_SegmentationCatalog>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AMktg_QualifiedItem>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AMktg_QualifyingKey>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AMktg_SamplingTable>(original, copy, fullySet, sameUids);
}

void ExpectSameLayersUpToMarketing(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                                   bool sameUids) {
    // Lower layers are compared with an empty fully-set list, so fullySet applies only to the
    // marketing objects.
    ExpectSameLayersUpToPresentation(original, copy, {}, sameUids);
    ExpectSameMarketingObjects(original, copy, fullySet, sameUids);
}

}  // namespace qxtest
