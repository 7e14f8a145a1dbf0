// The bodies of DimensionFixture.h, compiled once for every test that uses them.
#include "../DimensionFixture.h"

#include "SameObjects.h"

namespace qxtest {

// Creates the level through Make under the given name and attaches it to the dimension. The caller
// adds any links.
Ref<ALevel> Level(ARpGateway& gw, const Ref<ADimension>& dimension, const VxString& name) {
    Ref<ALevel> level = Make<ALevel>(gw, name);
    level->SetDimension(dimension);
    return level;
}

// Creates one link object for each parent, with the level as child. An empty list creates nothing.
// The links get no name and are not returned; tests reach them again through the level's parent
// links.
void LinkAbove(ARpGateway& gw, const Ref<ALevel>& level, std::initializer_list<Ref<ALevel>> above) {
    for (const Ref<ALevel>& parent : above) {
        Ref<ALevelToLevel> link(gw.CreateObject(ALevelToLevel::GetClassMetaClass().GetTypeID()));
        link->SetChildLevel(level);
        link->SetParentLevel(parent);
    }
}

// Gives the parent levels' ids in the order GetParentLevelLinks returns the links.
std::vector<VoidID> ParentLevelIds(const ALevel& level) {
    std::vector<Ref<ALevelToLevel>> links;
    level.GetParentLevelLinks(links);
    std::vector<VoidID> ids;
    for (const auto& link : links) ids.push_back(IdOf(link->GetParentLevel()));
    return ids;
}

// Same walk as ParentLevelIds, but gives the ids of the links themselves.
std::vector<VoidID> ParentLinkIds(const ALevel& level) {
    std::vector<Ref<ALevelToLevel>> links;
    level.GetParentLevelLinks(links);
    std::vector<VoidID> ids;
    for (const auto& link : links) ids.push_back(link->GetID());
    return ids;
}

// Counts every object of the interface type found in the gateway; 0 when there are none.
size_t CountOf(const ARpGateway& gateway, long type) {
    std::vector<VoidID> ids;
    gateway.FindObjects(InterfaceTypeCondition(type), ids);
    return ids.size();
}

// Builds the dimension layer on top of the business layer, reusing its time and geography
// dimensions rather than making new ones. Levels must exist before LinkAbove joins them, and
// before they are listed as roots or drill-downs.
DimensionLayer BuildDimensionLayer(ARpGateway& gw, const BusinessLayer& b) {
    DimensionLayer d;
    d.time = b.time;
    d.time->SetTimeDim(true);
    SetGeneric(d.time, 9, ARpObject::kReadWriteable);
    d.geography = b.geography;
    d.geography->SetDescription(u"g");  // one character
    // The name holds embedded double quotes.
    d.empty = Make<ADimension>(gw, u"Empty \"Dimension\"");
    d.empty->SetSubjectArea(b.model);

    d.total = Level(gw, d.time, u"Total");
    d.total->SetGTA(true);
    d.total->SetMemberCount(1);
    // Text constant with quotes, an ampersand and angle brackets.
    d.total->SetLevelConstant(PrimitiveValue(kVxVarChar, u"All 'Years' & <more>"));
    d.total->SetDescription(u"t");  // one character
    d.year = Level(gw, d.time, u"Year");
    d.fiscalTotal = Level(gw, d.time, u"Fiscal Total");
    d.fiscalTotal->SetFDUC(true);
    d.fiscalTotal->SetLevelConstant(PrimitiveValue::FromInteger(2024));
    d.fiscalQuarter = Level(gw, d.time, u"Fiscal Quarter");
    d.fiscalQuarter->SetLevelConstant(PrimitiveValue::FromDouble(-0.25));
    d.month = Level(gw, d.time, u"Month \"M\" \u00B7 \u6708");
    d.day = Level(gw, d.time, u"Day");
    // Two paths meet at Month: Total→Year→Month and Fiscal Total→Fiscal Quarter→Month. Month gets
    // two parent links, Year's first, and Day sits below Month.
    LinkAbove(gw, d.year, {d.total});
    LinkAbove(gw, d.fiscalQuarter, {d.fiscalTotal});
    LinkAbove(gw, d.month, {d.year, d.fiscalQuarter});
    LinkAbove(gw, d.day, {d.month});
    // Roots are listed Fiscal Total first, the reverse of creation order, while Total is the
    // default root.
    Append(d.time->GetRootLevels(), d.fiscalTotal);
    Append(d.time->GetRootLevels(), d.total);
    d.time->SetDefaultRootLevel(d.total);

    ALevel& m = *d.month;
    m.SetGTA(true);
    m.SetFDUC(true);
    m.SetMemberCount(4000000000u);  // beyond 31 bits
    // This constant needs more than 32 bits, as the member count needs more than 31.
    m.SetLevelConstant(PrimitiveValue::FromInteger(5000000000));
    Append(m.GetColumns(), b.quantity);
    Append(m.GetColumns(), b.amount);
    // Day lies below Month and Year above it, so the drill-down list points both ways and not in
    // creation order.
    Append(m.GetPreferredDrillDown(), d.day);
    Append(m.GetPreferredDrillDown(), d.year);
    // The key's column, amount, is also one of Month's own columns.
    d.monthKey = Make<AKey>(gw, u"Month Key");
    d.monthKey->SetEntity(d.month);
    Append(d.monthKey->GetColumns(), b.amount);
    m.SetPrimaryKey(d.monthKey);
    SetGeneric(d.month, 10, ARpObject::kAll);

    d.country = Level(gw, d.geography, u"Country");
    // An empty text constant, unlike Total's non-empty one.
    d.country->SetLevelConstant(PrimitiveValue(kVxVarChar, u""));
    Append(d.country->GetColumns(), b.region);
    d.region = Level(gw, d.geography, u"Region");
    LinkAbove(gw, d.region, {d.country});
    // Region's preferred drill-down is Country, its own parent.
    Append(d.region->GetPreferredDrillDown(), d.country);
    Append(d.geography->GetRootLevels(), d.country);

    // Expression name of the amount column, spliced into every rule expression below.
    const VxString amount = ExprName(b.amount);
    d.amountMeasure = Make<AMeasureDefn>(gw, u"Amount Measure");
    d.amountMeasure->SetAttribute(b.amount);
    d.amountMeasure->SetCommutative(true);
    SetGeneric(d.amountMeasure, 11, ARpObject::kGrantable);
    // The quantity measure gets no aggregation rule.
    d.quantityMeasure = Make<AMeasureDefn>(gw, u"Q");
    d.quantityMeasure->SetAttribute(b.quantity);
    d.quantityMeasure->SetDescription(u"q");  // one character

    // The sum rule is the default and is based on the time dimension. The last rule below is
    // neither.
    d.sumRule = Make<AAggrRule>(gw, u"Sum over time");
    d.sumRule->SetMeasureDefn(d.amountMeasure);
    d.sumRule->SetDefault(true);
    d.sumRule->SetExpression(ParseLogical(gw, u"SUM(" + amount + u")"));
    d.sumRule->SetBasedOnDimension(d.time);
    SetGeneric(d.sumRule, 12, ARpObject::kDeleteable);
    d.lastRule = Make<AAggrRule>(gw, u"Last");
    d.lastRule->SetMeasureDefn(d.amountMeasure);
    d.lastRule->SetExpression(ParseLogical(gw, u"LAST(" + amount + u")"));
    d.lastRule->SetDescription(u"r");  // one character

    // Only the daily override names a logical table source; the plain override has none.
    d.dailyOverride = Make<AOverrideAggrRule>(gw, u"Daily");
    d.dailyOverride->SetMeasureDefn(d.amountMeasure);
    d.dailyOverride->SetLogicalTableSource(b.dailySource);
    d.dailyOverride->SetExpression(ParseLogical(gw, u"SUM(" + amount + u") / 2"));
    SetGeneric(d.dailyOverride, 13, ARpObject::kReadWriteable);
    d.plainOverride = Make<AOverrideAggrRule>(gw, u"Plain");
    d.plainOverride->SetMeasureDefn(d.amountMeasure);
    d.plainOverride->SetExpression(ParseLogical(gw, u"MAX(" + amount + u")"));
    return d;
}

// Builds a small customer dimension with a freight measure. Its columns, subject area and model
// are all reached through Named by path under "Sales Analysis".
void BuildSampleDimensions(ARpGateway& gw) {
    const VxString model = u"Sales Analysis";
    // Captures gw and model by reference; both outlive every call made in this function.
    const auto column = [&](const VxString& table, const VxString& name) {
        return Named<AAttribute>(gw, {model, table, name});
    };
    Ref<ADimension> customers = Make<ADimension>(gw, u"Customer Geography");
    customers->SetSubjectArea(Named<ASubjectArea>(gw, {model}));
    customers->SetDescription(u"Customers by the country they are in.");

    // The hierarchy runs All Customers → Country → Customer. All Customers is the only root and
    // the default.
    Ref<ALevel> all = Level(gw, customers, u"All Customers");
    all->SetGTA(true);
    all->SetMemberCount(1);
    all->SetLevelConstant(PrimitiveValue(kVxVarChar, u"All Customers"));
    Ref<ALevel> country = Level(gw, customers, u"Country");
    country->SetMemberCount(21);
    Append(country->GetColumns(), column(u"Customers", u"Country"));
    LinkAbove(gw, country, {all});
    Ref<ALevel> customer = Level(gw, customers, u"Customer");
    customer->SetMemberCount(91);
    Append(customer->GetColumns(), column(u"Customers", u"Customer ID"));
    Append(customer->GetColumns(), column(u"Customers", u"Company"));
    LinkAbove(gw, customer, {country});
    // Customer ID is fetched twice through column(), once as a level column and once as the key's
    // column.
    Ref<AKey> key = Make<AKey>(gw, u"Customer Level Key");
    key->SetEntity(customer);
    Append(key->GetColumns(), column(u"Customers", u"Customer ID"));
    customer->SetPrimaryKey(key);
    Append(all->GetPreferredDrillDown(), country);
    Append(customers->GetRootLevels(), all);
    customers->SetDefaultRootLevel(all);

    const Ref<AAttribute> freight = column(u"Orders", u"Freight");
    Ref<AMeasureDefn> measure = Make<AMeasureDefn>(gw, u"Freight");
    measure->SetAttribute(freight);
    measure->SetCommutative(true);
    // Total Freight is the default rule. Largest per Country is based on the customer dimension.
    Ref<AAggrRule> total = Make<AAggrRule>(gw, u"Total Freight");
    total->SetMeasureDefn(measure);
    total->SetDefault(true);
    total->SetExpression(ParseLogical(gw, u"SUM(" + ExprName(freight) + u")"));
    Ref<AAggrRule> perCountry = Make<AAggrRule>(gw, u"Largest per Country");
    perCountry->SetMeasureDefn(measure);
    perCountry->SetExpression(ParseLogical(gw, u"MAX(" + ExprName(freight) + u")"));
    perCountry->SetBasedOnDimension(customers);
}

// Extra comparison for levels: the linked dimension, and the parent level ids compared as
// ParentLevelIds lists them, so their order counts.
inline void CompareValues(const ALevel&, const ALevel&, const SameValues<ALevel>& same) {
    QX_SAME_LINK(GetDimension);
    same("parent levels", [](const ALevel& o) { return ParentLevelIds(o); });
}

inline void CompareValues(const AAggrRule&, const AAggrRule&, const SameValues<AAggrRule>& same) {
    QX_SAME_LINK(GetMeasureDefn);
}

inline void CompareValues(const AOverrideAggrRule&, const AOverrideAggrRule&,
                          const SameValues<AOverrideAggrRule>& same) {
    QX_SAME_LINK(GetMeasureDefn);
}

// Compares the dimension-related types one after another with the same arguments. The final check
// compares only how many objects of interface type 2027 each gateway holds, not their values.
void ExpectSameDimensions(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                          bool sameUids) {
    ExpectSameObjects<ADimension>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ALevel>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AMeasureDefn>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AAggrRule>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AOverrideAggrRule>(original, copy, fullySet, sameUids);
    EXPECT_EQ(CountOf(original, 2027), CountOf(copy, 2027));
}

}  // namespace qxtest
