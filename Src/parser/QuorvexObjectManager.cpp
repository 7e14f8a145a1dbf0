#include "Src/parser/QuorvexObjectManager.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/HandlerFactory.h"
#include "Src/parser/QuorvexDeleteObjectsHandler.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/classes/Classes.h"
#include "platform/consistency/CheckConsistency.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/model/MetadataUtil.h"

using namespace Vocab;

namespace {
constexpr long kColumnMappingType = 1;

// The type identifiers whose objects expressions may name, in the order their names
// enter the name map.
constexpr long kExpressionNameTypes[] = {3003, 2006, 2025, 3031, 3044};
bool IsExpressionNameType(long type) {
    return std::find(std::begin(kExpressionNameTypes), std::end(kExpressionNameTypes), type) !=
           std::end(kExpressionNameTypes);
}

// The order in which the commit applies the object types.
constexpr long kCommitOrder[] = {
    4206, 1501, 4211, 3033, 3031, 2000, 2019, 2014, 2046, 2035, 2006, 2048, 2050, 2054, 2025, 2027, 2004, 2010, 2008,
    2033, 2052, 3023, 3029, 3035, 3047, 3025, 3027, 3001, 3003, 3039, 3043, 3041, 3045, 3008, 3006, 3012, 3037, 3900,
    2037, 1,    4004, 4008, 4010, 4006, 4012, 4014, 4018, 4020, 4024, 4026, 4016, 4202, 1500, 4204, 4209, 4213, 4217};

// Whether an element that the script's indexes hold under a key's tag holds the key.
auto HoldsName(const PackedName& name) {
    return [&name](const QuorvexObject* element) { return element->QualifiedName() == name; };
}
auto HoldsId(const VoidID& id) {
    return [&id](const QuorvexObject* element) { return element->GetID() == id; };
}

bool HasType(const VoidRef& object, long type) { return object && object->GetMetaClass()->GetTypeID() == type; }

// The parts packed into a text that the thread keeps, valid until the next call.
PackedName PackedForNow(const std::vector<VxString>& parts) {
    thread_local VxString packed;
    PackedName::Pack(parts, packed);
    return PackedName(packed);
}
}  // namespace

QuorvexObjectManager::QuorvexObjectManager(ARpGateway* gateway) : m_gateway(gateway) {}

QuorvexObjectManager::~QuorvexObjectManager() { ReleaseAll(); }

void QuorvexObjectManager::CheckCommand(VxStringView name, long line) {
    if (name == kElemDECLARE)
        m_deleteMode = false;
    else if (name == kElemDELETE)
        m_deleteMode = true;
    else
        ThrowScriptError(u"Invalid Command", line, name);
}

QuorvexObject* QuorvexObjectManager::CreateHandler(VxStringView name, long line) {
    HandlerPtr handler;
    if (name == kElemDeleteObjects) {
        handler.reset(m_arena.New<QuorvexDeleteObjectsHandler>(m_gateway, this));
    } else {
        const long type = QuorvexGenerator::GetTypeID(name);
        handler.reset(MakeHandler(type, m_gateway, this, m_arena));
        if (!handler) ThrowScriptError(u"Invalid Element Name", line, name);
        handler->SetType(type);
    }
    m_handlers.push_back(std::move(handler));
    return m_handlers.back().get();
}

namespace {
// A reference may name an object of a subclass of the type it expects (a cube table where
// a table is expected); an element updates only an object of exactly its own type.
bool TypeIsA(long actual, long wanted) {
    if (wanted == 0 || actual == wanted) return true;
    const AMetaClass* a = AMetaClass::FromTypeID(actual);
    const AMetaClass* w = AMetaClass::FromTypeID(wanted);
    return a && w && a->IsA(*w);
}

bool IsOfClass(const VoidRef& object, long type, bool exact) {
    if (!object) return false;
    const long actual = object->GetMetaClass()->GetTypeID();
    return exact ? (type == 0 || actual == type) : TypeIsA(actual, type);
}

// The types a lookup by name tries: the type itself, and for a reference the types of
// its subclasses after it.
std::span<const long> LookupTypes(const long& type, bool exact) {
    static const std::unordered_map<long, std::vector<long>> kWithSubtypes = [] {
        std::unordered_map<long, std::vector<long>> map;
        for (const AMetaClass* meta : AMetaClass::ConcreteClasses())
            for (const AMetaClass* base = meta->GetBase(); base; base = base->GetBase())
                if (base->GetTypeID() != 0) {
                    std::vector<long>& types = map[base->GetTypeID()];
                    if (types.empty()) types.push_back(base->GetTypeID());
                    types.push_back(meta->GetTypeID());
                }
        return map;
    }();
    if (!exact)
        if (auto it = kWithSubtypes.find(type); it != kWithSubtypes.end()) return it->second;
    return {&type, 1};
}

// Every type of object, for the script's own elements named with no type: the script's
// index holds each name under its element's type only.
std::span<const long> EveryType() {
    static const std::vector<long> kTypes = [] {
        std::vector<long> types;
        for (const AMetaClass* meta : AMetaClass::ConcreteClasses()) types.push_back(meta->GetTypeID());
        return types;
    }();
    return kTypes;
}
}  // namespace

VoidRef QuorvexObjectManager::ExistingByUid(uint32_t uid, long type, bool exact) const {
    VoidRef object = m_gateway->FindByUniqueNum(uid);
    return IsOfClass(object, type, exact) ? object : VoidRef();
}

VoidRef QuorvexObjectManager::ExistingById(const VoidID& id, long type, bool exact) const {
    VoidRef object = m_gateway->GetObject(id);
    return IsOfClass(object, type, exact) ? object : VoidRef();
}

VoidRef QuorvexObjectManager::ExistingByName(long type, const PackedName& name, bool exact) const {
    if (name.empty()) return VoidRef();
    const std::vector<VxString> parts = name.Parts();
    std::vector<VoidID> ids;
    for (long t : LookupTypes(type, exact)) {
        m_gateway->FindObjects(NamedInterfaceTypeCondition(t, parts, false), ids);
        if (!ids.empty()) return m_gateway->GetObject(ids.front());
    }
    return VoidRef();
}

namespace {
// Whether the parts are those of the packed name.
bool SameParts(const std::vector<VxStringView>& parts, const PackedName& name) {
    size_t i = 0;
    bool same = true;
    name.ForEachPart([&](VxStringView part) { same = same && i < parts.size() && parts[i++] == part; });
    return same && i == parts.size();
}
}  // namespace

bool QuorvexObjectManager::IsNamedInTheEnd(const ARpObject& object, const PackedName& name) const {
    thread_local std::vector<VxStringView> parts, above;
    object.QualifiedNameViews(parts);
    if (m_movedObjects.empty()) return SameParts(parts, name);
    // The innermost object on the way up that the script renames or moves takes the name
    // its element gives; what lies below it keeps its own names.
    for (const ARpObject* o = &object; o; o = o->GetParent().GetObjectPointer()) {
        const auto moved = m_movedObjects.find(o);
        if (moved == m_movedObjects.end()) continue;
        o->QualifiedNameViews(above);
        std::vector<VxStringView> final;
        moved->second->QualifiedName().ForEachPart([&](VxStringView part) { final.push_back(part); });
        final.insert(final.end(), parts.begin() + static_cast<std::ptrdiff_t>(std::min(above.size(), parts.size())),
                     parts.end());
        return SameParts(final, name);
    }
    return SameParts(parts, name);
}

VoidRef QuorvexObjectManager::ExistingByFinalName(long type, const PackedName& name) const {
    if (name.empty()) return VoidRef();
    std::vector<VoidID> ids;
    auto namedInTheEnd = [&](const std::vector<VxString>& parts) {
        for (long t : LookupTypes(type, false)) {
            ids.clear();
            m_gateway->FindObjects(NamedInterfaceTypeCondition(t, parts, false), ids);
            for (const VoidID& id : ids)
                if (VoidRef object = m_gateway->GetObject(id); IsNamedInTheEnd(*object, name)) return object;
        }
        return VoidRef();
    };
    if (VoidRef object = namedInTheEnd(name.Parts())) return object;
    if (m_movedContainers.empty()) return VoidRef();
    // Under a container that the script renames or moves, the object bears the name of the
    // container now followed by the rest: the longest prefix that names such a container
    // tells which.
    const size_t count = name.PartCount();
    PackedName prefix = name.WithoutLast();
    for (size_t parts = count - 1; parts > 0; --parts, prefix = prefix.WithoutLast()) {
        if (parts > m_movedContainerParts) continue;
        const auto [first, last] = m_movedContainers.equal_range(prefix.Packed());
        for (auto it = first; it != last; ++it) {
            const VoidRef container = it->second->GetObject();
            if (!container) continue;
            std::vector<VxString> now = container->GetQualifiedNameParts();
            size_t at = 0;
            name.ForEachPart([&](VxStringView part) {
                if (at++ >= parts) now.emplace_back(part);
            });
            if (VoidRef object = namedInTheEnd(now)) return object;
        }
    }
    return VoidRef();
}

void QuorvexObjectManager::NoteMovedObjects() {
    thread_local std::vector<VxStringView> parts;
    for (const QuorvexObject* handler : m_updatedHandlers) {
        const VoidRef object = handler->GetObject();
        if (!object || handler->QualifiedName().empty()) continue;
        object->QualifiedNameViews(parts);
        if (SameParts(parts, handler->QualifiedName())) continue;
        m_movedObjects.emplace(object.GetObjectPointer(), handler);
        if (!object->HasChildren()) continue;
        m_movedContainers.emplace(handler->QualifiedName().Packed(), handler);
        m_movedContainerParts = std::max(m_movedContainerParts, handler->QualifiedName().PartCount());
    }
}

QuorvexObject* QuorvexObjectManager::ScriptByUid(uint32_t uid, long type) const {
    QuorvexObject* const* element = m_scriptByUid.find(uid);
    return element && TypeIsA((*element)->GetType(), type) ? *element : nullptr;
}

QuorvexObject* QuorvexObjectManager::ScriptById(const VoidID& id, long type) const {
    QuorvexObject* const* element = m_scriptById.FindWhere(id.GetSerial(), HoldsId(id));
    return element && TypeIsA((*element)->GetType(), type) ? *element : nullptr;
}

QuorvexObject* QuorvexObjectManager::ScriptByName(long type, const PackedName& name, bool exact) const {
    NameTag tag = TagOf(0, name);
    for (long t : type == 0 ? EveryType() : LookupTypes(type, exact)) {
        tag.type = static_cast<int32_t>(t);
        if (QuorvexObject* const* element = m_scriptByName.FindWhere(tag, HoldsName(name))) return *element;
    }
    return nullptr;
}

// An element updates the object of exactly its type that its uid names (where uids match
// the repository), else its identifier, else its name. Where uids do not match the
// repository (the transactional road), an element with a uid is matched by its other keys.
bool QuorvexObjectManager::FindExisting(QuorvexObjectStub* record) {
    const long type = record->GetType();
    VoidRef object;
    if (record->GetUid() != 0 && m_matchUids) {
        object = ExistingByUid(record->GetUid(), type, true);
    } else if (!record->GetID().IsNull()) {
        object = ExistingById(record->GetID(), type, true);
        if (!object && record->GetUid() != 0) object = ExistingByName(type, record->QualifiedName(), true);
    } else {
        object = ExistingByName(type, record->QualifiedName(), true);
    }
    record->SetObject(object);
    return static_cast<bool>(object);
}

const QuorvexObject* QuorvexObjectManager::IndexScriptElement(QuorvexObject* handler) {
    const QuorvexObject* sameUid = nullptr;
    if (handler->GetUid() != 0) {
        auto [at, added] = m_scriptByUid.emplace(handler->GetUid(), handler);
        if (!added) sameUid = *at;
    }
    if (const VoidID& id = handler->GetID(); !id.IsNull())
        m_scriptById.EmplaceWhere(id.GetSerial(), handler, HoldsId(id));
    // A later element of a name stands for it, as in the expressions' name map.
    const PackedName& name = handler->QualifiedName();
    auto [at, added] = m_scriptByName.EmplaceWhere(TagOf(handler->GetType(), name), handler, HoldsName(name));
    if (!added) *at = handler;
    return sameUid;
}

void QuorvexObjectManager::PrefetchKeys(const QuorvexObjectStub& element) const {
    // Where the repository would hold the object an element updates.
    m_gateway->PrefetchSlots(element.GetID(), m_matchUids ? element.GetUid() : 0);
    if (element.GetUid() != 0) m_scriptByUid.Prefetch(element.GetUid());
    if (!element.GetID().IsNull()) m_scriptById.Prefetch(element.GetID().GetSerial());
    m_scriptByName.Prefetch(TagOf(element.GetType(), element.QualifiedName()));
}

void QuorvexObjectManager::StartReading(QuorvexObject* handler, const xercesc::Locator* locator) {
    m_cursor = ElementCursor();
    m_cursor.locator = locator;
    m_cursor.element = handler;
    if (locator) handler->SetStartLine(static_cast<long>(locator->getLineNumber()));
}

void QuorvexObjectManager::RegisterHandler(QuorvexObject* handler, long line) {
    if (!handler->IsObjectElement()) return;
    if (m_expectedElements != 0 && m_newHandlers.size() + m_updatedHandlers.size() >= m_reserveWhenRegistered) {
        m_scriptByName.reserve(m_expectedElements);
        m_scriptByUid.reserve(m_expectedElements);
        m_scriptById.reserve(m_expectedElements);
        m_expectedElements = 0;
    }
    if (handler->GetType() == kColumnMappingType) {
        m_updatedHandlers.push_back(handler);
        return;
    }
    if (FindExisting(handler)) {
        m_updatedHandlers.push_back(handler);
        IndexScriptElement(handler);
        return;
    }
    // A new object: the first key it carries must not be another declaration's.
    const bool byUid = handler->GetUid() != 0;
    const QuorvexObject* taken = nullptr;
    if (!byUid)
        taken = handler->GetID().IsNull() ? ScriptByName(handler->GetType(), handler->QualifiedName(), true)
                                          : ScriptById(handler->GetID(), 0);
    const QuorvexObject* sameUid = IndexScriptElement(handler);
    if (byUid) taken = sameUid;
    if (taken && taken->DeclaresNewObject())
        ThrowScriptError(u"Object exists ", line,
                         handler->GetID().ToString() + MetadataUtil::ToQualifiedName(handler->GetQualifiedName()));
    handler->SetDeclaresNewObject(true);
    m_newHandlers.push_back(handler);
}

// A reference counts by the first of uid, identifier and name that it carries, except
// where uids do not match the repository: there a uid that no element of the script
// carries gives way to the identifier and then the name.
bool QuorvexObjectManager::ResolveReference(QuorvexObjectStub** record) {
    if (!*record || (*record)->IsEmpty()) {
        *record = &m_nothing;
        return false;
    }
    QuorvexObjectStub* r = *record;
    const long type = r->GetType();
    auto take = [&](QuorvexObject* element) {
        if (element) *record = element;
        return element != nullptr;
    };
    VoidRef object;
    if (r->GetUid() != 0) {
        if (m_matchUids) object = ExistingByUid(r->GetUid(), type, false);
        if (!object && take(ScriptByUid(r->GetUid(), type))) return true;
    }
    const bool byId = !object && !r->GetID().IsNull() && (r->GetUid() == 0 || !m_matchUids);
    if (byId) {
        object = ExistingById(r->GetID(), type, false);
        if (!object && take(ScriptById(r->GetID(), type))) return true;
    }
    const bool byName = !object && (r->GetUid() == 0 || !m_matchUids) && (r->GetID().IsNull() || r->GetUid() != 0);
    if (byName) {
        // Names as the script leaves them, whenever the reference is resolved.
        object = ExistingByFinalName(type, r->QualifiedName());
        if (!object && take(ScriptByName(type, r->QualifiedName(), false))) return true;
    }
    r->SetObject(object);
    return static_cast<bool>(object);
}

void QuorvexObjectManager::ResolveAll(std::vector<QuorvexObjectStub*>& records) {
    for (QuorvexObjectStub*& record : records) ResolveReference(&record);
}

QuorvexObjectStub* QuorvexObjectManager::ResolveAtOnce(QuorvexObjectStub* record) {
    QuorvexObjectStub* resolved = record;
    ResolveReference(&resolved);
    if (resolved != record && !m_ownedRecords.empty() && &m_ownedRecords.back() == record) m_ownedRecords.pop_back();
    return resolved;
}

QuorvexObjectStub* QuorvexObjectManager::RefByName(long type, PackedName qualifiedName) {
    return &m_ownedRecords.emplace_back(qualifiedName, type);
}

PackedName QuorvexObjectManager::KeepName(const std::vector<VxString>& parts) {
    return KeepName(PackedForNow(parts).Packed());
}

QuorvexObjectStub* QuorvexObjectManager::RefById(long type, const VoidID& id) {
    return &m_ownedRecords.emplace_back(id, type);
}

QuorvexObjectStub* QuorvexObjectManager::RefByUid(long type, uint32_t uid, const VoidID& id, PackedName qualifiedName) {
    QuorvexObjectStub& record = m_ownedRecords.emplace_back(uid, id, type);
    if (!m_matchUids) record.SetQualifiedName(qualifiedName);
    return &record;
}

void QuorvexObjectManager::AppendToDelete(const std::vector<QuorvexObjectStub*>& records) {
    m_deleteList.insert(m_deleteList.end(), records.begin(), records.end());
}

// The repository keeps its objects by uid itself: nothing to build.
void QuorvexObjectManager::PreloadRepository() { m_matchUids = true; }

void QuorvexObjectManager::ExpectScriptBytes(uintmax_t bytes) {
    // An object element takes a few hundred bytes of script. Room for one per 512 bytes
    // spares a large script's indexes most of their growth, each of which maps and clears a
    // new array while the old one is still held; a script of larger elements over-reserves
    // by a small part of its own size. A file's size alone promises nothing (it may be
    // sparse, or hold no script), so the room is made once the elements read show that the
    // file holds as many as a thirty-second part of the promise: what is made ahead stays
    // within a bounded multiple of what has been read.
    constexpr uintmax_t kBytesPerElement = 512;
    constexpr size_t kShownPart = 32, kFewElements = 1024;
    m_expectedElements = static_cast<size_t>(std::min<uintmax_t>(bytes / kBytesPerElement, UINT32_MAX));
    m_reserveWhenRegistered = std::max(m_expectedElements / kShownPart, kFewElements);
    if (m_reserveWhenRegistered >= m_expectedElements) m_expectedElements = 0;  // the indexes grow as they go
}

// An updated element that carries an identifier names the object it changed, which it may
// have found by another key.
void QuorvexObjectManager::CollectChangedIds(std::vector<VoidID>& ids) const {
    for (const QuorvexObject* handler : m_newHandlers) ids.push_back(handler->GetID());
    for (const QuorvexObject* handler : m_updatedHandlers) {
        const VoidRef object = handler->GetObject();
        ids.push_back(object && !handler->GetID().IsNull() ? object->GetID() : handler->GetID());
    }
}

void QuorvexObjectManager::ReleaseAll() {
    if (m_released) return;
    m_released = true;
    m_cursor = ElementCursor();
    m_deleteList.clear();
    m_scriptByName.clear();
    m_scriptByUid.clear();
    m_scriptById.clear();
    m_newHandlers.clear();
    m_updatedHandlers.clear();
    m_movedObjects.clear();
    m_movedContainers.clear();
    m_runMemo.clear();
    m_ownedRecords.clear();
    m_handlers.clear();
    m_arena.Clear();
    m_scratch.Clear();
}

// --- Commit ---

void QuorvexObjectManager::BuildCommitOrder() {
    m_commitOrder.assign(std::begin(kCommitOrder), std::end(kCommitOrder));
}

void QuorvexObjectManager::AddToTypeGroup(TypeGroups& groups, QuorvexObject* handler) {
    groups[handler->GetType()].push_back(handler);
}

// The names of the script's objects of the expression-name types answer from here on.
// Nothing else looks the script's elements up any more: the indexes keep only what the
// expressions ask, before the second pass grows the repository.
void QuorvexObjectManager::FillExpressionNames(TypeGroups&) {
    m_expressionNamesReady = true;
    m_movedObjects.clear();
    m_movedContainers.clear();
    m_scriptByUid.clear();
    m_scriptById.clear();
    m_scriptByName.EraseIf([](const NameTag& tag, QuorvexObject*) { return !IsExpressionNameType(tag.type); });
    m_scriptByName.ShrinkToFit();
}

bool QuorvexObjectManager::Find(long typeID, const std::vector<VxString>& name, VoidID& id) const {
    if (!m_expressionNamesReady || !IsExpressionNameType(typeID)) return false;
    const PackedName packed = PackedForNow(name);
    const QuorvexObject* element = ScriptByName(typeID, packed, true);
    if (!element || !element->GetObject()) return false;
    id = element->GetObject()->GetID();
    return true;
}

bool QuorvexObjectManager::ParseExpression(long line, const VxString& text, Expr& expression, ExprType kind) {
    VxString parserMessage;
    if (SMEPParse::PellamCreateExprTree(text, expression, parserMessage, m_gateway, kind, this))
        return true;
    ErrorMessage message(ErrorMessage::kExpressionParseFailed,
                         {BaseStringUtil::StringFrom(line), text.substr(0, 20), parserMessage, u"\r\n"});
    message.PrintMessage();
    return false;
}

// A hostile name is cut short.
VxString QuorvexObjectManager::Identity(const QuorvexObjectStub& record) {
    constexpr size_t kMaxShown = 400;
    if (record.QualifiedName().empty())
        return record.GetID().IsNull() ? BaseStringUtil::StringFrom(static_cast<int64_t>(record.GetUid()))
                                       : record.GetID().ToString();
    VxString text = MetadataUtil::ToQualifiedName(record.GetQualifiedName());
    if (text.size() > kMaxShown) {
        BaseStringUtil::TruncateString(text, kMaxShown);
        text += u"...";
    }
    return text;
}

bool QuorvexObjectManager::IsResolvedAs(const QuorvexObjectStub& record, const AMetaClass& wanted) {
    if (const VoidRef object = record.GetObject()) return object->GetMetaClass()->IsA(wanted);
    // A new object of the script, not created yet.
    const AMetaClass* meta = dynamic_cast<const QuorvexObject*>(&record) ? AMetaClass::FromTypeID(record.GetType()) : nullptr;
    return meta && meta->IsA(wanted);
}

void QuorvexObjectManager::CheckBeforeChanges(const TypeGroups& groups) {
    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second) {
            VxString missing;
            if (!handler->ResolveParent(missing)) ThrowScriptError(u"Parent Undefined", handler->CurrentLine(), missing);
        }
    }
    for (const QuorvexObject* handler : m_newHandlers) {
        const VoidID& id = handler->GetID();
        if (id.IsNull()) continue;
        if (id.GetTypeID() != handler->GetType())
            ThrowScriptError(u"Invalid Identifier", handler->CurrentLine(), id.ToString());
        if (m_gateway->FindObject(id))
            ThrowScriptError(u"Object exists ", handler->CurrentLine(),
                             id.ToString() + MetadataUtil::ToQualifiedName(handler->GetQualifiedName()));
        // Two new objects cannot take one identifier, whatever else tells them apart.
        if (const QuorvexObject* first = ScriptById(id, 0); first && first != handler)
            ThrowScriptError(u"Object exists ", handler->CurrentLine(),
                             id.ToString() + MetadataUtil::ToQualifiedName(handler->GetQualifiedName()) +
                                 u", declared on line " + BaseStringUtil::StringFrom(first->CurrentLine()) +
                                 u" too");
    }
    // No two objects may hold one uid: a uid the script gives is free, or held by the
    // object its element updates, and no two elements give it to different objects.
    auto checkUid = [this](const QuorvexObject* handler) {
        const uint32_t uid = handler->GetUid();
        if (uid == 0) return;
        const VoidRef holder = m_gateway->FindByUniqueNum(uid);
        const QuorvexObject* first = *m_scriptByUid.find(uid);
        const bool sameObject = !handler->DeclaresNewObject() && !first->DeclaresNewObject() &&
                                first->GetObject() == handler->GetObject();
        if ((holder && holder != handler->GetObject()) || (first != handler && !sameObject))
            ThrowScriptError(u"Uid In Use", handler->CurrentLine(),
                             BaseStringUtil::StringFrom(static_cast<int64_t>(uid)) +
                                 MetadataUtil::ToQualifiedName(handler->GetQualifiedName()));
    };
    for (const QuorvexObject* handler : m_newHandlers) checkUid(handler);
    for (const QuorvexObject* handler : m_updatedHandlers) checkUid(handler);
}

// New objects take the uids their elements give at once, and numbers handed to the
// others stay clear of every uid the script gives.
void QuorvexObjectManager::CreateDeclaredObjects() {
    // Likewise the identifiers the script gives are kept from the objects made without one.
    uint64_t lastSerial = 0;
    for (const QuorvexObject* handler : m_newHandlers) {
        if (handler->GetUid() != 0) m_gateway->ReserveUniqueNum(handler->GetUid());
        lastSerial = std::max(lastSerial, handler->GetID().GetSerial());
    }
    if (!m_gateway->ReserveSerialsThrough(lastSerial))
        for (const QuorvexObject* handler : m_newHandlers) m_gateway->ReserveID(handler->GetID());
    for (const QuorvexObject* handler : m_updatedHandlers)
        if (handler->GetUid() != 0) m_gateway->ReserveUniqueNum(handler->GetUid());
    m_gateway->Reserve(m_gateway->GetObjectCount() + m_newHandlers.size());
    constexpr size_t kAhead = 8;  // objects made between fetching their slots and taking them
    for (size_t i = 0; i < m_newHandlers.size(); ++i) {
        if (i + kAhead < m_newHandlers.size()) {
            const QuorvexObject* next = m_newHandlers[i + kAhead];
            m_gateway->PrefetchSlots(next->GetID(), next->GetUid());  // it skips a key the element lacks
        }
        QuorvexObject* handler = m_newHandlers[i];
        VoidRef object;
        if (handler->GetID().IsNull()) {
            object = m_gateway->CreateObject(handler->GetType(), handler->GetUid());
            handler->SetID(object->GetID());
        } else {
            object = m_gateway->CreateObjectWithID(handler->GetType(), handler->GetID(), handler->GetUid());
        }
        handler->SetObject(object);
    }
}

namespace {
// Runs one commit operation of an element; a failure that does not name the element's line
// yet is told where it happened.
template <class F>
void OnElement(const QuorvexObject* element, F operation) {
    try {
        operation();
    } catch (const ScriptError&) {
        throw;
    } catch (ErrorMessage& error) {
        error.AddMessage(u"Element Not Applied" + BaseStringUtil::StringFrom(element->CurrentLine()) +
                         QuorvexObjectManager::Identity(*element));
        throw;
    }
}
}  // namespace

void QuorvexObjectManager::Commit(std::vector<VoidID>* changedIds) {
    TypeGroups groups;
    for (QuorvexObject* handler : m_newHandlers) AddToTypeGroup(groups, handler);
    for (QuorvexObject* handler : m_updatedHandlers) AddToTypeGroup(groups, handler);
    BuildCommitOrder();
    NoteMovedObjects();

    CheckBeforeChanges(groups);
    // From here on a failure undoes everything the commit did.
    m_gateway->BeginChanges();
    std::vector<VoidID> changed;
    try {
        CreateDeclaredObjects();
        if (changedIds) CollectChangedIds(changed);
        ApplyChanges(groups);
    } catch (...) {
        m_gateway->UndoChanges();
        throw;
    }
    m_gateway->KeepChanges();
    if (changedIds) changedIds->insert(changedIds->end(), changed.begin(), changed.end());
}

void QuorvexObjectManager::ApplyChanges(TypeGroups& groups) {
    // From here on the groups name every element the commit visits.
    std::vector<QuorvexObject*>().swap(m_newHandlers);
    std::vector<QuorvexObject*>().swap(m_updatedHandlers);

    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second)
            OnElement(handler, [handler] {
                const PackedName& name = handler->QualifiedName();
                if (VoidRef object = handler->GetObject(); object && !name.empty()) object->SetName(name.Last());
                handler->ResolveReferences();
                handler->ApplyToObject();
            });
    }

    FillExpressionNames(groups);

    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second) OnElement(handler, [handler] { handler->ApplyDeferred(); });
    }
    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second) OnElement(handler, [handler] { handler->ApplyFinished(); });
    }

    // A reference deletes only what it resolved to.
    for (QuorvexObjectStub* record : m_deleteList) {
        const VoidRef object = record->GetObject();
        const long type = record->GetType();
        if (object && (type == 0 || HasType(object, type))) m_gateway->DeleteObject(object->GetID(), 0);
    }
    // The check reads only the repository: the run's working state goes first.
    TypeGroups().swap(groups);
    ReleaseAll();

    std::vector<VoidID> ids;
    m_gateway->FindObjects(InterfaceTypeCondition(2006), ids);
    std::vector<VoidRef> columns;
    m_gateway->GetObjects(ids, columns);
    CheckConsistencyInterface& check = CheckConsistencyInterface::Instance();
    KpATCCContext& context = check.GetMainContext();
    context.SetGateway(m_gateway);
    context.AddObjectsToCheck(columns);
    columns.clear();
    check.RunConsistencyCheck(context, false);
}
