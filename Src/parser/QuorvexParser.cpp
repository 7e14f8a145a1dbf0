#include "Src/parser/QuorvexParser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <new>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLRecognizer.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLURL.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDElementDecl.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "Src/parser/QuorvexSAXHandler.h"
#include "Src/parser/SchemaCache.h"
#include "Src/parser/ScriptBytes.h"
#include "Src/parser/ScriptSecrets.h"
#include "platform/core/Descriptor.h"
#include "platform/core/ErrorMessage.h"
#include "platform/core/FileName.h"

using namespace xercesc;

namespace {
// Entity expansions a script may make: scripts need none, so a handful is plenty and an
// expansion bomb stops at once.
constexpr XMLSize_t kEntityExpansionLimit = 16;

// A script never needs a document type, and one can make the reader fetch files or
// expand entities without bound: any document type ends the parse.
class DocumentTypeRejecter : public LexicalHandler {
public:
    void SetHandler(QuorvexSAXHandler* handler) { m_handler = handler; }
    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        m_handler->ReportFatal("A document type declaration is not accepted in a script ");
        throw QuorvexSAXHandler::Rejected();
    }
    void comment(const XMLCh* const, const XMLSize_t) override {}
    void endCDATA() override {}
    void endDTD() override {}
    void endEntity(const XMLCh* const) override {}
    void startCDATA() override {}
    void startEntity(const XMLCh* const) override {}

private:
    QuorvexSAXHandler* m_handler = nullptr;
};

std::string Narrow(const XMLCh* text) {
    char* narrow = XMLString::transcode(text);
    std::string out = narrow ? narrow : "";
    XMLString::release(&narrow);
    return out;
}

// The first bytes of a file, where a byte-order mark stands: a pipe cannot be read again
// to look at them.
struct FileHead {
    XMLByte bytes[4] = {};
    size_t size = 0;

    bool StartsWith(std::initializer_list<XMLByte> mark) const {
        return size >= mark.size() && std::equal(mark.begin(), mark.end(), bytes);
    }
    // Whether the document's declared encoding names another than its byte-order mark: the
    // reader would decode the rest by the declaration. A mark of UCS-4 is left to the reader.
    bool Contradicts(const XMLCh* declared) const {
        if (!declared || !*declared) return false;
        const XMLRecognizer::Encodings named = XMLRecognizer::encodingForName(declared);
        if (StartsWith({0xEF, 0xBB, 0xBF})) return named != XMLRecognizer::UTF_8;
        if (StartsWith({0xFF, 0xFE, 0x00, 0x00})) return false;
        if (StartsWith({0xFE, 0xFF}) || StartsWith({0xFF, 0xFE}))
            return named != XMLRecognizer::UTF_16B && named != XMLRecognizer::UTF_16L;
        return false;
    }
};

// The reader of the entry points. Xerces-C 3.2.4 tells the lexical handler of a document
// type only when it has a subset or an external identifier; this reader tells it of every
// one, so that a bare document type is refused as well. It also refuses XML 1.1 and an
// encoding that contradicts the document's byte-order mark, and sees each of its messages
// before it becomes an error: none quotes what an attribute value holds, and one about
// bytes that cannot be decoded names the line that holds them.
constexpr const char* kNulMessage = "A NUL character is not accepted in a script ";

class ScriptReader : public SAX2XMLReaderImpl {
public:
    using SAX2XMLReaderImpl::SAX2XMLReaderImpl;
    void resetDocument() override {
        m_encoding.clear();
        SAX2XMLReaderImpl::resetDocument();
    }
    void error(const unsigned int code, const XMLCh* const domain, const XMLErrorReporter::ErrTypes type,
               const XMLCh* const text, const XMLCh* const systemId, const XMLCh* const publicId, const XMLFileLoc line,
               const XMLFileLoc column) override {
        AsReaderExpects([&] { Report(code, domain, type, text, systemId, publicId, line, column); });
    }
    void doctypeDecl(const DTDElementDecl& root, const XMLCh* const publicId, const XMLCh* const systemId,
                     const bool hasIntSubset, const bool hasExtSubset) override {
        if (!hasIntSubset && !systemId)
            if (LexicalHandler* lexical = getLexicalHandler())
                lexical->startDTD(root.getFullName(), publicId, systemId);
        SAX2XMLReaderImpl::doctypeDecl(root, publicId, systemId, hasIntSubset, hasExtSubset);
    }
    // Scripts are XML 1.0. XML 1.1 admits control characters (as references) that no
    // script can carry, so the generator could not write such a text back.
    void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
                 const XMLCh* const actualEncoding) override {
        AsReaderExpects([&] { Declared(version, encoding, standalone, actualEncoding); });
    }
    // The script file being read, which is read again where its encoding needs it, its
    // first bytes as they are read, and its first NUL character.
    void SetScript(const VxString& path, const FileHead* head, const NulCharacters* nul) {
        m_scriptPath = path;
        m_head = head;
        m_nul = nul;
    }

private:
    void Declared(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
                  const XMLCh* const actualEncoding) {
        if (version && XMLString::equals(version, u"1.1"))
            if (auto* handler = dynamic_cast<QuorvexSAXHandler*>(getContentHandler())) {
                handler->ReportFatal("XML 1.1 is not accepted in a script ");
                throw QuorvexSAXHandler::Rejected();
            }
        if (m_head && m_head->Contradicts(encoding))
            if (auto* handler = dynamic_cast<QuorvexSAXHandler*>(getContentHandler())) {
                handler->ReportFatal(("The encoding " + Narrow(encoding) +
                                      " contradicts the byte-order mark the script begins with ")
                                         .c_str());
                throw QuorvexSAXHandler::Rejected();
            }
        m_encoding = actualEncoding ? VxString(actualEncoding) : encoding ? VxString(encoding) : VxString();
        RefuseUndecodableBytes();
        SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, actualEncoding);
    }
    void Report(const unsigned int code, const XMLCh* const domain, const XMLErrorReporter::ErrTypes type,
                const XMLCh* const text, const XMLCh* const systemId, const XMLCh* const publicId, const XMLFileLoc line,
                const XMLFileLoc column) {
        VxString encoding = m_encoding;
        XMLFileLoc where = line;
        if (IsDecodingError(code, domain)) {
            const UndecodableBytes bytes = FindUndecodableBytes(code, m_encoding, systemId);
            encoding = bytes.encoding;
            if (bytes.line > 0) {
                where = static_cast<XMLFileLoc>(bytes.line);
                if (auto* handler = dynamic_cast<QuorvexSAXHandler*>(getErrorHandler()))
                    handler->SetErrorLine(bytes.line);
            }
        }
        // The reader takes a NUL for the end of its input, and what it says at or after one
        // is about the NUL.
        if (m_nul && m_nul->Line() > 0 && line >= static_cast<XMLFileLoc>(m_nul->Line())) {
            where = static_cast<XMLFileLoc>(m_nul->Line());
            if (auto* handler = dynamic_cast<QuorvexSAXHandler*>(getErrorHandler())) handler->SetErrorLine(m_nul->Line());
            SAX2XMLReaderImpl::error(code, domain, type, VxFromUtf8(kNulMessage).c_str(), systemId, publicId, where,
                                     column);
            return;
        }
        const VxString message =
            MessageWithoutValues(code, domain, text ? VxStringView(text) : VxStringView(), encoding);
        SAX2XMLReaderImpl::error(code, domain, type, message.c_str(), systemId, publicId, where, column);
    }
    // The transcoding service puts U+FFFD for bytes it cannot decode and reads on: a script in
    // an encoding it decodes is read through once first, and refused with the line of the
    // first bytes that do not decode.
    void RefuseUndecodableBytes() {
        if (m_scriptPath.empty() || m_encoding.empty()) return;
        auto* handler = dynamic_cast<QuorvexSAXHandler*>(getContentHandler());
        if (!handler) return;
        const long line = LineOfUndecodableBytes(m_encoding, m_scriptPath.c_str());
        if (line == 0) return;
        if (line > 0) {
            handler->SetErrorLine(line);
            handler->ReportFatal(("invalid " + VxToUtf8(m_encoding) + " byte sequence ").c_str());
        } else {
            handler->ReportFatal(("A script in " + VxToUtf8(m_encoding) + " is read only from a regular file ").c_str());
        }
        throw QuorvexSAXHandler::Rejected();
    }

    VxString m_encoding;  // as the document declares it; empty when it declares none
    VxString m_scriptPath;
    const FileHead* m_head = nullptr;
    const NulCharacters* m_nul = nullptr;
};

// Xerces-C 3.2.4 leaks part of the reader it is building when the first read of a file
// fails, which is what reading a directory does: such a path never reaches it.
bool IsDirectory(const VxString& path) {
    std::string bytes;
    std::error_code ec;
    return VxToFileName(path, bytes) && std::filesystem::is_directory(std::filesystem::path(bytes), ec);
}

// The bytes of a file read through a descriptor that its LocalFile keeps open; the first
// of them are noted in its head, and its first NUL character is looked for.
class DescriptorStream : public BinInputStream {
public:
    DescriptorStream(int fd, FileHead& head, NulCharacters& nul) : m_fd(fd), m_head(head), m_nul(nul) {}
    XMLFilePos curPos() const override { return m_read; }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override {
        for (;;) {
            const ssize_t count = ::read(m_fd, toFill, maxToRead);
            if (count >= 0) {
                m_read += static_cast<XMLFilePos>(count);
                for (ssize_t i = 0; i < count && m_head.size < sizeof m_head.bytes; ++i)
                    m_head.bytes[m_head.size++] = toFill[i];
                if (count > 0)
                    m_nul.Read(toFill, static_cast<size_t>(count));
                else
                    m_nul.Finish();
                return static_cast<XMLSize_t>(count);
            }
            if (errno != EINTR) ThrowXML(XMLPlatformUtilsException, XMLExcepts::File_CouldNotReadFromFile);
        }
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    int m_fd;
    FileHead& m_head;
    NulCharacters& m_nul;
    XMLFilePos m_read = 0;
};

// A file the reader reads, opened by the bytes its name stands for (platform/core/FileName.h),
// so that every name the system allows is read, and no other file. A relative name is taken
// from the given folder (the working directory when none is given) with its "folder/.."
// parts tidied away on paper, as the reader has always taken it.
class LocalFile : public InputSource {
public:
    ~LocalFile() override {
        if (m_fd >= 0) ::close(m_fd);
    }
    // 0, or the system's error number of why the file cannot be opened.
    int Open(const VxString& name, const std::filesystem::path& folder = {}) {
        std::string bytes;
        if (name.empty() || name.find(u'\0') != VxString::npos) return ENOENT;
        if (!VxToFileName(name, bytes)) return EILSEQ;
        std::filesystem::path path(bytes);
        if (path.is_relative()) {
            std::error_code ec;
            const std::filesystem::path from = folder.empty() ? std::filesystem::current_path(ec) : folder;
            if (ec) return ec.value();
            path = (from / path).lexically_normal();
        }
        m_fd = OpenFile(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0 || ::fstat(m_fd, &m_status) != 0) return errno;
        if (S_ISREG(m_status.st_mode)) m_nul.SetFile(m_fd);
        setSystemId(VxFromFileName(path.native()).c_str());
        return 0;
    }
    bool IsDirectory() const { return S_ISDIR(m_status.st_mode); }
    // The bytes a regular file holds, which its size may promise far beyond: the holes of a
    // sparse file hold none. 0 for anything else.
    uintmax_t StoredBytes() const {
        if (!S_ISREG(m_status.st_mode)) return 0;
        return std::min<uintmax_t>(static_cast<uintmax_t>(m_status.st_size), uintmax_t{512} * m_status.st_blocks);
    }
    BinInputStream* makeStream() const override { return new DescriptorStream(m_fd, m_head, m_nul); }
    const FileHead& Head() const { return m_head; }
    const NulCharacters& Nul() const { return m_nul; }
    // Reads a pipe to its end, so that its writer is not hung up on when the reader stops
    // early; a file that is no pipe is left alone (a device such as /dev/zero never ends).
    void Drain() const {
        if (!S_ISFIFO(m_status.st_mode) && !S_ISSOCK(m_status.st_mode)) return;
        char chunk[1 << 16];
        while (::read(m_fd, chunk, sizeof chunk) > 0 || errno == EINTR) errno = 0;
    }

private:
    int m_fd = -1;
    mutable FileHead m_head;
    mutable NulCharacters m_nul;
    struct stat m_status {};
};

// The parts that the caller's schema includes, noted so that a change to any of them is
// seen. A directory among them is read as an empty document, which the reader refuses,
// instead of reaching the reader (see above).
class SchemaPartResolver : public XMLEntityResolver {
public:
    explicit SchemaPartResolver(std::vector<std::string>& parts) : m_parts(parts) {}
    InputSource* resolveEntity(XMLResourceIdentifier* part) override {
        return AsReaderExpects([&] { return Resolve(part); });
    }

private:
    InputSource* Resolve(XMLResourceIdentifier* part) {
        if (!part->getSystemId()) return nullptr;
        // A URL is the reader's to fetch, as ever.
        XMLURL url;
        if (XMLURL::parse(part->getSystemId(), url) && !url.isRelative()) return nullptr;
        std::filesystem::path folder;
        std::string base;
        if (part->getBaseURI() && VxToFileName(VxString(part->getBaseURI()), base))
            folder = std::filesystem::path(base).parent_path();
        auto file = std::make_unique<LocalFile>();
        // A file that cannot be opened is left to the reader, which says why.
        if (file->Open(VxString(part->getSystemId()), folder) != 0) return nullptr;
        std::string bytes;
        VxToFileName(VxString(file->getSystemId()), bytes);
        m_parts.push_back(bytes);
        if (!file->IsDirectory()) return file.release();
        static const XMLByte kNothing[] = {0};
        return new MemBufInputSource(kNothing, 0, part->getSystemId());
    }

    std::vector<std::string>& m_parts;
};

// Initialising the XML platform is not safe while another thread does it: runs that start
// on several threads at once take turns. Every call counts, as the platform expects.
void InitializeXmlPlatform() {
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    XMLPlatformUtils::Initialize();
}

void PrintCommitFailure(const VxString& messages) {
    std::fprintf(stderr, "\n--------ERROR-------\n%s", VxToUtf8(messages).c_str());
}
}  // namespace

namespace {
// Validation against the caller's schema, hardened: only that schema is used (schema hints
// in the document are ignored), nothing outside the document is ever loaded, and entity
// expansion is bounded. While a run holds it, the run's handler hears every event and error.
class HardenedReader {
public:
    explicit HardenedReader(XMLGrammarPool* pool) : m_reader(XMLPlatformUtils::fgMemoryManager, pool) {
        m_reader.setFeature(XMLUni::fgSAX2CoreValidation, true);
        m_reader.setFeature(XMLUni::fgXercesValidationErrorAsFatal, true);
        m_reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
        m_reader.setFeature(XMLUni::fgXercesIgnoreAnnotations, false);
        m_reader.setLexicalHandler(&m_rejecter);
        m_security.setEntityExpansionLimit(kEntityExpansionLimit);
        m_reader.setProperty(XMLUni::fgXercesSecurityManager, &m_security);
        m_reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        m_reader.setFeature(XMLUni::fgXercesSchema, true);
        m_reader.setFeature(XMLUni::fgXercesLoadSchema, false);
        m_reader.setFeature(XMLUni::fgXercesUseCachedGrammarInParse, true);
    }
    void Attach(QuorvexSAXHandler* handler, const VxString& schemaLocation) {
        m_reader.setProperty(XMLUni::fgXercesSchemaExternalNoNameSpaceSchemaLocation,
                             const_cast<XMLCh*>(schemaLocation.c_str()));
        m_reader.setContentHandler(handler);
        m_reader.setErrorHandler(handler);
        m_rejecter.SetHandler(handler);
        m_handler = handler;
    }
    // Never throws: a reader that ran out of memory stays "parsing", and Xerces-C then
    // refuses any change of its properties.
    void Detach() {
        m_reader.setContentHandler(nullptr);
        m_reader.setErrorHandler(nullptr);
        m_reader.setXMLEntityResolver(nullptr);
        m_rejecter.SetHandler(nullptr);
        m_reader.SetScript(VxString(), nullptr, nullptr);
        // The locator is the reader's, which may go before the handler.
        if (m_handler) m_handler->setDocumentLocator(nullptr);
        m_handler = nullptr;
    }
    ScriptReader& operator*() { return m_reader; }
    ScriptReader* operator->() { return &m_reader; }

private:
    // Before the reader, which uses them until it is gone.
    DocumentTypeRejecter m_rejecter;
    SecurityManager m_security;
    ScriptReader m_reader;
    QuorvexSAXHandler* m_handler = nullptr;
};

// A reader attached to one run and detached when the run is done with it.
class AttachedReader {
public:
    AttachedReader(HardenedReader& reader, QuorvexSAXHandler* handler, const VxString& schemaLocation)
        : m_reader(reader) {
        m_reader.Attach(handler, schemaLocation);
    }
    ~AttachedReader() { m_reader.Detach(); }
    ScriptReader* operator->() { return &*m_reader; }

private:
    HardenedReader& m_reader;
};

// Making a reader costs far more than a small script's whole run: each thread keeps the one
// it made for the current compiled schema and lends it to its next run.
class ThreadReader {
public:
    explicit ThreadReader(const std::shared_ptr<XMLGrammarPool>& schema) {
        Kept& kept = TheKept();
        if (kept.busy) {  // a run inside a run: a reader of its own
            m_own = std::make_unique<HardenedReader>(schema.get());
            m_reader = m_own.get();
            return;
        }
        if (kept.schema != schema || !kept.reader) {
            kept.reader.reset();
            kept.reader = std::make_unique<HardenedReader>(schema.get());
            kept.schema = schema;
        }
        kept.busy = true;
        m_kept = &kept;
        m_reader = kept.reader.get();
    }
    ~ThreadReader() {
        if (!m_kept) return;
        m_kept->busy = false;
        if (m_spoilt) {
            m_kept->reader.reset();
            m_kept->schema.reset();
        }
    }
    HardenedReader& operator*() { return *m_reader; }
    // The reader cannot be used again (Xerces-C leaves a reader that ran out of memory
    // "parsing" for good): it goes with this run, and the thread's next run makes another.
    void Spoil() { m_spoilt = true; }

private:
    struct Kept {
        std::shared_ptr<XMLGrammarPool> schema;
        std::unique_ptr<HardenedReader> reader;  // after the schema: made from it, goes first
        bool busy = false;
    };
    static Kept& TheKept() {
        thread_local Kept kept;
        return kept;
    }
    Kept* m_kept = nullptr;
    std::unique_ptr<HardenedReader> m_own;
    HardenedReader* m_reader = nullptr;
    bool m_spoilt = false;
};

// Compiles the caller's schema into the pool, reporting what makes it unusable.
bool CompileSchema(XMLGrammarPool& pool, std::vector<std::string>& parts, QuorvexSAXHandler* handler,
                   const VxString& schemaLocation, const std::string& unusable) {
    HardenedReader compiler(&pool);
    AttachedReader reader(compiler, handler, schemaLocation);
    SchemaPartResolver resolver(parts);
    reader->setXMLEntityResolver(&resolver);
    handler->SetReadingSchema(true);
    bool usable = false;
    try {
        const Grammar* grammar = reader->loadGrammar(schemaLocation.c_str(), Grammar::SchemaGrammarType, true);
        usable = grammar && reader->getErrorCount() == 0 && !handler->GetManager()->IsReleased() &&
                 !handler->SchemaWarned();
        if (usable) SecretsAsPlainText(pool);
    } catch (const XMLException& e) {
        // Unless the reader has told what is wrong with the schema already.
        if (!handler->GetManager()->IsReleased())
            std::fprintf(stderr, "\nERROR : line no 0 : %s ", Narrow(e.getMessage()).c_str());
    }
    reader->setXMLEntityResolver(nullptr);
    handler->SetReadingSchema(false);
    if (!usable) handler->ReportFatal(unusable.c_str());
    return usable;
}

// Memory running out is a failure of the run like any other: what the run holds is freed
// as the failure unwinds it, and the run says so.
constexpr const char* kNoMemory = "Not enough memory to execute the script ";

// The caller's schema compiled, or kept from an earlier run; null when it cannot be used
// (reported). Where files is given, it gets the paths of the files the schema is read from.
std::shared_ptr<XMLGrammarPool> CompiledSchema(QuorvexSAXHandler* handler, const VxString& schemaLocation,
                                               std::vector<std::string>* files = nullptr) {
    const std::string unusableSchema = "The schema " + VxToUtf8(schemaLocation) + " cannot be used ";
    std::string schemaBytes;
    if (!VxToFileName(schemaLocation, schemaBytes) || IsDirectory(schemaLocation)) {
        handler->ReportFatal(unusableSchema.c_str());
        return nullptr;
    }
    return SchemaCache::Get(
        schemaLocation,
        [&](XMLGrammarPool& pool, std::vector<std::string>& parts) {
            return CompileSchema(pool, parts, handler, schemaLocation, unusableSchema);
        },
        files);
}

bool ParseScript(QuorvexSAXHandler* handler, const VxString& fileName, const VxString& schemaLocation) {
    const std::shared_ptr<XMLGrammarPool> schema = CompiledSchema(handler, schemaLocation);
    if (!schema) return false;

    // Failures of the file itself name it; the reader's own messages do not always.
    const std::string unreadableScript = "The script " + VxToUtf8(fileName) + " cannot be read: ";
    LocalFile source;
    if (const int error = source.Open(fileName)) {
        handler->ReportFatal((unreadableScript + std::strerror(error) + " ").c_str());
        return false;
    }
    if (source.IsDirectory()) {
        handler->ReportFatal((unreadableScript + "it is a directory ").c_str());
        return false;
    }
    if (const uintmax_t scriptBytes = source.StoredBytes()) handler->GetManager()->ExpectScriptBytes(scriptBytes);
    ThreadReader kept(schema);
    AttachedReader reader(*kept, handler, schemaLocation);
    // The reader stops at a NUL however its parse ends: the rest of a pipe is read then.
    struct Whole {
        const LocalFile& source;
        ~Whole() {
            if (source.Nul().Line()) source.Drain();  // a regular file is never drained
        }
    } whole{source};
    try {
        // The caller's schema may include files of its own; the script may load nothing.
        reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->SetScript(VxString(source.getSystemId()), &source.Head(), &source.Nul());
        reader->parse(source);
    } catch (const QuorvexSAXHandler::Rejected&) {
        return false;
    } catch (const XMLException& e) {
        handler->ReportFatal((unreadableScript + Narrow(e.getMessage()) + " ").c_str());
        return false;
    } catch (const OutOfMemoryException&) {
        kept.Spoil();
        handler->ReportFatal(kNoMemory);  // while the reader can still tell the line
        return false;
    } catch (const std::bad_alloc&) {
        // From the reader itself, which has reset itself on the way out: it can no longer
        // tell the line.
        kept.Spoil();
        handler->setDocumentLocator(nullptr);
        handler->ReportFatal(kNoMemory);
        return false;
    }
    // A NUL after the root element ends the reader's input without a word.
    if (const long nul = source.Nul().Line()) {
        handler->SetErrorLine(nul);
        handler->ReportFatal(kNulMessage);
        return false;
    }
    return reader->getErrorCount() == 0 && !handler->GetManager()->IsReleased();
}
}  // namespace

bool QuorvexParser::ParseFile(QuorvexSAXHandler* handler, const VxString& fileName, const VxString& schemaLocation) {
    try {
        return ParseScript(handler, fileName, schemaLocation);
    } catch (const OutOfMemoryException&) {
    } catch (const std::bad_alloc&) {
    }
    handler->ReportFatal(kNoMemory);
    return false;
}

namespace {
// Runs an entry point's work; memory running out outside the parse (which tells it with the
// line) fails the run as a failed commit does. The commit undoes what it did before the
// failure reaches here.
template <class Run>
bool WithinMemory(Run run, VxString* errorText) {
    try {
        return run();
    } catch (const OutOfMemoryException&) {
    } catch (const std::bad_alloc&) {
    }
    const VxString message = VxFromUtf8(kNoMemory);
    if (errorText) *errorText += message;
    PrintCommitFailure(message);
    return false;
}

// Commits a parsed script; a failure is printed, its messages appended to the text given,
// and answers false. A script that states one object twice is refused as a fault of its
// reading is, on both roads, though it may show only once the whole script is read.
bool Committed(QuorvexObjectManager& manager, std::vector<VoidID>* changedIds, VxString& messages) {
    try {
        manager.Commit(changedIds);
        return true;
    } catch (const ObjectExists&) {
        throw;
    } catch (ErrorMessage& error) {
        error.RetrieveErrorMessages(messages);
        PrintCommitFailure(messages);
        return false;
    }
}
}  // namespace

bool QuorvexParser::ExecuteQuorvex(ARpGateway* gateway, const VxString& fileName, VxString& errorText,
                                   const VxString& schemaLocation) {
    errorText.clear();
    return WithinMemory(
        [&] {
            InitializeXmlPlatform();
            auto handler = std::make_unique<QuorvexSAXHandler>(gateway);
            handler->GetManager()->PreloadRepository();
            if (!ParseFile(handler.get(), fileName, schemaLocation)) return false;
            VxString messages;
            if (!Committed(*handler->GetManager(), nullptr, messages)) return false;
            std::fprintf(stderr, "\n---Created the repository successfully----");
            return true;
        },
        nullptr);
}

bool QuorvexParser::ExecuteTransactionalQuorvex(ARpGateway* gateway, const VxString& fileName, VxString& errorText,
                                                std::vector<VoidID>& changedIds, const VxString& schemaLocation) {
    return WithinMemory(
        [&] {
            // A caller that has not initialised the XML platform must not crash the reader.
            InitializeXmlPlatform();
            auto handler = std::make_unique<QuorvexSAXHandler>(gateway);
            if (!ParseFile(handler.get(), fileName, schemaLocation)) return false;
            return Committed(*handler->GetManager(), &changedIds, errorText);
        },
        &errorText);
}

bool QuorvexParser::SchemaFiles(const VxString& schemaLocation, std::vector<VxString>& files) {
    files.clear();
    return WithinMemory(
        [&] {
            InitializeXmlPlatform();
            QuorvexSAXHandler handler(nullptr);
            std::vector<std::string> paths;
            if (!CompiledSchema(&handler, schemaLocation, &paths)) return false;
            for (const std::string& path : paths) files.push_back(VxFromFileName(path));
            return true;
        },
        nullptr);
}
