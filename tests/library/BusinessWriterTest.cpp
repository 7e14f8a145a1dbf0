// The forms the business model's writers give their elements: which attributes are left
// out, in which order the rest stand, and where the children go.
#include "BusinessFixture.h"
#include "WriterFixture.h"

namespace {
using namespace qxtest;

// A table named T inside a new business model named B. Later cases reach that model through
// GetParent(), and column expressions come out qualified as "B"."T".
Ref<ALogicalTable> Table(ARpGateway& gw) {
    Ref<ALogicalTable> table = Make<ALogicalTable>(gw, u"T");
    table->SetSubjectArea(Make<ASubjectArea>(gw, u"B"));
    return table;
}

// The cases at (0, 5) and (3, 0) show that both x and y are written as soon as either one is
// non-zero. At (0, 0) neither is written.
Ref<ALogicalTable> PlacedTable(ARpGateway& gw, int32_t x, int32_t y) {
    Ref<ALogicalTable> table = Table(gw);
    table->SetPosition(x, y);
    return table;
}

// A key named K on `entity`. Only when `primary` is set does the entity point back at it, which is
// what writes isPrimary.
Ref<AKey> KeyOf(ARpGateway& gw, const Ref<AEntity>& entity, bool primary) {
    Ref<AKey> key = Make<AKey>(gw, u"K");
    key->SetEntity(entity);
    if (primary) entity->SetPrimaryKey(key);
    return key;
}

// Each case gives a description, a builder of the object to write, the attribute text expected
// after the object's identity, then text that must appear and text that must not. An empty
// attribute string means every attribute is left out.
TEST(BusinessWriter, ElementsLeaveOutWhatTheirFormsSay) {
    const WriterCase cases[] = {
        {"a business model at its defaults writes both flags",
         [](ARpGateway& gw) { return Make<ASubjectArea>(gw, u"B"); },
         " isClassicStar=\"false\" isAvailable=\"true\"",
         {},
         {"<Tables>", "<DisplayFolders>"}},
        {"a business model's lists",
         [](ARpGateway& gw) {
             // The table's parent is the model that Table made, so the model already holds one
             // table to list.
             Ref<ALogicalTable> table = Table(gw);
             Ref<ASubjectArea> model(table->GetParent());
             model->SetClassicStar(true);
             model->SetAvailable(false);
             Append(model->GetTables(), table);
             Ref<ALogicalDisplayFolder> folder = Make<ALogicalDisplayFolder>(gw, u"F");
             Append(model->GetDisplayFolders(), folder);
             return model;
         },
         " isClassicStar=\"true\" isAvailable=\"false\"",
         {"</Description>\n<Tables>\n<RefLogicalTable uid=", "</Tables>\n<DisplayFolders>\n<RefLogicalDisplayFolder "}},
        {"a table at (0, 0)", [](ARpGateway& gw) { return Table(gw); }, ""},
        {"a table at (0, 5)", [](ARpGateway& gw) { return PlacedTable(gw, 0, 5); }, " x=\"0\" y=\"5\""},
        {"a table at (3, 0)", [](ARpGateway& gw) { return PlacedTable(gw, 3, 0); }, " x=\"3\" y=\"0\""},
        {"a bridge table with keys, a level column, columns and sources",
         [](ARpGateway& gw) {
             // Negative coordinates are still written as they are. The level column is written
             // before the columns even though it was set later.
             Ref<ALogicalTable> table = Table(gw);
             table->SetBridgeTable(true);
             table->SetPosition(-1, -2);
             Ref<AAttribute> column = LogicalColumn(gw, table, u"C");
             table->SetLevelColumn(column);
             // The key and the foreign key hang on the table only through their entity. The absent
             // list shows that the table's element names neither of them, nor any Keys or
             // ForeignKeys list.
             KeyOf(gw, table, true);
             Make<ALogicalForeignKey>(gw, u"F")->SetEntity(table);
             Append(table->GetTableSources(), Make<ALogicalTableSource>(gw, u"S"));
             return table;
         },
         " isBridgeTable=\"true\" x=\"-1\" y=\"-2\"",
         {"</Description>\n<LevelColumn>\n<RefLogicalColumn ", "</LevelColumn>\n<Columns>\n<RefLogicalColumn ",
          "</Columns>\n<TableSources>\n<RefLogicalTableSource ", "</TableSources>\n</LogicalTable>\n\n"},
         {"<Keys>", "<ForeignKeys>", "RefLogicalKey", "RefLogicalForeignKey"}},
        {"a column without expression",
         [](ARpGateway& gw) { return LogicalColumn(gw, Table(gw), u"C"); },
         "",
         {},
         {"<Expr>", "<CustomSortOrder>"}},
        {"a derived column with its expression and sort order",
         [](ARpGateway& gw) {
             // The expression is written inside CDATA as the other column's qualified name plus
             // one, and the sort order is written as a column reference after it.
             Ref<ALogicalTable> table = Table(gw);
             Ref<AAttribute> column = LogicalColumn(gw, table, u"C");
             Ref<AAttribute> other = LogicalColumn(gw, table, u"D");
             column->SetDerived(true);
             column->SetExpression(ParseLogical(gw, ExprName(other) + u" + 1"));
             column->SetCustomSortOrder(other);
             return column;
         },
         " isDerived=\"true\"",
         {"</Description>\n<Expr><![CDATA[\"B\".\"T\".\"D\" + 1]]></Expr>\n<CustomSortOrder>\n<RefLogicalColumn ",
          "</CustomSortOrder>\n</LogicalColumn>"}},
        {"a definition without column or expression",
         [](ARpGateway& gw) { return Make<AAttributeDefn>(gw, u"D"); },
         "",
         {"</Description>\n<Expr></Expr>\n</AttrDefn>\n\n"},
         {"RefLogicalColumn"}},
        {"a definition of a column",
         [](ARpGateway& gw) {
             // A definition names its column by a bare reference ahead of Expr. Without a column
             // or expression (the case above), an empty Expr is still written.
             Ref<AAttributeDefn> definition = Make<AAttributeDefn>(gw, u"D");
             definition->SetAttribute(LogicalColumn(gw, Table(gw), u"C"));
             definition->SetExpression(ParseLogical(gw, u"1"));
             return definition;
         },
         "",
         {"</Description>\n<RefLogicalColumn uid=", "\"/>\n<Expr><![CDATA[1]]></Expr>\n</AttrDefn>"}},
        {"a key without an entity", [](ARpGateway& gw) { return Make<AKey>(gw, u"K"); }, "", {}, {"<Columns>"}},
        {"a key that is not its table's primary key",
         [](ARpGateway& gw) {
             // The table's first key is its primary key, so the second key writes no attributes at
             // all.
             Ref<ALogicalTable> table = Table(gw);
             KeyOf(gw, table, true);
             return KeyOf(gw, table, false);
         },
         ""},
        {"a table's primary key with its flags and columns",
         [](ARpGateway& gw) {
             // All three flags are set, and they are written in this order: isPrimary, isChronKey,
             // isForDrillDown.
             Ref<ALogicalTable> table = Table(gw);
             Ref<AKey> key = KeyOf(gw, table, true);
             key->SetChronKey(true);
             key->SetForDrillDown(true);
             Append(key->GetColumns(), LogicalColumn(gw, table, u"C"));
             return key;
         },
         " isPrimary=\"true\" isChronKey=\"true\" isForDrillDown=\"true\"",
         {"</Description>\n<Columns>\n<RefLogicalColumn "}},
        {"a level's primary key", [](ARpGateway& gw) { return KeyOf(gw, Make<ALevel>(gw, u"L"), true); },
         " isPrimary=\"true\""},
        {"a foreign key at its defaults",
         [](ARpGateway& gw) { return Make<ALogicalForeignKey>(gw, u"F"); },
         " type=\"Inner\"",
         {},
         {"<Columns>", "<CounterPartKey>", "<DrivingTable>"}},
        {"a foreign key refuses a join type without a word",
         [](ARpGateway& gw) {
             // The rejected join type must leave RightOuter in place, and the expected type
             // attribute checks that it did.
             Ref<ALogicalForeignKey> key = Make<ALogicalForeignKey>(gw, u"F");
             key->SetJoinType(SqlTableRef::kRightOuter);
             EXPECT_THROW(key->SetJoinType(SqlTableRef::JoinType(7)), ErrorMessage);
             return key;
         },
         " type=\"RightOuter\""},
        {"a foreign key's children",
         [](ARpGateway& gw) {
             // The children are written in a fixed order: Columns, then CounterPartKey, then
             // DrivingTable. That order does not depend on the order of the setters here.
             Ref<ALogicalTable> table = Table(gw);
             Ref<ALogicalForeignKey> key = Make<ALogicalForeignKey>(gw, u"F");
             key->SetEntity(table);
             key->SetJoinType(SqlTableRef::kLeftOuter);
             Append(key->GetColumns(), LogicalColumn(gw, table, u"C"));
             key->SetCounterPartKey(KeyOf(gw, table, false));
             key->SetDrivingTable(table);
             return key;
         },
         " type=\"LeftOuter\"",
         {"</Description>\n<Columns>\n<RefLogicalColumn ", "</Columns>\n<CounterPartKey>\n<RefLogicalKey ",
          "</CounterPartKey>\n<DrivingTable>\n<RefLogicalTable ", "</DrivingTable>\n</LogicalForeignKey>"}},
        {"a source folder",
         [](ARpGateway& gw) {
             // The folder's table is not written in its element; only an empty Description stands
             // inside.
             Ref<ALogicalSourceFolder> folder = Make<ALogicalSourceFolder>(gw, u"S");
             folder->SetLogicalTable(Table(gw));
             return folder;
         },
         "",
         {"<Description></Description>\n</LogicalSourceFolder>\n\n"}},
        {"a display folder lists its dimensions before its tables",
         [](ARpGateway& gw) {
             // The table is appended before the dimension, but the expected text puts Dimensions
             // first, so the writer's order is fixed rather than taken from the calls.
             Ref<ALogicalTable> table = Table(gw);
             Ref<ALogicalDisplayFolder> folder = Make<ALogicalDisplayFolder>(gw, u"F");
             folder->SetSubjectArea(Ref<ASubjectArea>(table->GetParent()));
             Append(folder->GetTables(), table);
             Append(folder->GetDimensions(), Make<ADimension>(gw, u"D"));
             return folder;
         },
         "",
         {"</Description>\n<Dimensions>\n<RefDimension ", "</Dimensions>\n<Tables>\n<RefLogicalTable "}},
    };
    // ExpectElementForms checks each case in turn.
    for (const WriterCase& c : cases) ExpectElementForms(c);
}

// Making a key its table's primary key shows on the next generation; and the whole
// script leaves attribute definitions out, as they stand in no generation order.
TEST(BusinessWriter, PrimaryRoleShowsOnTheNextGenerationAndDefinitionsStayOut) {
    ARpGateway gateway;
    const BusinessLayer layer = BuildBusinessLayer(gateway);
    // isPrimary is worked out each time the element is written, from the entity's current primary
    // key. It appears after SetPrimaryKey and disappears from factsKey, with no flag stored on the
    // key.
    EXPECT_EQ(ElementText(gateway, layer.factsAltKey).find("isPrimary"), std::string::npos);
    layer.facts->SetPrimaryKey(layer.factsAltKey);
    EXPECT_NE(ElementText(gateway, layer.factsAltKey).find(" isPrimary=\"true\""), std::string::npos);
    EXPECT_EQ(ElementText(gateway, layer.factsKey).find("isPrimary"), std::string::npos);

    TempDir dir;
    const std::string script = Generate(gateway, dir.File("all.xml"));
    EXPECT_EQ(script.find("AttrDefn"), std::string::npos);
    // Business models, tables, columns, source folders, keys, foreign keys, display folders.
    size_t at = 0;
    // Each search starts where the previous element was found, so only this order of first
    // occurrences passes; a missing element or one out of order fails.
    for (const char* element : {"<BusinessModel ", "<LogicalTable ", "<LogicalColumn ", "<LogicalSourceFolder ",
                                "<LogicalKey ", "<LogicalForeignKey ", "<LogicalDisplayFolder "}) {
        const size_t next = script.find(element, at);
        ASSERT_NE(next, std::string::npos) << element;
        at = next;
    }
}

}  // namespace
