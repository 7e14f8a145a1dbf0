#include "Src/parser/QuorvexObjectManager.h"

#include <cstdio>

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

// The order in which the commit applies the object types.
constexpr long kCommitOrder[] = {
    4206, 1501, 4211, 3033, 3031, 2000, 2019, 2014, 2046, 2035, 2006, 2048, 2050, 2054, 2025, 2027, 2004, 2010, 2008,
    2033, 2052, 3023, 3029, 3035, 3047, 3025, 3027, 3001, 3003, 3039, 3043, 3041, 3045, 3008, 3006, 3012, 3037, 3900,
    2037, 1,    4004, 4008, 4010, 4006, 4012, 4014, 4018, 4020, 4024, 4026, 4016, 4202, 1500, 4204, 4209, 4213, 4217};

bool HasType(const VoidRef& object, long type) { return object && object->GetMetaClass()->GetTypeID() == type; }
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
    std::unique_ptr<QuorvexObject> handler;
    if (name == kElemDeleteObjects) {
        handler = std::make_unique<QuorvexDeleteObjectsHandler>(m_gateway, this);
    } else {
        const long type = QuorvexGenerator::GetTypeID(VxString(name));
        handler = MakeHandler(type, m_gateway, this);
        if (!handler) ThrowScriptError(u"Invalid Element Name", line, name);
        handler->SetType(type);
    }
    m_handlers.push_back(std::move(handler));
    return m_handlers.back().get();
}

bool QuorvexObjectManager::FindExisting(QuorvexObjectStub* record) {
    const long type = record->GetType();
    if (record->GetUid() != 0) {
        auto it = m_uidIndex.find(record->GetUid());
        if (it == m_uidIndex.end()) return false;
        record->SetObject(it->second);
        return type == 0 || HasType(it->second, type);
    }
    if (!record->GetID().IsNull()) {
        VoidRef object = m_gateway->GetObject(record->GetID());
        record->SetObject(object);
        return object && (type == 0 || HasType(object, type));
    }
    std::vector<VoidID> ids;
    m_gateway->FindObjects(NamedInterfaceTypeCondition(type, record->QualifiedName(), false), ids);
    if (ids.empty()) return false;
    record->SetObject(m_gateway->GetObject(ids.front()));
    return true;
}

void QuorvexObjectManager::RegisterHandler(QuorvexObject* handler, long line) {
    if (!handler->IsObjectElement()) return;
    if (handler->GetType() == kColumnMappingType || FindExisting(handler)) {
        m_updatedHandlers.push_back(handler);
        return;
    }
    bool added;
    if (handler->GetUid() != 0) {
        added = m_declaredByUid.emplace(handler->GetUid(), handler).second;
    } else if (handler->GetID().IsNull()) {
        added = m_declaredByName.emplace(TypeIDQName{handler->GetType(), handler->QualifiedName()}, handler).second;
    } else {
        added = m_declaredById.emplace(handler->GetID(), handler).second;
    }
    if (!added)
        ThrowScriptError(u"Object exists ", line,
                         handler->GetID().ToString() + MetadataUtil::ToQualifiedName(handler->QualifiedName()));
    m_newHandlers.push_back(handler);
}

void QuorvexObjectManager::ResolveReference(QuorvexObjectStub** record) {
    if (!*record || (*record)->IsEmpty()) {
        *record = &m_ownedRecords.emplace_back();
        return;
    }
    QuorvexObjectStub* r = *record;
    if (FindExisting(r)) return;
    QuorvexObjectStub* declared = nullptr;
    if (r->GetUid() != 0) {
        if (auto it = m_declaredByUid.find(r->GetUid()); it != m_declaredByUid.end()) declared = it->second;
    } else if (!r->GetID().IsNull()) {
        if (auto it = m_declaredById.find(r->GetID()); it != m_declaredById.end()) declared = it->second;
    } else if (auto it = m_declaredByName.find(TypeIDQName{r->GetType(), r->QualifiedName()});
               it != m_declaredByName.end()) {
        declared = it->second;
    }
    if (declared) *record = declared;
}

void QuorvexObjectManager::ResolveAll(std::vector<QuorvexObjectStub*>& records) {
    for (QuorvexObjectStub*& record : records) ResolveReference(&record);
}

QuorvexObjectStub* QuorvexObjectManager::RefByName(long type, std::vector<VxString> qualifiedName) {
    return &m_ownedRecords.emplace_back(std::move(qualifiedName), type);
}

QuorvexObjectStub* QuorvexObjectManager::RefById(long type, const VoidID& id) {
    return &m_ownedRecords.emplace_back(id, type);
}

QuorvexObjectStub* QuorvexObjectManager::RefByUid(long type, uint32_t uid, const VoidID& id) {
    return &m_ownedRecords.emplace_back(uid, id, type);
}

void QuorvexObjectManager::AppendToDelete(const std::vector<QuorvexObjectStub*>& records) {
    m_deleteList.insert(m_deleteList.end(), records.begin(), records.end());
}

void QuorvexObjectManager::PreloadRepository() {
    std::vector<VoidID> ids;
    m_gateway->FindObjects(LookupAllCondition(), ids);
    std::vector<VoidRef> objects;
    m_gateway->GetObjects(ids, objects);
    m_uidIndex.reserve(objects.size());
    for (const VoidRef& object : objects)
        if (object) m_uidIndex.insert_or_assign(object->GetUniqueNum(), object);
}

void QuorvexObjectManager::CollectChangedIds(std::vector<VoidID>& ids) const {
    for (const QuorvexObject* handler : m_newHandlers) ids.push_back(handler->GetID());
    for (const QuorvexObject* handler : m_updatedHandlers) ids.push_back(handler->GetID());
}

void QuorvexObjectManager::ReleaseAll() {
    if (m_released) return;
    m_released = true;
    m_deleteList.clear();
    m_declaredByName.clear();
    m_declaredByUid.clear();
    m_declaredById.clear();
    m_newHandlers.clear();
    m_updatedHandlers.clear();
    m_ownedRecords.clear();
    m_handlers.clear();
}

// --- Commit ---

void QuorvexObjectManager::BuildCommitOrder() {
    m_commitOrder.assign(std::begin(kCommitOrder), std::end(kCommitOrder));
}

void QuorvexObjectManager::AddToTypeGroup(TypeGroups& groups, QuorvexObject* handler) {
    groups[handler->GetType()].push_back(handler);
}

void QuorvexObjectManager::FillExpressionNames(TypeGroups& groups) {
    size_t names = 0;
    for (long type : kExpressionNameTypes)
        if (auto it = groups.find(type); it != groups.end()) names += it->second.size();
    m_expressionNames.reserve(names);
    for (long type : kExpressionNameTypes) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second) {
            const VoidID id = handler->GetObject() ? handler->GetObject()->GetID() : VoidID();
            m_expressionNames.insert_or_assign(TypeIDQName{type, handler->QualifiedName()}, id);
        }
    }
}

bool QuorvexObjectManager::ParseExpression(long line, const VxString& text, Expr& expression, ExprType kind) {
    VxString parserMessage;
    if (SMEPParse::PellamCreateExprTree(text, expression, parserMessage, m_gateway, kind, &m_expressionNames))
        return true;
    ErrorMessage message(ErrorMessage::kExpressionParseFailed,
                         {BaseStringUtil::StringFrom(line), text.substr(0, 20), parserMessage, u"\r\n"});
    message.PrintMessage();
    return false;
}

void QuorvexObjectManager::Commit() {
    TypeGroups groups;
    for (QuorvexObject* handler : m_newHandlers) AddToTypeGroup(groups, handler);
    for (QuorvexObject* handler : m_updatedHandlers) AddToTypeGroup(groups, handler);

    for (QuorvexObject* handler : m_newHandlers) {
        if (handler->GetType() == kColumnMappingType) continue;
        if (handler->GetID().IsNull()) {
            VoidRef object = m_gateway->CreateObject(handler->GetType());
            handler->SetObject(object);
            handler->SetID(object->GetID());
        } else {
            handler->SetObject(m_gateway->CreateObjectWithID(handler->GetType(), handler->GetID()));
        }
    }

    BuildCommitOrder();
    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second) {
            const std::vector<VxString>& name = handler->QualifiedName();
            if (VoidRef object = handler->GetObject(); object && !name.empty()) object->SetName(name.back());
            handler->ResolveReferences();
            handler->ApplyToObject();
        }
    }

    FillExpressionNames(groups);

    for (long type : m_commitOrder) {
        auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* handler : it->second) handler->ApplyDeferred();
    }

    // A reference deletes only what it resolved to. Its own identifier may by now name an
    // object that a later declaration created, and a failed class test may have left it
    // holding an object of another class: neither is its object.
    for (QuorvexObjectStub* record : m_deleteList) {
        const VoidRef object = record->GetObject();
        const long type = record->GetType();
        if (object && (type == 0 || HasType(object, type))) m_gateway->DeleteObject(object->GetID(), 0);
    }

    std::vector<VoidID> ids;
    m_gateway->FindObjects(InterfaceTypeCondition(2006), ids);
    std::vector<VoidRef> columns;
    m_gateway->GetObjects(ids, columns);
    CheckConsistencyInterface& check = CheckConsistencyInterface::Instance();
    KpATCCContext& context = check.GetMainContext();
    context.SetGateway(m_gateway);
    context.AddObjectsToCheck(columns);
    check.RunConsistencyCheck(context, false);
}
