// The bodies of ProjectFixture.h, compiled once for every test that uses them.
#include "../ProjectFixture.h"

#include "SameObjects.h"

namespace qxtest {

Ref<AMktg_ListCatalog> ListCatalog(ARpGateway& gw, const VxString& name) { return Make<AMktg_ListCatalog>(gw, name); }

// Builds the security layer first, since the variables are built against its physical layer. The
// presentation layer builds its own business layer.
ProjectLayer BuildProjectLayer(ARpGateway& gw) {
    ProjectLayer l;
    l.security = BuildSecurityLayer(gw);
    l.variables = BuildFullVariables(gw, l.security.physical);
    l.presentation = BuildPresentationLayer(gw);
    const SecurityLayer& s = l.security;
    const FullVariables& v = l.variables;
    const PresentationLayer& p = l.presentation;
    const BusinessLayer& b = p.business;
    // Both list catalogs exist before the project refers to them.
    l.prospects = ListCatalog(gw, u"Interessenten \u00AB2024\u00BB");
    l.customers = ListCatalog(gw, u"Kundenliste \u9867\u5BA2 & <Co>");

    l.project = Make<AProject>(gw, u"Projekt \"Vertrieb\" \u00B7 \u8CA9\u58F2");
    AProject& project = *l.project;
    // Every list refers to objects made in other layers, which must already exist in gw.
    for (const auto& c : {p.plainCatalog, p.catalog}) Append(project.GetCatalogs(), c);
    for (const auto& t : {b.customers, b.plainTable, b.facts}) Append(project.GetFactTables(), t);
    for (const auto& g : {s.childGroup, s.group}) Append(project.GetGroups(), g);
    for (const auto& u : {s.plainUser, s.user}) Append(project.GetUsers(), u);
    // The physical layer's TenantSchema variable appears among the project's variables.
    for (const auto& x : {v.maxOrder, s.physical.variable, v.userRegion}) Append(project.GetVariables(), x);
    for (const auto& x : {v.tenant, v.plain, v.region}) Append(project.GetInitBlocks(), x);
    for (const auto& x : {l.customers, l.prospects}) Append(project.GetListCatalogs(), x);
    SetGeneric(l.project, 40, ARpObject::kGrantable);
    // A project left entirely at defaults.
    l.emptyProject = Make<AProject>(gw, u"Leer");

    l.query = Make<AQueryObject>(gw, u"Umsatz je Kunde \u2013 \u9867\u5BA2");
    l.query->SetQueryString(kMarkedQueryText);
    SetGeneric(l.query, 41, ARpObject::kReadWriteable);
    // A query left at defaults, with no query string.
    l.emptyQuery = Make<AQueryObject>(gw, u"Leere Abfrage");
    return l;
}

void BuildSampleProject(ARpGateway& gw) {
    // Each lookup names a sample object by type id and name parts, so the sample layers must
    // already be in gw.
    const auto find = [&](long type, std::vector<VxString> parts) { return SampleObject(gw, type, std::move(parts)); };
    const Ref<AProject> project = Make<AProject>(gw, u"Sales Reporting");
    project->SetDescription(u"What the sales analysts maintain: the sales catalog and its facts.");
    Append(project->GetCatalogs(), find(4004, {u"Sales Analysis"}));
    Append(project->GetFactTables(), find(2035, {u"Sales Analysis", u"Orders"}));
    Append(project->GetGroups(), find(4206, {u"Sales Staff"}));
    Append(project->GetUsers(), find(1501, {u"Sales Analyst"}));
    Append(project->GetVariables(), find(3031, {u"Sales Rep Region", u"RepCountry"}));
    Append(project->GetVariables(), find(3031, {u"Freight Limits", u"FreightThreshold"}));
    Append(project->GetInitBlocks(), find(3033, {u"Sales Rep Region"}));

    // The query is made on its own and is not appended to the project.
    const Ref<AQueryObject> query = Make<AQueryObject>(gw, u"Freight by Country");
    query->SetDescription(u"Freight per customer country, largest first.");
    query->SetQueryString(
        u"SELECT \"Customers\".\"Country\", SUM(\"Orders\".\"Freight\")\r\n"
        u"FROM \"Sales Analysis\"\r\n"
        u"WHERE \"Orders\".\"Freight\" > 0 AND \"Customers\".\"Country\" <> 'USA'\r\n"
        u"ORDER BY 2 DESC");
}

void ExpectSameProjects(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                        bool sameUids) {
    ExpectSameObjects<AProject>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AQueryObject>(original, copy, fullySet, sameUids);
}

// fullySet applies only to projects and queries. The lower layers get an empty set and skip the
// check against new objects.
void ExpectSameProjectLayer(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                            bool sameUids) {
    ExpectSameSecurityLayer(original, copy, {}, sameUids);
    ExpectSameVariables(original, copy, {}, sameUids);
    ExpectSameLayersUpToPresentation(original, copy, {}, sameUids);
    ExpectSameProjects(original, copy, fullySet, sameUids);
}

}  // namespace qxtest
