#include "Src/parser/ScriptSecrets.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Src/vocabulary/Vocabulary.h"

namespace {

// The script's characters, one at a time, decoded closely enough to find attribute values:
// UTF-16 by its byte order mark or its first characters, else one byte each (a value of
// UTF-8 bytes is read once more as UTF-8 when it is compared).
class ScriptChars {
public:
    explicit ScriptChars(const VxString& path) : m_in(std::filesystem::path(VxToUtf8(path)), std::ios::binary) {
        const auto at = [this](size_t i) { return static_cast<unsigned char>(m_buffer[i]); };
        if (!Fill(4)) return;
        if (at(0) == 0xFE && at(1) == 0xFF) {
            m_width = kBigEndian;
            m_next = 2;
        } else if (at(0) == 0xFF && at(1) == 0xFE) {
            m_width = kLittleEndian;
            m_next = 2;
        } else if (m_buffer.size() >= 4 && at(0) == 0 && at(1) == '<' && at(2) == 0 && at(3) == '?') {
            m_width = kBigEndian;
        } else if (m_buffer.size() >= 4 && at(0) == '<' && at(1) == 0 && at(2) == '?' && at(3) == 0) {
            m_width = kLittleEndian;
        }
    }

    bool Next(char16_t& c) {
        const size_t width = m_width == kByte ? 1 : 2;
        if (!Fill(width)) return false;
        const auto byte = [this](size_t i) { return static_cast<unsigned char>(m_buffer[m_next + i]); };
        if (m_width == kByte)
            c = byte(0);
        else if (m_width == kBigEndian)
            c = static_cast<char16_t>(byte(0) << 8 | byte(1));
        else
            c = static_cast<char16_t>(byte(1) << 8 | byte(0));
        m_next += width;
        return true;
    }

private:
    enum Width { kByte, kBigEndian, kLittleEndian };
    // Whether count bytes are left to read.
    bool Fill(size_t count) {
        if (m_buffer.size() - m_next >= count) return true;
        m_buffer.erase(0, m_next);
        m_next = 0;
        char chunk[1 << 16];
        while (m_buffer.size() < count && m_in.read(chunk, sizeof chunk).gcount() > 0)
            m_buffer.append(chunk, static_cast<size_t>(m_in.gcount()));
        return m_buffer.size() >= count;
    }

    std::ifstream m_in;
    std::string m_buffer;
    size_t m_next = 0;
    Width m_width = kByte;
};

// The text of a line of the script (lines end as the reader ends them: at a line feed, a
// carriage return, or both), from the start of the tag that it continues, if an earlier
// line left one open; empty when the script has no such line.
VxString TagTextOfLine(const VxString& path, long line) {
    ScriptChars chars(path);
    VxString kept;
    size_t tagStart = 0;
    bool inTag = false;
    char16_t quote = 0;
    long current = 1;
    bool afterCarriageReturn = false;
    char16_t c;
    while (chars.Next(c)) {
        if (c == u'\n' && afterCarriageReturn) {
            afterCarriageReturn = false;
            continue;
        }
        afterCarriageReturn = c == u'\r';
        if (c == u'\r' || c == u'\n') {
            if (current == line) return kept;
            ++current;
            if (inTag) {
                kept.erase(0, tagStart);
                kept.push_back(u'\n');
                tagStart = 0;
            } else {
                kept.clear();
            }
            continue;
        }
        if (!inTag && c == u'<') {
            inTag = true;
            tagStart = kept.size();
        } else if (inTag && quote == 0 && (c == u'"' || c == u'\'')) {
            quote = c;
        } else if (inTag && c == quote) {
            quote = 0;
        } else if (inTag && quote == 0 && c == u'>') {
            inTag = false;
        }
        kept.push_back(c);
    }
    return current == line ? kept : VxString();
}

void AppendCodePoint(VxString& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// The character that a character reference's digits name; false for digits the reader
// would refuse.
bool ReadCharacterReference(VxStringView digits, bool hex, char32_t& code) {
    code = 0;
    for (char16_t d : digits) {
        const int digit = d >= u'0' && d <= u'9'          ? d - u'0'
                          : hex && d >= u'a' && d <= u'f' ? d - u'a' + 10
                          : hex && d >= u'A' && d <= u'F' ? d - u'A' + 10
                                                          : -1;
        if (digit < 0) return false;
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        if (code > 0x10FFFF) return false;
    }
    return !digits.empty();
}

// A raw attribute value with its references replaced as the reader replaces them; a
// reference it cannot read stays as it is.
VxString Decoded(VxStringView raw) {
    static const std::pair<VxStringView, char16_t> kEntities[] = {
        {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}, {u"apos", u'\''}};
    VxString out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const size_t end = raw[i] == u'&' ? raw.find(u';', i) : VxStringView::npos;
        const VxStringView name = end == VxStringView::npos ? VxStringView() : raw.substr(i + 1, end - i - 1);
        bool read = false;
        for (const auto& [entity, c] : kEntities)
            if (!read && name == entity) {
                out.push_back(c);
                read = true;
            }
        char32_t code = 0;
        const bool hex = name.size() > 1 && name[1] == u'x';
        if (!read && name.size() > 1 && name[0] == u'#' &&
            ReadCharacterReference(name.substr(hex ? 2 : 1), hex, code)) {
            AppendCodePoint(out, code);
            read = true;
        }
        if (read)
            i = end;
        else
            out.push_back(raw[i]);
    }
    return out;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// A secret attribute that a tag holds, and every form in which a message may show its value.
struct Secret {
    const VxString* attribute;
    std::vector<VxString> forms;
};

void AddForms(std::vector<VxString>& forms, const VxString& raw) {
    const VxString decoded = Decoded(raw);
    // The reader turns blanks into spaces and, for some types, collapses them.
    VxString spaced = decoded;
    for (char16_t& c : spaced)
        if (IsBlank(c)) c = u' ';
    VxString collapsed;
    for (char16_t c : spaced)
        if (c != u' ' || (!collapsed.empty() && collapsed.back() != u' ')) collapsed.push_back(c);
    if (!collapsed.empty() && collapsed.back() == u' ') collapsed.pop_back();
    for (const VxString* form : std::initializer_list<const VxString*>{&raw, &decoded, &spaced, &collapsed})
        if (!form->empty()) forms.push_back(*form);
}

// The secret attributes of the text, however their values are quoted and whether or not
// they end within it.
std::vector<Secret> SecretsIn(const VxString& text) {
    std::vector<Secret> secrets;
    for (const VxString* attribute : Vocab::SecretAttributeNames()) {
        for (size_t at = text.find(*attribute); at != VxString::npos; at = text.find(*attribute, at + 1)) {
            if (at > 0 && !IsBlank(text[at - 1]) && text[at - 1] != u':') continue;
            size_t i = at + attribute->size();
            while (i < text.size() && IsBlank(text[i])) ++i;
            if (i >= text.size() || text[i] != u'=') continue;
            for (++i; i < text.size() && IsBlank(text[i]);) ++i;
            if (i >= text.size() || (text[i] != u'"' && text[i] != u'\'')) continue;
            const size_t end = text.find(text[i], i + 1);
            const VxString raw = text.substr(i + 1, end == VxString::npos ? VxString::npos : end - i - 1);
            Secret secret{attribute, {}};
            AddForms(secret.forms, raw);
            // A file of UTF-8 bytes, read one byte at a time, holds the value in those bytes.
            std::string bytes;
            for (char16_t c : raw) {
                if (c > 0xFF) break;
                bytes.push_back(static_cast<char>(c));
            }
            if (bytes.size() == raw.size()) AddForms(secret.forms, VxFromUtf8(bytes));
            if (!secret.forms.empty()) secrets.push_back(std::move(secret));
        }
    }
    return secrets;
}

void ReplaceAll(VxString& text, const VxString& what, const VxString& with) {
    for (size_t at = text.find(what); at != VxString::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Whether the message shows any part of the secret: a value form anywhere, or a quoted
// piece that is a part of one.
bool Shows(const VxString& message, const Secret& secret) {
    for (const VxString& form : secret.forms)
        if (message.find(form) != VxString::npos) return true;
    for (size_t open = message.find(u'\''); open != VxString::npos; open = message.find(u'\'', open + 1)) {
        const size_t close = message.find(u'\'', open + 1);
        if (close == VxString::npos) break;
        const VxStringView piece = VxStringView(message).substr(open + 1, close - open - 1);
        for (const VxString& form : secret.forms)
            if (!piece.empty() && form.find(piece) != VxString::npos) return true;
        open = close;
    }
    return false;
}
}  // namespace

VxString WithoutSecrets(const VxString& scriptPath, long line, VxStringView message) {
    VxString text(message);
    // The reader shows a value, or a piece of one, only between quotes: a message without
    // any needs no second reading of the script.
    if (text.find(u'\'') == VxString::npos) return text;
    // A script that cannot be read again (a pipe) would make the reading wait for ever:
    // what its messages quote is left out. One that is not there holds no secret.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(VxToUtf8(scriptPath), error);
    if (!std::filesystem::exists(status)) return text;
    if (!std::filesystem::is_regular_file(status)) {
        for (size_t open = text.find(u'\''); open != VxString::npos; open = text.find(u'\'', open + 5)) {
            const size_t close = text.find(u'\'', open + 1);
            if (close == VxString::npos) break;
            text.replace(open, close - open + 1, u"'...'");
        }
        return text;
    }
    const VxString tag = TagTextOfLine(scriptPath, line);
    if (tag.empty()) return text;
    for (const Secret& secret : SecretsIn(tag)) {
        const VxString named = u"of attribute '" + *secret.attribute + u"'";
        for (const VxString& form : secret.forms) ReplaceAll(text, u"'" + form + u"'", named);
        if (Shows(text, secret)) return u"Invalid value " + named;
    }
    return text;
}
