// Executing a script over a repository that holds its presentation layer already: objects
// renamed and matched by uid take what their elements say (lists in the script's order,
// left-out values at what the writer leaves out), a table listed under DELETE goes with
// its columns, and nothing else changes.
#include "PresentationFixture.h"

namespace {
using namespace qxtest;

std::string Open(const char* tag, const VoidRef& object, const std::string& name, const std::string& attributes) {
    const VoidRef parent = object->GetParent();
    return "<" + std::string(tag) + " name=\"" + name + "\"" +
           (parent ? " parentUid=\"" + UidText(parent) + "\"" : "") + " uid=\"" + UidText(object) + "\"" + attributes +
           ">\n";
}

std::string List(const char* name, std::initializer_list<VoidRef> members) {
    std::string text = "<" + std::string(name) + ">\n";
    for (const VoidRef& member : members) text += RefByUid(member);
    return text + "</" + name + ">\n";
}

std::string UpdateScript(const PresentationLayer& p) {
    const std::string elements =
        Open("PresentationCatalog", p.catalog, "Sales Catalog",
             " dispName=\"Neu\" hasDispName=\"true\" isAutoAggr=\"true\"") +
        RefByUid(p.business.model) +
        "<Aliases>\n<Alias name=\"&#x9867;&#x5BA2;\"/>\n<Alias/>\n<Alias name=\"Tab&#9;here&#13;&#10;and "
        "line\"/>\n<Alias/>\n<Alias name=\"Ventes &quot;&amp;&quot; &lt;Co&gt;\"/>\n</Aliases>\n" +
        List("Tables", {p.facts, p.empty}) + "</PresentationCatalog>\n" +
        Open("PresentationTable", p.facts, "Fakten", " dispName=\"T\u00E4glich\" hasDispName=\"true\"") +
        "<Aliases>\n<Alias name=\"x\"/>\n<Alias/>\n</Aliases>\n" +
        List("Columns", {p.amount, p.revenue, p.status, p.note}) + "</PresentationTable>\n" +
        Open("PresentationColumn", p.revenue, "Umsatz netto",
             " dispName=\"Revenue (\u20AC)\" hasDispName=\"true\" overrideLogicalName=\"true\"") +
        RefByUid(p.business.revenue) +
        "<Aliases>\n<Alias name=\"CA &apos;net&apos;\"/>\n<Alias/>\n<Alias name=\"Turnover\"/>\n</Aliases>\n"
        "</PresentationColumn>\n";
    std::string script = Utf8DeclareScript(elements);
    script.replace(script.find("</DECLARE>\n"), 11,
                   "</DECLARE>\n<DELETE>\n<DeleteObjects>\n" + RefByUid(p.customers) + "</DeleteObjects>\n</DELETE>\n");
    return script;
}

// What the script above does, done in code.
void ApplyUpdateInCode(ARpGateway& gateway, const PresentationLayer& p) {
    for (const VoidRef& o : std::initializer_list<VoidRef>{p.catalog, p.facts, p.revenue}) {
        o->SetDescription(u"");
        o->SetDefaultPrivileges(ARpObject::kReadable);
    }
    p.catalog->SetName(u"Sales Catalog");
    p.catalog->SetDisplayName(u"Neu");
    p.catalog->SetExportKeys(false);
    p.catalog->SetDefaultFactColumn(nullptr);
    p.catalog->SetAliases({u"\u9867\u5BA2", u"", u"Tab\there\r\nand line", u"", u"Ventes \"&\" <Co>"});
    SetMembers(p.catalog->GetTables(), {p.facts, p.empty});

    p.facts->SetName(u"Fakten");
    p.facts->SetAliases({u"x", u""});
    SetMembers(p.facts->GetColumns(), {p.amount, p.revenue, p.status, p.note});

    p.revenue->SetName(u"Umsatz netto");
    p.revenue->SetAliases({u"CA 'net'", u"", u"Turnover"});

    gateway.DeleteObject(p.customers->GetID());
}

TEST(PresentationUpdate, AScriptChangesExactlyWhatItSays) {
    ARpGateway updated, expected;
    const PresentationLayer layer = BuildPresentationLayer(updated);
    const size_t objects = updated.GetObjectCount();
    TempDir dir;
    WriteFile(dir.File("update.xml"), UpdateScript(layer));
    const Execution run = ExecuteScript(updated, dir.File("update.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;

    // The table and its two columns are gone; every element found its object.
    EXPECT_EQ(updated.GetObjectCount(), objects - 3);
    for (const VoidRef& gone : {VoidRef(layer.customers), VoidRef(layer.customerName), VoidRef(layer.region)})
        EXPECT_FALSE(updated.FindObject(gone->GetID())) << VxToUtf8(gone->GetName());
    EXPECT_EQ(layer.revenue->GetQualifiedNameParts(),
              (std::vector<VxString>{u"Sales Catalog", u"Fakten", u"Umsatz netto"}));

    ApplyUpdateInCode(expected, BuildPresentationLayer(expected));
    ExpectSameLayersUpToPresentation(expected, updated);

    // Written again, the update leaves a script that changes nothing when executed.
    ExpectOwnScriptChangesNothing(updated, expected,
                                  [](const auto& a, const auto& b) { ExpectSameLayersUpToPresentation(a, b); });
}

}  // namespace
