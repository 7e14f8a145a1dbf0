#pragma once
// The one content and error handler of a run: element depth gives each element its
// role (root, command, object element, part of the current object element).
#include <memory>
#include <new>

#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/ContentHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "Src/parser/QuorvexObjectManager.h"

// Runs what the reader calls for. Memory running out there goes on as Xerces-C's own
// OutOfMemoryException, for which Xerces-C leaves its reader as it was: any other exception
// resets the reader on its way out, and asking the reset reader for the line then crashes.
template <class Work>
decltype(auto) AsReaderExpects(Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw xercesc::OutOfMemoryException();
    }
}

class QuorvexSAXHandler : public xercesc::ContentHandler, public xercesc::ErrorHandler {
public:
    explicit QuorvexSAXHandler(ARpGateway* gateway);
    ~QuorvexSAXHandler() override;

    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void endDocument() override {}
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override {}
    void processingInstruction(const XMLCh* const target, const XMLCh* const data) override {}
    void setDocumentLocator(const xercesc::Locator* const locator) override { m_locator = locator; }
    void startDocument() override {}
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {}
    void endPrefixMapping(const XMLCh* const prefix) override {}
    void skippedEntity(const XMLCh* const name) override {}
    void resetDocument() { m_depth = 0; }

    void warning(const xercesc::SAXParseException& exc) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;
    void resetErrors() override {}

    // Thrown, once a fatal error of the library's own is reported, to end the parse.
    struct Rejected {};
    // Deeper than any script needs; the reader's work per element grows with the depth,
    // so unbounded nesting would cost time quadratic in the document's size.
    static constexpr int kMaxDepth = 1000;

    // Reports a fatal error of the library's own (a rejected document type, a schema
    // that cannot be read) in the same form as the parser's; a run prints one at most.
    void ReportFatal(const char* message);
    // While the caller's schema is read, the reader's reports are about the schema, not
    // the script: they are printed as errors with the schema's line, and the run's one
    // fatal line says that the schema cannot be used.
    void SetReadingSchema(bool reading) { m_readingSchema = reading; }
    // The line of the next error the reader reports, where it knows that line better than
    // its place in the script (bytes it cannot decode lie ahead of where it reads).
    void SetErrorLine(long line) { m_errorLine = line; }
    // Whether the reader only warned about something while it read the schema (a part it
    // includes that cannot be opened): the schema is then incomplete and cannot be used.
    bool SchemaWarned() const { return m_schemaWarned; }

    QuorvexObjectManager* GetManager() const { return m_manager.get(); }
    long CurrentLine() const;

private:
    void StartElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs);
    // The end of an element inside an object element, or of the object element itself.
    void EndObjectPart(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname);
    void ReportError(const xercesc::SAXParseException& exc);
    // The line of the error being reported, as the reader set it or else where it reads.
    long TakeErrorLine();

    std::unique_ptr<QuorvexObjectManager> m_manager;
    QuorvexObject* m_currentHandler = nullptr;
    int m_depth = 0;  // the root is 1; never above kMaxDepth + 1
    const xercesc::Locator* m_locator = nullptr;
    long m_errorLine = 0;  // none
    bool m_readingSchema = false;
    bool m_schemaWarned = false;
    bool m_fatalPrinted = false;
};
