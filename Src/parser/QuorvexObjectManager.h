#pragma once
// The registry of one execution run: it makes a handler for each object element,
// decides whether the element updates an existing object or declares a new one, makes
// and resolves reference records, keeps the objects to delete, and commits.
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "platform/expr/Expr.h"
#include "platform/expr/ExprParser.h"
#include "platform/model/ARpGateway.h"

class QuorvexObjectManager {
public:
    explicit QuorvexObjectManager(ARpGateway* gateway);
    virtual ~QuorvexObjectManager();
    QuorvexObjectManager(const QuorvexObjectManager&) = delete;
    QuorvexObjectManager& operator=(const QuorvexObjectManager&) = delete;

    // --- While the document is parsed ---
    void CheckCommand(VxStringView name, long line);
    QuorvexObject* CreateHandler(VxStringView name, long line);
    void RegisterHandler(QuorvexObject* handler, long line);
    bool IsDeleteMode() const { return m_deleteMode; }

    bool FindExisting(QuorvexObjectStub* record);
    void ResolveReference(QuorvexObjectStub** record);
    void ResolveAll(std::vector<QuorvexObjectStub*>& records);
    QuorvexObjectStub* RefByName(long type, std::vector<VxString> qualifiedName);
    QuorvexObjectStub* RefById(long type, const VoidID& id);
    QuorvexObjectStub* RefByUid(long type, uint32_t uid, const VoidID& id);
    void AppendToDelete(const std::vector<QuorvexObjectStub*>& records);

    void PreloadRepository();
    void CollectChangedIds(std::vector<VoidID>& ids) const;
    void ReleaseAll();
    bool IsReleased() const { return m_released; }

    // --- After a clean parse ---
    void Commit();
    // Parses an expression that a handler read; prints the failure and answers false.
    bool ParseExpression(long line, const VxString& text, Expr& expression, ExprType kind);
    ARpGateway* GetGateway() const { return m_gateway; }

private:
    using TypeGroups = std::unordered_map<long, std::vector<QuorvexObject*>>;

    void BuildCommitOrder();
    void AddToTypeGroup(TypeGroups& groups, QuorvexObject* handler);
    void FillExpressionNames(TypeGroups& groups);

    std::vector<long> m_commitOrder;
    ARpGateway* m_gateway;
    std::unordered_map<uint32_t, VoidRef> m_uidIndex;
    // Every handler made, in creation order; the two lists below name those registered.
    std::vector<std::unique_ptr<QuorvexObject>> m_handlers;
    std::vector<QuorvexObject*> m_newHandlers;
    std::vector<QuorvexObject*> m_updatedHandlers;
    std::vector<QuorvexObjectStub*> m_deleteList;
    std::deque<QuorvexObjectStub> m_ownedRecords;  // a deque: records never move
    std::unordered_map<TypeIDQName, QuorvexObjectStub*> m_declaredByName;
    std::unordered_map<uint32_t, QuorvexObjectStub*> m_declaredByUid;
    std::unordered_map<VoidID, QuorvexObjectStub*> m_declaredById;
    bool m_deleteMode = false;
    ExprNameMap m_expressionNames;
    bool m_released = false;
};
