/*
 * Turns literal text into typed values and back. Parsing tries a quoted text, a boolean word, an
 * integer and then a decimal number, with NumberText screening the characters before
 * std::from_chars converts them; IsCarriedByLiteral checks that ToLiteral's output parses back to
 * an equal value.
 */
#include "platform/types/PrimitiveValue.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/core/BaseStringUtil.h"

namespace {
// The ASCII text of a number literal: an optional minus, digits, and for a decimal number
// a point and an exponent; false for any other text.
bool NumberText(const VxString& text, bool integer, std::string& out) {
    out.clear();
    bool digit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A minus counts only first, or in decimal mode right after an exponent mark, so 1e-5
        // passes and 1-5 fails.
        const bool sign = c == u'-' && (i == 0 || (!integer && (text[i - 1] == u'e' || text[i - 1] == u'E')));
        const bool mark = !integer && (c == u'.' || c == u'e' || c == u'E' || c == u'+');
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (!sign && !mark)
            return false;
        out.push_back(static_cast<char>(c));
    }
    // Without a digit, as for a lone minus or point, the text is no number.
    return digit;
}
}  // namespace

PrimitiveValue PrimitiveValue::FromInteger(int64_t value) {
    const bool fits = value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    return PrimitiveValue(fits ? kVxInteger : kVxBigInt, BaseStringUtil::StringFrom(value));
}

PrimitiveValue PrimitiveValue::FromDouble(double value) {
    VxString text = BaseStringUtil::StringFrom(value);
    // A text like 3 would parse back as INTEGER, so the appended .0 keeps it DOUBLE.
    if (text.find_first_of(u".eEIN") == VxString::npos) text += u".0";
    return PrimitiveValue(kVxDouble, text);
}

PrimitiveValue PrimitiveValue::VxStringToPrimitiveValue(const VxString& text) {
    if (text.size() >= 2 && text.front() == u'\'' && text.back() == u'\'')
        return PrimitiveValue(kVxVarChar, text.substr(1, text.size() - 2));
    if (text == u"true" || text == u"false") return PrimitiveValue(kVxBoolean, text);
    std::string ascii;
    // An integer beyond int64, like 99999999999999999999, fails from_chars here and falls through
    // to come back as a DOUBLE.
    if (NumberText(text, true, ascii)) {
        int64_t value = 0;
        const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (r.ec == std::errc() && r.ptr == ascii.data() + ascii.size()) return FromInteger(value);
    }
    if (NumberText(text, false, ascii)) {
        double value = 0;
        const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (r.ec == std::errc() && r.ptr == ascii.data() + ascii.size()) return FromDouble(value);
    }
    return PrimitiveValue(kVxUnknown, text);
}

VxString PrimitiveValue::ToLiteral() const {
    if (IsNull()) return VxString();
    if (SUVxDataTypeUtility::IsVxTextType(GetVxDataType())) return u"'" + ToString() + u"'";
    return ToString();
}

// An empty literal is no literal: it reads back as the null value.
bool PrimitiveValue::IsCarriedByLiteral() const {
    // Only a null of unknown type, as the default constructor makes, counts as carried.
    if (IsNull()) return GetVxDataType() == kVxUnknown;
    const VxString literal = ToLiteral();
    // A SMALLINT 5 writes 5, which parses as INTEGER 5, so the types differ and the result is
    // false.
    return !literal.empty() && VxStringToPrimitiveValue(literal) == *this;
}
