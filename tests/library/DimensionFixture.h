#pragma once
// Dimensions with their levels, and measures with their aggregation rules, built in code
// over the business model of BusinessFixture.h; and the comparison of two repositories'
// dimensions, levels, measures and rules.
#include "BusinessFixture.h"

namespace qxtest {

Ref<ALevel> Level(ARpGateway& gw, const Ref<ADimension>& dimension, const VxString& name);

// Links the level to each of the levels above it, in order.
void LinkAbove(ARpGateway& gw, const Ref<ALevel>& level, std::initializer_list<Ref<ALevel>> above);

// The levels above the level, in the order of its links (a null identifier for a link
// whose parent level is gone).
std::vector<VoidID> ParentLevelIds(const ALevel& level);
std::vector<VoidID> ParentLinkIds(const ALevel& level);

size_t CountOf(const ARpGateway& gateway, long type);

// Time lists two root levels, Total the default, and Month lies below two levels; every
// value of Time, Month, the amount measure and two of its rules is away from its default.
// Level constants are of a text and of numeric types; lists name their members in an
// order other than that of creation.
struct DimensionLayer {
    Ref<ADimension> time, geography, empty;
    Ref<ALevel> total, year, fiscalTotal, fiscalQuarter, month, day, country, region;
    Ref<AKey> monthKey;
    Ref<AMeasureDefn> amountMeasure, quantityMeasure;
    Ref<AAggrRule> sumRule, lastRule;
    Ref<AOverrideAggrRule> dailyOverride, plainOverride;

    std::set<VoidID> FullySet() const {
        return {time->GetID(), month->GetID(), amountMeasure->GetID(), sumRule->GetID(), dailyOverride->GetID()};
    }
};

DimensionLayer BuildDimensionLayer(ARpGateway& gw, const BusinessLayer& b);

// --- The sample ---------------------------------------------------------------------------

// The one object of the class with the qualified name.
template <class T>
Ref<T> Named(const ARpGateway& gw, std::vector<VxString> name) {
    std::vector<VoidID> ids;
    gw.FindObjects(NamedInterfaceTypeCondition(T::GetClassMetaClass().GetTypeID(), std::move(name), false), ids);
    EXPECT_EQ(ids.size(), 1u);
    return ids.empty() ? Ref<T>() : Ref<T>(gw.GetObject(ids[0]));
}

// A dimension of the customers, from all of them down to each one, and how freight adds
// up, in the sample's business model.
void BuildSampleDimensions(ARpGateway& gw);

// --- Comparing dimensions ---------------------------------------------------------------

// Every dimension, level, measure and rule of the two repositories; the links between
// levels, which carry no identity in a script, by the levels they join and their number.
void ExpectSameDimensions(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet = {},
                          bool sameUids = true);

}  // namespace qxtest
