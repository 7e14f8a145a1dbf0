// The forms the project and query object writers give their elements: no own attributes,
// the lists in their fixed order whatever the order they were filled in, each only when it
// has members, and the query text always, without carriage returns.
#include "ProjectFixture.h"
#include "WriterFixture.h"

namespace {
using namespace qxtest;

TEST(ProjectWriter, ElementsTakeTheirForms) {
    const WriterCase cases[] = {
        {"a project without members writes its description only",
         [](ARpGateway& gw) { return Make<AProject>(gw, u"P"); },
         "",
         {"<Project name=\"P\" ", ">\n<Description></Description>\n</Project>\n\n"},
         {"<Catalogs>", "<Users>", "<ListCatalogs>"}},
        {"lists in their fixed order, filled in the reverse order",
         [](ARpGateway& gw) {
             // Each list is filled in the reverse of its written order, so the expected output
             // below shows that the writer follows a fixed order and not the order of filling.
             // With one member per list, each expected piece joins one list's close to the next
             // list's open, which also checks that no other list comes between them.
             Ref<AProject> project = Make<AProject>(gw, u"P");
             Append(project->GetListCatalogs(), ListCatalog(gw, u"L"));
             Append(project->GetInitBlocks(), Make<ASessionVariableBlock>(gw, u"B"));
             Append(project->GetVariables(), Make<ARpVariable>(gw, u"V"));
             Append(project->GetUsers(), Make<AUser>(gw, u"U"));
             Append(project->GetGroups(), Make<ASecurityRole>(gw, u"G"));
             Append(project->GetFactTables(), Make<ALogicalTable>(gw, u"T"));
             Append(project->GetCatalogs(), Make<ACatalogFolder>(gw, u"C"));
             return project;
         },
         "",
         {"</Description>\n<Catalogs>\n<RefPresentationCatalog ", "/>\n</Catalogs>\n<FactTables>\n<RefLogicalTable ",
          "/>\n</FactTables>\n<Groups>\n<RefGroup ", "/>\n</Groups>\n<Users>\n<RefUser ",
          "/>\n</Users>\n<Variables>\n<RefVariable ", "/>\n</Variables>\n<InitBlocks>\n<RefInitBlock ",
          "/>\n</InitBlocks>\n<ListCatalogs>\n<RefListCatalog ", "/>\n</ListCatalogs>\n</Project>\n\n"}},
        {"members in the list's order",
         [](ARpGateway& gw) {
             // The names are not in alphabetical order, so the expected Zoë, Anna, M order shows
             // that members are written in list order and not sorted by name.
             Ref<AProject> project = Make<AProject>(gw, u"P");
             for (const char16_t* name : {u"Zo\u00EB", u"Anna", u"M"})
                 Append(project->GetUsers(), Make<AUser>(gw, name));
             return project;
         },
         "",
         {"<Users>\n<RefUser ", "qualifiedName=\"&quot;Zo\u00EB&quot;\"/>\n<RefUser ",
          "qualifiedName=\"&quot;Anna&quot;\"/>\n<RefUser ", "qualifiedName=\"&quot;M&quot;\"/>\n</Users>\n"},
         {"<Groups>"}},
        {"an empty query text is still written",
         [](ARpGateway& gw) { return Make<AQueryObject>(gw, u"Q"); },
         "",
         {"<QueryObject name=\"Q\" ",
          ">\n<Description></Description>\n<QueryString></QueryString>\n</QueryObject>\n\n"},
         {"CDATA"}},
        {"a query text loses its carriage returns and splits at a section end",
         [](ARpGateway& gw) {
             Ref<AQueryObject> query = Make<AQueryObject>(gw, u"Q");
             // The text holds a CRLF pair and a CDATA end marker. The expected output has plain
             // line feeds and splits the marker as "]]" then a new section starting with ">", so
             // no section ever holds the marker whole.
             query->SetQueryString(u"SELECT a\r\nFROM b -- ]]> & <c>\r\n");
             return query;
         },
         "",
         {"</Description>\n<QueryString><![CDATA[SELECT a\nFROM b -- ]]]]><![CDATA[> & <c>\n]]></QueryString>\n"},
         {"\r"}},
    };
    // Each case's last list names pieces that must not appear, such as the empty lists, "CDATA"
    // for an empty text and the carriage return.
    for (const WriterCase& c : cases) ExpectElementForms(c);
}

}  // namespace
