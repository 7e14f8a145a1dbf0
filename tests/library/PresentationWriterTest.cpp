// The forms the presentation writers give their elements: which attributes are left out,
// in which order the rest stand, where the children go, and how aliases are written.
#include "PresentationFixture.h"
#include "WriterFixture.h"

namespace {
using namespace qxtest;

// A catalog over a business model with one table and column, each showing a logical column.
struct Small {
    Ref<ACatalogFolder> catalog;
    Ref<AEntityFolder> table;
    Ref<AFolderAttr> column;
};
// Model B holds table L with column C. Catalog P points to B and to C as its default fact column
// and lists table T, whose column shows C under C's own name. All three objects carry the single
// alias "A".
Small BuildSmall(ARpGateway& gw) {
    Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"B");
    Ref<ALogicalTable> logicalTable = Make<ALogicalTable>(gw, u"L");
    logicalTable->SetSubjectArea(model);
    Ref<AAttribute> logical = LogicalColumn(gw, logicalTable, u"C");
    Small s;
    s.catalog = Make<ACatalogFolder>(gw, u"P");
    s.catalog->SetSubjectArea(model);
    s.catalog->SetDefaultFactColumn(logical);
    s.table = PresentationTable(gw, s.catalog, u"T");
    Append(s.catalog->GetTables(), s.table);
    s.column = PresentationColumn(gw, s.table, logical);
    for (const VoidRef& o : {VoidRef(s.catalog), VoidRef(s.table), VoidRef(s.column)}) o->SetAliases({u"A"});
    return s;
}

TEST(PresentationWriter, ElementsLeaveOutWhatTheirFormsSay) {
    // Each case gives a description, a builder, the attribute text expected after the identity,
    // fragments the element must hold, and, in the first case, dispName= and isExportKeys, which
    // its description leaves out.
    const WriterCase cases[] = {
        {"a catalog at its defaults writes its two flags and its description only",
         [](ARpGateway& gw) { return Make<ACatalogFolder>(gw, u"P"); },
         " hasDispName=\"false\" isAutoAggr=\"false\"",
         {">\n<Description></Description>\n</PresentationCatalog>\n\n"},
         {"dispName=", "isExportKeys"}},
        {"a catalog that exports keys, with a display name",
         [](ARpGateway& gw) {
             // With keys exported and a display name set, dispName comes before hasDispName and
             // isExportKeys stands between hasDispName and isAutoAggr. hasDispName stays "false",
             // since it is a flag of its own.
             Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(gw, u"P");
             catalog->SetExportKeys(true);
             catalog->SetDisplayName(u"Shown");
             return catalog;
         },
         " dispName=\"Shown\" hasDispName=\"false\" isExportKeys=\"true\" isAutoAggr=\"false\""},
        {"a catalog's children",
         [](ARpGateway& gw) { return BuildSmall(gw).catalog; },
         " hasDispName=\"false\" isAutoAggr=\"false\"",
         {"</Description>\n<RefBusinessModel ", "/>\n<DefaultFactCol>\n<RefLogicalColumn ",
          "</DefaultFactCol>\n<Aliases>\n<Alias name=\"A\"/>\n</Aliases>\n<Tables>\n<RefPresentationTable ",
          "</Tables>\n</PresentationCatalog>"}},
        {"a table's children",
         [](ARpGateway& gw) {
             // The flag is set with no display name, so hasDispName="true" is written without a
             // dispName.
             Ref<AEntityFolder> table = BuildSmall(gw).table;
             table->SetHasDisplayName(true);
             return table;
         },
         " hasDispName=\"true\"",
         {"</Description>\n<Aliases>\n<Alias name=\"A\"/>\n</Aliases>\n<Columns>\n<RefPresentationColumn ",
          "</Columns>\n</PresentationTable>"}},
        {"a table at its defaults",
         [](ARpGateway& gw) { return PresentationTable(gw, Make<ACatalogFolder>(gw, u"P"), u"T"); },
         " hasDispName=\"false\"",
         {"<Description></Description>\n</PresentationTable>\n\n"}},
        {"a column's children; every column is hidden",
         [](ARpGateway& gw) { return BuildSmall(gw).column; },
         " hasDispName=\"false\" overrideLogicalName=\"false\" isHidden=\"true\"",
         {"</Description>\n<RefLogicalColumn ",
          "/>\n<Aliases>\n<Alias name=\"A\"/>\n</Aliases>\n</PresentationColumn>"}},
        {"a column of its own name without a logical column",
         [](ARpGateway& gw) {
             // A column with its own name and no logical column writes no RefLogicalColumn. Its
             // display name shows & and quotes escaped as &amp; and &quot;, and it still writes
             // isHidden="true".
             Ref<AFolderAttr> column = Make<AFolderAttr>(gw, u"C");
             column->SetFolder(PresentationTable(gw, Make<ACatalogFolder>(gw, u"P"), u"T"));
             column->SetOverrideLogicalName(true);
             column->SetDisplayName(u"Shown & \"quoted\"");
             column->SetHasDisplayName(true);
             return column;
         },
         " dispName=\"Shown &amp; &quot;quoted&quot;\" hasDispName=\"true\" overrideLogicalName=\"true\" "
         "isHidden=\"true\"",
         {"<Description></Description>\n</PresentationColumn>\n\n"}},
    };
    // Each case is built and checked against its forms in turn.
    for (const WriterCase& c : cases) ExpectElementForms(c);
}

// One line per alias in the object's order: escaped as every attribute value (a tab or
// line end as a character reference), an empty one without a name.
TEST(PresentationWriter, AliasesKeepTheirOrderAndEmptyOnes) {
    ARpGateway gateway;
    Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(gateway, u"P");
    // Empty aliases stand first and last, with quotes, markup characters, an apostrophe, a tab and
    // a CR LF between them.
    catalog->SetAliases({u"", u"say \"hi\" & <go>", u"it's", u"a\tb\r\nc", u""});
    // Escaping traced: an empty alias becomes <Alias/>, the apostrophe &apos;, the tab &#9; and CR
    // LF &#13;&#10;, all kept in the order set.
    EXPECT_NE(ElementText(gateway, catalog)
                  .find("<Aliases>\n<Alias/>\n<Alias name=\"say &quot;hi&quot; &amp; &lt;go&gt;\"/>\n"
                        "<Alias name=\"it&apos;s\"/>\n<Alias name=\"a&#9;b&#13;&#10;c\"/>\n<Alias/>\n</Aliases>\n"),
              std::string::npos)
        << ElementText(gateway, catalog);
}

// A schema folder writes the generic attributes and its description, between the catalogs
// and the tables it may hold; a catalog that lists one names it under its own tag.
TEST(PresentationWriter, SchemaFoldersStandBetweenCatalogsAndTables) {
    ARpGateway gateway;
    Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(gateway, u"P");
    Ref<AEntityFolder> table = Make<AEntityFolder>(gateway, u"T");
    // The folder sits in the catalog, holds the table, and is listed among the catalog's tables.
    Ref<ASchemaFolder> folder = Make<ASchemaFolder>(gateway, u"S");
    folder->SetParentFolder(catalog);
    table->SetParentFolder(folder);
    Append(catalog->GetTables(), folder);
    // Attribute order for a schema folder: name, parentName, parentId, parentUid, id, uid,
    // followed by an empty Description and a blank line.
    const std::string element = "<PresentationSchema name=\"S\" parentName=\"" + QName(catalog) + "\" parentId=\"" +
                                IdText(catalog) + "\" parentUid=\"" + UidText(catalog) + "\" id=\"" + IdText(folder) +
                                "\" uid=\"" + UidText(folder) +
                                "\">\n<Description></Description>\n</PresentationSchema>\n\n";
    // A fragment of the folder alone must equal the element exactly, with nothing added or
    // reordered.
    EXPECT_EQ(VxToUtf8(Fragment(gateway, {folder})), element);
    EXPECT_NE(ElementText(gateway, catalog).find("<Tables>\n<RefPresentationSchema "), std::string::npos);
    TempDir dir;
    const std::string script = Generate(gateway, dir.File("all.xml"));
    const size_t at = script.find(element);
    ASSERT_NE(at, std::string::npos) << script;
    // In the whole script the catalog is written before the folder that names it as parent.
    EXPECT_LT(script.find("<PresentationCatalog"), at);
    // The table names the folder, not the catalog, as its parent, and must come after the folder's
    // element.
    const size_t tableAt = script.find("<PresentationTable name=\"T\" parentName=\"" + QName(folder) +
                                       "\" parentId=\"" + IdText(folder) + "\"");
    ASSERT_NE(tableAt, std::string::npos) << script;
    EXPECT_GT(tableAt, at);
}

}  // namespace
