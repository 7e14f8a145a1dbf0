/*
 * Checks the text forms of booleans, byte vectors and date-times against their readers. Each test
 * first runs a table of pairs both ways: it writes the value, then reads the text back.
 * Reader-only rows follow and must either give nothing or raise an error. For dates, malformed
 * text must raise an ErrorMessage holding a single kMalformedDate message, formatted with the
 * caller's line and the text. The hex test also writes and reads back all 256 byte values.
 */
#include <gtest/gtest.h>

#include <string>

#include "Src/SMQuorvexObjectHandler/ValueForms.h"
#include "Src/generator/QuorvexGenerator.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"

namespace {

// SCOPED_TRACE prints narrow strings, so the char16_t text under test is converted to UTF-8 first.
std::string Utf8(VxStringView s) { return VxToUtf8(s); }

TEST(ValueForms, BoolText) {
    for (bool value : {true, false}) {
        EXPECT_EQ(BoolText(value), value ? u"true" : u"false");
        // The word written must also be the word BaseStringUtil::BooleanFrom reads back, which
        // keeps the two sides in step.
        EXPECT_EQ(BaseStringUtil::BooleanFrom(BoolText(value)), value);
    }
}

TEST(ValueForms, ByteText) {
    struct Pair {
        ByteVector bytes;
        const char16_t* text;
    };
    const Pair pairs[] = {
        {{}, u""},
        {{0x0A, 0xFF}, u"0AFF"},
        {{0x00}, u"00"},
        {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}, u"123456789ABCDEF0"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(Utf8(p.text));
        EXPECT_EQ(ByteVectorToHexVxString(p.bytes), p.text);
        EXPECT_TRUE(IsWellFormedHex(p.text));
        // The buffer starts as {0x55}, so a reader that appended to it or left it untouched fails
        // the comparison, even for the empty text.
        ByteVector read = {0x55};  // replaced, never appended to
        HexToBytes(p.text, read);
        EXPECT_EQ(read, p.bytes);
    }

    // Lower case reads; anything else that is not an even run of digits gives no bytes.
    struct Read {
        const char16_t* text;
        ByteVector bytes;
        bool wellFormed;
    };
    // A rejected text reads as no bytes. ':' is the character after '9', '@' the one before 'A',
    // and '`' the one before 'a', so these rows probe each end of the digit ranges.
    const Read reads[] = {
        {u"0aff", {0x0A, 0xFF}, true},
        {u"aBcD", {0xAB, 0xCD}, true},
        {u"0AF", {}, false},
        {u"0AG0", {}, false},
        {u"0x0A", {}, false},
        {u" 0A", {}, false},
        {u"0A\n", {}, false},
        {u"0:", {}, false},
        {u"@`", {}, false},
        {u"\uFF10\uFF10", {}, false},  // full-width digits are not digits of the format
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(Utf8(r.text));
        EXPECT_EQ(IsWellFormedHex(r.text), r.wellFormed);
        ByteVector read = {0x55};
        HexToBytes(r.text, read);
        EXPECT_EQ(read, r.bytes);
    }

    // Writing and reading back every byte value catches a wrong mapping for any single value, not
    // only the few listed above.
    ByteVector every(256);
    for (size_t i = 0; i < every.size(); ++i) every[i] = static_cast<unsigned char>(i);
    ByteVector back;
    HexToBytes(ByteVectorToHexVxString(every), back);
    EXPECT_EQ(back, every);
}

TEST(ValueForms, HexDigitValue) {
    // The neighbours of each digit range catch off-by-one bounds.
    const std::pair<char16_t, int> cases[] = {
        {u'0', 0}, {u'9', 9}, {u'a', 10}, {u'f', 15}, {u'A', 10}, {u'F', 15}, {u'/', 0},
        {u':', 0}, {u'@', 0}, {u'G', 0},  {u'`', 0},  {u'g', 0},  {u' ', 0},  {u'\uFF10', 0},
    };
    // Any character outside the three digit ranges gives 0, not an error. On failure the code is
    // printed as an int because a char16_t does not print readably.
    for (auto [c, value] : cases) EXPECT_EQ(HexDigitValue(c), value) << static_cast<int>(c);
}

TEST(ValueForms, DateText) {
    struct Pair {
        VxDateTime value;
        const char16_t* text;
    };
    const Pair pairs[] = {
        {QuorvexGenerator::DefaultDate(), u"2001-01-01 00:00:00"},
        {VxDateTime(2024, 2, 29, 23, 59, 59), u"2024-02-29 23:59:59"},
        {VxDateTime(999, 12, 31, 0, 0, 1), u"0999-12-31 00:00:01"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(Utf8(p.text));
        EXPECT_EQ(DateToText(p.value), p.text);
        // The second argument is the line that goes into an error message. For well-formed text
        // its value does not matter.
        EXPECT_EQ(DateFromText(p.text, 1), p.value);
    }
    // The null date-time is written as nothing; a fraction is not part of the text.
    EXPECT_EQ(DateToText(VxDateTime()), u"");
    EXPECT_EQ(DateToText(VxDateTime(2001, 1, 1, 0, 0, 0, 500)), u"2001-01-01 00:00:00");

    // Every malformed text becomes message 28028 with the line and the text as read.
    for (const char16_t* text : {u"", u"2001-01-01", u"2001-13-01 00:00:00", u"2023-02-29 00:00:00",
                                 u"2001-01-01T00:00:00", u"2001-01-01 00:00:00 ", u"2001-01-01 24:00:00"}) {
        SCOPED_TRACE(Utf8(text));
        try {
            // 4711 is the line the caller reports. It must come back as the first argument of the
            // formatted message.
            DateFromText(text, 4711);
            ADD_FAILURE() << "no ErrorMessage";
        } catch (ErrorMessage& e) {
            EXPECT_EQ(e.GetMessageNumber(), ErrorMessage::kMalformedDate);
            // A count of one shows that DateFromText replaced the message raised while parsing the
            // date, rather than adding its own on top.
            EXPECT_EQ(e.GetMessageCount(), 1u) << "the format's own message must be replaced";
            VxString message;
            ASSERT_TRUE(e.PopErrorMessage(message, 100000));
            // The popped text must equal the catalogue entry formatted with the line as text and
            // the input exactly as given, so the empty input gives an empty second argument.
            EXPECT_EQ(message, ErrorMessage::FormatCatalogueMessage(ErrorMessage::kMalformedDate, {u"4711", text}));
        }
    }
}

}  // namespace
