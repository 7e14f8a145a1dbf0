// Dimensions, levels and the links between them: the levels list the links that join
// them, levels take the dimension of the level above them, and a level constant is a
// typed value that its literal stands for.
#include <gtest/gtest.h>

#include <functional>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/model/MetadataUtil.h"

using namespace qxtest;

namespace {
std::vector<VoidID> ParentLinks(const ALevel& level) {
    std::vector<Ref<ALevelToLevel>> links;
    level.GetParentLevelLinks(links);
    std::vector<VoidID> ids;
    for (const auto& link : links) ids.push_back(link->GetID());
    return ids;
}

std::vector<VoidID> ChildLinks(const ALevel& level) {
    std::vector<VoidID> ids;
    for (RelArgIter<ALevelToLevel> it = level.GetChildLinks(); !it.AtEnd(); ++it) ids.push_back((*it)->GetID());
    return ids;
}

Ref<ALevelToLevel> Link(ARpGateway& gateway, const Ref<ALevel>& child, const Ref<ALevel>& parent) {
    Ref<ALevelToLevel> link(gateway.CreateObject(2027));
    link->SetChildLevel(child);
    link->SetParentLevel(parent);
    return link;
}
}  // namespace

TEST(DimensionClasses, LevelsListTheLinksThatJoinThem) {
    ARpGateway gateway;
    const auto year = Make<ALevel>(gateway, u"Year"), quarter = Make<ALevel>(gateway, u"Quarter"),
               month = Make<ALevel>(gateway, u"Month");
    const auto toQuarter = Link(gateway, month, quarter), toYear = Link(gateway, month, year);
    EXPECT_EQ(ParentLinks(*month), Ids(toQuarter, toYear));
    EXPECT_EQ(ChildLinks(*quarter), Ids(toQuarter));
    EXPECT_EQ(toYear->GetChildLevel(), month);
    EXPECT_EQ(toYear->GetQualifiedNameParts(), (std::vector<VxString>{u"Month", u""}));

    // A link moved to another child or parent leaves the lists it was in.
    toQuarter->SetChildLevel(quarter);
    toQuarter->SetParentLevel(year);
    EXPECT_EQ(ParentLinks(*month), Ids(toYear));
    EXPECT_EQ(ParentLinks(*quarter), Ids(toQuarter));
    EXPECT_TRUE(ChildLinks(*quarter).empty());
    EXPECT_EQ(ChildLinks(*year), Ids(toYear, toQuarter));

    // A deleted link leaves both lists; a deleted parent level leaves its links without
    // a parent; a deleted child level takes its links with it.
    gateway.DeleteObject(toYear->GetID());
    EXPECT_TRUE(ParentLinks(*month).empty());
    EXPECT_EQ(ChildLinks(*year), Ids(toQuarter));
    const auto toMonth = Link(gateway, quarter, month);
    gateway.DeleteObject(month->GetID());
    EXPECT_FALSE(toMonth->GetParentLevel());
    EXPECT_EQ(ParentLinks(*quarter), Ids(toQuarter, toMonth));
    gateway.DeleteObject(quarter->GetID());
    EXPECT_TRUE(toQuarter->IsDeleted());
    EXPECT_TRUE(ChildLinks(*year).empty());
}

// Linked below a level that lies in a dimension, or lying below a level that comes to
// lie in one, a level lies there too, and so do the levels below it, whatever dimension
// they lay in: a script places a level in the dimension of the levels above it.
TEST(DimensionClasses, LevelsTakeTheDimensionOfTheLevelAbove) {
    ARpGateway gateway;
    const auto model = Make<ASubjectArea>(gateway, u"M");
    const auto time = Make<ADimension>(gateway, u"Time"), other = Make<ADimension>(gateway, u"Other");
    time->SetSubjectArea(model);
    const auto total = Make<ALevel>(gateway, u"Total"), year = Make<ALevel>(gateway, u"Year"),
               month = Make<ALevel>(gateway, u"Month"), kept = Make<ALevel>(gateway, u"Kept");
    kept->SetDimension(other);
    Link(gateway, month, year);
    Link(gateway, year, total);
    Link(gateway, kept, year);
    EXPECT_FALSE(year->GetDimension());
    total->SetDimension(time);
    EXPECT_EQ(year->GetDimension(), time);
    EXPECT_EQ(month->GetDimension(), time);
    EXPECT_EQ(kept->GetDimension(), time);
    EXPECT_EQ(month->GetQualifiedNameParts(), (std::vector<VxString>{u"M", u"Time", u"Month"}));

    const auto day = Make<ALevel>(gateway, u"Day"), hour = Make<ALevel>(gateway, u"Hour");
    Link(gateway, day, month);
    EXPECT_EQ(day->GetDimension(), time);
    hour->SetDimension(other);
    Link(gateway, hour, day);
    EXPECT_EQ(hour->GetDimension(), time);

    // Levels that lie below one another in a circle, and a long chain, end.
    const auto a = Make<ALevel>(gateway, u"A"), b = Make<ALevel>(gateway, u"B");
    Link(gateway, a, b);
    Link(gateway, b, a);
    a->SetDimension(other);
    EXPECT_EQ(b->GetDimension(), other);
    const auto top = Make<ALevel>(gateway, u"Top");
    Ref<ALevel> below = top;
    for (int i = 0; i < 30000; ++i) {
        const auto next = Make<ALevel>(gateway, u"L" + BaseStringUtil::StringFrom(i));
        Link(gateway, next, below);
        below = next;
    }
    top->SetDimension(time);
    EXPECT_EQ(below->GetDimension(), time);
}

// A level is refused another dimension than that of a level above it, or above a level
// below it that it would carry along (other than one of those, round a circle), naming
// both levels, and nothing moves; a level with no level above elsewhere takes the
// dimension, and the levels below it follow.
TEST(DimensionClasses, ALevelIsRefusedADimensionOtherThanThatOfTheLevelsAboveIt) {
    ARpGateway gateway;
    const auto time = Make<ADimension>(gateway, u"Time"), other = Make<ADimension>(gateway, u"Other");
    const auto year = Make<ALevel>(gateway, u"Year"), month = Make<ALevel>(gateway, u"Month"),
               day = Make<ALevel>(gateway, u"Day"), spare = Make<ALevel>(gateway, u"Spare");
    year->SetDimension(time);
    Link(gateway, month, year);
    Link(gateway, day, month);
    Link(gateway, day, spare);  // Spare lies in no dimension
    const auto dimensions = [&] {
        std::vector<Ref<ADimension>> now;
        for (const auto& level : {year, month, day, spare}) now.push_back(level->GetDimension());
        return now;
    };
    const struct {
        Ref<ALevel> level;
        Ref<ADimension> dimension;
        const char16_t* refused;  // null: taken, and the level below follows
        Ref<ALevel> below;
    } cases[] = {
        {month, other, u"The level \"Month\" cannot lie in the dimension \"Other\": the level \"Year\" above it lies", {}},
        {spare, other,
         u"The level \"Spare\" cannot lie in the dimension \"Other\": the level \"Month\" above the level \"Day\" "
         u"below it lies in the dimension \"Time\"",
         {}},
        {year, other, nullptr, day},
        {spare, time,
         u"The level \"Spare\" cannot lie in the dimension \"Time\": the level \"Month\" above the level \"Day\" "
         u"below it lies in the dimension \"Other\"",
         {}},
        {spare, other, nullptr, day},
        {day, time, u"The level \"Day\" cannot lie in the dimension \"Time\": the level \"Month\" above it", {}},
    };
    // Levels in a circle move together.
    const auto a = Make<ALevel>(gateway, u"A"), b = Make<ALevel>(gateway, u"B");
    a->SetDimension(time);
    Link(gateway, a, b);
    Link(gateway, b, a);
    b->SetDimension(other);
    EXPECT_EQ(a->GetDimension(), other);
}

// A link that would put levels above a level in two dimensions is refused, naming both
// dimensions, whichever of its ends is set last, and the end refused is not set: a script
// could place the level in one of them only. A level below the one linked counts too, as
// do the levels above those it would carry along.
TEST(DimensionClasses, ALinkIsRefusedThatPutsTheLevelsAboveALevelInTwoDimensions) {
    ARpGateway gateway;
    const auto d1 = Make<ADimension>(gateway, u"D1"), d2 = Make<ADimension>(gateway, u"D2");
    const auto a = Make<ALevel>(gateway, u"A"), b = Make<ALevel>(gateway, u"B"), c = Make<ALevel>(gateway, u"C"),
               e = Make<ALevel>(gateway, u"E");
    a->SetDimension(d1);
    b->SetDimension(d2);
    const auto toB = Link(gateway, c, b);
    Link(gateway, e, c);
    // G lies in no dimension; H, below it, lies below B too.
    const auto g = Make<ALevel>(gateway, u"G"), h = Make<ALevel>(gateway, u"H");
    Link(gateway, h, g);
    Link(gateway, h, b);
    const struct {
        Ref<ALevel> below;
        bool childLast;
        const char16_t* refused;
    } cases[] = {
        {c, false, u"The level \"C\" cannot lie below the level \"A\" of the dimension \"D1\": the level \"B\" above it "
                   u"lies in the dimension \"D2\""},
        {c, true, u"The level \"C\" cannot lie below the level \"A\" of the dimension \"D1\": the level \"B\""},
        {e, true, u"The level \"E\" cannot lie below the level \"A\" of the dimension \"D1\": the level \"C\" above it "
                  u"lies in the dimension \"D2\""},
        {g, false, u"The level \"G\" cannot lie below the level \"A\" of the dimension \"D1\": the level \"B\" above the "
                   u"level \"H\" below it lies in the dimension \"D2\""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(VxToUtf8(k.below->GetName()) + (k.childLast ? ", child last" : ", parent last"));
        const Ref<ALevelToLevel> link(gateway.CreateObject(2027));
        try {
            if (k.childLast) {
                link->SetParentLevel(a);
                link->SetChildLevel(k.below);
            } else {
                link->SetChildLevel(k.below);
                link->SetParentLevel(a);
            }
            ADD_FAILURE() << "taken";
        } catch (const ErrorMessage& error) {
            EXPECT_EQ(VxFromUtf8(error.what()).rfind(k.refused, 0), 0u) << error.what();
        }
        EXPECT_EQ(k.childLast ? link->GetChildLevel() : link->GetParentLevel(), Ref<ALevel>());
        EXPECT_EQ(c->GetDimension(), d2);
        EXPECT_EQ(e->GetDimension(), d2);
        EXPECT_EQ(g->GetDimension(), Ref<ADimension>());
        gateway.DeleteObject(link->GetID());
    }
    // Once C's link to B goes, C takes A's dimension, and E follows.
    gateway.DeleteObject(toB->GetID());
    Link(gateway, c, a);
    EXPECT_EQ(c->GetDimension(), d1);
    EXPECT_EQ(e->GetDimension(), d1);
}

// Placed through the generic setter, an object keeps every rule of its class's own setter:
// what that setter refuses is refused, and the lists that it keeps in step follow.
TEST(DimensionClasses, TheGenericSetterKeepsTheRulesOfEachClass) {
    ARpGateway gateway;
    const auto d1 = Make<ADimension>(gateway, u"D1"), d2 = Make<ADimension>(gateway, u"D2");
    const auto top = Make<ALevel>(gateway, u"Top"), low = Make<ALevel>(gateway, u"Low"),
               spare = Make<ALevel>(gateway, u"Spare");
    top->SetDimension(d1);
    const auto link = Link(gateway, low, top);
    const auto a = Make<ALogicalTable>(gateway, u"A"), b = Make<ALogicalTable>(gateway, u"B");
    const auto source = Make<ALogicalTableSource>(gateway, u"S");
    source->SetLogicalTable(a);
    ARelation::InsertRelationship(&ALogicalTable::GetTableSourcesRel, {VoidRef(a), VoidRef(source)});
    const auto key = Make<AKey>(gateway, u"K");
    const auto foreignKey = Make<ALogicalForeignKey>(gateway, u"F");
    key->SetEntity(a);
    foreignKey->SetEntity(a);
    const auto listed = [](auto relation) {
        std::vector<VoidID> ids;
        for (; !relation.AtEnd(); ++relation) ids.push_back((*relation)->GetID());
        return ids;
    };
    const struct {
        const char* what;
        VoidRef object, container;
        const char* refused;  // null: placed
        std::function<bool()> holds;
    } cases[] = {
        {"a level into a dimension other than that of the level above", low, d2,
         "The level \"Low\" cannot lie in the dimension \"D2\": the level \"Top\" above it lies in the dimension "
         "\"D1\", and a script places a level in the dimension of the levels above it",
         [&] { return low->GetDimension() == d1; }},
        {"a level into a container of another class", low, a, "The ALevel \"Low\" cannot lie in the ALogicalTable",
         [&] { return low->GetDimension() == d1; }},
        {"a table source its table lists out of every table", source, {},
         "The table source \"S\" cannot lie in no logical table while \"A\" lists it",
         [&] { return source->GetLogicalTable() == a; }},
        {"a key into another table", key, b, nullptr,
         [&] { return listed(a->GetKeys()).empty() && listed(b->GetKeys()) == Ids(key); }},
        {"a foreign key into another table", foreignKey, b, nullptr,
         [&] { return listed(a->GetForeignKeys()).empty() && listed(b->GetForeignKeys()) == Ids(foreignKey); }},
        {"a link to another level below", link, spare, nullptr,
         [&] { return ParentLinks(*low).empty() && ParentLinks(*spare) == Ids(link) && spare->GetDimension() == d1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            MetadataUtil::SetParent(c.object, c.container);
            EXPECT_EQ(c.refused, nullptr) << "placed";
        } catch (const ErrorMessage& e) {
            ASSERT_NE(c.refused, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(c.refused, 0), 0u) << e.what();
        }
        EXPECT_TRUE(c.holds());
    }
}

TEST(DimensionClasses, MeasuresAndRulesLieInTheirColumnAndMeasure) {
    ARpGateway gateway;
    const auto column = Make<AAttribute>(gateway, u"C");
    const auto measure = Make<AMeasureDefn>(gateway, u"M");
    const auto rule = Make<AAggrRule>(gateway, u"R");
    const auto override = Make<AOverrideAggrRule>(gateway, u"O");
    measure->SetAttribute(column);
    rule->SetMeasureDefn(measure);
    override->SetMeasureDefn(measure);
    EXPECT_EQ(measure->GetAttribute(), column);
    EXPECT_EQ(rule->GetMeasureDefn(), measure);
    EXPECT_EQ(override->GetQualifiedNameParts(), (std::vector<VxString>{u"C", u"M", u"O"}));
    EXPECT_THROW(MetadataUtil::SetParent(rule, column), ErrorMessage);  // no element names a column for it
    EXPECT_EQ(rule->GetMeasureDefn(), measure);
}

// A literal stands for a text between single quotes, a number, a boolean, or else a value
// of unknown type; a value's text reads back as the same value.
TEST(DimensionClasses, APrimitiveValueIsWhatItsLiteralSays) {
    const std::pair<VxString, PrimitiveValue> literals[] = {
        {u"'abc'", PrimitiveValue(kVxVarChar, u"abc")},
        {u"'it''s'", PrimitiveValue(kVxVarChar, u"it''s")},
        {u"''", PrimitiveValue(kVxVarChar, u"")},
        {u"'", PrimitiveValue(kVxUnknown, u"'")},
        {u"0", PrimitiveValue(kVxInteger, u"0")},
        {u"-2147483648", PrimitiveValue(kVxInteger, u"-2147483648")},
        {u"2147483648", PrimitiveValue(kVxBigInt, u"2147483648")},
        {u"007", PrimitiveValue(kVxInteger, u"7")},
        {u"99999999999999999999", PrimitiveValue(kVxDouble, u"1e+20")},
        {u"2.50", PrimitiveValue(kVxDouble, u"2.5")},
        {u"-1E-3", PrimitiveValue(kVxDouble, u"-0.001")},
        {u"3.", PrimitiveValue(kVxDouble, u"3.0")},
        {u"true", PrimitiveValue(kVxBoolean, u"true")},
        {u"TRUE", PrimitiveValue(kVxUnknown, u"TRUE")},
        {u"+1", PrimitiveValue(kVxUnknown, u"+1")},
        {u" 1", PrimitiveValue(kVxUnknown, u" 1")},
        {u"1-2", PrimitiveValue(kVxUnknown, u"1-2")},
        {u"1.2.3", PrimitiveValue(kVxUnknown, u"1.2.3")},
        {u"-", PrimitiveValue(kVxUnknown, u"-")},
        {u"NaN", PrimitiveValue(kVxUnknown, u"NaN")},
    };
    for (const auto& [literal, expected] : literals) {
        SCOPED_TRACE(VxToUtf8(literal));
        const PrimitiveValue value = PrimitiveValue::VxStringToPrimitiveValue(literal);
        EXPECT_EQ(value.GetVxDataType(), expected.GetVxDataType());
        EXPECT_EQ(value.ToString(), expected.ToString());
        EXPECT_FALSE(value.IsNull());
    }
    for (const PrimitiveValue& value :
         {PrimitiveValue::FromInteger(-5000000000), PrimitiveValue::FromDouble(3), PrimitiveValue::FromDouble(1e300),
          PrimitiveValue::FromDouble(-0.1), PrimitiveValue::FromBool(false)}) {
        SCOPED_TRACE(VxToUtf8(value.ToString()));
        EXPECT_TRUE(PrimitiveValue::VxStringToPrimitiveValue(value.ToString()) == value);
    }
    EXPECT_TRUE(PrimitiveValue().IsNull());
    EXPECT_FALSE(PrimitiveValue::Null(kVxVarChar) == PrimitiveValue());
    EXPECT_FALSE(PrimitiveValue(kVxChar, u"x") == PrimitiveValue(kVxVarChar, u"x"));
}
