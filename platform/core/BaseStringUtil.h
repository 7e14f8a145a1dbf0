#pragma once
// Number, boolean and text conversions of the platform.
#include <concepts>
#include <string>

#include "platform/core/VxString.h"

class BaseStringUtil {
public:
    // Decimal text of an integer.
    template <std::integral T>
    requires(!std::same_as<T, bool>) static VxString StringFrom(T value) {
        return FromDecimal(static_cast<long long>(value), std::is_signed_v<T>);
    }
    // Shortest text that reads back as the same double; "INF", "-INF", "NaN" for the specials.
    static VxString StringFrom(double value);

    // Decimal integer text, blanks around it allowed, an optional sign. A text that
    // does not scan gives 0; the Try forms tell whether it scanned.
    static long IntFrom(VxStringView text);
    static bool TryIntFrom(VxStringView text, long& out);
    // IntFrom cut to 16 bits (two's complement), so unsigned 16-bit values survive too.
    static short Int16From(VxStringView text);
    static double FloatFrom(VxStringView text);
    static bool TryFloatFrom(VxStringView text, double& out);
    // "true" in any letter case, or "1".
    static bool BooleanFrom(VxStringView text);

    // Comparison that folds ASCII letter case: <0, 0, >0.
    static int CaseInsensitiveCompare(VxStringView a, VxStringView b);
    static bool IsCaseInsensitiveMatch(VxStringView a, VxStringView b);

    // Replaces every occurrence of pattern in text, in place.
    static void ReplacePatternInString(VxString& text, const VxString& pattern, const VxString& replacement);
    // Cuts text to at most maxLength code units, never splitting a surrogate pair.
    static void TruncateString(VxString& text, size_t maxLength);
    // The same cut, as a view of the text.
    static VxStringView Truncated(VxStringView text, size_t maxLength);

    // Position of the first code unit that stands for no character of text: a control
    // character other than tab, line feed and carriage return, the non-characters U+FFFE
    // and U+FFFF, or half of a surrogate pair; npos when there is none.
    static size_t FindNonTextCharacter(VxStringView text);
    // "U+" and four upper-case hexadecimal digits: how messages name a code unit.
    static VxString CharacterCode(char16_t c);
    // The text with each code unit that FindNonTextCharacter finds written as "<U+XXXX>",
    // so that a message can show a text without carrying what it cannot print.
    static VxString VisibleText(VxStringView text);

    // Conversions to and from multi-byte text of a code page (see SystemUtility).
    // A character that the code page cannot hold becomes '?'.
    static std::string StringToStdString(const VxString& text, unsigned codePage);
    static VxString StdStringToString(const std::string& text, unsigned codePage);

private:
    static VxString FromDecimal(long long value, bool isSigned);
};
