/*
 * Keeps ErrorMessage's messages as pairs of a number (0 for plain text) and a text; catalogue
 * numbers get their text from FormatCatalogueMessage. PopErrorMessage consumes messages oldest
 * first by advancing m_popped without erasing them. The count, number, retrieve and print methods
 * therefore see only the messages after m_popped. what() returns m_what, which Refresh rebuilds
 * from every message, popped ones included.
 */
#include "platform/core/ErrorMessage.h"

#include <cstdio>

#include "platform/core/BaseStringUtil.h"

namespace {
// A missing argument reads as empty text, so a short argument list still formats.
VxString Arg(const std::vector<VxString>& args, size_t i) { return i < args.size() ? args[i] : VxString(); }
}  // namespace

ErrorMessage::ErrorMessage(const VxString& text) { AddMessage(text); }

ErrorMessage::ErrorMessage(long number, std::vector<VxString> args) { AddMessage(number, std::move(args)); }

void ErrorMessage::AddMessage(const VxString& text) {
    m_messages.push_back({0, text});
    // Rebuilt here because what() is noexcept and only returns the prepared string.
    Refresh();
}

void ErrorMessage::AddMessage(long number, std::vector<VxString> args) {
    m_messages.push_back({number, FormatCatalogueMessage(number, args)});
    Refresh();
}

long ErrorMessage::GetMessageNumber() const { return m_popped < m_messages.size() ? m_messages[m_popped].number : 0; }

bool ErrorMessage::PopErrorMessage(VxString& out, size_t maxChars) {
    if (m_popped >= m_messages.size()) return false;
    out = m_messages[m_popped++].text;
    // The cut never splits a surrogate pair, so the text may end up shorter than maxChars.
    BaseStringUtil::TruncateString(out, maxChars);
    return true;
}

void ErrorMessage::RetrieveErrorMessages(VxString& out) const {
    for (size_t i = m_popped; i < m_messages.size(); ++i) {
        out += m_messages[i].text;
        out += u"\r\n";
    }
}

void ErrorMessage::PrintMessage() const {
    for (size_t i = m_popped; i < m_messages.size(); ++i)
        std::fprintf(stderr, "%s\n", VxToUtf8(m_messages[i].text).c_str());
}

const char* ErrorMessage::what() const noexcept { return m_what.c_str(); }

void ErrorMessage::Refresh() {
    m_what.clear();
    for (const Message& m : m_messages) {
        if (!m_what.empty()) m_what += '\n';
        m_what += VxToUtf8(m.text);
    }
}

VxString ErrorMessage::FormatCatalogueMessage(long number, const std::vector<VxString>& args) {
    // Built by appending: g++ 12 sees a bogus overlap in a literal prepended to a
    // temporary string (-Wrestrict).
    VxString prefix = u"[";
    prefix += BaseStringUtil::StringFrom(number);
    prefix += u"] ";
    switch (number) {
        case kExpressionParseFailed:
            return prefix + u"Line " + Arg(args, 0) + u": the expression starting \"" + Arg(args, 1) +
                   u"\" could not be parsed: " + Arg(args, 2) + Arg(args, 3);
        case kUnknownFeatureName:
            return prefix + u"Line " + Arg(args, 0) + u": unknown database feature \"" + Arg(args, 1) + u"\".";
        case kBadBooleanFeature:
            return prefix + u"Line " + Arg(args, 0) + u": the value \"" + Arg(args, 1) + u"\" of database feature \"" +
                   Arg(args, 2) + u"\" is neither true nor false.";
        case kMalformedDate:
            return prefix + u"Line " + Arg(args, 0) + u": \"" + Arg(args, 1) +
                   u"\" is not a date of the form yyyy-mm-dd hh:mi:ss.";
        // Unknown numbers list their arguments after the word. Number 5 with arguments "a" and "b"
        // gives "[5] Message a b".
        default: {
            VxString text = prefix + u"Message";
            for (const VxString& a : args) text += u" " + a;
            return text;
        }
    }
}

LogicError::LogicError(const char* sourcePath, int line)
    : ErrorMessage(u"Logic error in " + VxFromUtf8(sourcePath) + u" at line " +
                   BaseStringUtil::StringFrom(static_cast<long>(line))),
      m_sourcePath(sourcePath),
      m_line(line) {}
