#pragma once
// A presentation layer built in code over the business fixture, for the presentation
// layer's tests and for the layers that build on it (marketing, security): one catalog
// with every property of every class away from its default, one at the defaults; the
// sample's catalog; and a check that compares the presentation layers of two
// repositories object by object.
#include <set>
#include <string>
#include <vector>

#include "BusinessFixture.h"

namespace qxtest {

std::vector<VxString> AliasesOf(const VoidRef& object);

// A presentation column of the table showing the logical column; with override, under
// its own name, else under the logical column's (which is what reading it gives it).
Ref<AFolderAttr> PresentationColumn(ARpGateway& gw, const Ref<AEntityFolder>& table, const Ref<AAttribute>& logical,
                                    const VxString& ownName = {});

Ref<AEntityFolder> PresentationTable(ARpGateway& gw, const Ref<ACatalogFolder>& catalog, const VxString& name);

// A catalog over the business fixture's model with every property set, and one at the
// defaults. Names and aliases hold quotes, markup, tabs and line ends and characters
// beyond ISO-8859-1; aliases include empty ones; the catalog lists its tables, and the
// tables their columns, in an order other than that of creation.
struct PresentationLayer {
    BusinessLayer business;
    Ref<ACatalogFolder> catalog, plainCatalog;
    Ref<AEntityFolder> facts, customers, empty, plainTable;
    // revenue overrides its logical column's name and has everything set; amount and
    // status take their logical columns' names; note shows no logical column.
    Ref<AFolderAttr> revenue, amount, status, note, customerName, region, plainColumn;

    // The objects whose every property is set: one of each class.
    std::set<VoidID> FullySet() const { return {catalog->GetID(), facts->GetID(), revenue->GetID()}; }
};

PresentationLayer BuildPresentationLayer(ARpGateway& gw);

// The sample's catalog: what users see of the sample's business model (found by name).
void BuildSamplePresentation(ARpGateway& gw);

// --- Comparing presentation layers ------------------------------------------------------

// Every presentation catalog, schema folder, table and column of the two repositories.
void ExpectSamePresentationLayer(const ARpGateway& original, const ARpGateway& copy,
                                 const std::set<VoidID>& fullySet = {}, bool sameUids = true);

// Everything the presentation fixture builds: the physical layer, the business model's
// core and the presentation layer.
void ExpectSameLayersUpToPresentation(const ARpGateway& original, const ARpGateway& copy,
                                      const std::set<VoidID>& fullySet = {}, bool sameUids = true);

}  // namespace qxtest
