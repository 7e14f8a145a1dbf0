// Executing a script over a repository that holds its marketing objects already: objects
// matched by uid take what their elements say (lists replaced in the script's order, left-out
// references cleared, left-out texts emptied, a left-out factor or flag at its fixed
// default), the lists read for nothing change nothing, and nothing else changes.
#include "MarketingFixture.h"

namespace {
using namespace qxtest;

std::string Open(const char* tag, const VoidRef& object, const std::string& name, const std::string& attributes = "") {
    const VoidRef parent = object->GetParent();
    return "<" + std::string(tag) + " name=\"" + name + "\"" +
           (parent ? " parentUid=\"" + UidText(parent) + "\"" : "") + " uid=\"" + UidText(object) + "\"" + attributes +
           ">\n";
}
std::string Close(const char* tag) { return "</" + std::string(tag) + ">\n"; }

std::string Wrapped(const char* name, std::initializer_list<VoidRef> members) {
    std::string text = "<" + std::string(name) + ">\n";
    for (const VoidRef& member : members) text += RefByUid(member);
    return text + Close(name);
}

std::string UpdateScript(const MarketingLayer& m) {
    const PresentationLayer& p = m.presentation;
    const WarehouseLayer& w = p.business.warehouse;
    return Utf8DeclareScript(
        Open("CatalogLink", m.link, "Link") + Wrapped("To", {p.note}) + Close("CatalogLink") +
        // hasDispName left out: the flag goes to false.
        Open("TargetLevel", m.target, "Zielgruppe", " dispName=\"Neu &amp; anders\"") +
        Wrapped("Catalogs", {m.plainSeg, m.regions}) + Wrapped("PrimaryQLI", {m.plainItem}) +
        Wrapped("SamplingTables", {m.cubeSample, m.sample}) + Wrapped("PresentationCatalog", {p.catalog}) +
        Wrapped("NodeColumn", {p.revenue}) + Wrapped("PhysicalTable", {w.sales}) +
        "<HeaderSQL><![CDATA[SELECT 1\n\tFROM x WHERE a < b && c]]></HeaderSQL>\n<DelDataSQL></DelDataSQL>\n" +
        Close("TargetLevel") + Open("ListCatalog", m.listCatalog, "Listen") + Wrapped("QualifyingKeys", {m.byName}) +
        Close("ListCatalog") + Open("SegCatalog", m.segments, "Segmente") + RefByUid(p.plainCatalog) +
        Wrapped("QualifyingKeys", {m.byName, m.byRegion}) + Close("SegCatalog") +
        // The keys list comes first and changes nothing; cacheTable left out empties it.
        Open("QualifiedListItem", m.item, "Kunde") + Wrapped("QualifyingKeys", {m.plainKey}) +
        Wrapped("CacheCatalog", {p.plainCatalog}) + "<DeleteSQL>DELETE\nFROM y</DeleteSQL>\n" +
        "<Description>Neu</Description>\n" + Close("QualifiedListItem") + Open("QualifyingKey", m.byName, "Nach Name") +
        RefByUid(p.region) + RefByUid(m.regions) + Close("QualifyingKey") +
        Open("SamplingTable", m.sample, "Zwei", " factor=\"2.5\"") + RefByUid(m.cube) + Close("SamplingTable") +
        // factor left out: the factor of a new sampling table.
        Open("SamplingTable", m.zeroSample, "Zero") + RefByUid(w.customers) + Close("SamplingTable"));
}

// What the script above does, done in code.
void ApplyUpdateInCode(const MarketingLayer& m) {
    const PresentationLayer& p = m.presentation;
    const WarehouseLayer& w = p.business.warehouse;
    for (const VoidRef& o : std::initializer_list<VoidRef>{m.link, m.target, m.listCatalog, m.segments, m.item,
                                                           m.byName, m.sample, m.zeroSample}) {
        o->SetDescription(u"");
        o->SetDefaultPrivileges(ARpObject::kReadable);
    }
    m.link->SetName(u"Link");
    m.link->SetFrom(nullptr);
    m.link->SetTo(p.note);

    AMktg_CustomerType& t = *m.target;
    t.SetName(u"Zielgruppe");
    t.SetDisplayName(u"Neu & anders");
    t.SetHasDisplayName(false);
    t.SetPrimaryQualifiedItem(m.plainItem);
    t.SetPrimaryPresentationCatalog(nullptr);
    SetMembers(t.GetSamplingTables(), {m.cubeSample, m.sample});
    t.SetPresentationCatalog(p.catalog);
    t.SetTargetColumn(nullptr);
    t.SetPhysicalTable(w.sales);
    t.SetConnectionPool(nullptr);
    t.SetHeaderSQL(u"SELECT 1\r\n\tFROM x WHERE a < b && c");
    t.SetDelHeaderSQL(u"");
    t.SetDelDataSQL(u"");

    m.listCatalog->SetName(u"Listen");
    m.listCatalog->SetPresentationCatalog(nullptr);
    SetMembers(m.listCatalog->GetQualifyingKeys(), {m.byName});

    m.segments->SetName(u"Segmente");
    m.segments->SetPresentationCatalog(p.plainCatalog);
    SetMembers(m.segments->GetQualifyingKeys(), {m.byName, m.byRegion});

    AMktg_QualifiedItem& i = *m.item;
    i.SetName(u"Kunde");
    i.SetDescription(u"Neu");
    i.SetCacheTable(u"");
    i.SetCacheCatalog(p.plainCatalog);
    i.SetCacheConnectionPool(nullptr);
    i.SetTargetColumn(nullptr);
    i.SetNodeColumn(nullptr);
    i.SetPhysicalTable(nullptr);
    i.SetDeleteSQL(u"DELETE\r\nFROM y");

    m.byName->SetName(u"Nach Name");
    m.byName->SetSegmentationCatalog(m.regions);
    m.byName->SetListCatalog(nullptr);
    m.byName->SetColumn(p.region);

    m.sample->SetName(u"Zwei");
    m.sample->SetFactor(2.5);
    m.sample->SetTable(m.cube);
    m.zeroSample->SetFactor(AMktg_SamplingTable::kDefaultFactor);
    m.zeroSample->SetTable(w.customers);
}

TEST(MarketingUpdate, AScriptChangesExactlyWhatItSays) {
    ARpGateway updated, expected;
    const MarketingLayer layer = BuildMarketingLayer(updated);
    const size_t objects = updated.GetObjectCount();
    TempDir dir;
    WriteFile(dir.File("update.xml"), UpdateScript(layer));
    const Execution run = ExecuteScript(updated, dir.File("update.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;

    // Every element found its object; the renamed parents carry their contents along.
    EXPECT_EQ(updated.GetObjectCount(), objects);
    EXPECT_EQ(layer.byRegion->GetQualifiedNameParts(), (std::vector<VxString>{u"Kunde", u"By Region"}));
    EXPECT_EQ(layer.regions->GetQualifiedNameParts(), (std::vector<VxString>{u"Zielgruppe", u"Regions"}));
    EXPECT_FALSE(layer.plainSeg->GetParent());

    const MarketingLayer model = BuildMarketingLayer(expected);
    ApplyUpdateInCode(model);
    ExpectSameLayersUpToMarketing(expected, updated);

    // Written again, the update leaves a script that changes nothing when executed.
    ExpectOwnScriptChangesNothing(updated, expected,
                                  [](const auto& a, const auto& b) { ExpectSameLayersUpToMarketing(a, b); });
}

}  // namespace
