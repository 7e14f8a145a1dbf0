#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"

#include <algorithm>
#include <cstdio>

#include "Src/SMQuorvexObjectHandler/ValueForms.h"
#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "Src/parser/QuorvexObjectManager.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpObject.h"

using namespace Vocab;

namespace {
constexpr size_t kMaxNamePart = ARpObject::kMaxNameLength;

// Every element's name is built in texts that the thread keeps; the outermost user lets
// go of a long one once read.
struct NameTexts {
    VxString own, joined, packed;

    static NameTexts& Kept() {
        thread_local NameTexts texts;
        return texts;
    }
};
struct NameTextsInUse {
    NameTexts& texts = NameTexts::Kept();
    ~NameTextsInUse() {
        constexpr size_t kKept = 1024;
        for (VxString* text : {&texts.own, &texts.joined, &texts.packed})
            if (text->capacity() > kKept) VxString().swap(*text);
    }
};
}  // namespace

void AttributeMap::Insert(const xercesc::Attributes& attributes) {
    const XMLSize_t n = attributes.getLength();
    for (XMLSize_t i = 0; i < n; ++i)
        Insert(VxStringView(attributes.getQName(i)), VxStringView(attributes.getValue(i)));
}

void ThrowScriptError(VxStringView phrase, long line, VxStringView name) {
    throw ScriptError(VxString(phrase) + BaseStringUtil::StringFrom(line) + VxString(name));
}

void ThrowObjectExists(long line, VxStringView identity) {
    throw ObjectExists(u"Object exists " + BaseStringUtil::StringFrom(line) + VxString(identity));
}

void QuorvexObject::ThrowWrongClass(const QuorvexObjectStub& record, const AMetaClass& wanted) const {
    ScriptError error(u"Invalid Reference" + BaseStringUtil::StringFrom(CurrentLine()) +
                      QuorvexObjectManager::Identity(record));
    error.AddMessage(u"An object of class " + VxFromUtf8(record.GetObject()->GetMetaClass()->GetName()) +
                     u" is not of class " + VxFromUtf8(wanted.GetName()));
    throw error;
}

QuorvexObject::QuorvexObject(ARpGateway* gateway, QuorvexObjectManager* manager)
    : m_gateway(gateway), m_manager(manager) {}

QuorvexObject::~QuorvexObject() = default;

long QuorvexObject::CurrentLine() const {
    const ElementCursor& cursor = m_manager->Cursor();
    return cursor.element == this && cursor.locator ? static_cast<long>(cursor.locator->getLineNumber()) : m_startLine;
}

// --- Attribute readers ---

void QuorvexObject::ReadString(VxStringView name, const AttributeMap& map, VxString& out) {
    const VxStringView* v = map.Find(name);
    out = v ? VxString(*v) : VxString();
}

void QuorvexObject::ReadBool(VxStringView name, const AttributeMap& map, bool& out) {
    if (const VxStringView* v = map.Find(name)) out = BaseStringUtil::BooleanFrom(*v);
}

void QuorvexObject::ReadLong(VxStringView name, const AttributeMap& map, int32_t& out) {
    if (const VxStringView* v = map.Find(name)) out = static_cast<int32_t>(BaseStringUtil::IntFrom(*v));
}

void QuorvexObject::ReadULong(VxStringView name, const AttributeMap& map, uint32_t& out) {
    if (const VxStringView* v = map.Find(name)) out = static_cast<uint32_t>(BaseStringUtil::IntFrom(*v));
}

void QuorvexObject::ReadShort(VxStringView name, const AttributeMap& map, int16_t& out) {
    if (const VxStringView* v = map.Find(name)) out = BaseStringUtil::Int16From(*v);
}

void QuorvexObject::ReadUShort(VxStringView name, const AttributeMap& map, uint16_t& out) {
    if (const VxStringView* v = map.Find(name)) out = static_cast<uint16_t>(BaseStringUtil::Int16From(*v));
}

void QuorvexObject::ReadDouble(VxStringView name, const AttributeMap& map, double& out) {
    if (const VxStringView* v = map.Find(name)) out = BaseStringUtil::FloatFrom(*v);
}

void QuorvexObject::ReadDateTime(VxStringView name, const AttributeMap& map, VxDateTime& out) const {
    if (const VxStringView* v = map.Find(name)) out = DateFromText(*v, CurrentLine());
}

void QuorvexObject::ReadId(VxStringView name, const AttributeMap& map, VoidID& out) const {
    const VxStringView* v = map.Find(name);
    if (!v) return;
    out = VoidID::StringToVoidID(*v);
    // A text of the identifier's form that names no identifier (serial 0, a type beyond
    // 32 bits) would be read as none, and its element or reference would lose its key.
    if (out.IsNull()) {
        constexpr size_t kMaxShown = 64;
        ThrowScriptError(u"Invalid Identifier", CurrentLine(), BaseStringUtil::Truncated(*v, kMaxShown));
    }
}

void QuorvexObject::ReadDataType(const AttributeMap& map, VxTypeInfoBase& out) const {
    const VxStringView* name = map.Find(kAttrDataType);
    const WordSite site{kAttrDataType, *this};
    out.dataType = DataTypeFromText(name ? *name : VxStringView(), &site);
    ReadLong(kAttrPrecision, map, out.precision);
    ReadShort(kAttrScale, map, out.scale);
    ReadBool(kAttrNullable, map, out.nullable);
}

// --- Generic attributes ---

void QuorvexObject::ReadCommonAttributes(const xercesc::Attributes& attributes, AttributeMap& map) {
    ReadAttributes(attributes, map);
    {
        NameTextsInUse in;
        in.texts.packed.clear();
        ReadQualifiedName(map, in.texts.packed);
        SetQualifiedName(m_manager->KeepName(in.texts.packed));
    }
    VoidID id;
    ReadId(kAttrId, map, id);
    SetID(id);
    uint32_t uid = 0;
    ReadULong(kAttrUid, map, uid);
    SetUid(uid);
    ReadULong(kAttrParentUid, map, m_parentUid);
    ReadId(kAttrParentId, map, m_parentID);
    ReadUShort(kAttrIconIndex, map, m_iconIndex);
    static const std::pair<const VxString*, uint16_t> kPrivileges[] = {
        {&kAttrIsDefaultReadable, ARpObject::kReadable},
        {&kAttrIsDefaultReadWriteable, ARpObject::kReadWriteable},
        {&kAttrIsDefaultDeleteable, ARpObject::kDeleteable},
        {&kAttrIsDefaultGrantable, ARpObject::kGrantable},
        {&kAttrIsDefaultAll, ARpObject::kAll}};
    for (const auto& [name, mask] : kPrivileges) {
        bool granted = false;
        ReadBool(*name, map, granted);
        if (granted) m_defaultPrivileges |= mask;
    }
    m_manager->PrefetchKeys(*this);
}

void QuorvexObject::ApplyCommonAttributes() {
    VoidRef object = GetObject();
    if (!object) return;
    if (m_iconIndex != 0) object->SetIconIndex(m_iconIndex);
    object->SetDefaultPrivileges(m_defaultPrivileges);
    // The handler is done with its text: the object takes it.
    object->SetDescription(m_description ? std::move(*m_description) : VxString());
    m_description.reset();
    if (GetUid() != 0) object->SetUniqueNum(GetUid());
}

// --- Qualified names ---

void QuorvexObject::ReadQualifiedName(const AttributeMap& map, VxString& packed) const {
    if (const VxStringView* qualified = map.Find(kAttrQualifiedName)) {
        ParseQualifiedName(*qualified, packed);
        return;
    }
    const VxStringView* name = map.Find(kAttrName);
    if (!name) return;
    VxString& own = NameTexts::Kept().own;
    VxString& text = NameTexts::Kept().joined;
    own.assign(BaseStringUtil::Truncated(*name, kMaxNamePart));
    // Joined into the qualified name, such a name would be cut where it stands; refused
    // here, it is refused as written.
    if (VxString fault = ARpObject::QualifiedNameFault(own); !fault.empty()) {
        ScriptError error(u"Invalid Object Name" + BaseStringUtil::StringFrom(CurrentLine()) + u"\"" +
                          BaseStringUtil::VisibleText(own) + u"\"");
        error.AddMessage(fault);
        throw error;
    }
    const VxStringView* parentName = map.Find(kAttrParentName);
    // The container's name is a qualified name of its own: one whose last part never closes
    // would take the element's name into it.
    if (parentName && (parentName->size() < 2 || parentName->front() != u'"' || parentName->back() != u'"'))
        ThrowScriptError(u"Invalid Object Name", CurrentLine(), VxStringView());
    text.clear();
    if (parentName) {
        text.append(*parentName);
        text.push_back(u'.');
    }
    text.push_back(u'"');
    text.append(own);
    text.push_back(u'"');
    ParseQualifiedName(text, packed);
}

void QuorvexObject::ParseQualifiedName(VxStringView text, VxString& packed) const {
    if (text.size() <= 2) return;
    packed.clear();
    // A text that does not close its last part names no object: read leniently, it would
    // name another one.
    if (text.front() != u'"' || text.back() != u'"')
        ThrowScriptError(u"Invalid Object Name", CurrentLine(), VxStringView());
    // A part closes at a quote followed by a dot or by the end; two dots in a row after a
    // closed part stand for an empty part.
    size_t partStart = 1;
    size_t i = 1;
    while (i < text.size()) {
        if (text[i] != u'"' || (i + 1 < text.size() && text[i + 1] != u'.')) {
            ++i;
            continue;
        }
        PackedName::AppendPart(packed, BaseStringUtil::Truncated(text.substr(partStart, i - partStart), kMaxNamePart));
        i += 2;  // past the quote and the dot
        while (i < text.size() && text[i] == u'.') {
            PackedName::AppendPart(packed, VxStringView());
            ++i;
        }
        // The next part's opening quote.
        partStart = i + 1;
        i = partStart;
    }
}

// --- References ---

QuorvexObjectStub* QuorvexObject::ResolveRefElement(long expectedType, const xercesc::Attributes& attributes) {
    AttributeMap map(attributes);
    uint32_t uid = 0;
    ReadULong(kAttrUid, map, uid);
    VoidID id;
    ReadId(kAttrId, map, id);
    auto name = [&] {
        NameTextsInUse in;
        in.texts.packed.clear();
        if (const VxStringView* qualified = map.Find(kAttrQualifiedName)) ParseQualifiedName(*qualified, in.texts.packed);
        return m_manager->KeepName(in.texts.packed);
    };
    if (uid != 0) return m_manager->RefByUid(expectedType, uid, id, m_manager->MatchesUids() ? PackedName() : name());
    if (id.IsNull()) return m_manager->RefByName(expectedType, name());
    return m_manager->RefById(id.GetTypeID(), id);
}

QuorvexObjectStub* QuorvexObject::FindParent(long keyType, long nameType, PackedName parentName) {
    QuorvexObjectManager& manager = *m_manager;
    if (GetParentUid() != 0 || !GetParentID().IsNull()) {
        QuorvexObjectStub* byKey = manager.ResolveAtOnce(GetParentUid() != 0
                                                             ? manager.RefByUid(keyType, GetParentUid(), GetParentID())
                                                             : manager.RefById(keyType, GetParentID()));
        // Where uids do not match the repository's, a uid that names nothing gives way, unless
        // the keys or the name are of what the script deletes.
        const bool givesWay = GetParentUid() != 0 && !manager.MatchesUids();
        if (!givesWay || byKey->IsElement() || byKey->GetObject() || parentName.empty() ||
            manager.NamesDeleted(*byKey, parentName))
            return byKey;
    }
    if (parentName.empty()) return nullptr;
    return manager.ResolveAtOnce(manager.RefByName(nameType, parentName));
}

QuorvexObjectStub* QuorvexObject::GetParentRef(long parentType) {
    if (GetParentUid() == 0 && GetParentID().IsNull() && QualifiedName().empty())
        ThrowScriptError(u"Parent Undefined", CurrentLine(), VxStringView());
    return FindParent(parentType, parentType, QualifiedName().WithoutLast());
}

QuorvexObjectStub* QuorvexObject::GetParentRefOfEither(long firstType, long secondType) {
    if (GetParentUid() == 0 && GetParentID().IsNull()) return GetParentRef(firstType);
    // The keys name a parent of either type before the name is read as the first: a key of
    // the second type that gave way to the name would find another object of that name.
    const auto found = [](const QuorvexObjectStub* record) {
        return record && (record->IsElement() || record->GetObject());
    };
    for (const long type : {firstType, secondType})
        if (QuorvexObjectStub* byKey = FindParent(type, type, PackedName()); found(byKey)) return byKey;
    return GetParentRef(firstType);
}

// --- Text ---

void QuorvexObject::AppendDescription(const XMLCh* chars, XMLSize_t length) {
    if (!m_description) m_description = std::make_unique<VxString>();
    AppendCharacters(*m_description, chars, length);
}

void QuorvexObject::AppendCharacters(VxString& text, const XMLCh* chars, XMLSize_t length) {
    const std::u16string_view block(chars, length);
    for (size_t start = 0;;) {
        const size_t feed = block.find(u'\n', start);
        text.append(block.substr(start, feed - start));
        if (feed == std::u16string_view::npos) return;
        text += u"\r\n";
        start = feed + 1;
    }
}

VxString QuorvexObject::TextFromXMLCh(const XMLCh* text) { return text ? VxString(text) : VxString(); }

bool QuorvexObject::TextEqualsXMLCh(VxStringView text, const XMLCh* name) { return name && text == VxStringView(name); }

void QuorvexObject::Warn(long line, const VxString& text) {
    std::fprintf(stderr, "\nWARNING : line no %ld : %s ", line, VxToUtf8(text).c_str());
}
