/*
 * Converts scalar script values between text and their in-memory forms: booleans to vocabulary
 * words, byte vectors to and from pairs of hexadecimal digits, and date-times to and from the
 * generator's date format. HexToBytes checks the whole text with IsWellFormedHex before decoding
 * anything, and DateFromText swaps any format error for a numbered message that carries the line.
 */
#include "Src/SMQuorvexObjectHandler/ValueForms.h"

#include "Src/generator/QuorvexGenerator.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"

namespace {
constexpr char16_t kUpperDigits[] = u"0123456789ABCDEF";

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }
}  // namespace

const VxString& BoolText(bool value) { return value ? Vocab::kWordTrue : Vocab::kWordFalse; }

VxString ByteVectorToHexVxString(const ByteVector& bytes) {
    VxString text;
    text.reserve(2 * bytes.size());
    for (unsigned char b : bytes) {
        // High nibble first, then low: the byte 0x3C gives "3" then "C".
        text.push_back(kUpperDigits[b >> 4]);
        text.push_back(kUpperDigits[b & 0xF]);
    }
    return text;
}

bool IsWellFormedHex(VxStringView text) {
    // An odd length can never split into pairs, so "ABC" fails before any character is looked at.
    if (text.size() % 2 != 0) return false;
    for (char16_t c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

void HexToBytes(VxStringView text, ByteVector& bytes) {
    bytes.clear();
    // The text is checked as a whole first, so a bad digit late in it leaves the vector empty
    // rather than half filled.
    if (!IsWellFormedHex(text)) return;
    // Only ASCII digits are left, which the multi-byte code page would pass through
    // unchanged, so the pairs are read straight from the wide text.
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(16 * HexDigitValue(text[i]) + HexDigitValue(text[i + 1])));
}

int HexDigitValue(char16_t c) {
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'0' && c <= u'9') return c - u'0';
    return 0;
}

VxDateTime DateFromText(VxStringView text, long line) {
    // The copy feeds Convert and is also kept for the message if Convert fails.
    const VxString owned(text);
    try {
        return QuorvexGenerator::DateFormat().Convert(owned);
    } catch (const ErrorMessage&) {
        // The catalogue's numbered message replaces the format's own wording.
        throw ErrorMessage(ErrorMessage::kMalformedDate, {BaseStringUtil::StringFrom(line), owned});
    }
}

VxString DateToText(const VxDateTime& value) {
    // A null date-time never reaches the format and is written as empty text.
    if (value.IsNull()) return VxString();
    return QuorvexGenerator::DateFormat().Convert(value);
}
