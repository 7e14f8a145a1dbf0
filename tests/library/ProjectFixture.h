#pragma once
// Projects and query objects built in code over the security, variable, business and
// presentation fixtures: a project whose seven lists each name several members in an
// order other than that of creation, an empty project, and query objects with multi-line
// texts full of markup; the sample's project and query; and the comparison of two
// repositories' projects and query objects.
#include "PresentationFixture.h"
#include "SecuritySample.h"
#include "VariableFixture.h"

namespace qxtest {

// List catalogs carry a name only: enough for a project to name them by uid, identifier
// and qualified name.
Ref<AMktg_ListCatalog> ListCatalog(ARpGateway& gw, const VxString& name);

struct ProjectLayer {
    SecurityLayer security;
    FullVariables variables;
    PresentationLayer presentation;
    Ref<AMktg_ListCatalog> prospects, customers;
    Ref<AProject> project, emptyProject;
    Ref<AQueryObject> query, emptyQuery;

    std::set<VoidID> FullySet() const { return {project->GetID(), query->GetID()}; }
};

// The query text of a saved query: several lines (with the platform's line ends), markup
// characters, a CDATA end marker and characters beyond ISO-8859-1.
inline const VxString kMarkedQueryText =
    u"SELECT \"Kunden \u00B7 \u9867\u5BA2\".\"Name\", SUM(\"Umsatz \u20AC\")\r\n"
    u"FROM \"Sales \"\"Insight\"\" v2.0\"\r\n"
    u"WHERE a < b && c > d AND x[y[0]]> 1 -- ]]> <![CDATA[ & &amp;\r\n"
    u"\tORDER BY 2 DESC";

ProjectLayer BuildProjectLayer(ARpGateway& gw);

// The sample's project: what the sales analysts work on, and the query they save (objects
// of the sample found by name).
void BuildSampleProject(ARpGateway& gw);

// --- Comparing projects and query objects ----------------------------------------------

void ExpectSameProjects(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet = {},
                        bool sameUids = true);

// Every layer the project fixture builds, list catalogs apart.
void ExpectSameProjectLayer(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet = {},
                            bool sameUids = true);

}  // namespace qxtest
