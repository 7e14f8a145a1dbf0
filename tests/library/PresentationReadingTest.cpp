// Reading the presentation elements over an existing presentation layer: what an element
// says is applied, what it leaves out takes the value the writer leaves out, the items
// the reader takes with no effect change nothing, and a column that does not override its
// logical column's name takes that name.
#include <functional>

#include "PresentationFixture.h"

namespace {
using namespace qxtest;

// Members initialize in declaration order, so the gateway exists before BuildPresentationLayer
// fills it; each Model is a repository of its own holding the full presentation fixture.
struct Model {
    ARpGateway gateway;
    PresentationLayer p = BuildPresentationLayer(gateway);
};

// Attributes are joined straight after the object's identity, so each must start with a space;
// children stand between the open and close tags, and each tag ends its line.
std::string Element(const std::string& tag, const VoidRef& object, const std::string& attributes = "",
                    const std::string& children = "") {
    return "<" + tag + IdentityOf(object) + attributes + ">\n" + children + "</" + tag + ">\n";
}

// Runs under ProjectSchema unless a test passes another, as the aliases test does with
// LenientSchema.
Execution Apply(Model& m, const std::string& elements, const std::string& schema = ProjectSchema()) {
    return RunUtf8Elements(m.gateway, elements, schema);
}

// The element of the Facts table's column amount under another name.
std::string RenamedColumn(const PresentationLayer& p, const char* override, const std::string& children) {
    // Keeps amount's uid and the Facts table as parent but names the column "Script Name";
    // override goes in as the attribute's text, and children carry the logical column reference,
    // if any.
    return "<PresentationColumn name=\"Script Name\" parentUid=\"" + UidText(p.facts) + "\" uid=\"" +
           UidText(p.amount) + "\" overrideLogicalName=\"" + override + "\">\n" + children + "</PresentationColumn>\n";
}

// The name a column ends with comes from its logical column only when it does not override and a
// logical column is found; otherwise the script's name stands.
TEST(PresentationReading, AColumnThatDoesNotOverrideTakesItsLogicalColumnsName) {
    struct Case {
        const char* what;
        std::function<std::string(const PresentationLayer&)> elements;
        const char16_t* name;
        bool showsAmount;  // whether the column still shows the logical column Amount
    };
    // Only the first case and the last one take the logical column's name. "overriding" keeps the
    // script's name though it shows Amount, and the two cases without a found logical column keep
    // "Script Name" and show none.
    const Case cases[] = {
        {"not overriding", [](const auto& p) { return RenamedColumn(p, "false", RefByUid(p.business.amount)); },
         u"Amount", true},
        {"overriding", [](const auto& p) { return RenamedColumn(p, "true", RefByUid(p.business.amount)); },
         u"Script Name", true},
        {"not overriding, without a logical column", [](const auto& p) { return RenamedColumn(p, "false", ""); },
         u"Script Name", false},
        {"not overriding, with a logical column that is not found",
         [](const auto& p) {
             // The quoted qualified name "X" finds no object, so the column ends up showing no
             // logical column, as if the reference were absent.
             return RenamedColumn(p, "false", "<RefLogicalColumn qualifiedName=\"&quot;X&quot;\"/>\n");
         },
         u"Script Name", false},
        {"not overriding a logical column that the script renames",
         [](const auto& p) {
             // The LogicalColumn element comes after the column's in the script, yet the column
             // takes "Betrag": the name taken is the logical column's name once the script has
             // been read.
             return RenamedColumn(p, "false", RefByUid(p.business.amount)) + "<LogicalColumn name=\"Betrag\" uid=\"" +
                    UidText(p.business.amount) + "\" parentUid=\"" + UidText(p.business.facts) +
                    "\">\n</LogicalColumn>\n";
         },
         u"Betrag", true},
    };
    // A fresh Model per case keeps one case's renaming from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        const Execution run = Apply(m, c.elements(m.p));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(VxToUtf8(m.p.amount->GetName()), VxToUtf8(c.name));
        // With no logical column shown, IdOf of the empty reference must equal a default VoidID.
        EXPECT_EQ(IdOf(m.p.amount->GetAttribute()), c.showsAmount ? m.p.business.amount->GetID() : VoidID());
        EXPECT_EQ(IdOf(m.p.amount->GetParent()), m.p.facts->GetID());
    }
}

// The elements carry only each object's identity, no attributes or children, over the objects the
// fixture set fully; every value and list they leave out must come back at its default or empty.
TEST(PresentationReading, LeftOutValuesAndListsAreCleared) {
    Model m;
    const Execution run =
        Apply(m, Element("PresentationCatalog", m.p.catalog) + Element("PresentationTable", m.p.facts) +
                     Element("PresentationColumn", m.p.revenue));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const ACatalogFolder& c = *m.p.catalog;
    EXPECT_EQ(c.GetDisplayName(), u"");
    EXPECT_FALSE(c.HasDisplayName());
    EXPECT_FALSE(c.IsExportKeys());
    EXPECT_FALSE(c.IsAutoAggr());
    EXPECT_FALSE(c.GetSubjectArea());
    EXPECT_FALSE(c.GetDefaultFactColumn());
    // The fixture gave the catalog aliases and tables; leaving out the lists empties them rather
    // than keeping them.
    EXPECT_TRUE(AliasesOf(m.p.catalog).empty());
    EXPECT_TRUE(MemberIds(c.GetTables()).empty());

    EXPECT_FALSE(m.p.facts->HasDisplayName());
    EXPECT_EQ(m.p.facts->GetDisplayName(), u"");
    EXPECT_TRUE(AliasesOf(m.p.facts).empty());
    EXPECT_TRUE(MemberIds(m.p.facts->GetColumns()).empty());
    // The parent is kept, though the element says nothing beyond the object's identity.
    EXPECT_EQ(IdOf(m.p.facts->GetParent()), m.p.catalog->GetID());

    // Not overriding, and showing no logical column, it keeps its name.
    const AFolderAttr& column = *m.p.revenue;
    // Revenue overrode its logical column's name in the fixture; the left-out flag reads as false.
    EXPECT_FALSE(column.IsOverrideLogicalName());
    EXPECT_FALSE(column.HasDisplayName());
    EXPECT_EQ(column.GetDisplayName(), u"");
    EXPECT_FALSE(column.GetAttribute());
    EXPECT_TRUE(AliasesOf(m.p.revenue).empty());
    EXPECT_EQ(column.GetName(), u"Umsatz \u20AC");
    EXPECT_EQ(IdOf(column.GetParent()), m.p.facts->GetID());
}

// Every element directly inside Aliases adds its name, whatever the element's own name;
// one without a name adds an empty alias in its place.
TEST(PresentationReading, EveryElementInAliasesIsAnAlias) {
    // The Aliases list holds an Other element, and the test runs it under LenientSchema rather
    // than the project schema.
    Model m;
    const Execution run = Apply(
        m,
        Element("PresentationTable", m.p.facts, "",
                "<Aliases>\n<Alias/>\n<Alias name=\"a\"/>\n<Other name=\"b\">\n<Alias name=\"inner\"/>\n</Other>\n"
                "<Alias name=\"\"/>\n<Alias name=\"c&#10;d\"/>\n</Aliases>\n"),
        LenientSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // Traced: <Alias/> gives "", then "a"; Other gives "b" while its inner Alias, not directly
    // under Aliases, adds nothing; name="" gives ""; "c&#10;d" gives "c\nd". That makes five
    // aliases in document order.
    EXPECT_EQ(AliasesOf(m.p.facts), (std::vector<VxString>{u"", u"a", u"b", u"", u"c\nd"}));
}

// isHidden, dispDescription and hasDispDescription change nothing, whatever their values.
TEST(PresentationReading, ItemsWithoutEffectChangeNothing) {
    // The reference repository: the same three bare elements with none of the items under test.
    Model plain;
    ASSERT_TRUE(Apply(plain, Element("PresentationCatalog", plain.p.catalog) +
                                 Element("PresentationTable", plain.p.facts) +
                                 Element("PresentationColumn", plain.p.revenue))
                    .result);
    // Both values of isHidden are tried on the column, each in a fresh model, together with the
    // description items on all three elements.
    for (const char* hidden : {"true", "false"}) {
        SCOPED_TRACE(hidden);
        Model extra;
        const std::string description = " dispDescription=\"About\" hasDispDescription=\"true\"";
        const Execution run = Apply(
            extra, Element("PresentationCatalog", extra.p.catalog, description) +
                       Element("PresentationTable", extra.p.facts, description) +
                       Element("PresentationColumn", extra.p.revenue, description + " isHidden=\"" + hidden + "\""));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        // Every layer up to the presentation layer must match the reference, so none of those
        // items left a trace.
        ExpectSameLayersUpToPresentation(plain.gateway, extra.gateway);
    }
}

// A schema folder is read (its catalog and description) and written back; executed
// again, the script finds it rather than declaring another.
TEST(PresentationReading, ASchemaFolderIsReadAndWrittenBack) {
    Model m;
    // The folder names its parent by the catalog's qualified name only, with no uid or id to match
    // it by.
    const std::string element = "<PresentationSchema name=\"Folder\" parentName=\"" + QName(m.p.catalog) +
                                "\" iconIndex=\"3\">\n<Description>About it</Description>\n</PresentationSchema>\n";
    // Counted before the first run, so both runs are measured against the same baseline.
    const size_t objects = m.gateway.GetObjectCount();
    for (int run = 0; run < 2; ++run) {
        const Execution execution = Apply(m, element);
        ASSERT_TRUE(execution.result) << execution.raised << execution.printed;
        // After the second run the count is still one above the start: the script found the folder
        // it made the first time instead of adding another.
        EXPECT_EQ(m.gateway.GetObjectCount(), objects + 1);
    }
    std::vector<VoidID> ids;
    // Exactly one object of that interface type may exist, which is the folder the script made.
    m.gateway.FindObjects(InterfaceTypeCondition(4006), ids);
    ASSERT_EQ(ids.size(), 1u);
    const VoidRef folder = m.gateway.GetObject(ids.front());
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetName(), u"Folder");
    EXPECT_EQ(IdOf(folder->GetParent()), m.p.catalog->GetID());
    EXPECT_EQ(folder->GetDescription(), u"About it");
    EXPECT_EQ(folder->GetIconIndex(), 3);
    TempDir dir;
    // Generating the whole repository writes the folder's element back with its name as the first
    // attribute.
    EXPECT_NE(Generate(m.gateway, dir.File("all.xml")).find("<PresentationSchema name=\"Folder\" "), std::string::npos);
}

TEST(PresentationReading, AnElementThatNamesNoParentIsParentUndefined) {
    for (const char* tag : {"PresentationTable", "PresentationColumn", "PresentationSchema"}) {
        SCOPED_TRACE(tag);
        ARpGateway gateway;
        // An element with no name and no parent, in an empty repository.
        const Execution run = RunUtf8Elements(gateway, "<" + std::string(tag) + ">\n</" + tag + ">\n");
        EXPECT_FALSE(run.result);
        // Every child class refuses the script and prints "Parent Undefined4".
        EXPECT_NE(run.printed.find("Parent Undefined4"), std::string::npos) << run.printed << run.raised;
    }
    // Catalogs look for no parent.
    ARpGateway gateway;
    // A catalog needs no parent, so one with only a name runs through.
    const Execution run = RunUtf8Elements(gateway, "<PresentationCatalog name=\"C\">\n</PresentationCatalog>\n");
    EXPECT_TRUE(run.result) << run.printed << run.raised;
}

// A parent named but absent, or of another class than the element's parent, refuses the
// script before anything changes; a reference to an object of another class than its
// place takes finds nothing.
TEST(PresentationReading, ParentsAndReferencesOfAnotherClassFindNothing) {
    // One parent names an absent object by qualified name; the other names a table by uid, which
    // is not the class a table's parent takes.
    const std::pair<const char*, std::function<std::string(const PresentationLayer&)>> parents[] = {
        {"absent", [](const auto&) { return " parentName=\"&quot;Nope&quot;\""; }},
        {"a table", [](const auto& p) { return " parentUid=\"" + UidText(p.facts) + "\""; }},
    };
    for (const auto& [what, parent] : parents) {
        SCOPED_TRACE(what);
        Model m;
        // The catalog element, placed before the failing table, sets isExportKeys to false, which
        // the fixture had set to true.
        const Execution run =
            Apply(m, Element("PresentationCatalog", m.p.catalog, " isExportKeys=\"false\"") +
                         "<PresentationTable name=\"New\"" + parent(m.p) + ">\n</PresentationTable>\n");
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.printed.find("Parent Undefined"), std::string::npos) << run.printed;
        // Still true: the bad parent refused the whole script before even the catalog element that
        // came first was applied.
        EXPECT_TRUE(m.p.catalog->IsExportKeys()) << "the repository was changed";
    }

    Model m;
    const Execution run =
        Apply(m, Element("PresentationCatalog", m.p.catalog, "",
                         RefByUid(m.p.business.facts, "RefBusinessModel") + "<DefaultFactCol>" +
                             RefByUid(m.p.business.model, "RefLogicalColumn") + "</DefaultFactCol>\n<Tables>\n" +
                             RefByUid(m.p.revenue, "RefPresentationTable") + RefByUid(m.p.facts) + "</Tables>\n"));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_FALSE(m.p.catalog->GetSubjectArea());
    EXPECT_FALSE(m.p.catalog->GetDefaultFactColumn());
    // The mismatched table reference is dropped rather than failing, leaving facts as the only
    // table.
    EXPECT_EQ(MemberIds(m.p.catalog->GetTables()), std::vector{m.p.facts->GetID()});
}

}  // namespace
