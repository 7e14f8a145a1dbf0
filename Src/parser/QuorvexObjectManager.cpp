#include "Src/parser/QuorvexObjectManager.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <unordered_set>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/HandlerFactory.h"
#include "Src/parser/QuorvexDeleteObjectsHandler.h"
#include "Src/vocabulary/TypeIds.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/classes/Classes.h"
#include "platform/consistency/CheckConsistency.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/model/MetadataUtil.h"

using namespace TypeIds;
using namespace Vocab;

namespace {
// The type identifiers whose objects expressions may name, in the order their names
// enter the name map.
constexpr long kExpressionNameTypes[] = {kColumn, kLogicalColumn, kLevel, kVariable, kCubeColumn};
bool IsExpressionNameType(long type) {
    return std::find(std::begin(kExpressionNameTypes), std::end(kExpressionNameTypes), type) !=
           std::end(kExpressionNameTypes);
}

// The order in which the commit applies the object types.
// clang-format off
constexpr long kCommitOrder[] = {
    kGroup, kUser, kSignOn, kInitBlock, kVariable, kBusinessModel, kDimension, kLogicalSourceFolder,
    kLogicalTable, kLogicalColumn, kMeasureDefn, kAggrRule, kOverrideAggrRule, kLevel, kLevelToLevel, kLogicalJoin,
    kRole, kLogicalKey, kLogicalForeignKey, kLogicalDisplayFolder, kDatabase, kConnectionPool, kLdapServer,
    kCustomAuthenticator, kCatalog, kSchema, kTable, kColumn, kCubeTable, kCubeColumn, kPhysicalHierarchy,
    kPhysicalLevel, kPhysicalKey, kPhysicalForeignKey, kComplexJoin, kPhysicalDisplayFolder, kAttributeDefn,
    kTableSource, kColumnMapping, kPresentationCatalog, kPresentationTable, kPresentationColumn, kSchemaFolder,
    kCatalogLink, kTargetLevel, kQualifiedListItem, kQualifyingKey, kSamplingTable, kSegCatalog, kListCatalog,
    kTypePrivilege, kObjectPrivilege, kQueryPrivilege, kPackage, kProject, kQueryObject
};
// clang-format on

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

void QuorvexObjectManager::PrefetchKeys(const QuorvexObjectStub& element) const { m_identity.Prefetch(element); }

void QuorvexObjectManager::StartReading(QuorvexObject* handler, const xercesc::Locator* locator) {
    m_cursor = ElementCursor();
    m_cursor.locator = locator;
    m_cursor.element = handler;
    if (locator) handler->SetStartLine(static_cast<long>(locator->getLineNumber()));
}

void QuorvexObjectManager::RegisterHandler(QuorvexObject* handler) {
    if (!handler->IsObjectElement()) return;
    if (m_expectedElements != 0 && m_registered.size() >= m_reserveWhenRegistered) {
        m_identity.Reserve(m_expectedElements);
        m_registered.reserve(m_expectedElements);
        m_expectedElements = 0;
    }
    m_registered.push_back(handler);
    handler->SetOrder(static_cast<uint32_t>(m_registered.size()));
    // A column mapping is never matched, declared or created.
    if (handler->GetType() != kColumnMapping) m_identity.Register(handler);
}

bool QuorvexObjectManager::ResolveReference(QuorvexObjectStub** record) {
    if (!*record || (*record)->IsEmpty()) {
        *record = &m_nothing;
        return false;
    }
    return m_identity.Resolve(*record);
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

QuorvexObjectStub* QuorvexObjectManager::RefById(long type, const VoidID& id) {
    return &m_ownedRecords.emplace_back(id, type);
}

QuorvexObjectStub* QuorvexObjectManager::RefByUid(long type, uint32_t uid, const VoidID& id, PackedName qualifiedName) {
    QuorvexObjectStub& record = m_ownedRecords.emplace_back(uid, id, type);
    if (!MatchesUids()) record.SetQualifiedName(qualifiedName);
    return &record;
}

void QuorvexObjectManager::AppendToDelete(const std::vector<DeleteReference>& references) {
    m_deleteList.insert(m_deleteList.end(), references.begin(), references.end());
}

// The repository keeps its objects by uid itself: nothing to build.
void QuorvexObjectManager::PreloadRepository() { m_identity.MatchUids(); }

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
// have found by another key; an object the run deleted, new or not, is no longer there to
// name.
void QuorvexObjectManager::CollectChangedIds(std::vector<VoidID>& ids) const {
    auto deleted = [](const QuorvexObject* handler) {
        const VoidRef object = handler->GetObject();
        return object && object->IsDeleted();
    };
    for (const QuorvexObject* handler : m_registered)
        if (handler->DeclaresNewObject() && !deleted(handler)) ids.push_back(handler->GetID());
    for (const QuorvexObject* handler : m_registered) {
        if (handler->DeclaresNewObject() || deleted(handler)) continue;
        const VoidRef object = handler->GetObject();
        ids.push_back(object && !handler->GetID().IsNull() ? object->GetID() : handler->GetID());
    }
}

void QuorvexObjectManager::ReleaseAll() {
    if (m_released) return;
    m_released = true;
    m_cursor = ElementCursor();
    m_deleteList.clear();
    std::vector<std::pair<const QuorvexObject*, std::function<void()>>>().swap(m_placedChecks);
    m_identity.Clear();
    m_registered.clear();
    m_newHandlers.clear();
    m_updatedHandlers.clear();
    m_ownedRecords.clear();
    m_handlers.clear();
    m_arena.Clear();
    m_scratch.Clear();
}

// --- Commit ---

std::span<const long> QuorvexObjectManager::CommitOrder() { return kCommitOrder; }
std::span<const long> QuorvexObjectManager::ExpressionNameTypes() { return kExpressionNameTypes; }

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
    m_identity.KeepOnlyNamesOfTypes(kExpressionNameTypes);
}

bool QuorvexObjectManager::Find(long typeID, const std::vector<VxString>& name, VoidID& id) const {
    if (!m_expressionNamesReady || !IsExpressionNameType(typeID)) return false;
    const PackedName packed = PackedForNow(name);
    const QuorvexObject* element = m_identity.ElementNamed(typeID, packed);
    if (!element || !element->GetObject()) return false;
    id = element->GetObject()->GetID();
    return true;
}

// Names are read as they stand once the script is applied: what it deletes bears none.
bool QuorvexObjectManager::Leaves(const VoidID& id) const {
    if (!m_identity.DeletesAnything()) return false;
    const ARpObject* object = m_gateway->FindObject(id);
    return object && m_identity.DeletedOnLine(*object) != 0;
}

bool QuorvexObjectManager::ParseExpression(long line, const VxString& text, Expr& expression, ExprType kind) {
    VxString parserMessage;
    if (SMEPParse::PellamCreateExprTree(text, expression, parserMessage, m_gateway, kind, this)) {
        RefuseDeletedNames(line, expression);
        return true;
    }
    ErrorMessage message(ErrorMessage::kExpressionParseFailed,
                         {BaseStringUtil::StringFrom(line), text.substr(0, 20), parserMessage, u"\r\n"});
    message.PrintMessage();
    return false;
}

// An expression that names what the same script deletes would stay bound to a deleted
// object on this run and find nothing on the next: the script contradicts itself. The tree
// is walked with a stack of its own, whatever its shape.
void QuorvexObjectManager::RefuseDeletedNames(long line, const Expr& expression) const {
    if (!expression.GetRoot() || !m_identity.DeletesAnything()) return;
    thread_local std::vector<const ExprNode*> pending;
    pending.assign(1, expression.GetRoot().get());
    while (!pending.empty()) {
        const ExprNode* node = pending.back();
        pending.pop_back();
        for (const auto& child : node->GetChildren()) pending.push_back(child.get());
        if (node->GetKind() != ExprKind::kObject) continue;
        const ARpObject* object = m_gateway->FindObject(node->GetObjectLink());
        if (!object) continue;
        if (const long deletedOn = m_identity.DeletedOnLine(*object)) {
            pending.clear();
            ThrowScriptError(u"Expression Names Deleted Object", line,
                             Shown(MetadataUtil::GenerateQualifiedName(VoidRef(const_cast<ARpObject*>(object)))) +
                                 u", deleted on line " + BaseStringUtil::StringFrom(deletedOn));
        }
    }
}

// A hostile name is cut short.
VxString QuorvexObjectManager::Identity(const QuorvexObjectStub& record) {
    if (record.QualifiedName().empty())
        return record.GetID().IsNull() ? BaseStringUtil::StringFrom(static_cast<int64_t>(record.GetUid()))
                                       : record.GetID().ToString();
    return Shown(MetadataUtil::ToQualifiedName(record.GetQualifiedName()));
}

VxString QuorvexObjectManager::Shown(VxString text) {
    constexpr size_t kMaxShown = 400;
    if (text.size() > kMaxShown) {
        BaseStringUtil::TruncateString(text, kMaxShown);
        text += u"...";
    }
    return text;
}

bool QuorvexObjectManager::IsResolvedAs(const QuorvexObjectStub& record, const AMetaClass& wanted) {
    if (const VoidRef object = record.GetObject()) return object->GetMetaClass()->IsA(wanted);
    // A new object of the script, not created yet.
    const AMetaClass* meta = record.IsElement() ? AMetaClass::FromTypeID(record.GetType()) : nullptr;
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
    // A nameless object could never be written, and the commit leaves the name of an
    // object whose element gives none as it is: a new object must be given one.
    for (const QuorvexObject* handler : m_registered) {
        const AMetaClass* meta = AMetaClass::FromTypeID(handler->GetType());
        if (!meta || meta->GetScriptForm() != AMetaClass::ScriptForm::kOwnElement) continue;
        const PackedName& name = handler->QualifiedName();
        if (name.empty() ? handler->DeclaresNewObject() : name.Last().empty())
            ThrowScriptError(u"Invalid Object Name", handler->CurrentLine(),
                             QuorvexGenerator::GetTagName(handler->GetType()) + u" with no name");
    }
    for (const QuorvexObject* handler : m_newHandlers) {
        const VoidID& id = handler->GetID();
        if (id.IsNull()) continue;
        if (id.GetTypeID() != handler->GetType())
            ThrowScriptError(u"Invalid Identifier", handler->CurrentLine(), id.ToString());
        if (m_gateway->FindObject(id))
            ThrowObjectExists(handler->CurrentLine(),
                              id.ToString() + MetadataUtil::ToQualifiedName(handler->GetQualifiedName()));
        // Two new objects cannot take one identifier, whatever else tells them apart.
        if (const QuorvexObject* first = m_identity.FirstWithId(id); first && first != handler)
            ScriptIdentity::ThrowTwice(*handler, *first);
    }
    // No two objects may hold one uid: a uid the script gives is free, held by the object
    // its element updates or by one that gives it way, and no two elements give it to
    // different objects.
    auto checkUid = [this](const QuorvexObject* handler) {
        const uint32_t uid = handler->GetUid();
        if (uid == 0) return;
        const VoidRef holder = m_gateway->FindKeeperOfUniqueNum(uid);
        const QuorvexObject* first = m_identity.FirstWithUid(uid);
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

void QuorvexObjectManager::DecideIdentity(TypeGroups& groups) {
    m_identity.Decide(groups, m_commitOrder, m_deleteList);
    for (QuorvexObject* handler : m_registered)
        (handler->DeclaresNewObject() ? m_newHandlers : m_updatedHandlers).push_back(handler);
    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second) OnElement(handler, [handler] { handler->ResolveReferences(); });
    }
    // An object an element stands for is not deleted with a container either.
    for (const QuorvexObject* handler : m_registered)
        if (const VoidRef object = handler->GetObject())
            if (const long line = m_identity.DeletedOnLine(*object.Get()))
                ThrowScriptError(u"Object Deleted", handler->CurrentLine(),
                                 Identity(*handler) + u", deleted on line " + BaseStringUtil::StringFrom(line));
}

void QuorvexObjectManager::Commit(std::vector<VoidID>* changedIds) {
    TypeGroups groups;
    for (QuorvexObject* handler : m_registered) AddToTypeGroup(groups, handler);
    BuildCommitOrder();
    DecideIdentity(groups);
    CheckBeforeChanges(groups);
    // From here on a failure undoes everything the commit did.
    m_gateway->BeginChanges();
    std::vector<VoidID> changed;
    try {
        CreateDeclaredObjects();
        ApplyChanges(groups, changedIds ? &changed : nullptr);
        // Nothing may fail once the changes are kept.
        if (changedIds) changedIds->reserve(changedIds->size() + changed.size());
    } catch (...) {
        m_gateway->UndoChanges();
        throw;
    }
    m_gateway->KeepChanges();
    if (changedIds) changedIds->insert(changedIds->end(), changed.begin(), changed.end());
}

void QuorvexObjectManager::ApplyChanges(TypeGroups& groups, std::vector<VoidID>* changedIds) {
    // From here on the groups name every element the commit visits.
    std::vector<QuorvexObject*>().swap(m_newHandlers);
    std::vector<QuorvexObject*>().swap(m_updatedHandlers);

    // Only where the script leaves them must no object lie in itself: two containers may
    // swap places.
    m_gateway->BeginPlacing();
    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second)
            OnElement(handler, [handler] {
                const PackedName& name = handler->QualifiedName();
                if (VoidRef object = handler->GetObject(); object && !name.empty()) object->SetName(name.Last());
                handler->ApplyToObject();
            });
    }
    if (const ARpObject* circled = m_gateway->EndPlacing()) RefuseCircle(groups, *circled);

    FillExpressionNames(groups);

    // Levels take their dimensions first, so that every object bears its final name (a
    // level and what lies in it) before any expression names it.
    const auto applyDeferred = [&](long type) {
        auto it = groups.find(type);
        if (it == groups.end()) return;
        for (QuorvexObject* handler : it->second) OnElement(handler, [handler] { handler->ApplyDeferred(); });
    };
    applyDeferred(kLevel);
    for (const auto& [element, check] : m_placedChecks) OnElement(element, check);
    for (long type : m_commitOrder)
        if (type != kLevel) applyDeferred(type);
    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second) OnElement(handler, [handler] { handler->ApplyFinished(); });
    }

    // A reference deletes only what the identity gave it; a container may have taken it.
    for (const DeleteReference& d : m_deleteList)
        if (d.object && !d.object->IsDeleted()) m_gateway->DeleteObject(d.object->GetID(), 0);
    if (changedIds) CollectChangedIds(*changedIds);
    // The check reads only the repository: the run's working state goes first.
    TypeGroups().swap(groups);
    ReleaseAll();

    std::vector<VoidID> ids;
    m_gateway->FindObjects(InterfaceTypeCondition(kLogicalColumn), ids);
    std::vector<VoidRef> columns;
    m_gateway->GetObjects(ids, columns);
    CheckConsistencyInterface& check = CheckConsistencyInterface::Instance();
    KpATCCContext& context = check.GetMainContext();
    context.SetGateway(m_gateway);
    context.AddObjectsToCheck(columns);
    columns.clear();
    check.RunConsistencyCheck(context, false);
}

void QuorvexObjectManager::RefuseCircle(const TypeGroups& groups, const ARpObject& circled) const {
    std::unordered_set<const ARpObject*> circle;
    for (const ARpObject* o = &circled; circle.insert(o).second; o = o->GetParent().GetObjectPointer()) {
    }
    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (const QuorvexObject* handler : it->second)
            if (const VoidRef object = handler->GetObject(); object && circle.count(object.GetObjectPointer()))
                OnElement(handler, [&object] { object->RefuseLyingIn(object->GetParent().GetObjectPointer()); });
    }
    circled.RefuseLyingIn(circled.GetParent().GetObjectPointer());
}
