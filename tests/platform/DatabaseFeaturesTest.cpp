/*
 * Checks how SUFeaturesTable maps feature identifiers to names, and how DatabaseFeaturesTable
 * stores values for each kind. Identifiers come in three ranges, boolean, integer and string, each
 * bounded by a kFirst/kLast pair. Every identifier in those ranges must have a unique name that
 * maps back to it, while the listed identifiers outside them and the unknown names map to nothing.
 * A setter given an identifier of the wrong kind leaves the table equal to a default one.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/types/DatabaseFeatures.h"

using F = SUFeaturesTable;

TEST(DatabaseFeaturesTest, EveryIdentifierHasAUniqueNameThatRoundTrips) {
    std::set<VxString> names;
    int count = 0;
    for (auto [first, last] :
         {std::pair{F::kFirstBoolean, F::kLastBoolean}, std::pair{F::kFirstInteger, F::kLastInteger},
          std::pair{F::kFirstString, F::kLastString}}) {
        // The count advances with id in the loop header, so it totals the identifiers of all three
        // ranges, counting both bounds of each.
        for (F::FeatureId id = first; id <= last; ++id, ++count) {
            const VxString name = F::GetFeatureNameFromId(id);
            ASSERT_FALSE(name.empty()) << id;
            EXPECT_TRUE(names.insert(name).second) << "duplicate " << VxToUtf8(name);
            // Preset to -1 so that a lookup that reported success without writing would fail the
            // comparison below.
            F::FeatureId back = -1;
            ASSERT_TRUE(F::GetFeatureIDFromName(name, back)) << VxToUtf8(name);
            EXPECT_EQ(back, id);
        }
    }
    // The expected total over the three ranges; adding or removing a feature identifier changes
    // it.
    EXPECT_EQ(count, 244);
}

TEST(DatabaseFeaturesTest, IdentifiersOutsideTheRangesAndUnknownNamesHaveNone) {
    for (F::FeatureId id : {-1, 196, 999, 1033, 1999, 2015, 100000})
        EXPECT_TRUE(F::GetFeatureNameFromId(id).empty()) << id;
    const VxString known = F::GetFeatureNameFromId(0);
    VxString lower = known;
    // Lowercases ASCII letters only, by adding 32: 'A' (65) becomes 'a' (97). The lookup of the
    // result must fail, which shows that name matching is case-sensitive.
    for (char16_t& c : lower) c = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
    for (const VxString& name : {VxString(), VxString(u"NO_SUCH_FEATURE"), lower, known + u" "}) {
        // Preset to 77 to show that a failed lookup leaves the output untouched.
        F::FeatureId id = 77;
        EXPECT_FALSE(F::GetFeatureIDFromName(name, id)) << VxToUtf8(name);
        EXPECT_EQ(id, 77);
    }
}

TEST(DatabaseFeaturesTest, ValuesAreStoredPerKindAndCompared) {
    DatabaseFeaturesTable table;
    const DatabaseFeaturesTable defaults;
    // Sets the opposite of the default, so the change shows whatever default identifier 5 has.
    table.SetBooleanFeatureValue(5, !defaults.GetBooleanFeatureValue(5));
    table.SetIntegerFeatureValue(1032, 0xFFFFFFFFu);
    table.SetStringFeatureValue(2014, u"\"");
    // 500 lies in none of the ranges the name tests walk, yet the string setter stores it, the
    // getter returns it and equality takes it into account.
    table.SetStringFeatureValue(500, u"outside the ranges");
    EXPECT_EQ(table.GetBooleanFeatureValue(5), !defaults.GetBooleanFeatureValue(5));
    EXPECT_EQ(table.GetIntegerFeatureValue(1032), 0xFFFFFFFFu);
    EXPECT_EQ(table.GetStringFeatureValue(2014), u"\"");
    EXPECT_EQ(table.GetStringFeatureValue(500), u"outside the ranges");
    EXPECT_FALSE(table == defaults);

    // The copy compares equal until one string value changes, so operator== also compares string
    // values.
    DatabaseFeaturesTable copy = table;
    EXPECT_TRUE(copy == table);
    copy.SetStringFeatureValue(500, u"");
    EXPECT_FALSE(copy == table);

    // Setters ignore identifiers of the wrong kind rather than corrupting another value.
    DatabaseFeaturesTable untouched;
    untouched.SetBooleanFeatureValue(1000, true);
    untouched.SetBooleanFeatureValue(-1, true);
    untouched.SetIntegerFeatureValue(5, 9);
    untouched.SetIntegerFeatureValue(2000, 9);
    EXPECT_TRUE(untouched == defaults);
    // For an identifier of the wrong kind, the getters give false and 0 rather than the value the
    // setter ignored.
    EXPECT_FALSE(untouched.GetBooleanFeatureValue(1000));
    EXPECT_EQ(untouched.GetIntegerFeatureValue(5), 0u);
}
