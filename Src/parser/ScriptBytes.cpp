#include "Src/parser/ScriptBytes.h"

#include <filesystem>
#include <fstream>

#include <xercesc/util/XMLExceptMsgs.hpp>

#include "platform/core/FileName.h"

using namespace xercesc;

namespace {
bool IsUtf8DecoderError(unsigned int code) {
    switch (code) {
        case XMLExcepts::UTF8_FormatError:
        case XMLExcepts::UTF8_Invalid_3BytesSeq:
        case XMLExcepts::UTF8_Irregular_3BytesSeq:
        case XMLExcepts::UTF8_Invalid_4BytesSeq:
        case XMLExcepts::UTF8_Exceeds_BytesLimit: return true;
        default: return false;
    }
}

bool IsAsciiName(VxStringView name) {
    const auto same = [name](VxStringView other) {
        if (name.size() != other.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            const char16_t c = name[i] >= u'a' && name[i] <= u'z' ? name[i] - u'a' + u'A' : name[i];
            if (c != other[i]) return false;
        }
        return true;
    };
    return same(u"US-ASCII") || same(u"ASCII");
}

// Which bytes may follow, as the well-formed UTF-8 sequences allow them: the number still
// due and the range of the next one.
struct Utf8Sequence {
    int due = 0;
    unsigned char low = 0x80, high = 0xBF;

    // Whether the byte may stand here; starts a sequence where none is due.
    bool Take(unsigned char b) {
        if (due > 0) {
            if (b < low || b > high) return false;
            --due;
            low = 0x80;
            high = 0xBF;
            return true;
        }
        if (b < 0x80) return true;
        if (b >= 0xC2 && b <= 0xDF) return Start(1, 0x80, 0xBF);
        if (b == 0xE0) return Start(2, 0xA0, 0xBF);
        if (b == 0xED) return Start(2, 0x80, 0x9F);  // no surrogates
        if (b >= 0xE1 && b <= 0xEF) return Start(2, 0x80, 0xBF);
        if (b == 0xF0) return Start(3, 0x90, 0xBF);
        if (b >= 0xF1 && b <= 0xF3) return Start(3, 0x80, 0xBF);
        if (b == 0xF4) return Start(3, 0x80, 0x8F);  // nothing beyond U+10FFFF
        return false;
    }
    bool Start(int count, unsigned char first, unsigned char last) {
        due = count;
        low = first;
        high = last;
        return true;
    }
};

// The line of the first byte that begins what the encoding refuses, counting lines as the
// reader does (a line feed, a carriage return, or the two together end a line); 0 when
// there is none.
long LineOfFirstRefused(std::ifstream& in, bool utf8) {
    Utf8Sequence sequence;
    long line = 1, sequenceLine = 1;
    bool afterCarriageReturn = false;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            const auto b = static_cast<unsigned char>(chunk[i]);
            if (utf8) {
                if (sequence.due == 0) sequenceLine = line;
                if (!sequence.Take(b)) return sequenceLine;
            } else if (b >= 0x80) {
                return line;
            }
            if (b == '\n' && !afterCarriageReturn) ++line;
            if (b == '\r') ++line;
            afterCarriageReturn = b == '\r';
        }
    }
    return sequence.due > 0 ? sequenceLine : 0;  // a sequence cut by the end of the file
}
}  // namespace

UndecodableBytes FindUndecodableBytes(unsigned int code, const VxString& declared, const XMLCh* path) {
    const bool utf8 = IsUtf8DecoderError(code);
    UndecodableBytes found{utf8 ? VxString(u"UTF-8") : declared, 0};
    const bool ascii = code == XMLExcepts::Trans_Unrepresentable && IsAsciiName(declared);
    if ((!utf8 && !ascii) || !path) return found;
    // Anything else (a pipe) may not be there to be read again, or never end.
    std::string name;
    if (!VxToFileName(VxString(path), name)) return found;
    const std::filesystem::path file(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return found;
    std::ifstream in(file, std::ios::binary);
    if (in) found.line = LineOfFirstRefused(in, utf8);
    return found;
}
