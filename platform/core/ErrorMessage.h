#pragma once
// The platform's failure: an exception carrying a stack of message texts.
// A message is either a plain text or a numbered message of the catalogue,
// whose text is built from its arguments.
#include <exception>
#include <string>
#include <vector>

#include "platform/core/VxString.h"

class ErrorMessage : public std::exception {
public:
    // Numbered messages of the catalogue.
    enum : long {
        kExpressionParseFailed = 28019,  // line, first characters, parser message, line end
        kUnknownFeatureName = 28021,     // line, feature name
        kBadBooleanFeature = 28022,      // line, value, feature name
        kMalformedDate = 28028,          // line, date text
    };

    ErrorMessage() = default;
    explicit ErrorMessage(const VxString& text);
    ErrorMessage(long number, std::vector<VxString> args);
    ~ErrorMessage() override = default;

    void AddMessage(const VxString& text);
    void AddMessage(long number, std::vector<VxString> args);

    size_t GetMessageCount() const { return m_messages.size() - m_popped; }
    // Number of the first message still held (0 for a plain text, or when none is held).
    long GetMessageNumber() const;

    // Takes the next message, oldest first, cut to at most maxChars characters.
    // Returns false when no message is left.
    bool PopErrorMessage(VxString& out, size_t maxChars = 1023);
    // Appends every message still held, each followed by a carriage return and a line feed.
    void RetrieveErrorMessages(VxString& out) const;
    // Prints every message still held to standard error.
    void PrintMessage() const;

    // The messages as UTF-8 text, one per line.
    const char* what() const noexcept override;

    // The text of a numbered message with its arguments.
    static VxString FormatCatalogueMessage(long number, const std::vector<VxString>& args);

private:
    struct Message {
        long number;
        VxString text;
    };
    void Refresh();

    std::vector<Message> m_messages;
    size_t m_popped = 0;
    std::string m_what;
};

// A fault of program logic, raised with the source path and line that detected it.
class LogicError : public ErrorMessage {
public:
    LogicError(const char* sourcePath, int line);
    const std::string& GetSourcePath() const { return m_sourcePath; }
    int GetLine() const { return m_line; }

private:
    std::string m_sourcePath;
    int m_line;
};
