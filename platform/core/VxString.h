#pragma once
// Wide text of the repository: 16-bit code units, the same unit as Xerces-C's XMLCh.
#include <string>
#include <string_view>
#include <vector>

using VxString = std::u16string;
using VxStringView = std::u16string_view;

// Conversions between VxString and UTF-8 narrow text. Unpaired surrogates
// become U+FFFD on the way out; malformed UTF-8 becomes U+FFFD on the way in.
VxString VxFromUtf8(std::string_view text);
std::string VxToUtf8(VxStringView text);

// Convenience for literals in code: ASCII only.
inline VxString VxAscii(std::string_view text) { return VxString(text.begin(), text.end()); }

// Orders texts without regard to ASCII letter case; used for rename maps.
struct VxStringCaseInsensitiveLessThan {
    bool operator()(const VxString& a, const VxString& b) const;
};

using ByteVector = std::vector<unsigned char>;
