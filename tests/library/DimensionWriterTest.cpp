// The forms the writers of dimensions, levels, measures and rules give their elements:
// which attributes are left out, how a level constant is written, and where the children
// go.
#include "DimensionFixture.h"
#include "WriterFixture.h"

namespace {
using namespace qxtest;

// Each call makes its own dimension "D" in a new subject area "B", so a level "L" made under it is
// qualified as "B"."D"."L"; the lone-link test's expected parentName of "B"."D"."Child" comes from
// these two names.
Ref<ADimension> Dimension(ARpGateway& gw) {
    Ref<ADimension> dimension = Make<ADimension>(gw, u"D");
    dimension->SetSubjectArea(Make<ASubjectArea>(gw, u"B"));
    return dimension;
}

// Each call builds a new logical table "T" in a new subject area "B" and returns a column "C" of
// it, so every measure or level that takes one gets a column of its own.
Ref<AAttribute> Column(ARpGateway& gw) {
    Ref<ALogicalTable> table = Make<ALogicalTable>(gw, u"T");
    table->SetSubjectArea(Make<ASubjectArea>(gw, u"B"));
    return LogicalColumn(gw, table, u"C");
}

// A measure built here always has a column; the case of a rule whose measure has none uses a bare
// Make<AMeasureDefn> instead.
Ref<AMeasureDefn> Measure(ARpGateway& gw) {
    Ref<AMeasureDefn> measure = Make<AMeasureDefn>(gw, u"M");
    measure->SetAttribute(Column(gw));
    return measure;
}

// The measure may be null, as in the rule-without-measure case; either way the expression parsed
// from "1 + 2" is expected back verbatim inside CDATA.
Ref<AAggrRule> Rule(ARpGateway& gw, const Ref<AMeasureDefn>& measure) {
    Ref<AAggrRule> rule = Make<AAggrRule>(gw, u"R");
    rule->SetMeasureDefn(measure);
    rule->SetExpression(ParseLogical(gw, u"1 + 2"));
    return rule;
}

// Fragments a level at its defaults must not write: its child lists, and a levelConst attribute,
// which is absent while the constant is null.
const std::vector<std::string> kNoLevelChildren = {"levelConst", "<Columns>", "<ParentLevels>", "<PreferredDrillDown>",
                                                   "<ParentKey>"};

// Each case gives a label, a builder of the object, the element's own attributes, fragments
// expected in the element and, where given, fragments that must not appear.
TEST(DimensionWriter, ElementsLeaveOutWhatTheirFormsSay) {
    const WriterCase cases[] = {
        {"a dimension at its defaults",
         [](ARpGateway& gw) { return Dimension(gw); },
         "",
         {"<Description></Description>\n</Dimension>\n\n"},
         {"<RootLevels>", "<DefaultRootLevel>"}},
        {"a time dimension with root levels and a default",
         [](ARpGateway& gw) {
             Ref<ADimension> dimension = Dimension(gw);
             dimension->SetTimeDim(true);
             Ref<ALevel> a = Level(gw, dimension, u"A"), b = Level(gw, dimension, u"B");
             // B is appended before A, so the expected RootLevels listing B then A shows the
             // writer keeps the list's order rather than sorting by name.
             Append(dimension->GetRootLevels(), b);
             Append(dimension->GetRootLevels(), a);
             dimension->SetDefaultRootLevel(a);
             return dimension;
         },
         " isTimeDim=\"true\"",
         {"</Description>\n<RootLevels>\n<RefLogicalLevel ", "&quot;B&quot;\"/>\n<RefLogicalLevel ",
          "&quot;A&quot;\"/>\n</RootLevels>\n<DefaultRootLevel>\n<RefLogicalLevel ",
          "&quot;A&quot;\"/>\n</DefaultRootLevel>\n</Dimension>\n\n"}},
        {"a level at its defaults writes its flags and a member count of 0",
         [](ARpGateway& gw) { return Level(gw, Dimension(gw), u"L"); },
         " isGTA=\"false\" isFDUC=\"false\" memberCount=\"0\"",
         {"<Description></Description>\n</LogicalLevel>\n\n"},
         kNoLevelChildren},
        {"a level's children",
         [](ARpGateway& gw) {
             Ref<ADimension> dimension = Dimension(gw);
             Ref<ALevel> level = Level(gw, dimension, u"L"), above = Level(gw, dimension, u"Above");
             level->SetGTA(true);
             level->SetFDUC(true);
             // The largest 32-bit unsigned value, expected as "4294967295" in full rather than
             // wrapped to a negative number.
             level->SetMemberCount(4294967295u);
             Append(level->GetColumns(), Column(gw));
             // The link from the level to "Above" is what puts "Above" under ParentLevels; the
             // level holds no separate parent list.
             LinkAbove(gw, level, {above});
             Append(level->GetPreferredDrillDown(), above);
             return level;
         },
         " isGTA=\"true\" isFDUC=\"true\" memberCount=\"4294967295\"",
         {"</Description>\n<Columns>\n<RefLogicalColumn ",
          "</Columns>\n<ParentLevels>\n<RefLogicalLevel uid=", "&quot;Above&quot;\"/>\n</ParentLevels>\n",
          "<PreferredDrillDown>\n<RefLogicalLevel ", "</PreferredDrillDown>\n</LogicalLevel>\n\n"}},
        {"two links name their parent levels in the links' order",
         [](ARpGateway& gw) {
             Ref<ADimension> dimension = Dimension(gw);
             Ref<ALevel> level = Level(gw, dimension, u"L");
             // Parent B is linked before A, and the expected ParentLevels lists B then A.
             LinkAbove(gw, level, {Level(gw, dimension, u"B"), Level(gw, dimension, u"A")});
             return level;
         },
         " isGTA=\"false\" isFDUC=\"false\" memberCount=\"0\"",
         {"<ParentLevels>\n<RefLogicalLevel ", "&quot;B&quot;\"/>\n<RefLogicalLevel ",
          "&quot;A&quot;\"/>\n</ParentLevels>\n</LogicalLevel>"}},
        // An empty list would read back as none and be written without it.
        {"a link whose parent level is gone names none, and no list holds nothing",
         [](ARpGateway& gw) {
             Ref<ADimension> dimension = Dimension(gw);
             Ref<ALevel> level = Level(gw, dimension, u"L"), above = Level(gw, dimension, u"Above");
             LinkAbove(gw, level, {above});
             // After the parent level is deleted the link names no parent, so nothing follows the
             // Description and no empty ParentLevels element is written.
             gw.DeleteObject(above->GetID());
             return level;
         },
         " isGTA=\"false\" isFDUC=\"false\" memberCount=\"0\"",
         {"</Description>\n</LogicalLevel>"}},
        {"a measure that is not commutative",
         [](ARpGateway& gw) { return Measure(gw); },
         " isCommutative=\"false\"",
         {"<Description></Description>\n</MeasureDefn>\n\n"},
         {"<Rules>", "<OverrideRules>"}},
        {"a commutative measure",
         [](ARpGateway& gw) {
             Ref<AMeasureDefn> measure = Measure(gw);
             measure->SetCommutative(true);
             return measure;
         },
         " isCommutative=\"true\""},
        {"a rule that is not the default and has no dimension",
         [](ARpGateway& gw) { return Rule(gw, Measure(gw)); },
         "",
         {"<Description></Description>\n<Expr><![CDATA[1 + 2]]></Expr>\n</AggrRule>\n\n"},
         {"<BasedOnDimension>"}},
        {"the default rule of a dimension",
         [](ARpGateway& gw) {
             Ref<AAggrRule> rule = Rule(gw, Measure(gw));
             rule->SetDefault(true);
             // isDefault and BasedOnDimension are written only when set, as the rule at its
             // defaults shows with neither.
             rule->SetBasedOnDimension(Dimension(gw));
             return rule;
         },
         " isDefault=\"true\"",
         {"</Description>\n<Expr>", "</Expr>\n<BasedOnDimension>\n<RefDimension ",
          "</BasedOnDimension>\n</AggrRule>\n\n"}},
        // Nothing to print the expression relative to: it is printed on its own.
        {"a rule without a measure",
         [](ARpGateway& gw) { return Rule(gw, nullptr); },
         "",
         {"<Expr><![CDATA[1 + 2]]></Expr>\n</AggrRule>"}},
        {"a rule whose measure has no column",
         [](ARpGateway& gw) { return Rule(gw, Make<AMeasureDefn>(gw, u"M")); },
         "",
         {"<Expr><![CDATA[1 + 2]]></Expr>\n</AggrRule>"}},
        {"an override rule without a table source",
         [](ARpGateway& gw) {
             // The rule has no expression, so Expr is written empty, without a CDATA section.
             Ref<AOverrideAggrRule> rule = Make<AOverrideAggrRule>(gw, u"O");
             rule->SetMeasureDefn(Measure(gw));
             return rule;
         },
         "",
         {"<Description></Description>\n<Expr></Expr>\n</OverrideAggrRule>\n\n"},
         {"RefLogicalTableSource"}},
        {"an override rule of a table source",
         [](ARpGateway& gw) {
             Ref<AOverrideAggrRule> rule = Make<AOverrideAggrRule>(gw, u"O");
             Ref<ALogicalTableSource> source = Make<ALogicalTableSource>(gw, u"S");
             // With no measure set, only the table source is written, as a reference just before
             // the Expr.
             rule->SetLogicalTableSource(source);
             rule->SetExpression(ParseLogical(gw, u"SUM(3)"));
             return rule;
         },
         "",
         {"</Description>\n<RefLogicalTableSource uid=", "\"/>\n<Expr><![CDATA[SUM(3)]]></Expr>\n</OverrideAggrRule>"}},
    };
    // Every case is checked on its own, so one failing label does not hide the others.
    for (const WriterCase& c : cases) ExpectElementForms(c);
}

// A text constant stands between single quotes, any other as its own text; a null one is
// not written. (The repository holds only constants that their literals give back.)
TEST(DimensionWriter, ALevelConstantIsWrittenAsTheLiteralOfItsValue) {
    // Each pair is a constant and the attribute it should produce: text is wrapped in escaped
    // single quotes, and the apostrophe in "it's" is written once, not doubled; 5000000000, above
    // the 32-bit range, is written in full; the double 3 becomes "3.0"; text of an unknown type is
    // written bare; a default-constructed value writes nothing.
    const std::pair<PrimitiveValue, std::string> constants[] = {
        {PrimitiveValue(kVxVarChar, u"abc"), " levelConst=\"&apos;abc&apos;\""},
        {PrimitiveValue(kVxVarChar, u"it's"), " levelConst=\"&apos;it&apos;s&apos;\""},
        {PrimitiveValue(kVxVarChar, u""), " levelConst=\"&apos;&apos;\""},
        {PrimitiveValue::FromInteger(-42), " levelConst=\"-42\""},
        {PrimitiveValue::FromInteger(5000000000), " levelConst=\"5000000000\""},
        {PrimitiveValue::FromDouble(2.5), " levelConst=\"2.5\""},
        {PrimitiveValue::FromDouble(3), " levelConst=\"3.0\""},
        {PrimitiveValue::FromBool(true), " levelConst=\"true\""},
        {PrimitiveValue(kVxUnknown, u"2024-02-29"), " levelConst=\"2024-02-29\""},
        {PrimitiveValue(), ""},
    };
    for (const auto& [constant, attribute] : constants) {
        // Failures are labelled with the constant's own text, since every case shares one
        // assertion.
        SCOPED_TRACE(VxToUtf8(constant.ToString()));
        // A new gateway per constant, so each level is the only one of its name.
        ARpGateway gateway;
        const Ref<ALevel> level = Level(gateway, Dimension(gateway), u"L");
        level->SetLevelConstant(constant);
        // The flags always come first, so the constant's attribute, when present, is expected
        // right after memberCount.
        EXPECT_EQ(OwnAttributes(ElementText(gateway, level)),
                  " isGTA=\"false\" isFDUC=\"false\" memberCount=\"0\"" + attribute);
    }
}

// A link, written on its own, says whether its child level's default link leads to the
// same parent level; two absent levels count as the same.
TEST(DimensionWriter, ALinkSaysWhetherItLeadsWhereItsChildsDefaultLinkLeads) {
    struct LinkCase {
        const char* what;
        bool withParent;
        int defaultLink;  // -1: none; 0: the link itself; 1: another link to the same parent
        const char* isDefault;
    };
    // Tracing the last two cases: with no parent and no default link, both sides are absent and
    // count as the same, giving true; with no parent but a default link "other" that leads to
    // Parent, the two differ, giving false.
    const LinkCase cases[] = {
        {"the child's default link", true, 0, "true"},
        {"another link to the same level", true, 1, "true"},
        {"a child without a default link", true, -1, "false"},
        {"no parent level and no default link", false, -1, "true"},
        {"no parent level, and a default link with one", false, 1, "false"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gw;
        const Ref<ADimension> dimension = Dimension(gw);
        const Ref<ALevel> child = Level(gw, dimension, u"Child"), parent = Level(gw, dimension, u"Parent");
        // "other" gets a parent but never a child level; it serves only as a default link of the
        // child that leads to Parent.
        Ref<ALevelToLevel> link(gw.CreateObject(2027)), other(gw.CreateObject(2027));
        link->SetChildLevel(child);
        if (c.withParent) link->SetParentLevel(parent);
        other->SetParentLevel(parent);
        // With defaultLink at -1 the child keeps no default link at all.
        if (c.defaultLink >= 0) child->SetDefaultParentLevelLink(c.defaultLink == 0 ? link : other);
        const std::string element = ElementText(gw, link);
        EXPECT_EQ(OwnAttributes(element), std::string(" isDefaultParentLevel=\"") + c.isDefault + "\"") << element;
    }

    // A full link is checked separately: the child has no default link, so isDefaultParentLevel is
    // false, and the parts that follow must appear in the given order.
    ARpGateway gw;
    const Ref<ADimension> dimension = Dimension(gw);
    const Ref<ALevel> child = Level(gw, dimension, u"Child"), parent = Level(gw, dimension, u"Parent");
    Ref<ALevelToLevel> link(gw.CreateObject(2027));
    link->SetChildLevel(child);
    link->SetParentLevel(parent);
    link->SetParentRole(Make<ARole>(gw, u"P"));
    link->SetChildRole(Make<ARole>(gw, u"C"));
    link->SetDescription(u"Child to parent");
    const std::string element = ElementText(gw, link);
    EXPECT_EQ(OwnAttributes(element), " isDefaultParentLevel=\"false\"");
    // Each search starts at the previous match, so a part found only before an earlier one fails
    // the assertion; this enforces the element's order as well as its contents.
    size_t at = 0;
    for (const char* part :
         {"<LevelToLevel parentName=\"&quot;B&quot;.&quot;D&quot;.&quot;Child&quot;\" parentId=", ">\n<Description>",
          "</Description>\n<ParentLevel>\n<RefLogicalLevel ", "&quot;Parent&quot;\"/>\n</ParentLevel>\n<ChildLevel>\n",
          "&quot;Child&quot;\"/>\n</ChildLevel>\n<ParentRole>\n<RefRole ", "</ParentRole>\n<ChildRole>\n<RefRole ",
          "</ChildRole>\n</LevelToLevel>\n\n"}) {
        const size_t next = element.find(part, at);
        // ASSERT stops at the first missing part, since later searches would start from npos.
        ASSERT_NE(next, std::string::npos) << part << "\n" << element;
        at = next;
    }
}

}  // namespace
