#pragma once
// Marketing objects built in code over the presentation fixture, for the marketing
// tests: one object of each class with every property away from its default, one at the
// defaults and a few in between; the sample's target level with its catalogs; and a check
// that compares the marketing objects of two repositories object by object.
#include <set>
#include <string>
#include <vector>

#include "DimensionFixture.h"
#include "PresentationFixture.h"

namespace qxtest {

// SQL over several lines, with tabs, markup characters, a CDATA end and a character
// beyond ISO-8859-1; line ends as reading gives them (carriage return and line feed).
VxString SqlText(const VxString& verb);

struct MarketingLayer {
    PresentationLayer presentation;
    Ref<AConnectionPool> pool;
    Ref<ACubeTable> cube;
    // link has both columns, halfLink no To; plain* objects stand at their defaults.
    Ref<AMktg_CatalogLink> link, halfLink, plainLink;
    Ref<AMktg_CustomerType> target, plainTarget;
    Ref<AMktg_ListCatalog> listCatalog, plainListCatalog;
    // segments and regions lie in target; plainSeg lies nowhere.
    Ref<AMktg_SegmentationCatalog> segments, regions, plainSeg;
    Ref<AMktg_QualifiedItem> item, plainItem;
    // byName, byRegion and byStatus qualify item; plainKey qualifies plainItem.
    Ref<AMktg_QualifyingKey> byName, byRegion, byStatus, plainKey;
    // sample samples a table, cubeSample a cube table; zeroSample has the factor 0.
    Ref<AMktg_SamplingTable> sample, cubeSample, zeroSample, plainSample;

    // The objects whose every property is set: one of each class.
    std::set<VoidID> FullySet() const {
        return {link->GetID(), target->GetID(), listCatalog->GetID(), segments->GetID(),
                item->GetID(), byName->GetID(), sample->GetID()};
    }
};

// Over a presentation layer already built; a sampled cube of the warehouse is made
// unless one is given.
MarketingLayer BuildMarketingLayer(ARpGateway& gw, const PresentationLayer& presentation, Ref<ACubeTable> cube = {});

MarketingLayer BuildMarketingLayer(ARpGateway& gw);

// The sample's target level: its customers, segmented and listed through the sample's
// catalog, sampled and cached in the sample's database (found by name).
void BuildSampleMarketing(ARpGateway& gw);

// --- Comparing marketing objects --------------------------------------------------------

// Every marketing object of the two repositories (the parents of segmentation catalogs
// and qualifying keys with them).
void ExpectSameMarketingObjects(const ARpGateway& original, const ARpGateway& copy,
                                const std::set<VoidID>& fullySet = {}, bool sameUids = true);

// Everything the marketing fixture builds.
void ExpectSameLayersUpToMarketing(const ARpGateway& original, const ARpGateway& copy,
                                   const std::set<VoidID>& fullySet = {}, bool sameUids = true);

}  // namespace qxtest
