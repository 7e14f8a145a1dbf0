#include "platform/core/FileName.h"

namespace {
constexpr char16_t kByteBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

// The length of the well-formed UTF-8 sequence at the start of the bytes, or 0.
size_t Utf8SequenceLength(std::string_view bytes) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    }
    if (length == 0 || bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}
}  // namespace

VxString VxFromFileName(std::string_view bytes) {
    VxString name;
    name.reserve(bytes.size());
    while (!bytes.empty()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[0]);
        size_t length = lead < 0x80 ? 1 : Utf8SequenceLength(bytes);
        if (length <= 1) {
            name.push_back(lead < 0x80 ? char16_t{lead} : static_cast<char16_t>(kByteBase + lead));
            length = 1;
        } else {
            name += VxFromUtf8(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    return name;
}

bool VxToFileName(VxStringView name, std::string& bytes) {
    bytes.clear();
    bytes.reserve(name.size());
    size_t plain = 0;  // where the text not yet converted starts
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        if (unit == 0) return false;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
            ++i;  // a pair: a character
            continue;
        }
        if (unit < 0xD800 || unit > 0xDFFF) continue;
        if (unit < kByteBase + 0x80 || unit > kByteBase + 0xFF) return false;
        bytes += VxToUtf8(name.substr(plain, i - plain));
        bytes.push_back(static_cast<char>(unit - kByteBase));
        plain = i + 1;
    }
    bytes += VxToUtf8(name.substr(plain));
    return true;
}
