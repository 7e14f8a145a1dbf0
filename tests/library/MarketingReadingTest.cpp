// Reading the marketing elements over existing marketing objects: what an element leaves
// out takes a fixed value, the lists read for nothing change nothing wherever they stand,
// and segmentation catalogs and qualifying keys find their parents by their own parent
// attributes.
#include <cmath>

#include "MarketingFixture.h"

namespace {
using namespace qxtest;

struct Model {
    ARpGateway gateway;
    MarketingLayer m = BuildMarketingLayer(gateway);
};

std::string Element(const std::string& tag, const VoidRef& object, const std::string& attributes = "",
                    const std::string& children = "") {
    return "<" + tag + IdentityOf(object) + attributes + ">\n" + children + "</" + tag + ">\n";
}

std::string Wrapped(const std::string& name, const std::string& references) {
    return "<" + name + ">\n" + references + "</" + name + ">\n";
}

// An element without hasDispName or factor applies false and 1, whatever the object held;
// a new sampling table without factor gets 1 as well.
TEST(MarketingReading, LeftOutFlagAndFactorTakeFixedValues) {
    Model model;
    const MarketingLayer& m = model.m;
    ASSERT_TRUE(m.target->HasDisplayName());
    ASSERT_EQ(m.zeroSample->GetFactor(), 0.0);
    const Execution run = RunUtf8Elements(model.gateway, Element("TargetLevel", m.target, " dispName=\"D\"") +
                                                             Element("SamplingTable", m.zeroSample) +
                                                             Element("SamplingTable", m.sample, " factor=\"-0.5\"") +
                                                             "<SamplingTable name=\"New\">\n</SamplingTable>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_FALSE(m.target->HasDisplayName());
    EXPECT_EQ(m.target->GetDisplayName(), u"D");
    EXPECT_EQ(m.zeroSample->GetFactor(), 1.0);
    EXPECT_EQ(m.sample->GetFactor(), -0.5);
    const auto created = Named<AMktg_SamplingTable>(model.gateway, {u"New"});
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetFactor(), 1.0);
}

// A factor beyond the range of a double is the infinity of its sign, which is written
// "INF" and reads back; one too small to tell from zero is zero.
TEST(MarketingReading, FactorsBeyondTheRangeReadAsInfinity) {
    Model model;
    const MarketingLayer& m = model.m;
    const Execution run =
        RunUtf8Elements(model.gateway, Element("SamplingTable", m.sample, " factor=\"1e400\"") +
                                           Element("SamplingTable", m.zeroSample, " factor=\"-1E400\"") +
                                           "<SamplingTable name=\"New\" factor=\"1e-400\">\n"
                                           "</SamplingTable>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(m.sample->GetFactor(), HUGE_VAL);
    EXPECT_EQ(m.zeroSample->GetFactor(), -HUGE_VAL);
    const auto created = Named<AMktg_SamplingTable>(model.gateway, {u"New"});
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetFactor(), 0.0);
    const std::string script = ExpectRoundTrip(model.gateway);
    EXPECT_EQ(Occurrences(script, " factor=\"INF\""), 1u);
    EXPECT_EQ(Occurrences(script, " factor=\"-INF\""), 1u);
}

// Elements without their lists and references empty them; a list item's keys and a target
// level's segmentation catalogs stay where their own parents put them.
TEST(MarketingReading, LeftOutListsAndReferencesAreCleared) {
    Model model;
    const MarketingLayer& m = model.m;
    const Execution run =
        RunUtf8Elements(model.gateway, Element("TargetLevel", m.target) + Element("ListCatalog", m.listCatalog) +
                                           Element("SegCatalog", m.segments) + Element("QualifiedListItem", m.item) +
                                           Element("QualifyingKey", m.byName) + Element("CatalogLink", m.link) +
                                           Element("SamplingTable", m.sample));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const AMktg_CustomerType& t = *m.target;
    EXPECT_EQ(t.GetDisplayName(), u"");
    EXPECT_TRUE(MemberIds(t.GetSamplingTables()).empty());
    for (const VoidRef& reference :
         {VoidRef(t.GetPrimaryQualifiedItem()), VoidRef(t.GetPrimaryPresentationCatalog()),
          VoidRef(t.GetPresentationCatalog()), VoidRef(t.GetTargetColumn()), VoidRef(t.GetNodeColumn()),
          VoidRef(t.GetPhysicalTable()), VoidRef(t.GetConnectionPool())})
        EXPECT_FALSE(reference);
    EXPECT_EQ(t.GetHeaderSQL() + t.GetDelHeaderSQL() + t.GetDelDataSQL(), u"");
    EXPECT_EQ(IdOf(m.segments->GetParent()), m.target->GetID());

    for (const auto& keys : {MemberIds(m.listCatalog->GetQualifyingKeys()), MemberIds(m.segments->GetQualifyingKeys())})
        EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(m.listCatalog->GetPresentationCatalog());
    EXPECT_FALSE(m.segments->GetPresentationCatalog());

    const AMktg_QualifiedItem& i = *m.item;
    EXPECT_EQ(i.GetCacheTable() + i.GetDeleteSQL(), u"");
    EXPECT_FALSE(i.GetCacheCatalog() || i.GetCacheConnectionPool() || i.GetTargetColumn() || i.GetNodeColumn() ||
                 i.GetPhysicalTable());
    EXPECT_EQ(IdOf(m.byRegion->GetParent()), m.item->GetID());

    EXPECT_FALSE(m.byName->GetSegmentationCatalog() || m.byName->GetListCatalog() || m.byName->GetColumn());
    EXPECT_EQ(IdOf(m.byName->GetParent()), m.item->GetID());
    EXPECT_FALSE(m.link->GetFrom() || m.link->GetTo());
    EXPECT_FALSE(m.sample->GetTable());
}

// A target level's Catalogs and a list item's QualifyingKeys, wherever they stand and
// whatever they name, read exactly like the same elements without them.
TEST(MarketingReading, ListsReadForNothingChangeNothing) {
    const auto run = [](bool withLists) {
        auto model = std::make_unique<Model>();
        const MarketingLayer& m = model->m;
        const PresentationLayer& p = m.presentation;
        const std::string catalogs =
            withLists ? Wrapped("Catalogs", RefByUid(m.plainSeg) + RefByName(m.regions) + RefByUid(p.catalog)) : "";
        const std::string keys = withLists ? Wrapped("QualifyingKeys", RefByUid(m.plainKey) + RefByName(m.byName)) : "";
        const Execution execution = RunUtf8Elements(
            model->gateway,
            Element("TargetLevel", m.target, " hasDispName=\"true\"",
                    catalogs + Wrapped("PresentationCatalog", RefByUid(p.catalog)) + "<HeaderSQL>H</HeaderSQL>\n") +
                // The list first: the children after it are read as usual.
                Element("QualifiedListItem", m.item, " cacheTable=\"C\"",
                        keys + Wrapped("CacheCatalog", RefByUid(p.plainCatalog)) +
                            "<DeleteSQL>D</DeleteSQL>\n<Description>About</Description>\n"));
        EXPECT_TRUE(execution.result) << execution.raised << execution.printed;
        return model;
    };
    const auto with = run(true), without = run(false);
    ExpectSameLayersUpToMarketing(without->gateway, with->gateway);
    const AMktg_QualifiedItem& item = *with->m.item;
    EXPECT_EQ(IdOf(item.GetCacheCatalog()), with->m.presentation.plainCatalog->GetID());
    EXPECT_EQ(item.GetDeleteSQL(), u"D");
    EXPECT_EQ(item.GetCacheTable(), u"C");
    EXPECT_EQ(with->m.item->GetDescription(), u"About");
    EXPECT_EQ(IdOf(with->m.target->GetPresentationCatalog()), with->m.presentation.catalog->GetID());
    EXPECT_FALSE(with->m.plainSeg->GetParent());
    EXPECT_EQ(IdOf(with->m.plainKey->GetParent()), with->m.plainItem->GetID());
}

// Their members are still read: a malformed qualified name refuses the script and changes
// nothing.
TEST(MarketingReading, AMalformedNameInAListReadForNothingIsAnError) {
    for (const char* list : {"TargetLevel", "QualifiedListItem"}) {
        SCOPED_TRACE(list);
        Model model;
        const MarketingLayer& m = model.m;
        const bool target = std::string(list) == "TargetLevel";
        const Execution run = RunUtf8Elements(
            model.gateway,
            Element("SamplingTable", m.sample, " factor=\"7\"") +
                Element(list, target ? VoidRef(m.target) : VoidRef(m.item), "",
                        Wrapped(target ? "Catalogs" : "QualifyingKeys", "<RefSegCatalog qualifiedName=\"Bad\"/>\n")));
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.raised.find("Invalid Object Name8"), std::string::npos) << run.raised << run.printed;
        EXPECT_EQ(m.sample->GetFactor(), 0.1) << "the repository was changed";
    }
}

TEST(MarketingReading, SegmentationCatalogsAndKeysFindTheirParents) {
    // Named by no parent at all: refused.
    for (const char* tag : {"SegCatalog", "QualifyingKey"}) {
        SCOPED_TRACE(tag);
        ARpGateway gateway;
        const Execution run = RunUtf8Elements(gateway, "<" + std::string(tag) + ">\n</" + tag + ">\n");
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.printed.find("Parent Undefined4"), std::string::npos) << run.printed << run.raised;
    }
    // A parent of another class, or named and absent: refused before anything changes.
    const std::pair<const char*, std::function<std::string(const MarketingLayer&)>> parents[] = {
        {"a target level", [](const auto& m) { return " parentUid=\"" + UidText(m.target) + "\""; }},
        {"absent", [](const auto&) { return std::string(" parentName=\"&quot;Nope&quot;\""); }},
    };
    for (const auto& [what, parent] : parents) {
        SCOPED_TRACE(what);
        Model model;
        const Execution run = RunUtf8Elements(model.gateway, Element("SamplingTable", model.m.sample, " factor=\"7\"") +
                                                                 "<QualifyingKey name=\"New\"" + parent(model.m) +
                                                                 ">\n</QualifyingKey>\n");
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.printed.find("Parent Undefined"), std::string::npos) << run.printed;
        EXPECT_EQ(model.m.sample->GetFactor(), 0.1) << "the repository was changed";
    }
    // Parents declared later in the same script, by name; a one-part name has no parent.
    ARpGateway gateway;
    const Execution run = RunUtf8Elements(
        gateway,
        "<SegCatalog name=\"S\" parentName=\"&quot;L&quot;\">\n</SegCatalog>\n"
        "<QualifyingKey name=\"K\" parentName=\"&quot;Q&quot;\">\n<RefSegCatalog qualifiedName=\"&quot;L&quot;.&quot;"
        "S&quot;\"/>\n</QualifyingKey>\n<SegCatalog name=\"Alone\">\n</SegCatalog>\n"
        "<TargetLevel name=\"L\">\n</TargetLevel>\n<QualifiedListItem name=\"Q\">\n</QualifiedListItem>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const auto segments = Named<AMktg_SegmentationCatalog>(gateway, {u"L", u"S"});
    const auto key = Named<AMktg_QualifyingKey>(gateway, {u"Q", u"K"});
    const auto alone = Named<AMktg_SegmentationCatalog>(gateway, {u"Alone"});
    ASSERT_TRUE(segments && key && alone);
    EXPECT_EQ(IdOf(segments->GetParent()), IdOf(Named<AMktg_CustomerType>(gateway, {u"L"})));
    EXPECT_EQ(IdOf(key->GetParent()), IdOf(Named<AMktg_QualifiedItem>(gateway, {u"Q"})));
    EXPECT_EQ(IdOf(key->GetSegmentationCatalog()), segments->GetID());
    EXPECT_FALSE(alone->GetParent());
}

// A reference to an object of another class than its place takes finds nothing; a
// sampling table takes a cube table under either tag.
TEST(MarketingReading, ReferencesFindObjectsOfTheirClassOnly) {
    Model model;
    const MarketingLayer& m = model.m;
    const PresentationLayer& p = m.presentation;
    const Execution run = RunUtf8Elements(
        model.gateway,
        Element("TargetLevel", m.target, "",
                Wrapped("TargetColumn", RefByUid(p.catalog, "RefPresentationColumn")) +
                    Wrapped("SamplingTables", RefByUid(m.item, "RefSamplingTable") + RefByUid(m.sample))) +
            Element("QualifyingKey", m.byName, "", RefByUid(m.listCatalog, "RefSegCatalog")) +
            Element("SamplingTable", m.zeroSample, "", RefByUid(m.cube, "RefPhysicalTable")));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_FALSE(m.target->GetTargetColumn());
    EXPECT_EQ(MemberIds(m.target->GetSamplingTables()), std::vector{m.sample->GetID()});
    EXPECT_FALSE(m.byName->GetSegmentationCatalog());
    EXPECT_EQ(IdOf(m.zeroSample->GetTable()), m.cube->GetID());
}

}  // namespace
