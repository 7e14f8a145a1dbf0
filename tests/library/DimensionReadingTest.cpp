// Reading dimensions, levels, measures and rules over an existing repository: what an
// element says is applied, the links between levels are replaced rather than added to,
// levels find their dimension, and the items the reader takes with no effect change
// nothing.
#include "DimensionFixture.h"

namespace {
using namespace qxtest;

struct Model {
    ARpGateway gateway;
    BusinessLayer b = BuildBusinessLayer(gateway);
    DimensionLayer d = BuildDimensionLayer(gateway, b);
};

Execution Apply(Model& m, const std::string& elements, const std::string& schema = ProjectSchema()) {
    return RunUtf8Elements(m.gateway, elements, schema);
}

Ref<ALevel> LevelNamed(const ARpGateway& gateway, std::vector<VxString> name) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(2025, std::move(name), false), ids);
    return ids.size() == 1 ? Ref<ALevel>(gateway.GetObject(ids[0])) : Ref<ALevel>();
}

// A level declared again keeps the link to each level it lists, in the listed order, and
// loses the others; a new level gets one link per listed level.
TEST(DimensionReading, ALevelsParentLevelsReplaceItsLinks) {
    Model m;
    const size_t links = CountOf(m.gateway, 2027);
    const std::vector<VoidID> before = ParentLinkIds(*m.d.month);
    const std::string model = VxToUtf8(m.b.model->GetName());
    Execution run =
        Apply(m, "<LogicalLevel name=\"Week\" parentName=\"" + QName({model, "Time"}) + "\">\n" +
                     List("ParentLevels", {m.d.month, m.d.year}) + "</LogicalLevel>\n" +
                     Element("LogicalLevel", m.d.month, "", List("ParentLevels", {m.d.fiscalQuarter, m.d.year})));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const Ref<ALevel> week = LevelNamed(m.gateway, {m.b.model->GetName(), u"Time", u"Week"});
    ASSERT_TRUE(week);
    EXPECT_EQ(ParentLevelIds(*week), (std::vector{m.d.month->GetID(), m.d.year->GetID()}));
    std::vector<Ref<ALevelToLevel>> weekLinks;
    week->GetParentLevelLinks(weekLinks);
    for (const auto& link : weekLinks) EXPECT_EQ(link->GetChildLevel(), week);
    EXPECT_EQ(CountOf(m.gateway, 2027), links + 2);
    // The month's two links stay, in the new order.
    EXPECT_EQ(ParentLevelIds(*m.d.month), (std::vector{m.d.fiscalQuarter->GetID(), m.d.year->GetID()}));
    EXPECT_EQ(ParentLinkIds(*m.d.month), (std::vector{before[1], before[0]}));

    // One level listed: the other link goes; a reference that finds no level is passed over.
    run = Apply(m, Element("LogicalLevel", m.d.month, "",
                           "<ParentLevels>\n<RefLogicalLevel qualifiedName='\"Nowhere\"'/>\n" + RefByUid(m.d.year) +
                               "</ParentLevels>\n"));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(ParentLinkIds(*m.d.month), std::vector{before[0]});
    EXPECT_EQ(CountOf(m.gateway, 2027), links + 1);
    EXPECT_FALSE(m.gateway.GetObject(before[1]));

    // None listed: no links; the level keeps the dimension it has.
    run = Apply(m, Element("LogicalLevel", m.d.month));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_TRUE(ParentLinkIds(*m.d.month).empty());
    EXPECT_EQ(m.d.month->GetDimension(), m.d.time);
}

// The levels of a new dimension, below one another and declared from the lowest up, all
// lie in it: the root level by its element, the others by the level above them. A level
// that its element leaves with no level above it lies in the dimension the element names,
// wherever it lay before.
TEST(DimensionReading, LevelsFindTheirDimension) {
    Model m;
    const std::string model = VxToUtf8(m.b.model->GetName());
    const auto level = [&](const char* name, const std::string& above) {
        return "<LogicalLevel name=\"" + std::string(name) + "\" parentName=\"" + QName({model, "Calendar"}) + "\">\n" +
               (above.empty() ? ""
                              : "<ParentLevels>\n<RefLogicalLevel qualifiedName=\"" +
                                    QName({model, "Calendar", above}) + "\"/>\n</ParentLevels>\n") +
               "</LogicalLevel>\n";
    };
    const Execution run =
        Apply(m, "<Dimension name=\"Calendar\" parentName=\"" + QName({model}) + "\">\n</Dimension>\n" +
                     level("Day", "Month") + level("Month", "Year") + level("Year", "") +
                     "<LogicalLevel name=\"Country\" parentName=\"" + QName({model, "Calendar"}) + "\" uid=\"" +
                     UidText(m.d.country) + "\">\n</LogicalLevel>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    for (const char* name : {"Day", "Month", "Year"}) {
        SCOPED_TRACE(name);
        const Ref<ALevel> found = LevelNamed(m.gateway, {m.b.model->GetName(), u"Calendar", VxAscii(name)});
        ASSERT_TRUE(found);
        EXPECT_EQ(VxToUtf8(found->GetDimension()->GetName()), "Calendar");
    }
    EXPECT_EQ(VxToUtf8(m.d.country->GetDimension()->GetName()), "Calendar");
}

// Two root levels that move into another dimension together take the levels below them
// along, a level below both of them too, whichever moves first; a level carried along while
// a level above it stays in the dimension it leaves is refused, naming both, on the line of
// the level that carried it, and the repository is left as it was.
TEST(DimensionReading, LevelsMovingTogetherAreCheckedWhereTheyEnd) {
    const struct {
        const char* moved;  // the roots whose elements name the geography, in order
        bool refused;
    } cases[] = {{"AB", false}, {"BA", false}, {"A", true}};
    for (EntryPoint road : {EntryPoint::kPlain, EntryPoint::kTransactional})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.moved) + (road == EntryPoint::kPlain ? ", plain" : ", transactional"));
            Model m;
            const Ref<ALevel> a = Level(m.gateway, m.d.empty, u"A"), b = Level(m.gateway, m.d.empty, u"B"),
                              x = Level(m.gateway, m.d.empty, u"X");
            LinkAbove(m.gateway, x, {a, b});
            std::string elements;
            for (const char* root = c.moved; *root; ++root) {
                const Ref<ALevel> level = *root == 'A' ? a : b;
                elements += "<LogicalLevel name=\"" + VxToUtf8(level->GetName()) + "\" parentName=\"" +
                            QName(m.d.geography) + "\" id=\"" + IdText(level) + "\" uid=\"" + UidText(level) +
                            "\">\n</LogicalLevel>\n";
            }
            TempDir dir;
            const std::string before = Generate(m.gateway, dir.File("before.xml"));
            for (int run = 0; run < 2; ++run) {
                const Execution execution = RunElements(m.gateway, elements, ProjectSchema(), road);
                if (c.refused) {
                    EXPECT_FALSE(execution.result);
                    const std::string said = execution.raised + execution.printed;
                    EXPECT_NE(said.find("The level \"X\" cannot lie in the dimension \"Geography\": the level \"B\" "
                                        "above it lies in the dimension \"Empty \"Dimension\"\""),
                              std::string::npos)
                        << said;
                    EXPECT_NE(said.find("Element Not Applied4\"" + VxToUtf8(m.b.model->GetName()) + "\".\"Geography\".\"A\""),
                              std::string::npos)
                        << said;
                    EXPECT_SAME_SCRIPT(before, Generate(m.gateway, dir.File("after.xml")));
                    break;
                }
                ASSERT_TRUE(execution.result) << execution.raised << execution.printed;
                for (const auto& level : {a, b, x}) EXPECT_EQ(level->GetDimension(), m.d.geography);
                EXPECT_EQ(ParentLevelIds(*x), (std::vector{a->GetID(), b->GetID()}));
            }
        }
}

// Levels above themselves, directly or in a circle, are read and written back like any
// other: no root level reaches them to hand its dimension down, so they take the one
// their elements name, and executing their script again changes nothing.
TEST(DimensionReading, LevelsAboveThemselvesAreReadAndWritten) {
    Model m;
    const std::string model = VxToUtf8(m.b.model->GetName());
    const auto level = [&](const char* name, const char* above) {
        return "<LogicalLevel name=\"" + std::string(name) + "\" parentName=\"" + QName({model, "Time"}) +
               "\">\n<ParentLevels>\n<RefLogicalLevel qualifiedName=\"" + QName({model, "Time", above}) +
               "\"/>\n</ParentLevels>\n</LogicalLevel>\n";
    };
    const Execution run = Apply(m, level("Self", "Self") + level("A", "B") + level("B", "A"));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const VxString modelName = m.b.model->GetName();
    const Ref<ALevel> self = LevelNamed(m.gateway, {modelName, u"Time", u"Self"});
    const Ref<ALevel> a = LevelNamed(m.gateway, {modelName, u"Time", u"A"}), b = LevelNamed(m.gateway, {modelName, u"Time", u"B"});
    ASSERT_TRUE(self && a && b);
    EXPECT_EQ(ParentLevelIds(*self), std::vector{self->GetID()});
    EXPECT_EQ(ParentLevelIds(*a), std::vector{b->GetID()});
    TempDir dir;
    const std::string script = Generate(m.gateway, dir.File("first.xml"));
    const size_t objects = m.gateway.GetObjectCount();
    for (int run = 0; run < 2; ++run) {
        const Execution again = ExecuteScript(m.gateway, dir.File("first.xml"), ProjectSchema());
        ASSERT_TRUE(again.result) << again.raised << again.printed;
        EXPECT_EQ(m.gateway.GetObjectCount(), objects);
        EXPECT_SAME_SCRIPT(script, Generate(m.gateway, dir.File("second.xml")));
    }
    ARpGateway copy;
    ExpectRoundTrip(m.gateway, copy);
}

// The level's constant, the measure's commutativity and the rule's default flag are
// applied; a level constant of a text type reads back as its text, of another type as
// its value.
TEST(DimensionReading, ConstantsAndFlagsAreApplied) {
    const std::pair<const char*, PrimitiveValue> constants[] = {
        {" levelConst=\"&apos;EU&apos;\"", PrimitiveValue(kVxVarChar, u"EU")},
        {" levelConst=\"&apos;it&apos;s&apos;\"", PrimitiveValue(kVxVarChar, u"it's")},
        {" levelConst=\"&apos;&apos;\"", PrimitiveValue(kVxVarChar, u"")},
        {" levelConst=\"&apos;\"", PrimitiveValue(kVxUnknown, u"'")},
        {" levelConst=\"42\"", PrimitiveValue::FromInteger(42)},
        {" levelConst=\"-5000000000\"", PrimitiveValue::FromInteger(-5000000000)},
        {" levelConst=\"2.50\"", PrimitiveValue::FromDouble(2.5)},
        {" levelConst=\"1e3\"", PrimitiveValue::FromDouble(1000)},
        {" levelConst=\"false\"", PrimitiveValue::FromBool(false)},
        {" levelConst=\"2024-02-29\"", PrimitiveValue(kVxUnknown, u"2024-02-29")},
        {"", PrimitiveValue()},
    };
    for (const auto& [attribute, expected] : constants) {
        SCOPED_TRACE(attribute);
        Model m;
        const Execution run = Apply(m, Element("LogicalLevel", m.d.country, attribute));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        PrimitiveValue constant = PrimitiveValue::FromInteger(7);
        m.d.country->GetLevelConstant(constant);
        EXPECT_TRUE(constant == expected) << VxToUtf8(constant.ToString()) << " of type " << constant.GetVxDataType();
    }

    Model m;
    const Execution run =
        Apply(m, Element("MeasureDefn", m.d.amountMeasure, " isCommutative=\"false\"") +
                     Element("MeasureDefn", m.d.quantityMeasure, " isCommutative=\"true\"") +
                     Element("AggrRule", m.d.sumRule) + Element("AggrRule", m.d.lastRule, " isDefault=\"true\""));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_FALSE(m.d.amountMeasure->IsCommutative());
    EXPECT_TRUE(m.d.quantityMeasure->IsCommutative());
    EXPECT_FALSE(m.d.sumRule->IsDefault());
    EXPECT_TRUE(m.d.lastRule->IsDefault());
}

// A level's flags and member count left out are false and 0; its lists left out are
// emptied. Root levels listed replace the dimension's.
TEST(DimensionReading, WhatALevelLeavesOutIsAtItsDefault) {
    Model m;
    const Execution run = Apply(m, Element("LogicalLevel", m.d.month, "", List("Columns", {m.b.revenue, m.b.status})) +
                                       Element("Dimension", m.d.time, "", List("RootLevels", {m.d.total})));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const ALevel& month = *m.d.month;
    EXPECT_FALSE(month.IsGTA());
    EXPECT_FALSE(month.IsFDUC());
    EXPECT_EQ(month.GetMemberCount(), 0u);
    EXPECT_EQ(MemberIds(month.GetColumns()), (std::vector{m.b.revenue->GetID(), m.b.status->GetID()}));
    EXPECT_TRUE(MemberIds(month.GetPreferredDrillDown()).empty());
    EXPECT_EQ(MemberIds(m.d.time->GetRootLevels()), std::vector{m.d.total->GetID()});
    EXPECT_FALSE(m.d.time->IsTimeDim());
}

// A dimension's default root level, a rule's dimension and an override rule's table
// source are stated by their elements: an element that leaves one out, like one whose
// reference names nothing, clears it.
TEST(DimensionReading, ReferencesLeftOutOrNamingNothingAreCleared) {
    const std::string nowhere = " qualifiedName='\"Nowhere\"'/>\n";
    for (const bool leftOut : {true, false}) {
        SCOPED_TRACE(leftOut ? "left out" : "naming nothing");
        Model m;
        ASSERT_TRUE(m.d.time->GetDefaultRootLevel() && m.d.sumRule->GetBasedOnDimension() &&
                    m.d.dailyOverride->GetLogicalTableSource());
        const Execution run =
            Apply(m, leftOut ? Element("Dimension", m.d.time) + Element("AggrRule", m.d.sumRule) +
                                   Element("OverrideAggrRule", m.d.dailyOverride)
                             : Element("Dimension", m.d.time, "",
                                       "<DefaultRootLevel>\n<RefLogicalLevel" + nowhere + "</DefaultRootLevel>\n") +
                                   Element("AggrRule", m.d.sumRule, "",
                                           "<BasedOnDimension>\n<RefDimension" + nowhere + "</BasedOnDimension>\n") +
                                   Element("OverrideAggrRule", m.d.dailyOverride, "",
                                           "<RefLogicalTableSource" + nowhere));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_FALSE(m.d.time->GetDefaultRootLevel());
        EXPECT_FALSE(m.d.sumRule->GetBasedOnDimension());
        EXPECT_FALSE(m.d.dailyOverride->GetLogicalTableSource());
    }
}

// A rule's expression that does not parse is reported and the rule keeps the one it had;
// a rule without one has none.
TEST(DimensionReading, RuleExpressionsAreParsedOnceEveryObjectIsApplied) {
    Model m;
    Expr sum, plain;
    m.d.sumRule->GetExpression(sum);
    const Execution run = Apply(m, Element("AggrRule", m.d.sumRule, "", "<Expr>SUM(</Expr>\n") +
                                       Element("OverrideAggrRule", m.d.plainOverride));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(Occurrences(run.printed, "[28019] Line "), 1u) << run.printed;
    Expr after;
    m.d.sumRule->GetExpression(after);
    EXPECT_TRUE(after == sum);
    m.d.plainOverride->GetExpression(plain);
    EXPECT_TRUE(plain.IsEmpty());
}

// isRagged, isSkipped, isValueBased, isUniqueSrcKey and ParentKey change nothing, and
// nothing inside a measure's Rules or OverrideRules is read, while what follows them is.
TEST(DimensionReading, ItemsReadWithNoEffectChangeNothing) {
    Model m;
    const std::string description = "<Description>kept</Description>\n";
    const Execution run =
        Apply(m, Element("Dimension", m.d.geography, " isRagged=\"true\" isSkipped=\"true\" isValueBased=\"true\"",
                         description + List("RootLevels", {m.d.country})) +
                     Element("LogicalLevel", m.d.country, " isUniqueSrcKey=\"true\"",
                             description + "<ParentKey>\n" + RefByUid(m.d.monthKey) + "</ParentKey>\n") +
                     Element("MeasureDefn", m.d.quantityMeasure, "",
                             "<Rules>\n<Description>rule</Description>\n<AggrRule name=\"X\"/>\n</Rules>\n"
                             "<OverrideRules anything=\"1\">text<Expr>1</Expr></OverrideRules>\n" +
                                 description));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    ARpGateway untouched;
    const BusinessLayer b = BuildBusinessLayer(untouched);
    const DimensionLayer d = BuildDimensionLayer(untouched, b);
    d.geography->SetDescription(u"kept");
    d.country->SetDescription(u"kept");
    d.country->SetLevelConstant(PrimitiveValue());
    Ref<ALevel>(d.country)->GetColumns().Erase(b.region->GetID());
    d.quantityMeasure->SetDescription(u"kept");
    EXPECT_EQ(m.gateway.GetObjectCount(), untouched.GetObjectCount());
    ExpectSameDimensions(untouched, m.gateway);
    ExpectSameBusinessModel(untouched, m.gateway);
}

// Every piece of a description counts, one character long or not.
TEST(DimensionReading, OneCharacterDescriptionsAreKept) {
    Model m;
    const std::string x = "<Description>x</Description>\n", euro = "<Description>&#x20AC;</Description>\n";
    const Execution run =
        Apply(m, Element("Dimension", m.d.empty, "", x) + Element("LogicalLevel", m.d.country, "", euro) +
                     Element("MeasureDefn", m.d.quantityMeasure, "", x) + Element("AggrRule", m.d.lastRule, "", x) +
                     Element("OverrideAggrRule", m.d.plainOverride, "", euro));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(m.d.empty->GetDescription(), u"x");
    EXPECT_EQ(m.d.country->GetDescription(), u"\u20AC");
    EXPECT_EQ(m.d.quantityMeasure->GetDescription(), u"x");
    EXPECT_EQ(m.d.lastRule->GetDescription(), u"x");
    EXPECT_EQ(m.d.plainOverride->GetDescription(), u"\u20AC");
}

// The element a link is written as on the fragment road passes the schema and is refused
// by name before anything changes.
TEST(DimensionReading, ALinkWrittenOnItsOwnIsRefused) {
    Model m;
    std::vector<Ref<ALevelToLevel>> links;
    m.d.month->GetParentLevelLinks(links);
    const size_t objects = m.gateway.GetObjectCount();
    TempDir dir;
    WriteFile(dir.File("link.xml"), FragmentScript(m.gateway, {links[0], m.d.month}));
    const Execution run = ExecuteScript(m.gateway, dir.File("link.xml"), ProjectSchema());
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.raised, "Invalid Element Name4LevelToLevel") << run.printed;
    EXPECT_EQ(m.gateway.GetObjectCount(), objects);
}

}  // namespace
