/*
 * Checks the identifier made of a type and a serial. Its text form "type:serial" reads back
 * exactly. Malformed text gives the null ID. Equality, order and hashing use both parts.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/model/VoidID.h"

TEST(VoidIDTest, TextRoundTripsAndCarriesTheType) {
    // These cover a negative type, the largest serial and type 0.
    for (VoidID id : {VoidID(3001, 17), VoidID(-5, 1), VoidID(2006, UINT64_MAX), VoidID(0, 9)}) {
        const VxString text = id.ToString();
        EXPECT_EQ(VoidID::StringToVoidID(text), id) << VxToUtf8(text);
    }
    EXPECT_EQ(VoidID(3001, 17).ToString(), u"3001:17");
    EXPECT_EQ(VoidID(3001, 17).GetTypeID(), 3001);
    // The null ID has empty text, so it cannot be told apart from other null text.
    EXPECT_EQ(VoidID().ToString(), u"");
    EXPECT_TRUE(VoidID::NullID().IsNull());
    EXPECT_EQ(VoidID(3001, 0), VoidID()) << "serial 0 is the null identifier whatever the type";
}

TEST(VoidIDTest, MalformedTextGivesTheNullID) {
    // Signs, blanks, extra colons and non-ASCII digits are rejected, and so are serial 0 and any
    // part that overflows. A type of -5 reads back, yet the int64 minimum is rejected as a type.
    const char16_t* cases[] = {
        u"",
        u":",
        u"3001",
        u"3001:",
        u":17",
        u"3001:0",
        u"3001:-1",
        u"+3001:17",
        u" 3001:17",
        u"3001:17 ",
        u"3001:17:1",
        u"30a1:17",
        u"3001:1x",
        u"-:17",
        u"--1:17",
        u"3001::17",
        u"\uff13001:17",
        u"99999999999:1",
        u"3001:18446744073709551616",
        u"3001:99999999999999999999",
        u"-9223372036854775808:1",
        u"-9999999999999999999:1",
    };
    for (const char16_t* text : cases) EXPECT_TRUE(VoidID::StringToVoidID(text).IsNull()) << VxToUtf8(text);
}

TEST(VoidIDTest, ComparisonAndHashingUseTypeAndSerial) {
    EXPECT_EQ(VoidID(3001, 5), VoidID(3001, 5));
    EXPECT_NE(VoidID(3001, 5), VoidID(3003, 5));
    EXPECT_NE(VoidID(3001, 5), VoidID(3001, 6));
    EXPECT_LT(VoidID(3001, 5), VoidID(3001, 6));
    // The null ID sorts before any real ID.
    EXPECT_LT(VoidID(), VoidID(3001, 1));

    // The repeated VoidID(3001, 5) collapses into one entry. Same serial with another type is
    // distinct, so three entries remain.
    std::unordered_set<VoidID> set{VoidID(3001, 5), VoidID(3003, 5), VoidID(3001, 6), VoidID(3001, 5)};
    EXPECT_EQ(set.size(), 3u);
    EXPECT_TRUE(set.count(VoidID(3003, 5)));
    EXPECT_FALSE(set.count(VoidID(3003, 6)));
}
