#include "Src/parser/QuorvexParser.h"

#include <cstdio>
#include <memory>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDElementDecl.hpp>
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

// The reader of the entry points. Xerces-C 3.2.4 tells the lexical handler of a document
// type only when it has a subset or an external identifier; this reader tells it of every
// one, so that a bare document type is refused as well.
class ScriptReader : public SAX2XMLReaderImpl {
public:
    using SAX2XMLReaderImpl::SAX2XMLReaderImpl;
    void doctypeDecl(const DTDElementDecl& root, const XMLCh* const publicId, const XMLCh* const systemId,
                     const bool hasIntSubset, const bool hasExtSubset) override {
        if (!hasIntSubset && !systemId)
            if (LexicalHandler* lexical = getLexicalHandler())
                lexical->startDTD(root.getFullName(), publicId, systemId);
        SAX2XMLReaderImpl::doctypeDecl(root, publicId, systemId, hasIntSubset, hasExtSubset);
    }
};

std::unique_ptr<SAX2XMLReader> NewReader() {
    return std::unique_ptr<SAX2XMLReader>(new ScriptReader(XMLPlatformUtils::fgMemoryManager));
}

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
    // The reader outlives both.
    struct Detach {
        SAX2XMLReader* reader;
        ~Detach() {
            reader->setLexicalHandler(nullptr);
            reader->setProperty(XMLUni::fgXercesSecurityManager, nullptr);
        }
    } detach{reader};
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesSchema, true);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, true);

    const std::string unusableSchema = "The schema " + VxToUtf8(schemaLocation) + " cannot be used ";
    handler->SetReadingSchema(true);
    try {
        const Grammar* grammar = reader->loadGrammar(schemaLocation.c_str(), Grammar::SchemaGrammarType, true);
        handler->SetReadingSchema(false);
        if (!grammar || reader->getErrorCount() != 0 || handler->GetManager()->IsReleased()) {
            handler->ReportFatal(unusableSchema.c_str());
            return false;
        }
    } catch (const XMLException& e) {
        // Unless the reader has told what is wrong with the schema already.
        if (!handler->GetManager()->IsReleased())
            std::fprintf(stderr, "\nERROR : line no 0 : %s ", Narrow(e.getMessage()).c_str());
        handler->SetReadingSchema(false);
        handler->ReportFatal(unusableSchema.c_str());
        return false;
    }
    try {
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
    std::unique_ptr<SAX2XMLReader> reader = NewReader();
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
    std::unique_ptr<SAX2XMLReader> reader = NewReader();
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
