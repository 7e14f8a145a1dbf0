/*
 * Converts between text and numbers, compares and edits UTF-16 text, and converts it to and from
 * byte strings. The number readers trim blanks and accept ASCII only; each Try form reports
 * failure, and each plain form gives 0 instead. The writers spell NaN and the infinities the way
 * TryFloatFrom reads them. Every check of text uses TextCharacterLength to tell which code units
 * stand for a character, and truncation keeps surrogate pairs whole.
 */
#include "platform/core/BaseStringUtil.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/SystemUtility.h"

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The text without surrounding blanks as ASCII, or false when it holds anything else.
bool TrimmedAscii(VxStringView text, std::string& out) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    out.clear();
    out.reserve(e - b);
    for (size_t i = b; i < e; ++i) {
        // A code unit above 0x7F makes the whole text unreadable as a number; it is not skipped.
        if (text[i] > 0x7F) return false;
        out.push_back(static_cast<char>(text[i]));
    }
    return !out.empty();
}

// The power of ten of the first significant digit of a decimal number text (an optional
// minus, digits with an optional point, an optional exponent): 2 for "123", -1 for "0.5",
// 400 for "1e400". The text holds a digit other than 0.
long long DecimalMagnitude(const char* p, const char* last) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (p < last && *p == '-') ++p;
    long long magnitude = -1;
    bool significant = false;
    // Leading zeros add nothing, and each further integer digit raises the power: 123 counts 0, 1,
    // 2.
    for (; p < last && isDigit(*p); ++p)
        if (significant || *p != '0') {
            significant = true;
            ++magnitude;
        }
    if (p < last && *p == '.') {
        // Fraction digits count only until a significant digit is seen: 0.005 lowers -1 to -3 and
        // stops at the 5.
        for (++p; p < last && isDigit(*p); ++p)
            if (!significant) {
                if (*p != '0')
                    significant = true;
                else
                    --magnitude;
            }
    }
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < last && *p == '-';
        if (p < last && (*p == '-' || *p == '+')) ++p;
        long long exponent = 0;
        for (; p < last && isDigit(*p); ++p)
            if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

char16_t FoldCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Length of the character at position i (1 or 2 code units), or 0 when the code unit
// there stands for no character of text.
size_t TextCharacterLength(VxStringView text, size_t i) {
    const char16_t c = text[i];
    if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r' ? 1 : 0;
    if (c == 0xFFFE || c == 0xFFFF || IsLowSurrogate(c)) return 0;
    if (IsHighSurrogate(c)) return i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 0;
    return 1;
}
}  // namespace

VxString BaseStringUtil::FromDecimal(long long value, bool isSigned) {
    char buf[32];
    std::to_chars_result r = isSigned ? std::to_chars(buf, buf + sizeof buf, value)
                                      : std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(value));
    return VxString(buf, r.ptr);
}

VxString BaseStringUtil::StringFrom(double value) {
    if (std::isnan(value)) return u"NaN";
    if (std::isinf(value)) return value > 0 ? u"INF" : u"-INF";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return VxString(buf, r.ptr);
}

bool BaseStringUtil::TryIntFrom(VxStringView text, long& out) {
    std::string s;
    if (!TrimmedAscii(text, s)) return false;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // A leading + is skipped because from_chars accepts none; +-5 is refused, not read as -5.
    if (*first == '+' && ++first != last && *first == '-') return false;  // one sign only
    if (first == last) return false;
    long long v = 0;
    auto r = std::from_chars(first, last, v);
    if (r.ec == std::errc() && r.ptr == last) {
        out = static_cast<long>(v);
        return true;
    }
    // Unsigned 64-bit values above the signed range still read, wrapped.
    unsigned long long u = 0;
    r = std::from_chars(first, last, u);
    if (r.ec == std::errc() && r.ptr == last) {
        // 18446744073709551615 fails the signed read and is taken here, cast to long.
        out = static_cast<long>(u);
        return true;
    }
    return false;
}

long BaseStringUtil::IntFrom(VxStringView text) {
    long v = 0;
    return TryIntFrom(text, v) ? v : 0;
}

short BaseStringUtil::Int16From(VxStringView text) {
    // Keeps the low 16 bits: 70000 gives 4464 and 65535 gives -1.
    return static_cast<short>(static_cast<uint16_t>(static_cast<unsigned long>(IntFrom(text)) & 0xFFFFu));
}

bool BaseStringUtil::TryFloatFrom(VxStringView text, double& out) {
    std::string s;
    if (!TrimmedAscii(text, s)) return false;
    if (s == "INF" || s == "+INF") {
        out = HUGE_VAL;
        return true;
    }
    if (s == "-INF") {
        out = -HUGE_VAL;
        return true;
    }
    if (s == "NaN") {
        out = std::nan("");
        return true;
    }
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // Unlike TryIntFrom, an empty remainder is left to from_chars, and its failure below refuses
    // it.
    if (*first == '+' && ++first != last && *first == '-') return false;  // one sign only
    double v = 0;
    auto r = std::from_chars(first, last, v);
    if (r.ptr != last) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // A well-formed number beyond the range is the infinity of its sign; one too
        // small to tell from zero is a zero of its sign.
        v = DecimalMagnitude(first, last) > 0 ? HUGE_VAL : 0.0;
        if (*first == '-') v = -v;
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = v;
    return true;
}

double BaseStringUtil::FloatFrom(VxStringView text) {
    double v = 0;
    return TryFloatFrom(text, v) ? v : 0.0;
}

// Not trimmed: TRUE and True are true, but " true" and "yes" are false.
bool BaseStringUtil::BooleanFrom(VxStringView text) { return IsCaseInsensitiveMatch(text, u"true") || text == u"1"; }

int BaseStringUtil::CaseInsensitiveCompare(VxStringView a, VxStringView b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Only A to Z are folded, and unequal units order by code value: "_" (0x5F) sorts before
        // "A", which folds to 0x61.
        char16_t x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool BaseStringUtil::IsCaseInsensitiveMatch(VxStringView a, VxStringView b) {
    return a.size() == b.size() && CaseInsensitiveCompare(a, b) == 0;
}

void BaseStringUtil::ReplacePatternInString(VxString& text, const VxString& pattern, const VxString& replacement) {
    // An empty pattern would match at the same position forever, so it changes nothing.
    if (pattern.empty() || text.find(pattern) == VxString::npos) return;
    VxString out;
    out.reserve(text.size());
    size_t pos = 0;
    // The search resumes after each match, so matches never overlap and the replacement is never
    // searched: replacing "aa" by "b" in "aaa" gives "ba".
    for (size_t hit; (hit = text.find(pattern, pos)) != VxString::npos; pos = hit + pattern.size()) {
        out.append(text, pos, hit - pos);
        out += replacement;
    }
    out.append(text, pos, VxString::npos);
    text.swap(out);
}

void BaseStringUtil::TruncateString(VxString& text, size_t maxLength) { text.resize(Truncated(text, maxLength).size()); }

VxStringView BaseStringUtil::Truncated(VxStringView text, size_t maxLength) {
    if (text.size() <= maxLength) return text;
    // A high surrogate as the last kept unit is dropped so that its pair is not split, which
    // leaves the result one unit shorter than maxLength.
    if (maxLength > 0 && text[maxLength - 1] >= 0xD800 && text[maxLength - 1] <= 0xDBFF) --maxLength;
    return text.substr(0, maxLength);
}

size_t BaseStringUtil::FindNonTextCharacter(VxStringView text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = TextCharacterLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return VxString::npos;
}

VxString BaseStringUtil::CharacterCode(char16_t c) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    return VxString{u'U', u'+', kHex[(c >> 12) & 0xF], kHex[(c >> 8) & 0xF], kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
}

VxString BaseStringUtil::VisibleText(VxStringView text) {
    VxString out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = TextCharacterLength(text, i);
        if (n == 0) {
            // Each such unit shows as its code, U+0001 as <U+0001>; a lone high surrogate is shown
            // alone, and the unit after it is looked at afresh.
            out += u'<' + CharacterCode(text[i]) + u'>';
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string BaseStringUtil::StringToStdString(const VxString& text, unsigned codePage) {
    if (codePage == SystemUtility::kCodePageUtf8) return VxToUtf8(text);
    std::string out;
    out.resize(text.size());
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // A valid surrogate pair is one character and becomes one byte.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
        // Outside UTF-8 the code page is not consulted: units up to 0xFF become the byte of that
        // value, and any other unit becomes ?.
        out[n++] = c <= 0xFF ? static_cast<char>(c) : '?';
    }
    out.resize(n);
    return out;
}

VxString BaseStringUtil::StdStringToString(const std::string& text, unsigned codePage) {
    if (codePage == SystemUtility::kCodePageUtf8) return VxFromUtf8(text);
    VxString out;
    out.resize(text.size());
    // The cast through unsigned char keeps byte 0xE9 as code unit 0xE9 where char is signed.
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
    return out;
}
