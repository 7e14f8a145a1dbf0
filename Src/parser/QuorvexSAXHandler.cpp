/*
 * Turns the reader's events into work for the object manager, using the element depth to decide
 * each element's role. The root at depth 1 must be the vocabulary's repository element, depth 2 is
 * checked as a command, and depth 3 gets a fresh handler from the manager. Deeper events go to
 * that handler until the object element ends, when it is registered unless the manager is in
 * delete mode. Any reported error releases everything the manager holds, and later content events
 * are then ignored. Warnings and errors are printed to standard error with a line number.
 */
#include "Src/parser/QuorvexSAXHandler.h"

#include <cstdio>
#include <string>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "Src/vocabulary/Vocabulary.h"

QuorvexSAXHandler::QuorvexSAXHandler(ARpGateway* gateway)
    : m_manager(std::make_unique<QuorvexObjectManager>(gateway)) {}

QuorvexSAXHandler::~QuorvexSAXHandler() = default;

// Before the reader hands over a locator there is no position, so the line is 0.
long QuorvexSAXHandler::CurrentLine() const { return m_locator ? static_cast<long>(m_locator->getLineNumber()) : 0; }

void QuorvexSAXHandler::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                                     const xercesc::Attributes& attrs) {
    AsReaderExpects([&] { StartElement(uri, localname, qname, attrs); });
}

void QuorvexSAXHandler::StartElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                                     const xercesc::Attributes& attrs) {
    // Depth counts even when the manager is released, so the decrement in endElement stays
    // balanced; a rejected element leaves it at kMaxDepth + 1.
    if (++m_depth > kMaxDepth) {
        ReportFatal(("Elements are nested more than " + std::to_string(kMaxDepth) + " deep ").c_str());
        throw Rejected();
    }
    // After a parse error everything the manager held is gone: read nothing more.
    if (m_manager->IsReleased()) return;
    switch (m_depth) {
        case 1:
            // Any other root would hold no command, and the script would apply nothing.
            if (VxStringView(localname) != Vocab::kElemRepository)
                ThrowScriptError(u"Invalid Element Name", CurrentLine(), VxStringView(localname));
            break;
        case 2: m_manager->CheckCommand(VxStringView(qname), CurrentLine()); break;
        case 3:
            // The handler gets the locator before it sees its own object element, so it can take
            // lines from its first event on.
            m_currentHandler = m_manager->CreateHandler(VxStringView(localname), CurrentLine());
            m_manager->StartReading(m_currentHandler, m_locator);
            m_currentHandler->startElement(uri, localname, qname, attrs);
            break;
        default:
            if (m_currentHandler) m_currentHandler->startElement(uri, localname, qname, attrs);
            break;
    }
}

void QuorvexSAXHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
    if (m_depth > 2 && m_currentHandler && !m_manager->IsReleased())
        AsReaderExpects([&] { m_currentHandler->characters(chars, length); });
}

void QuorvexSAXHandler::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) {
    // Depth drops whether or not the end was forwarded, keeping it in step with the start events
    // counted above.
    if (m_depth > 2 && m_currentHandler && !m_manager->IsReleased()) AsReaderExpects([&] { EndObjectPart(uri, localname, qname); });
    --m_depth;
}

void QuorvexSAXHandler::EndObjectPart(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) {
    m_currentHandler->endElement(uri, localname, qname);
    // Depth is decremented only after this call, so 3 here means the object element itself has
    // ended.
    if (m_depth == 3) {
        QuorvexObject* handler = m_currentHandler;
        // Cleared before the manager stops reading, so no later event reaches a finished handler.
        m_currentHandler = nullptr;
        m_manager->StopReading();
        if (!m_manager->IsDeleteMode()) m_manager->RegisterHandler(handler);
    }
}

namespace {
void PrintParseEvent(const char* format, long line, const XMLCh* text) {
    // A failed transcode gives null, which is printed as an empty message.
    char* message = xercesc::XMLString::transcode(text);
    std::fprintf(stderr, format, static_cast<int>(line), message ? message : "");
    xercesc::XMLString::release(&message);
}
}  // namespace

void QuorvexSAXHandler::warning(const xercesc::SAXParseException& exc) {
    if (m_readingSchema) {
        // A schema warning carries the schema's own line, so any pending script line is dropped.
        m_errorLine = 0;
        PrintParseEvent("\nWARNING : line no %d : %s ", static_cast<long>(exc.getLineNumber()), exc.getMessage());
        m_schemaWarned = true;
        return;
    }
    PrintParseEvent("\nWARNING : line no %d : %s ", TakeErrorLine(), exc.getMessage());
}

// The reader stops at the first error of either kind. With validation errors fatal,
// Xerces-C 3.2.4 still reports those through error(): both are the script's fatal errors.
void QuorvexSAXHandler::error(const xercesc::SAXParseException& exc) { ReportError(exc); }
void QuorvexSAXHandler::fatalError(const xercesc::SAXParseException& exc) { ReportError(exc); }

void QuorvexSAXHandler::ReportError(const xercesc::SAXParseException& exc) {
    // Released first, so the content events that may still arrive find nothing to feed.
    m_manager->ReleaseAll();
    m_currentHandler = nullptr;
    if (m_readingSchema) {
        m_errorLine = 0;
        PrintParseEvent("\nERROR : line no %d : %s ", static_cast<long>(exc.getLineNumber()), exc.getMessage());
        return;
    }
    // Marks the run's one fatal line as printed, so a later ReportFatal prints nothing.
    m_fatalPrinted = true;
    PrintParseEvent("\nFATAL ERROR : line no %d :%s ", TakeErrorLine(), exc.getMessage());
}

long QuorvexSAXHandler::TakeErrorLine() {
    const long line = m_errorLine ? m_errorLine : CurrentLine();
    m_errorLine = 0;
    return line;
}

void QuorvexSAXHandler::ReportFatal(const char* message) {
    m_manager->ReleaseAll();
    m_currentHandler = nullptr;
    // The pending line is taken even when nothing is printed, so it cannot carry over to a later
    // report.
    const long line = TakeErrorLine();
    if (m_fatalPrinted) return;
    m_fatalPrinted = true;
    std::fprintf(stderr, "\nFATAL ERROR : line no %d :%s ", static_cast<int>(line), message);
}
