#include "Src/parser/QuorvexParser.h"

#include <cstdio>
#include <memory>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "Src/parser/QuorvexSAXHandler.h"
#include "platform/core/ErrorMessage.h"

using namespace xercesc;

namespace {
// Entity expansions a script may make: scripts need none, so a handful is plenty and an
// expansion bomb stops at once.
constexpr XMLSize_t kEntityExpansionLimit = 16;

struct RejectedDocument {};

// A script never needs a document type, and one can make the reader fetch files or
// expand entities without bound: any document type ends the parse.
class DocumentTypeRejecter : public LexicalHandler {
public:
    explicit DocumentTypeRejecter(QuorvexSAXHandler* handler) : m_handler(handler) {}
    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        m_handler->ReportFatal("A document type declaration is not accepted in a script ");
        throw RejectedDocument();
    }
    void comment(const XMLCh* const, const XMLSize_t) override {}
    void endCDATA() override {}
    void endDTD() override {}
    void endEntity(const XMLCh* const) override {}
    void startCDATA() override {}
    void startEntity(const XMLCh* const) override {}

private:
    QuorvexSAXHandler* m_handler;
};

std::string Narrow(const XMLCh* text) {
    char* narrow = XMLString::transcode(text);
    std::string out = narrow ? narrow : "";
    XMLString::release(&narrow);
    return out;
}

void PrintCommitFailure(const VxString& messages) {
    std::fprintf(stderr, "\n--------ERROR-------\n%s", VxToUtf8(messages).c_str());
}
}  // namespace

bool QuorvexParser::ParseFile(SAX2XMLReader* reader, QuorvexSAXHandler* handler, const VxString& fileName,
                              const VxString& schemaLocation) {
    reader->setFeature(XMLUni::fgSAX2CoreValidation, true);
    reader->setFeature(XMLUni::fgXercesValidationErrorAsFatal, true);
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(XMLUni::fgXercesIgnoreAnnotations, false);
    reader->setProperty(XMLUni::fgXercesSchemaExternalNoNameSpaceSchemaLocation,
                        const_cast<XMLCh*>(schemaLocation.c_str()));
    reader->setContentHandler(handler);
    reader->setErrorHandler(handler);

    // Hardening: only the caller's schema is used (schema hints in the document are
    // ignored), nothing outside the document is ever loaded, and entity expansion is
    // bounded.
    DocumentTypeRejecter rejecter(handler);
    reader->setLexicalHandler(&rejecter);
    SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesSchema, true);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, true);

    try {
        const Grammar* grammar = reader->loadGrammar(schemaLocation.c_str(), Grammar::SchemaGrammarType, true);
        if (!grammar || reader->getErrorCount() != 0 || handler->GetManager()->IsReleased()) {
            if (!handler->GetManager()->IsReleased()) handler->ReportFatal("The schema cannot be used ");
            return false;
        }
        // The caller's schema may include files of its own; the script may load nothing.
        reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        LocalFileInputSource source(fileName.c_str());
        reader->parse(source);
    } catch (const RejectedDocument&) {
        return false;
    } catch (const XMLException& e) {
        handler->ReportFatal(Narrow(e.getMessage()).c_str());
        return false;
    }
    return reader->getErrorCount() == 0 && !handler->GetManager()->IsReleased();
}

bool QuorvexParser::ExecuteQuorvex(ARpGateway* gateway, const VxString& fileName, VxString& errorText,
                                   VxString& schemaLocation) {
    XMLPlatformUtils::Initialize();
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager));
    auto handler = std::make_unique<QuorvexSAXHandler>(gateway);
    errorText.clear();
    handler->GetManager()->PreloadRepository();
    if (!ParseFile(reader.get(), handler.get(), fileName, schemaLocation)) return false;
    try {
        handler->GetManager()->Commit();
    } catch (ErrorMessage& error) {
        VxString messages;
        error.RetrieveErrorMessages(messages);
        PrintCommitFailure(messages);
        return false;
    }
    std::fprintf(stderr, "\n---Created the repository successfully----");
    return true;
}

bool QuorvexParser::ExecuteTransactionalQuorvex(ARpGateway* gateway, const VxString& fileName, VxString& errorText,
                                                std::vector<VoidID>& changedIds, VxString& schemaLocation) {
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager));
    auto handler = std::make_unique<QuorvexSAXHandler>(gateway);
    if (!ParseFile(reader.get(), handler.get(), fileName, schemaLocation)) return false;
    try {
        handler->GetManager()->Commit();
    } catch (ErrorMessage& error) {
        error.RetrieveErrorMessages(errorText);
        PrintCommitFailure(errorText);
        return false;
    }
    handler->GetManager()->CollectChangedIds(changedIds);
    return true;
}
