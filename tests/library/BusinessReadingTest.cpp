// Reading the business model's core elements over an existing business model: what an
// element says is applied, what it leaves out takes the value the writer leaves out, and
// the items the reader takes with no effect change nothing.
#include <functional>

#include "BusinessFixture.h"
#include "platform/consistency/CheckConsistency.h"

namespace {
using namespace qxtest;

// Each test builds its own repository; gateway is declared before b because b's initializer builds
// the business layer inside gateway, and members are constructed in declaration order.
struct Model {
    ARpGateway gateway;
    BusinessLayer b = BuildBusinessLayer(gateway);
};

// Runs the given UTF-8 elements as one DECLARE section against m's repository, validating with
// ProjectSchema unless a test passes another schema such as LenientSchema.
Execution Apply(Model& m, const std::string& elements, const std::string& schema = ProjectSchema()) {
    return RunUtf8Elements(m.gateway, elements, schema);
}

// An element that carries nothing but its own name resets the model: not classic star, available,
// and its table and display folder lists are emptied.
TEST(BusinessReading, ABusinessModelWithoutAttributesOrListsIsAvailableNotAClassicStarAndEmpty) {
    Model m;
    const Execution run = Apply(m, Element("BusinessModel", m.b.model));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_FALSE(m.b.model->IsClassicStar());
    EXPECT_TRUE(m.b.model->IsAvailable());
    EXPECT_TRUE(MemberIds(m.b.model->GetTables()).empty());
    EXPECT_TRUE(MemberIds(m.b.model->GetDisplayFolders()).empty());
}

// The Columns list fixes the table's column order as written (quantity, status, amount), not the
// order the fixture created them in.
TEST(BusinessReading, ATableTakesItsColumnsInTheScriptsOrderAndItsPosition) {
    Model m;
    const Execution run =
        Apply(m, Element("LogicalTable", m.b.facts,
                         " isLookupTable=\"true\" isSysGen=\"true\" isDimOnly=\"true\" x=\"0\" y=\"5\"",
                         List("Columns", {m.b.quantity, m.b.status, m.b.amount})));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(MemberIds(m.b.facts->GetColumns()),
              (std::vector{m.b.quantity->GetID(), m.b.status->GetID(), m.b.amount->GetID()}));
    // Both start at 1 so that reading (0, 5) and later (0, 0) proves GetPosition wrote each
    // coordinate.
    int32_t x = 1, y = 1;
    m.b.facts->GetPosition(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(0, 5));
    // Left out: no level column, no sources, not a bridge table.
    EXPECT_FALSE(m.b.facts->GetLevelColumn());
    EXPECT_TRUE(MemberIds(m.b.facts->GetTableSources()).empty());
    EXPECT_FALSE(m.b.facts->IsBridgeTable());
    // The parent is unchanged because Element names the existing object by the generator's name,
    // which includes its model.
    EXPECT_EQ(IdOf(m.b.facts->GetParent()), m.b.model->GetID());

    // Neither coordinate: the table stands at (0, 0).
    ASSERT_TRUE(Apply(m, Element("LogicalTable", m.b.facts)).result);
    // The second run gives no x or y, and both fall back to 0 rather than keeping 0 and 5.
    m.b.facts->GetPosition(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(0, 0));
}

// Flags the reader takes with no effect, and a descriptor column, change nothing.
TEST(BusinessReading, ItemsWithoutEffectChangeNothing) {
    // Two separate repositories from the same fixture, so the one script with the extra items and
    // the one without can be compared object by object.
    Model plain, extra;
    const auto elements = [](const BusinessLayer& b, bool withItems) {
        // In the variant with the items, isDimOnly is false, the opposite of the other tests, and
        // the region column gets a DescriptorID naming customerName.
        const std::string flags = withItems ? " isLookupTable=\"true\" isSysGen=\"true\" isDimOnly=\"false\"" : "";
        return Element("LogicalTable", b.customers, flags) +
               Element("LogicalColumn", b.region, withItems ? " isWriteable=\"true\"" : "",
                       withItems ? "<DescriptorID>" + RefByUid(b.customerName) + "</DescriptorID>\n" : "");
    };
    ASSERT_TRUE(Apply(plain, elements(plain.b, false)).result);
    const Execution run = Apply(extra, elements(extra.b, true));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // withDefinitions is true, so attribute definitions are also compared; any trace of the
    // ignored flags or the descriptor would show as a difference.
    ExpectSameBusinessModel(plain.gateway, extra.gateway, {}, /*withDefinitions=*/true);
}

// The writer never writes a table's keys and foreign keys: an element without the lists
// leaves them alone, one with a list replaces that relation.
TEST(BusinessReading, KeyListsOfATableChangeOnlyWhenTheElementHasThem) {
    // Each field is a function of the BusinessLayer, because every case builds a fresh Model and
    // the expected ids exist only in that model's repository.
    struct Case {
        const char* what;
        std::function<std::string(const BusinessLayer&)> children;
        std::function<std::vector<VoidID>(const BusinessLayer&)> keys, foreignKeys;
    };
    const auto allKeys = [](const BusinessLayer& b) {
        return std::vector{b.factsKey->GetID(), b.factsAltKey->GetID()};
    };
    const auto allForeignKeys = [](const BusinessLayer& b) { return std::vector{b.foreignKey->GetID()}; };
    const Case cases[] = {
        {"neither list", [](const BusinessLayer&) { return ""; }, allKeys, allForeignKeys},
        {"a list of keys",
         [](const BusinessLayer& b) {
             // The list leaves out factsKey and adds customersKey from the customers table, and
             // the table's keys become exactly these two in this order.
             return List("Keys", {b.factsAltKey, b.customersKey});
         },
         [](const BusinessLayer& b) {
             return std::vector{b.factsAltKey->GetID(), b.customersKey->GetID()};
         },
         allForeignKeys},
        {"an empty list of foreign keys", [](const BusinessLayer&) { return "<ForeignKeys>\n</ForeignKeys>\n"; },
         allKeys, [](const BusinessLayer&) { return std::vector<VoidID>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        const Execution run = Apply(m, Element("LogicalTable", m.b.facts, "", c.children(m.b)));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(MemberIds(m.b.facts->GetKeys()), c.keys(m.b));
        EXPECT_EQ(MemberIds(m.b.facts->GetForeignKeys()), c.foreignKeys(m.b));
        // The primary key stays factsKey in every case, even when the Keys list no longer holds
        // it, so the primary role does not come from the list.
        EXPECT_EQ(IdOf(m.b.facts->GetPrimaryKey()), m.b.factsKey->GetID());
    }

    // The table's element as the generator writes it, applied on its own.
    Model m;
    TempDir dir;
    // Fragment gives the table's element as the generator writes it; converted to UTF-8 and
    // wrapped in a DECLARE script, it is run from a file like any saved script.
    WriteFile(dir.File("table.xml"), Utf8DeclareScript(VxToUtf8(Fragment(m.gateway, {m.b.facts}))));
    const Execution run = ExecuteScript(m.gateway, dir.File("table.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // Since the generated element has no key lists, the table's keys and foreign keys come back as
    // the fixture set them.
    EXPECT_EQ(MemberIds(m.b.facts->GetKeys()), allKeys(m.b));
    EXPECT_EQ(MemberIds(m.b.facts->GetForeignKeys()), allForeignKeys(m.b));
}

TEST(BusinessReading, ASortOrderComesOnlyFromARefLogicalColumnInCustomSortOrder) {
    struct Case {
        const char* what;
        std::function<std::string(const BusinessLayer&)> children;
        bool lenient;
        std::function<VoidID(const BusinessLayer&)> sortOrder;
    };
    const auto none = [](const BusinessLayer&) { return VoidID(); };
    // The first four cases run under ProjectSchema and only the last under LenientSchema, which
    // lets the unknown Other element through.
    const Case cases[] = {
        {"sort order and descriptor",
         [](const BusinessLayer& b) {
             // The descriptor naming status is ignored; the sort order comes from the reference to
             // quantity, given by name rather than uid.
             return "<DescriptorID>" + RefByUid(b.status) + "</DescriptorID>\n<CustomSortOrder>" +
                    RefByName(b.quantity) + "</CustomSortOrder>\n";
         },
         false, [](const BusinessLayer& b) { return b.quantity->GetID(); }},
        {"the later of two",
         [](const BusinessLayer& b) {
             // With two references in the wrapper the later one wins, so status replaces quantity.
             return "<CustomSortOrder>" + RefByUid(b.quantity) + RefByUid(b.status) + "</CustomSortOrder>\n";
         },
         false, [](const BusinessLayer& b) { return b.status->GetID(); }},
        {"neither", [](const BusinessLayer&) { return ""; }, false, none},
        {"a reference of another name",
         [](const BusinessLayer& b) { return "<CustomSortOrder>" + RefByUid(b.facts) + "</CustomSortOrder>\n"; }, false,
         none},
        {"a reference of another name ends the wrapper",
         [](const BusinessLayer& b) {
             // Once Other is met, the reader stops taking references from the wrapper, so the
             // following reference to quantity is not used.
             return "<CustomSortOrder>\n<Other/>\n" + RefByUid(b.quantity) + "</CustomSortOrder>\n";
         },
         true, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        const Execution run = Apply(m, Element("LogicalColumn", m.b.revenue, " isWriteable=\"true\"", c.children(m.b)),
                                    c.lenient ? LenientSchema() : ProjectSchema());
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(IdOf(m.b.revenue->GetCustomSortOrder()), c.sortOrder(m.b));
        // isDerived is left out of every case's element, so the column is not derived afterwards
        // whatever it was before.
        EXPECT_FALSE(m.b.revenue->IsDerived());
        EXPECT_EQ(IdOf(m.b.revenue->GetParent()), m.b.facts->GetID());
    }
}

TEST(BusinessReading, AnExpressionThatDoesNotParseIsReportedWithItsLineAndTheRunGoesOn) {
    Model m;
    Expr before;
    m.b.revenue->GetExpression(before);
    const Execution run = Apply(
        m, Element("LogicalColumn", m.b.revenue, " isDerived=\"true\"", "<Expr>1 +</Expr>\n") +
               Element("LogicalColumn", m.b.quantity) +
               Element("LogicalColumn", m.b.amount, "",
                       "<Expr>" + Escaped(VxToUtf8(ExprName({u"Sales \"Insight\" v2.0", u"Facts.Daily", u"Later"}))) +
                           " * 2</Expr>\n") +
               "<LogicalColumn name=\"Later\" parentName=\"" + QName(m.b.facts) + "\">\n</LogicalColumn>\n");
    // EXPECT rather than ASSERT: a failed parse must not fail the run, and the remaining checks
    // show what the run still applied.
    EXPECT_TRUE(run.result) << run.raised << run.printed;
    // Exactly one parse report: the forward reference to Later must parse, and only revenue's
    // expression fails.
    EXPECT_EQ(Occurrences(run.printed, "[28019] Line "), 1u) << run.printed;
    EXPECT_NE(run.printed.find("[28019] Line 5: the expression starting \"1 +\""), std::string::npos) << run.printed;
    Expr after;
    m.b.revenue->GetExpression(after);
    // The failed expression leaves the old one in place, while the element's isDerived flag is
    // still applied.
    EXPECT_TRUE(after == before);
    EXPECT_TRUE(m.b.revenue->IsDerived());
    // Without Expr the expression is emptied; one may name a column the script declares.
    Expr quantity, amount;
    m.b.quantity->GetExpression(quantity);
    EXPECT_TRUE(quantity.IsEmpty());
    m.b.amount->GetExpression(amount);
    EXPECT_FALSE(amount.IsEmpty());
}

TEST(BusinessReading, ADefinitionNamesItsColumnAndItsExpression) {
    Model m;
    const std::string expression = Escaped(VxToUtf8(ExprName(m.b.amount))) + " - 1";
    // The first definition is new, created with the id it gives; its column is named by name and
    // its expression names amount through ExprName's quoting and XML escaping.
    Execution run = Apply(m, "<AttrDefn name=\"New\" id=\"3900:700\">\n" + RefByName(m.b.quantity) + "<Expr>" +
                                 expression + "</Expr>\n</AttrDefn>\n" + Element("AttrDefn", m.b.revenueDefn));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const Ref<AAttributeDefn> added(m.gateway.GetObject(VoidID(3900, 700)));
    ASSERT_TRUE(added);
    EXPECT_EQ(IdOf(added->GetAttribute()), m.b.quantity->GetID());
    Expr text;
    added->GetExpression(text);
    // The stored expression must equal a fresh parse of the same text in UTF-16, so quoting and
    // escaping must round-trip.
    EXPECT_TRUE(text == ParseLogical(m.gateway, ExprName(m.b.amount) + u" - 1"));
    // Without its column and expression the definition loses both.
    EXPECT_FALSE(m.b.revenueDefn->GetAttribute());
    m.b.revenueDefn->GetExpression(text);
    EXPECT_TRUE(text.IsEmpty());
}

// A key of three name parts belongs to a logical table, of any other number to a level.
TEST(BusinessReading, KeysFindTheirEntityByTheirNameAndTakeThePrimaryRole) {
    Model m;
    const Ref<ADimension> dimension = m.b.time;
    // A level named Year under the time dimension gives the key named ByLevel an entity whose path
    // has three parts.
    const Ref<ALevel> level = Make<ALevel>(m.gateway, u"Year");
    MetadataUtil::SetParent(level, dimension);
    const std::string model = VxToUtf8(m.b.model->GetName());
    // ByTable's name has three parts (model, Facts.Daily, ByTable), so it goes to the table;
    // ByLevel has four (model, Time, Year, ByLevel), so it goes to the level.
    const Execution run =
        Apply(m, "<LogicalKey name=\"ByTable\" parentName=\"" + QName({model, "Facts.Daily"}) + "\">\n</LogicalKey>\n" +
                     "<LogicalKey name=\"ByLevel\" parentName=\"" + QName({model, "Time", "Year"}) +
                     "\" isPrimary=\"true\">\n" + List("Columns", {m.b.amount}) + "</LogicalKey>\n" +
                     Element("LogicalKey", m.b.factsAltKey, " isPrimary=\"true\""));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    std::vector<VoidID> byTable, byLevel;
    // Both keys are found by their full qualified names, so each was created exactly once under
    // the path expected.
    m.gateway.FindObjects(NamedInterfaceTypeCondition(2008, {m.b.model->GetName(), u"Facts.Daily", u"ByTable"}, false),
                          byTable);
    m.gateway.FindObjects(
        NamedInterfaceTypeCondition(2008, {m.b.model->GetName(), u"Time", u"Year", u"ByLevel"}, false), byLevel);
    ASSERT_EQ(byTable.size(), 1u);
    ASSERT_EQ(byLevel.size(), 1u);
    const Ref<AKey> tableKey(m.gateway.GetObject(byTable[0])), levelKey(m.gateway.GetObject(byLevel[0]));
    ASSERT_TRUE(tableKey);
    ASSERT_TRUE(levelKey);
    EXPECT_EQ(IdOf(tableKey->GetEntity()), m.b.facts->GetID());
    EXPECT_EQ(IdOf(levelKey->GetEntity()), level->GetID());
    EXPECT_EQ(IdOf(level->GetPrimaryKey()), levelKey->GetID());
    EXPECT_EQ(MemberIds(levelKey->GetColumns()), std::vector{m.b.amount->GetID()});
    // The role moves to the key that says so; the key that holds it and does not say so
    // gives it up, and the table has no primary key.
    EXPECT_EQ(IdOf(m.b.facts->GetPrimaryKey()), m.b.factsAltKey->GetID());
    // An element for factsKey without isPrimary does not take the role back; factsAltKey keeps it.
    ASSERT_TRUE(Apply(m, Element("LogicalKey", m.b.factsKey)).result);
    EXPECT_EQ(IdOf(m.b.facts->GetPrimaryKey()), m.b.factsAltKey->GetID());
    // Now the holder itself says nothing, so it gives up the role and the table is left without a
    // primary key.
    ASSERT_TRUE(Apply(m, Element("LogicalKey", m.b.factsAltKey)).result);
    EXPECT_FALSE(m.b.facts->GetPrimaryKey());
    // The new key ByTable is appended after the table's two existing keys.
    EXPECT_EQ(MemberIds(m.b.facts->GetKeys()),
              (std::vector{m.b.factsKey->GetID(), m.b.factsAltKey->GetID(), tableKey->GetID()}));
}

// A key's parent named by its uid or identifier is the table or level named, whatever
// number of parts the key's own name has.
TEST(BusinessReading, AKeysParentNamedByUidOrIdentifierIsTheEntityNamed) {
    struct Case {
        bool ofLevel, byUid;
        std::vector<std::string> parentName;
    };
    const Case cases[] = {
        {false, false, {}},              // one part
        {false, true, {"A", "B", "C"}},  // four parts
        {true, false, {"A", "B"}},       // three parts
        {true, true, {"A"}},             // two parts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.ofLevel << ", by uid " << c.byUid);
        Model m;
        const Ref<ALevel> level = Make<ALevel>(m.gateway, u"Year");
        MetadataUtil::SetParent(level, m.b.time);
        const Ref<AEntity> entity = c.ofLevel ? Ref<AEntity>(level) : Ref<AEntity>(m.b.facts);
        // parentName is written only when the case gives parts; either parentUid or parentId
        // follows, and the closing quote is appended after whichever it was.
        const std::string parent = (c.parentName.empty() ? "" : " parentName=\"" + QName(c.parentName) + "\"") +
                                   (c.byUid ? " parentUid=\"" + UidText(entity) : " parentId=\"" + IdText(entity)) +
                                   "\"";
        const Execution run =
            Apply(m, "<LogicalKey name=\"K\" id=\"2008:9001\"" + parent + " isPrimary=\"true\">\n</LogicalKey>\n");
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        // The key is looked up by the same text its id attribute gave, so the element creates the
        // object under that id.
        const Ref<AKey> key(m.gateway.GetObject(VoidID::StringToVoidID(u"2008:9001")));
        ASSERT_TRUE(key);
        EXPECT_EQ(IdOf(key->GetEntity()), entity->GetID());
        EXPECT_EQ(IdOf(entity->GetPrimaryKey()), key->GetID());
    }
}

TEST(BusinessReading, AForeignKeysJoinTypeIsInnerUnlessItsWordIsExact) {
    // Join type words are matched exactly: leftouter in lower case falls back to inner, while
    // RightOuter and FullOuterStitch are taken as written.
    for (const auto& [attribute, expected] : {std::pair{"", SqlTableRef::kInner},
                                              {" type=\"leftouter\"", SqlTableRef::kInner},
                                              {" type=\"RightOuter\"", SqlTableRef::kRightOuter},
                                              {" type=\"FullOuterStitch\"", SqlTableRef::kFullOuterStitch}}) {
        SCOPED_TRACE(attribute);
        Model m;
        const Execution run = Apply(m, Element("LogicalForeignKey", m.b.foreignKey, attribute));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(m.b.foreignKey->GetJoinType(), expected);
        // Left out: no columns, counterpart key or driving table.
        EXPECT_TRUE(MemberIds(m.b.foreignKey->GetColumns()).empty());
        EXPECT_FALSE(m.b.foreignKey->GetCounterPartKey());
        EXPECT_FALSE(m.b.foreignKey->GetDrivingTable());
        // The foreign key stays in the facts table's list, so the element reaches its parent
        // through its generated name.
        EXPECT_EQ(MemberIds(m.b.facts->GetForeignKeys()), std::vector{m.b.foreignKey->GetID()});
    }
}

TEST(BusinessReading, ADisplayFolderWithoutListsIsEmptied) {
    Model m;
    // Only the Tables list is given; the folder's other lists are emptied, not kept.
    const Execution run =
        Apply(m, Element("LogicalDisplayFolder", m.b.displayFolder, "", List("Tables", {m.b.bridge})));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(MemberIds(m.b.displayFolder->GetTables()), std::vector{m.b.bridge->GetID()});
    EXPECT_TRUE(MemberIds(m.b.displayFolder->GetDimensions()).empty());
    EXPECT_EQ(IdOf(m.b.displayFolder->GetParent()), m.b.model->GetID());
}

// Every text piece the reader hands over counts, one character long or not: a short
// description, and a character that arrives as its own piece (a character reference).
TEST(BusinessReading, DescriptionsKeepEveryPieceOfTheirText) {
    // Each pair is raw XML content and the text it must yield; the third mixes two CDATA sections
    // with a character reference and must join into a€b.
    const std::pair<const char*, VxString> descriptions[] = {
        {"x", u"x"},         {"&#x20AC;", u"\u20AC"},   {"<![CDATA[a]]>&#x20AC;<![CDATA[b]]>", u"a\u20ACb"},
        {"a&amp;b", u"a&b"}, {"<![CDATA[ab]]>", u"ab"},
    };
    for (const auto& [text, expected] : descriptions) {
        SCOPED_TRACE(text);
        Model m;
        const std::string description = "<Description>" + std::string(text) + "</Description>\n";
        const std::pair<const char*, VoidRef> elements[] = {
            {"BusinessModel", m.b.model},
            {"LogicalTable", m.b.facts},
            {"LogicalColumn", m.b.revenue},
            {"AttrDefn", m.b.revenueDefn},
            {"LogicalKey", m.b.factsKey},
            {"LogicalForeignKey", m.b.foreignKey},
            {"LogicalSourceFolder", m.b.sourceFolder},
            {"LogicalDisplayFolder", m.b.displayFolder},
        };
        std::string script;
        // One script sets the same description on eight objects of different classes, so every
        // reader must join the text pieces.
        for (const auto& [tag, object] : elements) script += Element(tag, object, "", description);
        const Execution run = Apply(m, script);
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        for (const auto& [tag, object] : elements) EXPECT_EQ(object->GetDescription(), expected) << tag;
    }
}

TEST(BusinessReading, AnElementThatNamesNoParentIsParentUndefined) {
    // Each tag is run in an empty repository with no parent attribute at all, so there is nothing
    // the reader could find a parent by.
    for (const char* tag : {"LogicalTable", "LogicalColumn", "LogicalKey", "LogicalForeignKey", "LogicalSourceFolder",
                            "LogicalDisplayFolder"}) {
        SCOPED_TRACE(tag);
        ARpGateway gateway;
        const Execution run =
            RunUtf8Elements(gateway, "<" + std::string(tag) + " isDefaultAll=\"true\">\n</" + tag + ">\n");
        // The run fails and the log names Parent Undefined4 for each of these tags.
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.printed.find("Parent Undefined4"), std::string::npos) << run.printed << run.raised;
    }
    // Business models and definitions look for no parent.
    ARpGateway gateway;
    // In the same empty repository a bare BusinessModel and a bare AttrDefn are accepted.
    const Execution run = RunUtf8Elements(gateway, "<BusinessModel name=\"M\">\n</BusinessModel>\n<AttrDefn>\n</AttrDefn>\n");
    EXPECT_TRUE(run.result) << run.printed << run.raised;
}

// A reference that names an object of another class than its place takes names nothing:
// the reference is cleared, as one that finds nothing is. A parent of another class is no
// parent: the script is refused before anything changes.
TEST(BusinessReading, AReferenceToAnObjectOfAnotherClassFindsNothing) {
    {
        Model m;
        // A business model is neither a table nor a level, so a key whose parentUid names it is
        // refused.
        const Execution run = Apply(m, "<LogicalKey name=\"K\" parentUid=\"" + UidText(m.b.model) + "\">\n</LogicalKey>\n");
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.printed.find("Parent Undefined"), std::string::npos) << run.printed;
    }
    {
        Model m;
        // The reference carries the expected tag RefLogicalColumn but its uid names a table, so
        // the sort order is cleared.
        const Execution run = Apply(m, Element("LogicalColumn", m.b.revenue, "",
                                               "<CustomSortOrder>" + RefByUid(m.b.facts, "RefLogicalColumn") +
                                                   "</CustomSortOrder>\n"));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_TRUE(m.b.revenue->GetCustomSortOrder().IsNull());
    }
    {
        Model m;
        // The foreign key is named as its own counterpart key; that object is not a key of the
        // kind asked for, so the reference is cleared.
        const Execution run = Apply(m, Element("LogicalForeignKey", m.b.foreignKey, "",
                                               "<CounterPartKey>" + RefByUid(m.b.foreignKey) + "</CounterPartKey>\n"));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_TRUE(m.b.foreignKey->GetCounterPartKey().IsNull());
    }
}

// The commit hands the consistency check every logical column of the repository, also
// those the script does not name.
TEST(BusinessReading, TheConsistencyCheckSeesEveryLogicalColumn) {
    Model m;
    const Execution run = Apply(m, Element("LogicalColumn", m.b.status));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // The check's singleton keeps the context of the last commit, which the script's run has just
    // made.
    const KpATCCContext& context = CheckConsistencyInterface::Instance().GetLastContext();
    std::vector<VoidID> checked = context.GetCheckedIds(), columns;
    EXPECT_TRUE(context.GetObjectsToCheck().empty()) << "the check holds no object once it ends";
    m.gateway.FindObjects(InterfaceTypeCondition(2006), columns);
    std::sort(checked.begin(), checked.end());
    std::sort(columns.begin(), columns.end());
    // Both lists are sorted before comparing, so only the set of checked ids matters, not the
    // order the check visited them.
    EXPECT_EQ(checked, columns);
    // Nine, the number of AAttribute members the fixture's BusinessLayer holds, although the
    // script names only status.
    EXPECT_EQ(columns.size(), 9u);
    EXPECT_TRUE(context.GetFindings().empty());
}

}  // namespace
