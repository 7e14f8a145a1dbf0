// Projects and query objects read back from what they write, on both execution roads: the
// scripts are equal and so are the repositories, value by value; a repository's own
// script changes nothing in it; and a script with other lists leaves exactly its lists.
#include "ProjectFixture.h"

namespace {
using namespace qxtest;

// Without uids the script names every object by identifier, which the transactional road
// matches; the uids of the copy are then its own.
TEST(ProjectRoundTrip, EveryListInItsOrderAndEveryQueryTextSurvive) {
    for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        const bool plain = entry == EntryPoint::kPlain;
        SCOPED_TRACE(plain ? "plain" : "transactional");
        ARpGateway original;
        const ProjectLayer layer = BuildProjectLayer(original);
        TempDir dir;
        std::string first = Generate(original, dir.File("first.xml"));
        for (const char* part :
             {"<Catalogs>", "<FactTables>", "<Groups>", "<Users>", "<Variables>", "<InitBlocks>",
              "<ListCatalogs>\n<RefListCatalog ", "<QueryString><![CDATA[", "<QueryString></QueryString>"})
            EXPECT_NE(first.find(part), std::string::npos) << part;
        if (!plain) WriteFile(dir.File("first.xml"), first = WithoutUids(first));

        ARpGateway copy;
        const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema(), entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        const std::string second = Generate(copy, dir.File("second.xml"));
        EXPECT_EQ(first, plain ? second : WithoutUids(second));
        ExpectSameProjectLayer(original, copy, layer.FullySet(), plain);
    }
}

TEST(ProjectRoundTrip, ExecutingTheRepositorysOwnScriptChangesNothing) {
    ARpGateway repository, untouched;
    BuildProjectLayer(repository);
    BuildProjectLayer(untouched);
    ExpectOwnScriptChangesNothing(repository, untouched,
                                  [](const auto& a, const auto& b) { ExpectSameProjectLayer(a, b); });
}

// The script of a repository whose project lists fewer members, in another order, some
// lists none, and whose query texts changed: read into the repository as it was, it
// leaves the project with exactly those lists.
TEST(ProjectRoundTrip, ShorterAndReorderedListsReplaceTheProjectsLists) {
    ARpGateway repository, changed;
    BuildProjectLayer(repository);
    const ProjectLayer c = BuildProjectLayer(changed);
    AProject& project = *c.project;
    SetMembers(project.GetCatalogs(), {c.presentation.catalog});
    SetMembers(project.GetFactTables(), {c.presentation.business.facts, c.presentation.business.customers});
    SetMembers(project.GetGroups(), {});
    SetMembers(project.GetUsers(), {c.security.user});
    SetMembers(project.GetVariables(), {c.variables.userRegion, c.variables.maxOrder});
    SetMembers(project.GetInitBlocks(), {c.variables.region, c.variables.tenant});
    SetMembers(project.GetListCatalogs(), {c.prospects});
    Append(c.emptyProject->GetUsers(), c.security.plainUser);
    c.query->SetQueryString(u"SELECT 1\r\nFROM \"Leer\" WHERE 1 < 2");
    c.emptyQuery->SetQueryString(u"]]>");

    TempDir dir;
    const std::string script = Generate(changed, dir.File("changed.xml"));
    const size_t objects = repository.GetObjectCount();
    const Execution run = ExecuteScript(repository, dir.File("changed.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(repository.GetObjectCount(), objects);
    ExpectSameProjectLayer(changed, repository);
    EXPECT_SAME_SCRIPT(script, Generate(repository, dir.File("again.xml")));
}

}  // namespace
