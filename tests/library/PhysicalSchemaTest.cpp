// Reading the physical schema below a database: tables with their database-specific
// texts, columns, keys, joins, folders and cubes.
#include <functional>

#include "PhysicalFixture.h"

namespace {
using namespace qxtest;

// The full layer and a second variable.
struct Layer {
    // Declared before objects because members initialize in declaration order, so the gateway
    // already exists when BuildFullLayer and Make receive it.
    ARpGateway gateway;
    FullLayer objects = BuildFullLayer(gateway);
    // A second variable in the same gateway lets a test tell which of two references a reader
    // kept: the layer's own variable or this one.
    Ref<ARpVariable> second = Make<ARpVariable>(gateway, u"Second");
};

// Builds the Orders table element under the Sales, Cat, dbo parent, with the table's uid. The
// attributes go into the opening tag as given, so they must begin with a space. The children go
// between the tags unchanged.
std::string TableElement(const FullLayer& l, const std::string& attributes, const std::string& children) {
    return "<PhysicalTable name=\"Orders\" parentName=\"" + QName({"Sales", "Cat", "dbo"}) + "\" uid=\"" +
           UidText(l.orders) + "\"" + attributes + ">\n" + children + "</PhysicalTable>\n";
}

// Each case writes the layer's variable first and the second variable after it. Inside a
// DynamicName wrapper, the catalog and the schema keep the first and the column keeps the last.
// The table, given the two references bare as children, also keeps the last.
TEST(PhysicalDynamicName, FirstReferenceInAWrapperCountsForFoldersLastForColumnsAndTables) {
    // element builds the script for a layer. dynamicName reads back the ID the object now holds.
    // secondExpected says whether the later of the two references should win.
    struct Case {
        const char* what;
        std::function<std::string(const Layer&)> element;
        std::function<VoidID(const Layer&)> dynamicName;
        bool secondExpected;
    };
    // The wrapper always holds the two references in the same order, variable then second, so the
    // ID read back tells first from last.
    const auto wrapped = [](const Layer& l) {
        return "<DynamicName>\n" + RefByUid(l.objects.variable) + RefByUid(l.second) + "</DynamicName>\n";
    };
    const Case cases[] = {
        {"catalog",
         [&](const Layer& l) {
             return "<PhysicalCatalog" + IdentityOf(l.objects.catalog) + ">\n" + wrapped(l) + "</PhysicalCatalog>\n";
         },
         [](const Layer& l) { return IdOf(l.objects.catalog->GetDynamicName()); }, false},
        {"schema",
         [&](const Layer& l) { return "<Schema" + IdentityOf(l.objects.schema) + ">\n" + wrapped(l) + "</Schema>\n"; },
         [](const Layer& l) { return IdOf(l.objects.schema->GetDynamicName()); }, false},
        {"column",
         [&](const Layer& l) {
             return "<PhysicalColumn" + IdentityOf(l.objects.orderId) + ">\n" + wrapped(l) + "</PhysicalColumn>\n";
         },
         [](const Layer& l) { return IdOf(l.objects.orderId->GetDynamicName()); }, true},
        {"table",
         [](const Layer& l) { return TableElement(l.objects, "", RefByUid(l.objects.variable) + RefByUid(l.second)); },
         [](const Layer& l) { return IdOf(l.objects.orders->GetDynamicName()); }, true},
    };
    // Each case gets a fresh Layer, so a dynamic name set by an earlier case cannot carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layer l;
        // All four dynamic names are cleared before the run, so the ID read afterwards can only
        // have come from the script.
        l.objects.catalog->SetDynamicName(nullptr);
        l.objects.schema->SetDynamicName(nullptr);
        l.objects.orderId->SetDynamicName(nullptr);
        l.objects.orders->SetDynamicName(nullptr);
        const Execution run = RunElements(l.gateway, c.element(l));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        // For the column case secondExpected is true, so the ID must be l.second's. For the
        // catalog it is false, so it must be the layer variable's.
        EXPECT_EQ(c.dynamicName(l), (c.secondExpected ? l.second : l.objects.variable)->GetID());
    }
}

// After the first reference the catalog reads on as among its own children.
TEST(PhysicalDynamicName, WhatFollowsTheFirstReferenceIsReadAsTheElementsChild) {
    // The catalog's wrapper holds second, then a Description, then the layer variable. The display
    // folder after it is a separate element whose wrapper holds a single reference.
    Layer l;
    // Runs under LenientSchema rather than the default, as the DBMap case with Entry and Text
    // elements also does.
    const Execution run = RunElements(
        l.gateway,
        "<PhysicalCatalog name=\"Cat\" uid=\"" + UidText(l.objects.catalog) + "\" parentName=\"" + QName({"Sales"}) +
            "\">\n<DynamicName>\n" + RefByUid(l.second) + "<Description>inside</Description>\n" +
            RefByUid(l.objects.variable) +
            "</DynamicName>\n</PhysicalCatalog>\n"
            "<PhysicalDisplayFolder name=\"Favourites\" parentName=\"" +
            QName({"Sales"}) + "\">\n<DynamicName>" + RefByUid(l.second) + "</DynamicName>\n</PhysicalDisplayFolder>\n",
        LenientSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // The first reference in the wrapper, second, wins even though the layer variable comes after
    // it.
    EXPECT_EQ(l.objects.catalog->GetDynamicName(), l.second);
    // The Description standing inside the wrapper, after the first reference, still lands on the
    // catalog.
    EXPECT_EQ(l.objects.catalog->GetDescription(), u"inside");
    EXPECT_TRUE(MemberIds(l.objects.folder->GetTables()).empty());
}

// Each case mixes references written under different element names, and the members kept show
// which names a list's reader takes. Keys and joins drop some of them. Foreign keys, display
// folders, hierarchies and levels keep references under any element name.
TEST(PhysicalLists, ReferenceListsKeepTheElementsTheirReaderTakes) {
    struct Case {
        const char* what;
        std::function<std::string(const FullLayer&)> element;
        std::function<std::vector<VoidID>(const FullLayer&)> members;
        std::function<std::vector<VoidID>(const FullLayer&)> expected;
    };
    const Case cases[] = {
        {"key columns by element name",
         [](const FullLayer& l) {
             // Of the three references, the one written as RefLogicalColumn is dropped, so the key
             // ends with orderId and cubeRegion in that order.
             return "<PhysicalKey" + IdentityOf(l.customerKey) + ">\n<Columns>\n" + RefByUid(l.orderId) +
                    RefByUid(l.customerId, "RefLogicalColumn") + RefByName(l.cubeRegion) +
                    "</Columns>\n</PhysicalKey>\n";
         },
         [](const FullLayer& l) { return MemberIds(l.customerKey->GetColumns()); },
         [](const FullLayer& l) {
             return std::vector<VoidID>{l.orderId->GetID(), l.cubeRegion->GetID()};
         }},
        {"join tables by element name",
         [](const FullLayer& l) {
             // The customers reference written as RefSchema is dropped and the later by-name one
             // is kept, so customers appears once, after the cube.
             return "<ComplexJoin" + IdentityOf(l.join) + ">\n<Tables>\n" + RefByName(l.cube) +
                    RefByUid(l.customers, "RefSchema") + RefByName(l.customers) +
                    "</Tables>\n<Expr>1 = 1</Expr>\n</ComplexJoin>\n";
         },
         [](const FullLayer& l) { return MemberIds(l.join->GetTables()); },
         [](const FullLayer& l) {
             return std::vector<VoidID>{l.cube->GetID(), l.customers->GetID()};
         }},
        {"foreign key columns of any element",
         [](const FullLayer& l) {
             // Here the RefLogicalColumn reference is kept, unlike in the key case, so both
             // columns appear in script order.
             return "<PhysicalForeignKey name=\"FK_Orders_Customers\" uid=\"" + UidText(l.foreignKey) +
                    "\">\n<Columns>\n" + RefByUid(l.cubeAmount) + RefByUid(l.orderId, "RefLogicalColumn") +
                    "</Columns>\n</PhysicalForeignKey>\n";
         },
         [](const FullLayer& l) { return MemberIds(l.foreignKey->GetColumns()); },
         [](const FullLayer& l) {
             return std::vector<VoidID>{l.cubeAmount->GetID(), l.orderId->GetID()};
         }},
        {"display folder tables of any element",
         [](const FullLayer& l) {
             // The RefLogicalTable reference and the default one are both kept.
             return "<PhysicalDisplayFolder" + IdentityOf(l.folder) + ">\n<Tables>\n" +
                    RefByUid(l.cube, "RefLogicalTable") + RefByUid(l.dbTable) + "</Tables>\n</PhysicalDisplayFolder>\n";
         },
         [](const FullLayer& l) { return MemberIds(l.folder->GetTables()); },
         [](const FullLayer& l) {
             return std::vector<VoidID>{l.cube->GetID(), l.dbTable->GetID()};
         }},
        {"hierarchy columns of any element",
         [](const FullLayer& l) {
             return "<PhysicalHierarchy" + IdentityOf(l.hierarchy) + ">\n<Columns>\n" +
                    RefByUid(l.cubeAmount, "RefPhysicalColumn") + "</Columns>\n</PhysicalHierarchy>\n";
         },
         [](const FullLayer& l) { return MemberIds(l.hierarchy->GetColumns()); },
         [](const FullLayer& l) { return std::vector<VoidID>{l.cubeAmount->GetID()}; }},
        {"level columns of any element",
         [](const FullLayer& l) {
             return "<PhysicalLevel" + IdentityOf(l.level) + ">\n<Columns>\n" +
                    RefByUid(l.cubeAmount, "RefLogicalLevel") + RefByName(l.cubeRegion) +
                    "</Columns>\n</PhysicalLevel>\n";
         },
         [](const FullLayer& l) { return MemberIds(l.level->GetColumns()); },
         [](const FullLayer& l) {
             return std::vector<VoidID>{l.cubeAmount->GetID(), l.cubeRegion->GetID()};
         }},
    };
    // Each case builds a new gateway and layer, so members left in a list by an earlier case
    // cannot remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gateway;
        const FullLayer layer = BuildFullLayer(gateway);
        const Execution run = RunElements(gateway, c.element(layer));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        // The vectors compare element by element, so members must also follow the order of the
        // references in the script.
        EXPECT_EQ(c.members(layer), c.expected(layer));
    }
}

// An item's type comes from its name regardless of letter case, and any name the reader does not
// know maps to kUnknown. When two items map to one type, the first text stays. Several values
// within one item are joined, and a newline inside CDATA is stored as CR LF.
TEST(PhysicalDbMap, ItemsAreStoredByTypeAndTheFirstTextOfATypeStays) {
    struct Case {
        const char* what;
        std::string items;
        DbSpecificStrings expected;
        // Set only for the case with Entry and Text elements, which then runs under LenientSchema
        // instead of ProjectSchema.
        bool lenient = false;
    };
    const Case cases[] = {
        {"two types",
         "<Item name=\"ODBC200\"><Value>a</Value></Item><Item name=\"Dunvik\"><Value>b</Value></Item>",
         {{ServerInfo::kODBC200, u"a"}, {ServerInfo::kDunvik, u"b"}}},
        {"a type twice",
         "<Item name=\"ODBC200\"><Value>a</Value></Item><Item name=\"odbc200\"><Value>b</Value></Item>",
         {{ServerInfo::kODBC200, u"a"}}},
        {"an unknown name", "<Item name=\"NoSuchDatabase\"><Value>a</Value></Item>", {{ServerInfo::kUnknown, u"a"}}},
        {"two unknown names collide",
         "<Item name=\"First\"><Value>a</Value></Item><Item name=\"Second\"><Value>b</Value></Item>",
         {{ServerInfo::kUnknown, u"a"}}},
        {"Unknown before an unknown name",
         "<Item name=\"Unknown\"><Value>u</Value></Item><Item><Value>n</Value></Item>",
         {{ServerInfo::kUnknown, u"u"}}},
        {"no value", "<Item name=\"ODBC200\"/>", {{ServerInfo::kODBC200, u""}}},
        {"values add up",
         "<Item name=\"ODBC200\"><Value>a</Value><Value><![CDATA[b\nc]]></Value></Item>",
         {{ServerInfo::kODBC200, u"ab\r\nc"}}},
        {"any element names",
         "<Entry name=\"ODBC200\">lost<Text>kept</Text></Entry>",
         {{ServerInfo::kODBC200, u"kept"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gateway;
        const FullLayer layer = BuildFullLayer(gateway);
        // The DBMap is the table's only child, so the strings read back come from it alone.
        const Execution run = RunElements(gateway, TableElement(layer, "", "<DBMap>" + c.items + "</DBMap>\n"),
                                          c.lenient ? LenientSchema() : ProjectSchema());
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        DbSpecificStrings strings;
        // The strings come back through an out parameter filled by the call, not as a return
        // value.
        layer.orders->GetDbSpecificStrings(strings);
        EXPECT_EQ(strings, c.expected);
    }
}

// The bare variable reference comes first and the Description last, with the pool, the map and the
// source table between them. Each of them must still land on the table.
TEST(PhysicalTableReading, ChildrenInAnyOrderAreAllApplied) {
    Layer l;
    const FullLayer& o = l.objects;
    // Clearing the pool first means the pool read back must have come from the AggrConnPool child.
    o.orders->SetAggrConnPool(nullptr);
    const Execution run = RunElements(
        l.gateway,
        TableElement(o, "",
                     RefByUid(l.second) + "<AggrConnPool>" + RefByUid(o.pool) + "</AggrConnPool>\n" +
                         "<DBMap><Item name=\"ODBC200\"><Value>x</Value></Item></DBMap>\n" + "<SourceTable>" +
                         RefByUid(o.dbTable) + "</SourceTable>\n" + "<Description>last</Description>\n"));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(o.orders->GetDynamicName(), l.second);
    EXPECT_EQ(o.orders->GetAggrConnPool(), o.pool);
    EXPECT_EQ(o.orders->GetSourceTable(), o.dbTable);
    DbSpecificStrings strings;
    o.orders->GetDbSpecificStrings(strings);
    EXPECT_EQ(strings, (DbSpecificStrings{{ServerInfo::kODBC200, u"x"}}));
    EXPECT_EQ(o.orders->GetDescription(), u"last");
}

// The schema supplies what the writer leaves out for a common value; the handler the rest.
TEST(PhysicalTableReading, AbsentAttributesReadAsTheValuesTheWriterLeavesOut) {
    // Each element carries only its identity, so every value checked below is what the reader
    // gives an absent attribute.
    ARpGateway gateway;
    const FullLayer l = BuildFullLayer(gateway);
    const Execution run = RunElements(
        gateway, "<PhysicalTable" + IdentityOf(l.orders) + ">\n</PhysicalTable>\n<CubeTable" + IdentityOf(l.cube) +
                     ">\n</CubeTable>\n<PhysicalColumn" + IdentityOf(l.orderId) + ">\n</PhysicalColumn>\n" +
                     "<PhysicalHierarchy" + IdentityOf(l.hierarchy) + ">\n</PhysicalHierarchy>\n<PhysicalLevel" +
                     IdentityOf(l.level) + ">\n</PhysicalLevel>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // The cube reference converts to Ref<ATable>, so one loop checks the plain table and the cube
    // against the same defaults.
    for (const Ref<ATable>& table : {l.orders, Ref<ATable>(l.cube)}) {
        SCOPED_TRACE(VxToUtf8(table->GetName()));
        EXPECT_TRUE(table->IsCacheable());
        // A row count of -1 means unknown. The writer test shows that a table set back to -1
        // writes no rowCount attribute.
        EXPECT_EQ(table->GetRowCount(), -1.0);
        EXPECT_EQ(table->GetPollFrequency(), ATable::kDefaultPollFrequency);
        EXPECT_EQ(table->GetMaxConnections(), 10u);
        EXPECT_EQ(table->GetExternalName(), u"");
        EXPECT_FALSE(table->IsSysGen());
        EXPECT_FALSE(table->IsDDLAggr());
        EXPECT_EQ(table->GetLastUpdated(), VxDateTime());
    }
    EXPECT_EQ(l.orderId->GetRowCount(), -1.0);
    EXPECT_EQ(l.orderId->GetLastUpdated(), VxDateTime());
    EXPECT_EQ(l.hierarchy->GetRowCount(), -1.0);
    EXPECT_EQ(l.level->GetRowCount(), -1.0);
    EXPECT_EQ(l.level->GetLevelNum(), 0);
    EXPECT_FALSE(l.level->GetLevelKey());
}

// Values the element carries that older readers dropped are applied.
TEST(PhysicalTableReading, ExternalNamesDatesAndCubeFlagsAreApplied) {
    // The Orders table gets extName through TableElement, and the column gets a date. The
    // CubeTable with id 3039:900 is a new object. It carries the cube flags and also every
    // attribute that belongs to physical tables only.
    ARpGateway gateway;
    const FullLayer l = BuildFullLayer(gateway);
    const Execution run = RunElements(
        gateway,
        TableElement(l, " extName=\"NEW_EXT\"", "") + "<PhysicalColumn" + IdentityOf(l.orderId) +
            " lastUpdated=\"2024-06-30 12:00:01\">\n</PhysicalColumn>\n"
            "<CubeTable name=\"NewCube\" parentName=\"" +
            QName({"Sales", "", ""}) +
            "\" id=\"3039:900\" extName=\"[New]\" isSysGen=\"true\" isDDLAggr=\"true\" isDeployedView=\"true\" "
            "uri=\"u\" xslPath=\"x\" maxConn=\"3\" xmlRefreshInterval=\"4\" hints=\"h\" extGWInProcess=\"true\" "
            "gwDelim=\"d\">\n</CubeTable>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(l.orders->GetExternalName(), u"NEW_EXT");
    EXPECT_EQ(l.orderId->GetLastUpdated(), VxDateTime(2024, 6, 30, 12, 0, 1));
    const Ref<ACubeTable> cube(gateway.GetObject(VoidID(3039, 900)));
    // Stops the test before the cube is dereferenced if no object with that id was made.
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->GetExternalName(), u"[New]");
    EXPECT_TRUE(cube->IsSysGen());
    EXPECT_TRUE(cube->IsDDLAggr());
    // A cube reads none of the physical table's own attributes.
    EXPECT_FALSE(cube->IsDeployedView());
    EXPECT_EQ(cube->GetURI(), u"");
    EXPECT_EQ(cube->GetXslPath(), u"");
    // 10 matches the default read in the absent-attributes test, so the cube's maxConn="3" was
    // ignored.
    EXPECT_EQ(cube->GetMaxConnections(), 10u);
    EXPECT_EQ(cube->GetXmlRefreshInterval(), 0u);
    EXPECT_EQ(cube->GetHints(), u"");
    EXPECT_FALSE(cube->IsExtGatewayInProcess());
    EXPECT_EQ(cube->GetGatewayDelimiter(), u"");
}

// An enumerated word the reader does not know is no error: it reads as 0.
TEST(PhysicalWords, UnknownWordsReadAsZeroKnownOnesInTheirLetterCase) {
    // Each case gives the column and hierarchy attributes and the values they must read as.
    // tableType is both the expected table value and the switch that picks the table's word below.
    struct Case {
        const char* what;
        std::string column, hierarchy;
        int32_t aggregation, memberType, hierarchyType, tableType;
    };
    const Case cases[] = {
        {"unknown words", " aggrType=\"median\"", " memberType=\"other\" type=\"TREE\"", 0, 0, 0, 0},
        {"absent words", "", "", 0, 0, 0, 0},
        {"words in other letter case", " aggrType=\"MAX\"", " memberType=\"Formula\" type=\"network\"", 4, 3, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gateway;
        const FullLayer l = BuildFullLayer(gateway);
        // The table's word is read exactly: "SELECT" is not "select".
        const std::string tableType = c.tableType ? " type=\"select\"" : " type=\"SELECT\"";
        const Execution run = RunElements(
            gateway, "<CubeColumn" + IdentityOf(l.cubeRegion) + c.column + ">\n</CubeColumn>\n<PhysicalHierarchy" +
                         IdentityOf(l.hierarchy) + c.hierarchy + ">\n</PhysicalHierarchy>\n<CubeTable" +
                         IdentityOf(l.cube) + tableType + ">\n</CubeTable>\n");
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(l.cubeRegion->GetAggrType(), c.aggregation);
        EXPECT_EQ(l.hierarchy->GetMemberType(), c.memberType);
        EXPECT_EQ(l.hierarchy->GetHierarchyType(), c.hierarchyType);
        EXPECT_EQ(l.cube->GetTableType(), c.tableType);
    }
}

// Two gateways hold identical layers. One gets the column with only a data type; the other gets
// the same column plus extra attributes and a pick list. The two layers must then match, so the
// extras change nothing. Afterwards an impossible date must fail the run.
TEST(PhysicalColumnReading, ItemsWithoutEffectChangeNothingAndABadDateFails) {
    ARpGateway plain, extra;
    const FullLayer a = BuildFullLayer(plain), b = BuildFullLayer(extra);
    const auto column = [](const FullLayer& l, const std::string& attributes, const std::string& children) {
        return "<PhysicalColumn" + IdentityOf(l.orderId) + " dataType=\"DOUBLE\"" + attributes + ">\n" + children +
               "</PhysicalColumn>\n";
    };
    // The baseline run carries only the data type.
    ASSERT_TRUE(RunElements(plain, column(a, "", "")).result);
    const Execution run =
        RunElements(extra, column(b, " MVLinkName=\"m\" mappedColumn=\"c\" valueType=\"MANY TO MANY\"",
                                  "<PicklistColumns>" + RefByUid(b.customerId) + "</PicklistColumns>\n"));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    ExpectSamePhysicalLayer(plain, extra);

    const Execution bad = RunElements(extra, "\n" + column(b, " lastUpdated=\"2024-02-30 00:00:00\"", ""));
    EXPECT_FALSE(bad.result);
    EXPECT_NE(bad.raised.find("[28028] Line 5"), std::string::npos) << bad.raised;
}

// A column's pick-list references apply to nothing, but they are read: a malformed one
// refuses the script, as in the other lists read for nothing.
TEST(PhysicalColumnReading, AMalformedPickListReferenceIsAnError) {
    ARpGateway gateway, untouched;
    const FullLayer l = BuildFullLayer(gateway);
    // untouched is built the same way and never run, so it serves as the reference for the layer's
    // state.
    BuildFullLayer(untouched);
    const Execution run =
        RunElements(gateway, "<PhysicalColumn" + IdentityOf(l.orderId) + " dataType=\"INTEGER\">\n<PicklistColumns>\n" +
                                 RefByUid(l.customerId) +
                                 "<RefPhysicalColumn qualifiedName=\"Bad\"/>\n"
                                 "</PicklistColumns>\n</PhysicalColumn>\n");
    // The run fails because the second pick-list reference is malformed, even though pick-list
    // references apply to nothing when they are well formed.
    EXPECT_FALSE(run.result);
    EXPECT_NE(run.raised.find("Invalid Object Name7"), std::string::npos) << run.raised << run.printed;
    // The refused script leaves the physical layer equal to one that was never run.
    ExpectSamePhysicalLayer(untouched, gateway);
}

// The script has three joins. The existing join's condition stops after '=', the new join 3012:900
// has "(((", and the new join 3012:901 names a column Fresh that the script declares after it.
// Only the first two fail to parse, each printed as a 28019 line, and the run still succeeds with
// nothing raised.
TEST(PhysicalJoin, AConditionThatDoesNotParseIsReportedAndTheRunGoesOn) {
    ARpGateway gateway;
    const FullLayer l = BuildFullLayer(gateway);
    // Keeps the existing condition so the test can show after the run that an unparsable one does
    // not replace it.
    Expr before;
    l.join->GetExpression(before);
    const Execution run = RunElements(
        gateway, "<ComplexJoin" + IdentityOf(l.join) + ">\n<Tables>" + RefByUid(l.customers) +
                     "</Tables>\n<Expr><![CDATA[\"Sales\".\"Cat\".\"dbo\".\"Orders\".\"OrderId\" = ]]></Expr>\n"
                     "</ComplexJoin>\n<ComplexJoin name=\"New\" id=\"3012:900\">\n<Expr>(((</Expr>\n</ComplexJoin>\n"
                     "<ComplexJoin name=\"Named\" id=\"3012:901\">\n<Tables>" +
                     RefByName(l.orders) +
                     "</Tables>\n<Expr><![CDATA[\"Sales\".\"Cat\".\"dbo\".\"Orders\".\"Fresh\" IS NULL]]></Expr>\n"
                     "</ComplexJoin>\n<PhysicalColumn name=\"Fresh\" parentName=\"" +
                     QName({"Sales", "Cat", "dbo", "Orders"}) + "\">\n</PhysicalColumn>\n");
    EXPECT_TRUE(run.result) << run.raised;
    EXPECT_EQ(run.raised, "");
    // The line is the one the reader's position gives while the text arrives.
    EXPECT_EQ(Occurrences(run.printed, "[28019] Line "), 2u) << run.printed;
    // The printed message quotes the start of the condition text that failed.
    EXPECT_NE(run.printed.find("starting \"\"Sales\".\"Cat\""), std::string::npos) << run.printed;
    EXPECT_NE(run.printed.find("starting \"(((\""), std::string::npos) << run.printed;
    // The old condition stays; everything else the element says is applied.
    Expr after;
    l.join->GetExpression(after);
    EXPECT_TRUE(after == before);
    // The Tables list is still applied, leaving customers as the join's only table.
    EXPECT_EQ(MemberIds(l.join->GetTables()), std::vector<VoidID>{l.customers->GetID()});
    Expr none;
    Ref<AComplexJoin>(gateway.GetObject(VoidID(3012, 900)))->GetExpression(none);
    // A new join whose condition fails ends up with an empty expression.
    EXPECT_TRUE(none.IsEmpty());
    // A condition may name an object that the same script declares.
    Expr named;
    Ref<AComplexJoin>(gateway.GetObject(VoidID(3012, 901)))->GetExpression(named);
    // A non-empty expression shows the condition was resolved against Fresh, even though that
    // column's element comes later in the script.
    EXPECT_FALSE(named.IsEmpty());
}

}  // namespace
