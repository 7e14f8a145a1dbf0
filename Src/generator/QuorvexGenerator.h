#pragma once
// The script generator: a visitor over the repository's classes that writes each
// object's element, and the exported entry points that write a whole script.
#include <map>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorMessage.h"
#include "platform/core/RawFile.h"
#include "platform/core/RefCnt.h"
#include "platform/core/VxString.h"
#include "platform/model/ARpGateway.h"
#include "platform/model/Visitor.h"
#include "platform/types/PhysicalTypes.h"

class VirtualTable;  // the caller's; changes nothing in a script

// One row of the type/tag table: a type identifier and its element name.
class TypeTagPair {
public:
    TypeTagPair(long typeID, const VxString& tag) : m_typeID(typeID), m_tag(tag) {}
    TypeTagPair(const TypeTagPair&) = default;
    TypeTagPair& operator=(const TypeTagPair&) = default;
    ~TypeTagPair() = default;

    long m_typeID;
    VxString m_tag;
};

using RenameMap = std::map<VxString, VxString, VxStringCaseInsensitiveLessThan>;

class QuorvexGenerator : public TypedVisitor<AAttributeDefn>,
                         public TypedVisitor<AQueryObject>,
                         public AMetadataVisitor {
public:
    enum PellamScriptGenerationType { kGenerateAll = 0, kGenerateChanged = 1 };

    QuorvexGenerator(ARpGateway* gateway, VirtualTable* virtualTable, VxString& output, bool expressionFlag, bool flag2,
                     bool flag3, bool flag4, bool flag5, bool flag6);
    QuorvexGenerator(ARpGateway* gateway, VxString& output, const RenameMap& renameMap);
    QuorvexGenerator(const QuorvexGenerator&) = default;
    ~QuorvexGenerator() override;

    // Every piece of text goes through here: to the deferred text while the deferred
    // switch is on, else to the output.
    virtual void Print(const VxString& text);
    void AddRenamedObject(const Ref<ARpObject>& object, const VxString& newName);

    // --- Entry points ---
    static bool GenerateQuorvex(ARpGateway* gateway, VirtualTable* virtualTable, VxString& errorText, VxString fileName,
                                bool flag1, bool flag2, bool flag3, bool flag4, PellamScriptGenerationType type);
    // The same to a file the caller has opened (RawFile::Adopt: a device, a pipe, standard
    // output), which it closes once written.
    static bool GenerateQuorvex(ARpGateway* gateway, VirtualTable* virtualTable, VxString& errorText,
                                RefCnt<RawFile>& file, bool flag1, bool flag2, bool flag3, bool flag4,
                                PellamScriptGenerationType type);
    static bool GenerateQuorvex(ARpGateway* gateway, VxString& output, VxString& errorText, bool flag1, bool flag2);
    static bool GenerateQuorvexForObjectVector(ARpGateway* gateway, const std::vector<Ref<ARpObject>>& declare,
                                               const std::vector<Ref<ARpObject>>& remove, VxString& fileName);
    static VxString GenerateExtraQuorvexForDBDragAndDrop(ARpGateway* gateway, std::vector<Ref<ARpObject>>& objects,
                                                         RenameMap& renameMap, bool rename, VxString& errorText);
    static bool GenerateQuorvex(ARpGateway* gateway, const std::vector<VoidID>& ids, VxString& output,
                                VxString& errorText, bool flag1, bool flag2);
    static bool GenerateQuorvexForQueryTool(ARpGateway* gateway, const std::vector<VoidID>& ids, VxString& output,
                                            VxString& errorText);
    static bool GenerateQuorvexForImportRepository(ARpGateway* gateway, const std::vector<VoidID>& ids,
                                                   VxString& output, VxString& errorText);

    // --- Vocabulary lookups ---
    static const VxString& GetTagName(long typeID);
    static const VxString& GetTagName(const Ref<ARpObject>& object);
    static long GetTypeID(VxStringView tag);
    // The generation order, ended by 0.
    static const long m_generationSequence[];

    // --- Document writers ---
    void GenerateQuorvexForAllObjects(VxString& errorText, RefCnt<RawFile>& file);
    void GenerateDeclareQuorvexForObjects(const std::vector<Ref<ARpObject>>& objects, VxString& errorText,
                                          RefCnt<RawFile>& file);
    void GenerateDeleteQuorvexForObjects(const std::vector<Ref<ARpObject>>& objects, VxString& errorText,
                                         RefCnt<RawFile>& file);

    VxString EscapeXMLChars(const VxString& value);

    // The date pattern and the default date of initialisation blocks.
    static const DateTimeMetaData& DateFormat();
    static const VxDateTime& DefaultDate();

    // Appends the messages of a caught failure to an error text (see the entry points).
    static void AppendErrorMessages(ErrorMessage& error, VxString& errorText);
    // Tells the run's caller of something wrong with an object that is written all the
    // same: the message joins the error text as a failure's messages do.
    void AddMessage(const VxString& text);
    // Script text as the bytes of the file: ISO-8859-1, every other character as a
    // character reference (closing and reopening a CDATA section around it).
    static std::string EncodeForFile(VxStringView text);

protected:
#define QX_DECLARE_VISIT(C) void Visit(const Ref<C>& object) override;
    QX_VISITED_CLASSES(QX_DECLARE_VISIT)
    QX_SEPARATELY_VISITED_CLASSES(QX_DECLARE_VISIT)
#undef QX_DECLARE_VISIT

private:
    friend class ElementWriter;
    friend class QuorvexGeneratorTest;

    void AddHeader(RefCnt<RawFile>& file);
    void AddFooter(RefCnt<RawFile>& file);
    void SortVectorByGenerationSequence(const std::vector<Ref<ARpObject>>& objects,
                                        std::vector<Ref<ARpObject>>& sorted);
    void Flush(RefCnt<RawFile>& file, bool first);
    // Lets the object write its element; the text checks name it meanwhile.
    void WriteObject(const Ref<ARpObject>& object);
    // Raises, naming the object, when its element could not be read back where the
    // repository holds it: it has no name, or lies in no container, where its element must
    // give one. The repository refuses both once set; a new object has neither.
    static void CheckPlaced(const Ref<ARpObject>& object);

    // A fresh piece in the scratch buffer: the writers build each piece there and hand
    // it to Print, so that a generator whose Print is overridden sees all of the text
    // without a new string per piece.
    VxString& Piece() {
        m_piece.clear();
        return m_piece;
    }
    // Room for a long text and what follows it in the text being printed to, so that
    // printing it is not followed by a copy of all of it as the text grows.
    void ReserveOutput(size_t more) {
        VxString& out = m_printToDeferred ? m_deferredText : m_output;
        out.reserve(out.size() + more);
    }
    // Prints the parts joined as one piece.
    template <class... Parts>
    void PrintPiece(const Parts&... parts) {
        VxString& piece = Piece();
        (piece.append(parts), ...);
        Print(piece);
    }

    // --- Element writers ---
    // Raises, naming the object being written, when the text holds a character that no
    // script can carry.
    void CheckScriptText(VxStringView text) const;
    // One attribute: nothing for an empty value, else a blank, the name, "=" and the
    // escaped value in double quotes.
    void PrintAttribute(const VxString& name, const VxString& value);
    void GenerateGenericOpenTag(const Ref<ARpObject>& object);
    void GenerateClosingTag(const Ref<ARpObject>& object);
    void GenerateRefObject(const Ref<ARpObject>& object);
    void GenerateTaggedRefObject(const Ref<ARpObject>& object, const VxString& wrapper);
    void GenerateCDATA(const VxString& text, const VxString& element);
    // Prints a CDATA section of the text as it is, split where it holds "]]>".
    void PrintCDATASection(VxStringView text);
    // One element per statement: its flag, and its text in a Value element with its
    // carriage returns kept; a text with a line end other than a carriage return and a
    // line feed is marked exactLineEnds and written to read back as it stands.
    void GenerateConnectStrings(std::vector<VxStringBoolean>& strings, VxString elementName);
    void GenerateDescription(const Ref<ARpObject>& object);
    void GenerateExpression(const VxString& text);
    void GenerateDbSpecificStrings(const std::map<ServerInfo::TargetType, VxString>& strings);
    template <class T>
    void GenerateRefList(RelArgIter<T> it, const VxString& listName);

    static const TypeTagPair m_typeTagMap[];
    static const std::map<VxString, long, std::less<>> m_TagTypeMap;

    ARpGateway* m_gateway;
    VxString& m_output;
    VxString* m_errorText = nullptr;  // the run's, where it hands messages back
    VxString m_deferredText;
    // Deferred text already encoded for the file, in the pieces it was flushed in, so that a
    // large repository's deferred elements are neither held twice nor copied as they grow.
    std::vector<std::string> m_deferredBytes;
    bool m_printToDeferred = false;
    bool m_deferredTextWritten = true;  // not on the fragment road
    bool m_expressionFlag = false;
    VxString m_piece;
    std::vector<VxStringView> m_nameParts;  // of the object being written
    Ref<ARpObject> m_object;                // whose element is being written; null between them
};

template <class T>
void QuorvexGenerator::GenerateRefList(RelArgIter<T> it, const VxString& listName) {
    if (it.AtEnd()) return;
    PrintPiece(u"<", listName, u">\n");
    for (; !it.AtEnd(); ++it) GenerateRefObject(Ref<ARpObject>(*it));
    PrintPiece(u"</", listName, u">\n");
}
