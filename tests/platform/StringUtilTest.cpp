/*
 * Checks the string helpers: number and boolean parsing, number formatting, case-insensitive
 * comparison, replacement, truncation and code-page and UTF-8 conversion. The Try forms report
 * failure with false and leave their output alone. The plain forms give 0 on failure. Doubles are
 * tested by bit pattern, so a signed zero or a lost last bit counts as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/core/BaseStringUtil.h"
#include "platform/core/SystemUtility.h"

using U = BaseStringUtil;

TEST(StringUtilTest, IntegersToText) {
    EXPECT_EQ(U::StringFrom(0), u"0");
    EXPECT_EQ(U::StringFrom(-42), u"-42");
    // The magnitude of the most negative int64 is too large for int64, yet it must print in full.
    EXPECT_EQ(U::StringFrom(std::numeric_limits<int64_t>::min()), u"-9223372036854775808");
    EXPECT_EQ(U::StringFrom(std::numeric_limits<uint64_t>::max()), u"18446744073709551615");
    EXPECT_EQ(U::StringFrom(uint32_t{4294967295u}), u"4294967295");
    EXPECT_EQ(U::StringFrom(int16_t{-1}), u"-1");
    EXPECT_EQ(U::StringFrom(uint16_t{65535}), u"65535");
}

TEST(StringUtilTest, DoublesRoundTripExactly) {
    const double specials[] = {0.0,
                               -0.0,
                               1.0,
                               -1.5,
                               0.1,
                               1e300,
                               -1e-300,
                               123456789.125,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::epsilon()};
    // Seed 7 makes the 2000 random bit patterns the same on every run. NaN and infinite patterns
    // are left out here because their text forms are checked on their own below.
    std::mt19937_64 random(7);
    std::vector<double> values(std::begin(specials), std::end(specials));
    for (int i = 0; i < 2000; ++i) {
        uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
    }
    for (double d : values) {
        const VxString text = U::StringFrom(d);
        double back = 0;
        ASSERT_TRUE(U::TryFloatFrom(text, back)) << VxToUtf8(text);
        // memcmp compares the bits, so 0.0 against -0.0 fails here even though == treats them as
        // equal.
        EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << VxToUtf8(text);
        EXPECT_EQ(U::FloatFrom(text), d);
    }
    EXPECT_EQ(U::StringFrom(HUGE_VAL), u"INF");
    EXPECT_EQ(U::StringFrom(-HUGE_VAL), u"-INF");
    EXPECT_EQ(U::StringFrom(std::nan("")), u"NaN");
    EXPECT_EQ(U::FloatFrom(u"INF"), HUGE_VAL);
    EXPECT_EQ(U::FloatFrom(u"-INF"), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(U::FloatFrom(u"NaN")));
}

TEST(StringUtilTest, FloatFromReadsDecimalTextWithBlanksAndSign) {
    const std::pair<const char16_t*, double> good[] = {
        {u"1.5", 1.5}, {u" -2.25\t", -2.25}, {u"+3", 3.0}, {u"1e3", 1000.0}, {u"\r\n.5 ", 0.5},
    };
    for (const auto& [text, value] : good) EXPECT_EQ(U::FloatFrom(text), value) << VxToUtf8(text);
    // Beyond the range: the infinity of the sign; too small to tell from zero: a signed zero.
    const std::pair<const char16_t*, double> outOfRange[] = {
        {u"1e400", HUGE_VAL}, {u"-1e400", -HUGE_VAL}, {u"+123456789e310", HUGE_VAL}, {u"0.01e311", HUGE_VAL},
        {u"1e-400", 0.0},     {u"-1E-400", -0.0},     {u"1000e-330", 0.0},           {u"0.000001e-320", 0.0},
    };
    for (const auto& [text, value] : outOfRange) {
        // 99 is preset so the test can see that TryFloatFrom wrote a value.
        double out = 99;
        EXPECT_TRUE(U::TryFloatFrom(text, out)) << VxToUtf8(text);
        EXPECT_EQ(out, value) << VxToUtf8(text);
        EXPECT_EQ(std::signbit(out), std::signbit(value)) << VxToUtf8(text);
    }
    // U+0661 is a digit in another script; only ASCII digits are read.
    for (const char16_t* bad : {u"", u"  ", u"abc", u"1.5x", u"+-1", u"--1", u"1 2", u"\u0661"}) {
        double out = 99;
        EXPECT_FALSE(U::TryFloatFrom(bad, out)) << VxToUtf8(bad);
        EXPECT_EQ(out, 99) << "left alone on failure";
        EXPECT_EQ(U::FloatFrom(bad), 0.0);
    }
}

TEST(StringUtilTest, IntFromReadsDecimalTextWithBlanksAndSign) {
    const std::pair<const char16_t*, long> good[] = {
        {u"0", 0},
        {u"42", 42},
        {u" \t-17 \r\n", -17},
        {u"+8", 8},
        {u"007", 7},
        {u"-2147483648", -2147483648L},
        {u"9223372036854775807", INT64_MAX},
    };
    for (const auto& [text, value] : good) EXPECT_EQ(U::IntFrom(text), value) << VxToUtf8(text);
    // Too many digits is a failure, not a clamped value. U+FF15 is a fullwidth digit and is
    // rejected.
    for (const char16_t* bad : {u"", u" ", u"-", u"+", u"+-5", u"-+5", u"5-", u"1 2", u"0x10", u"1.0", u"12a",
                                u"99999999999999999999999", u"\uff15"}) {
        long out = 99;
        EXPECT_FALSE(U::TryIntFrom(bad, out)) << VxToUtf8(bad);
        EXPECT_EQ(out, 99);
        EXPECT_EQ(U::IntFrom(bad), 0) << VxToUtf8(bad);
    }
}

TEST(StringUtilTest, UnsignedValuesSurviveTheCastBack) {
    // IntFrom returns a long. Text beyond the int32 range, and even "18446744073709551615", reads
    // to a value that casts back to the unsigned number written.
    EXPECT_EQ(static_cast<uint32_t>(U::IntFrom(u"4294967295")), 4294967295u);
    EXPECT_EQ(static_cast<uint32_t>(U::IntFrom(u"3000000000")), 3000000000u);
    EXPECT_EQ(static_cast<int32_t>(U::IntFrom(u"-1")), -1);
    EXPECT_EQ(static_cast<uint64_t>(U::IntFrom(u"18446744073709551615")), UINT64_MAX);

    // Int16From results are compared after a cast to uint16_t. "-1" comes out as 65535, "-32768"
    // as 32768, and both "65536" and the unreadable "x" come out as 0.
    const std::pair<const char16_t*, uint16_t> shorts[] = {
        {u"65535", 65535}, {u"-1", 65535}, {u"32768", 32768}, {u"-32768", 32768}, {u"12", 12}, {u"65536", 0}, {u"x", 0},
    };
    for (const auto& [text, value] : shorts)
        EXPECT_EQ(static_cast<uint16_t>(U::Int16From(text)), value) << VxToUtf8(text);
    EXPECT_EQ(U::Int16From(u"-5"), -5);
}

// Only "true" in any case, and "1", read as true. "2" and "yes" are false.
TEST(StringUtilTest, BooleanFromAcceptsTrueInAnyCaseAndOne) {
    for (const char16_t* yes : {u"true", u"TRUE", u"True", u"1"}) EXPECT_TRUE(U::BooleanFrom(yes)) << VxToUtf8(yes);
    for (const char16_t* no : {u"false", u"0", u"", u"yes", u"truex", u"2"})
        EXPECT_FALSE(U::BooleanFrom(no)) << VxToUtf8(no);
}

TEST(StringUtilTest, CaseInsensitiveComparison) {
    const std::tuple<const char16_t*, const char16_t*, int> cases[] = {
        {u"abc", u"ABC", 0}, {u"abc", u"abd", -1}, {u"ABD", u"abc", 1},
        {u"ab", u"abc", -1}, {u"", u"", 0},        {u"Zeta", u"alpha", 1},
    };
    for (const auto& [a, b, sign] : cases) {
        const int r = U::CaseInsensitiveCompare(a, b);
        // Only the sign of the result is checked. (r > 0) - (r < 0) turns any size into -1, 0 or
        // 1. "Zeta" sorts after "alpha" because case is ignored, while plain code-unit order puts
        // 'Z' before 'a'.
        EXPECT_EQ((r > 0) - (r < 0), sign) << VxToUtf8(a) << " vs " << VxToUtf8(b);
        EXPECT_EQ(U::IsCaseInsensitiveMatch(a, b), sign == 0);
    }
}

TEST(StringUtilTest, ReplacePatternReplacesEveryOccurrence) {
    // Matches do not overlap, and the scan goes on after each one. "aaaa" holds two "aa", each
    // becomes "a", giving "aa". An empty pattern changes nothing. Replaced text is not scanned
    // again, so the CDATA case is replaced only once.
    const std::tuple<const char16_t*, const char16_t*, const char16_t*, const char16_t*> cases[] = {
        {u"a.b.c", u".", u"::", u"a::b::c"}, {u"aaaa", u"aa", u"a", u"aa"},
        {u"xyz", u"q", u"r", u"xyz"},        {u"abc", u"", u"r", u"abc"},
        {u"abab", u"ab", u"", u""},          {u"]]>", u"]]>", u"]]]]><![CDATA[>", u"]]]]><![CDATA[>"},
    };
    for (const auto& [text, pattern, replacement, expected] : cases) {
        VxString s = text;
        U::ReplacePatternInString(s, pattern, replacement);
        EXPECT_EQ(s, expected) << VxToUtf8(text);
    }
}

// U+1F600 takes two char16_t units. A limit of 2 on "a\U0001F600b" would cut between them, so only
// "a" is kept. A limit of 3 keeps the whole pair.
TEST(StringUtilTest, TruncateNeverSplitsASurrogatePair) {
    const std::tuple<const char16_t*, size_t, const char16_t*> cases[] = {
        {u"abcdef", 3, u"abc"},  {u"ab", 5, u"ab"}, {u"a\U0001F600b", 2, u"a"}, {u"a\U0001F600b", 3, u"a\U0001F600"},
        {u"\U0001F600", 1, u""}, {u"abc", 0, u""},
    };
    for (const auto& [text, max, expected] : cases) {
        VxString s = text;
        U::TruncateString(s, max);
        EXPECT_EQ(s, expected) << VxToUtf8(text) << " to " << max;
    }
}

TEST(StringUtilTest, MultiByteConversions) {
    const VxString text = u"A\u00e9\u00ff\u0100\u20ac\U0001F600z";
    // For the Latin-1 page, U+0100, U+20AC and U+1F600 each become one '?'. The emoji is a single
    // '?' although it spans two units.
    EXPECT_EQ(U::StringToStdString(text, SystemUtility::kCodePageLatin1), std::string("A\xe9\xff??"
                                                                                      "?z"));
    EXPECT_EQ(U::StringToStdString(text, SystemUtility::kCodePageUtf8), VxToUtf8(text));
    EXPECT_EQ(U::StdStringToString(std::string("A\xe9\xff"), SystemUtility::kCodePageLatin1), u"A\u00e9\u00ff");
    EXPECT_EQ(U::StdStringToString(VxToUtf8(text), SystemUtility::kCodePageUtf8), text);
    EXPECT_EQ(SystemUtility::GetMultiByteCodePage(), 28591u);
    VxString all;
    // Every unit from 0 to 0xFF must round-trip unchanged through code page 28591.
    for (char16_t c = 0; c <= 0xFF; ++c) all.push_back(c);
    EXPECT_EQ(U::StdStringToString(U::StringToStdString(all, 28591), 28591), all);
}

// Bad bytes become U+FFFD while valid text around them stays intact. The overlong pair gives one
// replacement per byte, the encoded surrogate three, and a cut-off sequence one per byte it has.
TEST(StringUtilTest, Utf8ConversionReplacesMalformedInputOnly) {
    const std::pair<std::string, VxString> cases[] = {
        {"plain", u"plain"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", u"\u00e9\u20ac\U0001F600"},
        {"a\xffz", u"a\ufffdz"},
        {"a\xc0\xafz", u"a\ufffd\ufffdz"},            // overlong
        {"a\xed\xa0\x80z", u"a\ufffd\ufffd\ufffdz"},  // encoded surrogate
        {"x\xe2y", u"x\ufffdy"},                      // truncated sequence before more text
        {"x\xe2\x82", u"x\ufffd\ufffd"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(VxFromUtf8(bytes), text) << bytes;
    // A lone high surrogate is written as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(VxToUtf8(u"a\xd800z"), "a\xef\xbf\xbdz") << "unpaired surrogate";
}
