// The bodies of PresentationFixture.h, compiled once for every test that uses them.
#include "../PresentationFixture.h"

#include "SameObjects.h"

namespace qxtest {

std::vector<VxString> AliasesOf(const VoidRef& object) {
    std::vector<VxString> aliases;
    object->GetAliases(aliases);
    return aliases;
}

// With an empty ownName the column takes the logical attribute's name and does not override it.
// Otherwise it uses ownName and sets the override flag. It is appended to the table's columns, so
// the display order follows the calls.
Ref<AFolderAttr> PresentationColumn(ARpGateway& gw, const Ref<AEntityFolder>& table, const Ref<AAttribute>& logical,
                                    const VxString& ownName) {
    const bool overrides = !ownName.empty();
    Ref<AFolderAttr> column = Make<AFolderAttr>(gw, overrides ? ownName : logical->GetName());
    column->SetFolder(table);
    column->SetOverrideLogicalName(overrides);
    column->SetAttribute(logical);
    Append(table->GetColumns(), column);
    return column;
}

// Sets only the parent. The caller appends the table to the catalog's list, as at 473 and 543.
Ref<AEntityFolder> PresentationTable(ARpGateway& gw, const Ref<ACatalogFolder>& catalog, const VxString& name) {
    Ref<AEntityFolder> table = Make<AEntityFolder>(gw, name);
    table->SetParentFolder(catalog);
    return table;
}

PresentationLayer BuildPresentationLayer(ARpGateway& gw) {
    PresentationLayer p;
    // The business layer is built first because the catalog and columns link to its model and
    // attributes.
    p.business = BuildBusinessLayer(gw);
    const BusinessLayer& b = p.business;

    p.catalog = Make<ACatalogFolder>(gw, u"Verkauf \"\u00DCberblick\" \u00B7 \u8CA9\u58F2");
    ACatalogFolder& c = *p.catalog;
    c.SetDisplayName(u"Sales <Overview> & \u20AC");
    c.SetHasDisplayName(true);
    c.SetExportKeys(true);
    c.SetAutoAggr(true);
    c.SetSubjectArea(b.model);
    c.SetDefaultFactColumn(b.revenue);
    // Empty aliases among the others, plus a tab, a CRLF and quotes. The position and content of
    // each must survive a round trip.
    c.SetAliases({u"", u"Ventes \"&\" <Co>", u"", u"Tab\there\r\nand line", u"\u9867\u5BA2"});
    SetGeneric(p.catalog, 20, ARpObject::kAll);

    p.facts = PresentationTable(gw, p.catalog, u"Facts.Daily");
    p.customers = PresentationTable(gw, p.catalog, u"Kunden \u00B7 \u9867\u5BA2");
    p.empty = PresentationTable(gw, p.catalog, u"Leer");
    // The catalog lists its tables as customers, empty, facts, not in the order they were made
    // (facts, customers, empty).
    for (const auto& t : {p.customers, p.empty, p.facts}) Append(c.GetTables(), t);
    p.facts->SetDisplayName(u"T\u00E4glich");
    p.facts->SetHasDisplayName(true);
    p.facts->SetAliases({u""});
    SetGeneric(p.facts, 21, ARpObject::kReadWriteable);
    p.customers->SetHasDisplayName(true);      // the flag without a name
    p.empty->SetDisplayName(u"Nothing here");  // a name without the flag

    // Facts shows its columns in another order than they were made in.
    p.revenue = Make<AFolderAttr>(gw, u"Umsatz \u20AC");
    p.revenue->SetFolder(p.facts);
    p.revenue->SetOverrideLogicalName(true);
    p.revenue->SetAttribute(b.revenue);
    p.revenue->SetDisplayName(u"Revenue (\u20AC)");
    p.revenue->SetHasDisplayName(true);
    p.revenue->SetAliases({u"Turnover", u"", u"CA 'net'"});
    SetGeneric(p.revenue, 22, ARpObject::kDeleteable);
    // Keeps the logical name without the override flag. Status below has the display-name flag but
    // no display name.
    p.amount = Make<AFolderAttr>(gw, b.amount->GetName());
    p.amount->SetFolder(p.facts);
    p.amount->SetAttribute(b.amount);
    p.status = Make<AFolderAttr>(gw, b.status->GetName());
    p.status->SetFolder(p.facts);
    p.status->SetAttribute(b.status);
    p.status->SetHasDisplayName(true);
    // Overrides its name but links to no attribute.
    p.note = Make<AFolderAttr>(gw, u"Note");
    p.note->SetFolder(p.facts);
    p.note->SetOverrideLogicalName(true);
    for (const auto& col : {p.status, p.note, p.revenue, p.amount}) Append(p.facts->GetColumns(), col);

    p.customerName = PresentationColumn(gw, p.customers, b.customerName, u"Kundenname");
    // No ownName, so it takes the logical column's name.
    p.region = PresentationColumn(gw, p.customers, b.region);
    p.region->SetAliases({u"Gebiet"});

    // Everything at its defaults.
    p.plainCatalog = Make<ACatalogFolder>(gw, u"Plain");
    p.plainTable = PresentationTable(gw, p.plainCatalog, u"T");
    p.plainColumn = Make<AFolderAttr>(gw, u"C");
    p.plainColumn->SetFolder(p.plainTable);
    return p;
}

void BuildSamplePresentation(ARpGateway& gw) {
    // Looks up exactly one object by type id and name parts. No match records a failure and
    // returns a null ref. Several matches record a failure and take the first.
    const auto find = [&](long type, std::vector<VxString> name) {
        std::vector<VoidID> ids;
        gw.FindObjects(NamedInterfaceTypeCondition(type, std::move(name), false), ids);
        EXPECT_EQ(ids.size(), 1u);
        return ids.empty() ? VoidRef() : gw.GetObject(ids.front());
    };
    const VxString modelName = u"Sales Analysis";
    // Finds an attribute of the model by table and column name.
    const auto logical = [&](const VxString& table, const VxString& column) {
        return Ref<AAttribute>(find(2006, {modelName, table, column}));
    };

    Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(gw, modelName);
    catalog->SetDescription(u"Orders and customers, as sales representatives see them.");
    catalog->SetSubjectArea(Ref<ASubjectArea>(find(2000, {modelName})));
    catalog->SetDefaultFactColumn(logical(u"Orders", u"Freight"));
    catalog->SetAutoAggr(true);
    catalog->SetAliases({u"Sales"});

    Ref<AEntityFolder> orders = PresentationTable(gw, catalog, u"Orders");
    orders->SetDescription(u"One row per order.");
    // Each column keeps its logical name, in the listed order.
    for (const VxString name : {u"Order ID", u"Order Date", u"Freight", u"Freight Band", u"Order Count"})
        PresentationColumn(gw, orders, logical(u"Orders", name));
    Ref<AEntityFolder> customers = PresentationTable(gw, catalog, u"Customers");
    customers->SetDisplayName(u"Customers and Prospects");
    customers->SetHasDisplayName(true);
    // The only column here with its own name, which also gets two aliases.
    PresentationColumn(gw, customers, logical(u"Customers", u"Company"), u"Customer Name")
        ->SetAliases({u"Company", u"Account"});
    PresentationColumn(gw, customers, logical(u"Customers", u"Country"));
    Append(catalog->GetTables(), orders);
    Append(catalog->GetTables(), customers);
}

// Aliases come back through an out parameter, so they are compared here. ExpectSameObjects uses
// these overloads because they are declared before it is instantiated.
inline void CompareValues(const ACatalogFolder&, const ACatalogFolder&, const SameValues<ACatalogFolder>& same) {
    QX_SAME_OUT(std::vector<VxString>, GetAliases);
}

inline void CompareValues(const AEntityFolder&, const AEntityFolder&, const SameValues<AEntityFolder>& same) {
    QX_SAME_OUT(std::vector<VxString>, GetAliases);
}

inline void CompareValues(const AFolderAttr&, const AFolderAttr&, const SameValues<AFolderAttr>& same) {
    QX_SAME_OUT(std::vector<VxString>, GetAliases);
}

// A schema folder has no values beyond those every object has.

void ExpectSamePresentationLayer(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                                 bool sameUids) {
    ExpectSameObjects<ACatalogFolder>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ASchemaFolder>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AEntityFolder>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AFolderAttr>(original, copy, fullySet, sameUids);
}

void ExpectSameLayersUpToPresentation(const ARpGateway& original, const ARpGateway& copy,
                                      const std::set<VoidID>& fullySet, bool sameUids) {
    // Only the presentation layer gets fullySet. The layers below are compared with an empty set,
    // so they skip the check against new objects.
    ExpectSamePhysicalLayer(original, copy, {}, sameUids);
    ExpectSameBusinessModel(original, copy, {}, /*withDefinitions=*/false, sameUids);
    ExpectSamePresentationLayer(original, copy, fullySet, sameUids);
}

}  // namespace qxtest
