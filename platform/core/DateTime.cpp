/*
 * Checks date-times against the range a repository holds, and formats and parses them with
 * patterns of fixed-width decimal fields. Both Convert methods walk the pattern from left to
 * right. At each position FieldAt either matches one of the six field tokens or the character is
 * taken as a literal. kFields gives each token's width and its index into the year-to-second value
 * arrays. CheckDateTime and formatting share AppendPadded, which pads with zeros on the left but
 * never drops digits.
 */
#include "platform/core/DateTime.h"

#include <string>

#include "platform/core/ErrorMessage.h"

namespace {
struct Field {
    const char16_t* token;
    int width;
};
// The order is the order of the value arrays in CheckDateTime and both Convert methods: index 0 is
// the year and index 5 is the second.
constexpr Field kFields[] = {{u"yyyy", 4}, {u"mm", 2}, {u"dd", 2}, {u"hh", 2}, {u"mi", 2}, {u"ss", 2}};

int FieldAt(const VxString& pattern, size_t pos) {
    for (int f = 0; f < 6; ++f) {
        VxStringView tok(kFields[f].token);
        // A token cut short by the end of the pattern compares unequal, so its characters are
        // copied or matched as literals.
        if (pattern.compare(pos, tok.size(), tok) == 0) return f;
    }
    return -1;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12. Each caller tests the month first and relies on && to skip this call
    // otherwise.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A value wider than its field keeps every digit: a year past 9999 must not come back
// as another year.
void AppendPadded(VxString& out, unsigned long long value, int width) {
    char16_t buf[24];
    int n = 0;
    do {
        // Digits are collected least significant first and then written out in reverse. For
        // example, 7 with width 2 fills buf with '7','0' and appends "07", while 12345 with width
        // 4 appends "12345".
        buf[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n < width) buf[n++] = u'0';
    while (n > 0) out.push_back(buf[--n]);
}
}  // namespace

void CheckDateTime(const VxDateTime& v) {
    if (v.IsNull()) return;
    const int y = v.GetYear(), mo = v.GetMonth(), d = v.GetDay();
    const bool real = y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysIn(y, mo) && v.GetHour() >= 0 &&
                      v.GetHour() <= 23 && v.GetMinute() >= 0 && v.GetMinute() <= 59 && v.GetSecond() >= 0 &&
                      v.GetSecond() <= 59;
    if (real && v.GetFraction() == 0) return;
    // Every field as it stands, a sign included, so that the message shows what was given.
    VxString text;
    const int fields[] = {y, mo, d, v.GetHour(), v.GetMinute(), v.GetSecond()};
    // Index 0 is never used, because no separator goes before the year. The separators give the
    // layout yyyy-mm-dd hh:mi:ss.
    static const char16_t kSeparators[] = u" -- ::";  // before each field
    for (int f = 0; f < 6; ++f) {
        if (f > 0) text.push_back(kSeparators[f]);
        const int value = fields[f];
        if (value < 0) text.push_back(u'-');
        // Negating through unsigned arithmetic keeps INT_MIN from overflowing. A year of -5 is
        // written as "-0005".
        AppendPadded(text, value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value, kFields[f].width);
    }
    if (v.GetFraction() != 0) text += u" and the fraction " + VxAscii(std::to_string(v.GetFraction()));
    // A date text ends with the seconds: a fraction would read back as 0.
    if (real) throw ErrorMessage(u"The date-time " + text + u" holds a fraction of a second, which no script carries");
    throw ErrorMessage(u"The date-time " + text + u" is no date and time of the years 1 to 9999");
}

DateTimeMetaData::DateTimeMetaData(const VxString& pattern) : m_pattern(pattern) {}

VxString DateTimeMetaData::Convert(const VxDateTime& v) const {
    const int values[] = {v.GetYear(), v.GetMonth(), v.GetDay(), v.GetHour(), v.GetMinute(), v.GetSecond()};
    VxString out;
    for (size_t i = 0; i < m_pattern.size();) {
        int f = FieldAt(m_pattern, i);
        if (f < 0) {
            out.push_back(m_pattern[i++]);
            continue;
        }
        int value = values[f];
        // Formatting does not validate. A negative field is written as zeros, and an out-of-range
        // one is written as it stands.
        if (value < 0) value = 0;
        AppendPadded(out, static_cast<unsigned long long>(value), kFields[f].width);
        i += VxStringView(kFields[f].token).size();
    }
    return out;
}

VxDateTime DateTimeMetaData::Convert(const VxString& text) const {
    int values[6] = {0, 0, 0, 0, 0, 0};
    size_t t = 0;
    // Returns the error rather than throwing, so each check site does the throw.
    auto fail = [&]() { return ErrorMessage(u"The text \"" + text + u"\" does not fit the date format " + m_pattern); };
    for (size_t i = 0; i < m_pattern.size();) {
        int f = FieldAt(m_pattern, i);
        if (f < 0) {
            if (t >= text.size() || text[t] != m_pattern[i]) throw fail();
            ++t;
            ++i;
            continue;
        }
        int value = 0;
        // A field takes exactly its width in digits, with no sign and no blanks, so "7" does not
        // fit mm.
        for (int k = 0; k < kFields[f].width; ++k, ++t) {
            if (t >= text.size() || text[t] < u'0' || text[t] > u'9') throw fail();
            value = value * 10 + (text[t] - u'0');
        }
        values[f] = value;
        i += VxStringView(kFields[f].token).size();
    }
    // Text left over after the pattern ends is a mismatch.
    if (t != text.size()) throw fail();
    const int y = values[0], mo = values[1], d = values[2];
    // No field can be negative here, since only digits were read. A year of "0000" fails, and so
    // does day 29 of month 2 in a year that IsLeap rejects.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo) || values[3] > 23 || values[4] > 59 || values[5] > 59)
        throw fail();
    return VxDateTime(y, mo, d, values[3], values[4], values[5]);
}
