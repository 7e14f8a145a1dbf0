#pragma once
// The abstract base of every element handler: it takes the SAX events of one object
// element, reads it into its identity record and its own fields, and then
// applies them to the repository in the three commit operations.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include "Src/SMQuorvexObjectHandler/AttributeMap.h"
#include "Src/SMQuorvexObjectHandler/QuorvexObjectStub.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpObject.h"
#include "platform/types/DataType.h"
#include "platform/types/PhysicalTypes.h"

class ARpGateway;
class QuorvexObject;
class QuorvexObjectManager;

// An error of the script that names the script line it concerns.
class ScriptError : public ErrorMessage {
public:
    using ErrorMessage::ErrorMessage;
};

// A script that gives one object two elements, or one key or name to two objects: a fault
// of the script as read, which leaves the execution entry points as the reading's own
// errors do, whether it shows as an element ends or once the whole script is read.
class ObjectExists : public ScriptError {
public:
    using ScriptError::ScriptError;
};

// Where the reading of the element being read stands. Elements are read one at a time,
// so the run keeps one cursor for all of them rather than each handler its own.
struct ElementCursor {
    const xercesc::Locator* locator = nullptr;
    const QuorvexObject* element = nullptr;  // the handler whose element is being read
    int depth = 0;                           // 1: the object element itself
    int active = -1;                         // which child reader takes the events; -1: none
    int activeDepth = 0;
    int descriptionDepth = 0;
};

class QuorvexObject : public QuorvexObjectStub {
public:
    QuorvexObject(ARpGateway* gateway, QuorvexObjectManager* manager);
    ~QuorvexObject() override;

    // --- The element's events, as the run hands them on: nothing by default ---
    virtual void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                              const xercesc::Attributes& attrs) {}
    virtual void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) {}
    virtual void characters(const XMLCh* const chars, const XMLSize_t length) {}
    // False for the handler of DeleteObjects, which declares no object.
    virtual bool IsObjectElement() const { return true; }
    // The line on which the element starts, for what the commit reports.
    void SetStartLine(long line) { m_startLine = line; }

    // Whether the element declares a new object (rather than updating one); set when the
    // element is registered.
    bool DeclaresNewObject() const { return m_declaresNew; }
    void SetDeclaresNewObject(bool declares) { m_declaresNew = declares; }

    // The keys the element gives its parent.
    uint32_t GetParentUid() const { return m_parentUid; }
    const VoidID& GetParentID() const { return m_parentID; }

    // --- What the run's identity phase reads and decides ---
    bool IsElement() const override { return true; }
    // The element's place among the elements registered (from 1).
    uint32_t Order() const { return m_order; }
    void SetOrder(uint32_t order) { m_order = order; }
    // Whether the element's object lies in a parent that the element names.
    virtual bool TakesParent() const { return false; }
    // The name of that parent that the element's qualified name gives, as its class reads it.
    virtual PackedName ParentNameInName() const { return PackedName(); }
    // Whether it names that parent by a key (a uid or an identifier).
    bool NamesParentByKey() const { return TakesParent() && (m_parentUid != 0 || !m_parentID.IsNull()); }
    // Where the element's final qualified name stands.
    enum class Naming : uint8_t { kAsRead, kWaiting, kFinal };
    Naming GetNaming() const { return m_naming; }
    void SetNaming(Naming naming) { m_naming = naming; }
    // The reference whose object's name the element's object takes; null when it keeps
    // the name the element gives it.
    virtual QuorvexObjectStub** NameSource() { return nullptr; }
    // The levels a level element lists above it; null for an element of another kind.
    virtual std::vector<QuorvexObjectStub*>* LevelsAbove() { return nullptr; }
    // The record of the parent the object lies in, once resolved (null: none named).
    QuorvexObjectStub* ParentRecord() const { return m_parent; }
    // Places the object in another parent than the one its element names.
    void SetParentRecord(QuorvexObjectStub* parent) {
        m_parent = parent;
        m_parentResolved = true;
    }

    // --- Commit operations ---
    // Before the commit changes anything: resolves the parent the element names. False
    // when that parent is absent or of a class that cannot contain the object; missing
    // then tells what was named.
    virtual bool ResolveParent(VxString& missing) { return true; }
    // First pass: resolve the references read, then write the values onto the object.
    virtual void ResolveReferences() = 0;
    virtual void ApplyToObject() = 0;
    // Second pass: what needs every other object applied first.
    virtual void ApplyDeferred() = 0;
    // Once every element's second pass has run: lets go of what the second pass showed
    // that no element of the script wants any more. Nothing by default.
    virtual void ApplyFinished() {}

    // --- Attribute readers: an absent attribute leaves the output unchanged, except
    // ReadString, which gives the empty text ---
    static void ReadAttributes(const xercesc::Attributes& attributes, AttributeMap& map) { map.Insert(attributes); }
    static void ReadString(VxStringView name, const AttributeMap& map, VxString& out);
    static void ReadBool(VxStringView name, const AttributeMap& map, bool& out);
    static void ReadLong(VxStringView name, const AttributeMap& map, int32_t& out);
    static void ReadULong(VxStringView name, const AttributeMap& map, uint32_t& out);
    static void ReadShort(VxStringView name, const AttributeMap& map, int16_t& out);
    static void ReadUShort(VxStringView name, const AttributeMap& map, uint16_t& out);
    static void ReadDouble(VxStringView name, const AttributeMap& map, double& out);
    void ReadDateTime(VxStringView name, const AttributeMap& map, VxDateTime& out) const;
    // An identifier attribute (id, parentId); a text of its form that names no identifier
    // raises "Invalid Identifier" and the line.
    void ReadId(VxStringView name, const AttributeMap& map, VoidID& out) const;
    void ReadDataType(const AttributeMap& map, VxTypeInfoBase& out) const;

    // The generic attributes of an object element, into the identity record.
    void ReadCommonAttributes(const xercesc::Attributes& attributes, AttributeMap& map);
    // The generic attributes onto the object held in the record.
    void ApplyCommonAttributes();

    // Into a packed name (see PackedName); text of two characters or fewer leaves it as it was.
    void ReadQualifiedName(const AttributeMap& map, VxString& packed) const;
    void ParseQualifiedName(VxStringView text, VxString& packed) const;

    // A new reference record for a reference element (owned by the manager).
    QuorvexObjectStub* ResolveRefElement(long expectedType, const xercesc::Attributes& attributes);
    // The object a resolved record stands for, as a handle of class T; null when it stands
    // for none. An object of another class raises "Invalid Reference" with the element's
    // line and the reference as the script gave it.
    template <class T>
    Ref<T> ObjectOf(const QuorvexObjectStub* record) const {
        ARpObject* object = record ? record->GetObject().GetObjectPointer() : nullptr;
        const AMetaClass& wanted = MetaClassOf(static_cast<const T*>(nullptr));
        if (object && !object->GetMetaClass()->IsA(wanted)) ThrowWrongClass(*record, wanted);
        return Ref<T>(static_cast<T*>(object));  // its class is checked above
    }
    // The resolved record of the object's parent: the one its parent uid names (where uids
    // do not match the repository's, that gives way to its parent identifier and then to
    // the name), else its parent identifier, either read as keyType (0: any class); else
    // the one called parentName, read as nameType. Null when the element names none.
    QuorvexObjectStub* FindParent(long keyType, long nameType, PackedName parentName);
    // The same for the generic rule: the qualified name without its last part names the
    // parent. An element that names its parent in none of these ways raises "Parent
    // Undefined" and the line.
    QuorvexObjectStub* GetParentRef(long parentType);
    // The same for a parent of either of two types: a key names either (both are tried by
    // key before the name is), a name the first.
    QuorvexObjectStub* GetParentRefOfEither(long firstType, long secondType);

    // Appends characters of a text block, each line feed as a carriage return and a line
    // feed; in place, so that a long block is held once.
    static void AppendCharacters(VxString& text, const XMLCh* chars, XMLSize_t length);
    static VxString TextFromXMLCh(const XMLCh* text);
    static bool TextEqualsXMLCh(VxStringView text, const XMLCh* name);

    // Tells of what the run reads otherwise than the script may mean, on standard error with
    // the line; the run goes on.
    static void Warn(long line, const VxString& text);

    // The script line being read; once the element has been read (in the commit), the
    // line on which it starts.
    long CurrentLine() const;
    ARpGateway* GetGateway() const { return m_gateway; }
    QuorvexObjectManager* GetManager() const { return m_manager; }

protected:
    [[noreturn]] void ThrowWrongClass(const QuorvexObjectStub& record, const AMetaClass& wanted) const;
    // Text of the element's Description, read in pieces.
    void AppendDescription(const XMLCh* chars, XMLSize_t length);

    ARpGateway* m_gateway;
    QuorvexObjectManager* m_manager;
    long m_startLine = 0;
    // Most elements have no description: the text is made when one comes.
    std::unique_ptr<VxString> m_description;
    VoidID m_parentID;
    uint32_t m_parentUid = 0;
    uint16_t m_iconIndex = 0;
    uint16_t m_defaultPrivileges = 0;
    bool m_declaresNew = false;
    bool m_parentResolved = false;
    Naming m_naming = Naming::kAsRead;
    uint32_t m_order = 0;
    QuorvexObjectStub* m_parent = nullptr;  // null: the element names no parent
};

// Raises the error of a script: a fixed phrase, the line in decimal and the name
// involved, joined with nothing between them.
[[noreturn]] void ThrowScriptError(VxStringView phrase, long line, VxStringView name);
// "Object exists " with the line and the identity of the object.
[[noreturn]] void ThrowObjectExists(long line, VxStringView identity);
