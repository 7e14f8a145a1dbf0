// Reading Project and QueryObject elements: each list member is read as the type of its
// list whatever its element's name, by uid, identifier or name; what names nothing of that
// type is passed over; a list left out empties its relation; and a query text comes back
// with the platform's line ends, however the script splits it.
#include "ProjectFixture.h"

namespace {
using namespace qxtest;

// One object of each member class, a user and a group that share a name, and a project
// that lists them all.
struct Members {
    ARpGateway gateway;
    Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(gateway, u"Katalog \u00C4");
    Ref<ALogicalTable> table = Make<ALogicalTable>(gateway, u"Fakten");
    Ref<ASecurityRole> group = Make<ASecurityRole>(gateway, u"Same");
    Ref<AUser> user = Make<AUser>(gateway, u"Same");
    Ref<AUser> other = Make<AUser>(gateway, u"Z\u00F6e \u9867");
    Ref<ARpVariable> variable = Make<ARpVariable>(gateway, u"V");
    Ref<ASessionVariableBlock> block = Make<ASessionVariableBlock>(gateway, u"B");
    Ref<AMktg_ListCatalog> list = ListCatalog(gateway, u"Liste \u00B7 \u8868");
    Ref<AProject> project = Make<AProject>(gateway, u"P");

    Members() {
        Append(project->GetCatalogs(), catalog);
        Append(project->GetFactTables(), table);
        Append(project->GetGroups(), group);
        Append(project->GetUsers(), user);
        Append(project->GetVariables(), variable);
        Append(project->GetInitBlocks(), block);
        Append(project->GetListCatalogs(), list);
    }
};

std::string RefById(const VoidRef& object, const std::string& tag) {
    return "<" + tag + " id=\"" + IdText(object) + "\"/>\n";
}

TEST(ProjectReading, MembersAreReadAsTheirListsTypeWhateverTheirNames) {
    Members m;
    const std::string users = "<Users>\n" + RefByName(m.other, "RefPresentationTable") + RefById(m.user, "RefGroup") +
                              RefByUid(m.group, "RefUser") +                         // a group, not a user
                              "<RefUser qualifiedName=\"&quot;Nobody&quot;\"/>\n" +  // names nothing
                              RefByName(m.user, "RefListCatalog") + "</Users>\n";    // the user again
    const std::string groups = "<Groups>\n" + RefByName(m.user) + "</Groups>\n";     // read as the group of that name
    const std::string lists = "<ListCatalogs>\n" + RefByUid(m.list, "RefVariable") + RefById(m.list, "RefUser") +
                              RefByName(m.list) + "</ListCatalogs>\n";
    const std::string children = users + groups + lists;
    const Execution run = RunUtf8Elements(m.gateway, Element("Project", m.project, "", children));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const AProject& p = *m.project;
    EXPECT_EQ(MemberIds(p.GetUsers()), (std::vector{m.other->GetID(), m.user->GetID(), m.user->GetID()}));
    EXPECT_EQ(MemberIds(p.GetGroups()), std::vector{m.group->GetID()});
    EXPECT_EQ(MemberIds(p.GetListCatalogs()), std::vector(3, m.list->GetID()));
    // The lists the element leaves out are emptied.
    EXPECT_TRUE(p.GetCatalogs().AtEnd());
    EXPECT_TRUE(p.GetFactTables().AtEnd());
    EXPECT_TRUE(p.GetVariables().AtEnd());
    EXPECT_TRUE(p.GetInitBlocks().AtEnd());
}

// A project declared in a script names objects that the same script declares after it.
TEST(ProjectReading, ANewProjectNamesObjectsDeclaredLaterInTheScript) {
    for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        ARpGateway gateway;
        const std::string elements =
            "<Project name=\"Neu \u00DF\">\n<Users>\n<RefUser qualifiedName=\"&quot;U&quot;\"/>\n</Users>\n"
            "<Groups>\n<RefGroup qualifiedName=\"&quot;G &amp; H&quot;\"/>\n</Groups>\n</Project>\n"
            "<Group name=\"G &amp; H\"/>\n<User name=\"U\"/>\n";
        TempDir dir;
        WriteFile(dir.File("script.xml"), Utf8DeclareScript(elements));
        const Execution run = ExecuteScript(gateway, dir.File("script.xml"), ProjectSchema(), entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        const Ref<AProject> project(SampleObject(gateway, 4213, {u"Neu \u00DF"}));
        ASSERT_TRUE(project);
        EXPECT_EQ(MemberIds(project->GetUsers()), std::vector{SampleObject(gateway, 1501, {u"U"})->GetID()});
        EXPECT_EQ(MemberIds(project->GetGroups()), std::vector{SampleObject(gateway, 4206, {u"G & H"})->GetID()});
    }
}

TEST(QueryObjectReading, TheQueryTextTakesThePlatformsLineEnds) {
    struct Case {
        const char* what;
        std::string children;
        VxString text;
    };
    const Case cases[] = {
        {"left out: the text is cleared", "", u""},
        {"empty", "<QueryString></QueryString>\n", u""},
        {"bare line feeds", "<QueryString><![CDATA[a\nb\n]]></QueryString>\n", u"a\r\nb\r\n"},
        {"split across sections and references",
         "<QueryString><![CDATA[x ]]]]><![CDATA[> ]]>&#x9867;&lt;&amp;<![CDATA[\n<y>]]></QueryString>\n",
         u"x ]]> \u9867<&\r\n<y>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gateway;
        const Ref<AQueryObject> query = Make<AQueryObject>(gateway, u"Q");
        query->SetQueryString(u"SELECT old");
        const Execution run = RunUtf8Elements(gateway, Element("QueryObject", query, "", c.children));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(query->GetQueryString(), c.text);
    }
}

}  // namespace
