/*
 * Checks DateTimeMetaData::Convert in both directions, from VxDateTime to text and from text back
 * to VxDateTime. The pattern passed to the constructor sets the order and width of the fields.
 * Well-formed values must read back unchanged, and malformed text or impossible calendar dates
 * must raise ErrorMessage.
 */
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/ErrorMessage.h"

namespace {
// Shared pattern with fixed-width fields, so year 24 prints as 0024.
const DateTimeMetaData kFormat(u"yyyy-mm-dd hh:mi:ss");
}

TEST(DateTimeTest, ConvertsBothWays) {
    const std::pair<VxDateTime, const char16_t*> cases[] = {
        {VxDateTime(2001, 1, 1, 0, 0, 0), u"2001-01-01 00:00:00"},
        {VxDateTime(1999, 12, 31, 23, 59, 59), u"1999-12-31 23:59:59"},
        {VxDateTime(2000, 2, 29, 7, 5, 9), u"2000-02-29 07:05:09"},
        {VxDateTime(24, 2, 29, 12, 0, 0), u"0024-02-29 12:00:00"},
        {VxDateTime(9999, 12, 31, 0, 0, 1), u"9999-12-31 00:00:01"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(kFormat.Convert(value), text);
        // Reading the printed text must give the same value back, including the leap day of 2000
        // and year 24.
        EXPECT_EQ(kFormat.Convert(VxString(text)), value) << VxToUtf8(text);
    }
    // The seventh constructor argument does not appear in the text, so this value would not read
    // back equal.
    EXPECT_EQ(kFormat.Convert(VxDateTime(2001, 1, 1, 0, 0, 0, 123)), u"2001-01-01 00:00:00") << "no fraction";
    // The pattern decides the field order: here the day comes first, so 05/11/2020 is 5 November.
    EXPECT_EQ(DateTimeMetaData(u"dd/mm/yyyy").Convert(VxString(u"05/11/2020")), VxDateTime(2020, 11, 5, 0, 0, 0));
    EXPECT_TRUE(VxDateTime().IsNull());
    // A null value prints as all zeros; the malformed cases show that year 0000 is refused when
    // read.
    EXPECT_EQ(kFormat.Convert(VxDateTime()), u"0000-00-00 00:00:00");
    // A year the pattern cannot hold is written whole, so that reading it back fails loudly.
    const VxString wide = kFormat.Convert(VxDateTime(12345, 1, 1, 0, 0, 0));
    EXPECT_EQ(wide, u"12345-01-01 00:00:00");
    EXPECT_THROW(kFormat.Convert(wide), ErrorMessage);
}

TEST(DateTimeTest, MalformedOrImpossibleDatesRaise) {
    // The cases cover the shape of the text and the calendar limits. Shape: a text that is too
    // short, blanks at either end, other separators, a one-digit field, a letter among the digits,
    // a non-ASCII character in the last place. Limits: month 13 and 0, day 0, 29 February in 2001
    // and in 1900 (a century year not divisible by 400), 31 April, hour 24, minute and second 60,
    // and year 0.
    const char16_t* cases[] = {
        u"",
        u"2001-01-01",
        u"2001-01-01 00:00:00 ",
        u" 2001-01-01 00:00:00",
        u"2001/01/01 00:00:00",
        u"2001-1-01 00:00:00",
        u"20o1-01-01 00:00:00",
        u"2001-01-01T00:00:00",
        u"2001-13-01 00:00:00",
        u"2001-00-10 00:00:00",
        u"2001-01-00 00:00:00",
        u"2001-02-29 00:00:00",
        u"1900-02-29 00:00:00",
        u"2001-04-31 00:00:00",
        u"2001-01-01 24:00:00",
        u"2001-01-01 00:60:00",
        u"2001-01-01 00:00:60",
        u"0000-01-01 00:00:00",
        u"2001-01-01 00:00:0\u0661",
    };
    for (const char16_t* text : cases) EXPECT_THROW(kFormat.Convert(VxString(text)), ErrorMessage) << VxToUtf8(text);
}
