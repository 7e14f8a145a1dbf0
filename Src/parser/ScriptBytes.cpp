#include "Src/parser/ScriptBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <memory>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XML256TableTranscoder.hpp>
#include <xercesc/util/XML88591Transcoder.hpp>
#include <xercesc/util/XMLASCIITranscoder.hpp>
#include <xercesc/util/XMLChTranscoder.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLUCS4Transcoder.hpp>
#include <xercesc/util/XMLUTF16Transcoder.hpp>
#include <xercesc/util/XMLUTF8Transcoder.hpp>

#include "platform/core/FileName.h"

using namespace xercesc;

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

namespace {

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

namespace {
constexpr XMLSize_t kDecodeBlock = 1 << 16;

std::unique_ptr<XMLTranscoder> TranscoderFor(const VxString& encoding) {
    XMLTransService::Codes code = XMLTransService::Ok;
    return std::unique_ptr<XMLTranscoder>(XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        encoding.c_str(), code, kDecodeBlock, XMLPlatformUtils::fgMemoryManager));
}

bool IsStrict(XMLTranscoder* decoder) {
    return dynamic_cast<XMLUTF8Transcoder*>(decoder) || dynamic_cast<XMLUTF16Transcoder*>(decoder) ||
           dynamic_cast<XMLUCS4Transcoder*>(decoder) || dynamic_cast<XMLASCIITranscoder*>(decoder) ||
           dynamic_cast<XML88591Transcoder*>(decoder) || dynamic_cast<XML256TableTranscoder*>(decoder) ||
           dynamic_cast<XMLChTranscoder*>(decoder);
}
}  // namespace

bool DecodedStrictly(const VxString& encoding) {
    const std::unique_ptr<XMLTranscoder> decoder = TranscoderFor(encoding);
    return decoder && IsStrict(decoder.get());
}

long LineOfUndecodableBytes(const VxString& encoding, const XMLCh* path) {
    const std::unique_ptr<XMLTranscoder> decoder = TranscoderFor(encoding);
    if (!decoder || IsStrict(decoder.get())) return 0;
    std::string name;
    if (!path || !VxToFileName(VxString(path), name)) return -1;
    const std::filesystem::path file(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return -1;
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    // The bytes by which the encoding spells U+FFFD itself, if it can.
    XMLByte replacement[16];
    XMLSize_t replacementBytes = 0;
    try {
        XMLSize_t eaten = 0;
        const XMLCh fffd = 0xFFFD;
        replacementBytes = decoder->transcodeTo(&fffd, 1, replacement, sizeof replacement, eaten,
                                                XMLTranscoder::UnRep_Throw);
        if (eaten != 1) replacementBytes = 0;
    } catch (...) {
        replacementBytes = 0;  // it cannot: every U+FFFD it gives stands for bytes it could not decode
    }
    std::vector<XMLByte> bytes;
    std::vector<XMLCh> chars(kDecodeBlock);
    std::vector<unsigned char> sizes(kDecodeBlock);
    long line = 1;
    bool afterCarriageReturn = false;
    char chunk[kDecodeBlock];
    for (bool more = true; more;) {
        in.read(chunk, sizeof chunk);
        more = in.gcount() > 0;
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        XMLSize_t start = 0;
        while (start < bytes.size()) {
            XMLSize_t eaten = 0;
            XMLSize_t count = 0;
            try {
                count = decoder->transcodeFrom(bytes.data() + start, bytes.size() - start, chars.data(), chars.size(),
                                               eaten, sizes.data());
            } catch (...) {
                return line;  // refused outright
            }
            if (count == 0 || eaten == 0) break;  // a sequence the next chunk completes
            const XMLByte* at = bytes.data() + start;
            for (XMLSize_t i = 0; i < count; ++i) {
                const XMLCh c = chars[i];
                if (c == 0xFFFD && (sizes[i] != replacementBytes || std::memcmp(at, replacement, sizes[i]) != 0))
                    return line;
                if (c == u'\n' && !afterCarriageReturn) ++line;
                if (c == u'\r') ++line;
                afterCarriageReturn = c == u'\r';
                at += sizes[i];
            }
            start += eaten;
        }
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
    }
    return bytes.empty() ? 0 : line;  // bytes left that begin a sequence the file cuts off
}

namespace {
// Whether every byte of the file from the offset on is 0; holes are skipped unread.
bool OnlyZerosFrom(int fd, off_t offset) {
    char chunk[1 << 16];
    for (off_t at = offset;;) {
        const off_t data = ::lseek(fd, at, SEEK_DATA);
        if (data < 0) return errno == ENXIO;  // nothing but a hole to the end
        const off_t hole = ::lseek(fd, data, SEEK_HOLE);
        if (hole < 0) return false;
        for (at = data; at < hole;) {
            const ssize_t count = ::pread(fd, chunk, static_cast<size_t>(std::min<off_t>(hole - at, sizeof chunk)), at);
            if (count <= 0) return count == 0;
            if (std::any_of(chunk, chunk + count, [](char b) { return b != 0; })) return false;
            at += count;
        }
    }
}
}  // namespace

long NulCharacters::Line() const {
    if (m_nulLine == 0 || m_file < 0) return m_nulLine;
    if (m_padding < 0) m_padding = OnlyZerosFrom(m_file, static_cast<off_t>(m_nulOffset));
    return m_padding ? 0 : m_nulLine;
}

void NulCharacters::Read(const unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count && m_nulLine == 0; ++i) {
        if (m_width != 0) {
            Take(bytes[i]);
            continue;
        }
        m_first[m_firstSize++] = bytes[i];
        if (m_firstSize == sizeof m_first) Finish();
    }
}

void NulCharacters::Finish() {
    if (m_width != 0) return;
    const auto startsWith = [this](std::initializer_list<unsigned char> mark) {
        return m_firstSize >= mark.size() && std::equal(mark.begin(), mark.end(), m_first);
    };
    // UCS-4 and UTF-16, by their byte-order marks or by "<" or "<?" in their bytes.
    if (startsWith({0x00, 0x00, 0xFE, 0xFF}) || startsWith({0x00, 0x00, 0x00, 0x3C})) {
        m_width = 4;
    } else if (startsWith({0xFF, 0xFE, 0x00, 0x00}) || startsWith({0x3C, 0x00, 0x00, 0x00})) {
        m_width = 4;
        m_littleEndian = true;
    } else if (startsWith({0xFE, 0xFF}) || startsWith({0x00, 0x3C, 0x00, 0x3F})) {
        m_width = 2;
    } else if (startsWith({0xFF, 0xFE}) || startsWith({0x3C, 0x00, 0x3F, 0x00})) {
        m_width = 2;
        m_littleEndian = true;
    } else {
        m_width = 1;
    }
    for (size_t i = 0; i < m_firstSize && m_nulLine == 0; ++i) Take(m_first[i]);
}

// Lines are counted as the reader counts them: a line feed, a carriage return, or the two
// together end a line.
void NulCharacters::Take(unsigned char b) {
    ++m_offset;
    m_unit[m_unitSize++] = b;
    if (m_unitSize < m_width) return;
    m_unitSize = 0;
    // The character's value when it fits its low byte, else 0x100.
    const size_t lowAt = m_littleEndian ? 0 : m_width - 1;
    unsigned value = m_unit[lowAt];
    for (size_t i = 0; i < m_width; ++i)
        if (i != lowAt && m_unit[i] != 0) value = 0x100;
    if (value == 0) {
        m_nulLine = m_line;
        m_nulOffset = m_offset - static_cast<long long>(m_width);
        return;
    }
    const bool lineFeed = value == '\n', carriageReturn = value == '\r';
    if ((lineFeed && !m_afterCarriageReturn) || carriageReturn) ++m_line;
    m_afterCarriageReturn = carriageReturn;
}
