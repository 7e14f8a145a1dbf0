#pragma once
// Where a script holds bytes that its encoding cannot decode. The reader decodes far ahead
// of where it reads, so the line it is reading when a decoder refuses them can lie far
// before them.
#include <cstddef>

#include <xercesc/util/XercesDefs.hpp>

#include "platform/core/VxString.h"

struct UndecodableBytes {
    VxString encoding;  // the encoding that refused them; empty when unknown
    long line = 0;      // the line that holds the first of them; 0 when unknown
};

// Whether the reader's error code is one of its UTF-8 decoder's.
bool IsUtf8DecoderError(unsigned int code);

// For the reader's decoding error `code` about the file at `path`, whose declared encoding
// is given (empty when it declares none). The file is read again only when it is a regular
// file and its encoding's bytes are told apart simply (UTF-8, US-ASCII); nothing of it is
// kept or shown but the line.
UndecodableBytes FindUndecodableBytes(unsigned int code, const VxString& declared, const XMLCh* path);

// Whether the reader decodes the encoding itself, strictly or with every byte meaning a
// character (UTF-8, UTF-16, UCS-4, US-ASCII, ISO-8859-1, the EBCDIC and Windows-1252
// tables), rather than through the transcoding service, which puts U+FFFD for bytes it
// cannot decode and reads on. False for an encoding it does not know.
bool DecodedStrictly(const VxString& encoding);

// For a script in an encoding the transcoding service decodes: the line of the first bytes
// it cannot decode (a U+FFFD that the encoding does not spell with those very bytes), 0
// when there are none. -1 when the file cannot be read again (it is not a regular file).
long LineOfUndecodableBytes(const VxString& encoding, const XMLCh* path);

// Finds a script's first NUL character, which no XML document holds, as its bytes are read,
// whatever width its encoding's characters have (1, 2 or 4 bytes, told by its first bytes
// as the reader tells them). The reader takes a NUL for the end of its input, so that what
// follows one would be ignored.
//
// A regular file may end in NULs that it holds no script in, such as a sparse file's holes:
// NULs that nothing but NULs follow to the end of such a file are no part of its script.
class NulCharacters {
public:
    // The descriptor of the regular file the script is read from, where its end is looked
    // at; none for anything else.
    void SetFile(int fd) { m_file = fd; }
    // The next bytes of the script; Finish() once there are no more.
    void Read(const unsigned char* bytes, size_t count);
    void Finish();
    // The line of the first NUL character; 0 while none is found.
    long Line() const;

private:
    void Take(unsigned char b);

    int m_file = -1;
    long long m_offset = 0;      // of the next byte
    long long m_nulOffset = -1;  // of the first NUL's first byte
    mutable int m_padding = -1;  // whether the NULs from there on pad the file; -1 until known

    unsigned char m_first[4] = {};  // kept until the width is known
    size_t m_firstSize = 0;
    size_t m_width = 0;  // 0 until known
    bool m_littleEndian = false;
    unsigned char m_unit[4] = {};
    size_t m_unitSize = 0;
    long m_line = 1;
    bool m_afterCarriageReturn = false;
    long m_nulLine = 0;
};
