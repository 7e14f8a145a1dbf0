#pragma once
// The registry of one execution run: it makes a handler for each object element,
// decides whether the element updates an existing object or declares a new one, makes
// and resolves reference records, keeps the objects to delete, and commits.
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "Src/parser/RunArena.h"
#include "Src/parser/ScriptIdentity.h"
#include "platform/core/FlatMap.h"
#include "platform/expr/Expr.h"
#include "platform/expr/ExprParser.h"
#include "platform/model/ARpGateway.h"

// It is also the name map of the expressions it parses: the names of the objects that the
// script declares or updates, once the first commit pass has applied them.
class QuorvexObjectManager : private ExprNameLookup {
public:
    explicit QuorvexObjectManager(ARpGateway* gateway);
    virtual ~QuorvexObjectManager();
    QuorvexObjectManager(const QuorvexObjectManager&) = delete;
    QuorvexObjectManager& operator=(const QuorvexObjectManager&) = delete;

    // --- While the document is parsed ---
    void CheckCommand(VxStringView name, long line);
    QuorvexObject* CreateHandler(VxStringView name, long line);
    void RegisterHandler(QuorvexObject* handler);
    // An element's keys are known from its start tag, and it is registered when it ends:
    // the slots of the indexes that its registration reads are fetched in the meantime.
    void PrefetchKeys(const QuorvexObjectStub& element) const;
    // The element being read, and where its reading stands.
    void StartReading(QuorvexObject* handler, const xercesc::Locator* locator);
    void StopReading() { m_cursor = ElementCursor(); }
    ElementCursor& Cursor() { return m_cursor; }
    const ElementCursor& Cursor() const { return m_cursor; }
    bool IsDeleteMode() const { return m_deleteMode; }

    // Resolves a reference against the repository as the script leaves it and against every
    // object the script declares or updates; may replace the record pointer. True when it
    // resolved; an unresolved record holds no object. Once the script is read only.
    bool ResolveReference(QuorvexObjectStub** record);
    void ResolveAll(std::vector<QuorvexObjectStub*>& records);
    // Resolves the record made last, at once. One that names a script's element gives way
    // to it: the run keeps only records of repository objects and of what is missing.
    QuorvexObjectStub* ResolveAtOnce(QuorvexObjectStub* record);
    // The name must last as long as the run: one it keeps (KeepName), or a part of one.
    QuorvexObjectStub* RefByName(long type, PackedName qualifiedName);
    // A copy of a packed name that lasts as long as the run.
    PackedName KeepName(VxStringView packed) { return PackedName(m_arena.Keep(packed)); }
    QuorvexObjectStub* RefById(long type, const VoidID& id);
    // Where uids do not match the repository, the identifier and then the name stand in for
    // a uid that names nothing, so the record keeps the name too; elsewhere it does not.
    QuorvexObjectStub* RefByUid(long type, uint32_t uid, const VoidID& id, PackedName qualifiedName = {});
    bool MatchesUids() const { return m_identity.MatchesUids(); }
    // Whether keys name what the script deletes, or the name lies in a name it deletes: where
    // uids do not match the repository's, such keys do not give way to the name.
    bool NamesDeleted(const QuorvexObjectStub& keys, const PackedName& name) const {
        return m_identity.NamesDeleted(keys, name);
    }
    // The references of a DeleteObjects element that ends now.
    using DeleteReference = ScriptIdentity::DeleteReference;
    void AppendToDelete(const std::vector<DeleteReference>& references);

    // Lets uids match the repository's objects (the plain entry point's road).
    void PreloadRepository();
    // Makes room in the script's indexes for a script of this many bytes, once enough of it
    // has been read to show that it holds elements.
    void ExpectScriptBytes(uintmax_t bytes);
    // Lets go of everything the run holds, once it failed or committed.
    void ReleaseAll();
    bool IsReleased() const { return m_released; }

    // --- After a clean parse ---
    // changedIds, when given, gains on success the identifiers of the objects the script
    // declared and then of those it updated.
    void Commit(std::vector<VoidID>* changedIds = nullptr);
    // Parses an expression that a handler read; prints the failure and answers false.
    bool ParseExpression(long line, const VxString& text, Expr& expression, ExprType kind);
    // Raises "Expression Names Deleted Object" where the expression names an object that the
    // script deletes.
    void RefuseDeletedNames(long line, const Expr& expression) const;
    // A check to make, in the element's name, once every level of the commit lies in the
    // dimension it ends in: levels moving together are checked where they end.
    void CheckOncePlaced(const QuorvexObject& element, std::function<void()> check) {
        m_placedChecks.emplace_back(&element, std::move(check));
    }
    ARpGateway* GetGateway() const { return m_gateway; }
    // Where the run's handlers and their readers live.
    RunArena& Arena() { return m_arena; }
    // Room for what the commit makes and lets go of at once.
    RunArena& Scratch() { return m_scratch; }

    // Whether a resolved record stands for an object (existing, or declared by the
    // script) of the class or a subclass of it.
    static bool IsResolvedAs(const QuorvexObjectStub& record, const AMetaClass& wanted);
    // How an error names the object a record stands for.
    static VxString Identity(const QuorvexObjectStub& record);
    // A name as an error shows it: a hostile one cut short.
    static VxString Shown(VxString name);

    // The kinds in the order the commit applies them.
    static std::span<const long> CommitOrder();
    // The kinds whose objects expressions may name, answered from the script.
    static std::span<const long> ExpressionNameTypes();

private:
    using TypeGroups = ScriptIdentity::TypeGroups;

    void BuildCommitOrder();
    void AddToTypeGroup(TypeGroups& groups, QuorvexObject* handler);
    void FillExpressionNames(TypeGroups& groups);
    // Which object every element and reference stands for, before anything changes.
    void DecideIdentity(TypeGroups& groups);
    // Everything that would make the commit fail half-way and can be known before it
    // changes anything: parents named but absent, objects left without a name,
    // identifiers and uids already taken.
    void CheckBeforeChanges(const TypeGroups& groups);
    void CreateDeclaredObjects();
    // The first and second pass, the finishing of every element, the deletions and the
    // consistency check: every change the commit makes. changedIds, when given, gains the
    // identifiers of the new and updated objects once the deletions are made.
    void ApplyChanges(TypeGroups& groups, std::vector<VoidID>* changedIds);
    // Raises, naming the line of the first element in the commit order whose object lies
    // on it, for the circle of containers that the object given lies on.
    void RefuseCircle(const TypeGroups& groups, const ARpObject& circled) const;
    void CollectChangedIds(std::vector<VoidID>& ids) const;
    bool Find(long typeID, const std::vector<VxString>& name, VoidID& id) const override;
    bool Leaves(const VoidID& id) const override;

    std::vector<long> m_commitOrder;
    ARpGateway* m_gateway;
    ElementCursor m_cursor;
    // The handlers live in the arena, and go before it.
    RunArena m_arena;
    RunArena m_scratch;
    using HandlerPtr = std::unique_ptr<QuorvexObject, RunArena::Destroy>;
    // Every handler made, in creation order; the lists below name those registered.
    std::vector<HandlerPtr> m_handlers;
    std::vector<QuorvexObject*> m_registered;  // in registration order
    std::vector<QuorvexObject*> m_newHandlers;
    std::vector<QuorvexObject*> m_updatedHandlers;
    // The references of the objects to delete, in script order.
    std::vector<DeleteReference> m_deleteList;
    std::vector<std::pair<const QuorvexObject*, std::function<void()>>> m_placedChecks;
    std::deque<QuorvexObjectStub> m_ownedRecords;  // a deque: records never move
    // What every reference that names nothing resolves to; nothing ever changes it.
    QuorvexObjectStub m_nothing;
    ScriptIdentity m_identity{m_gateway, m_arena, m_ownedRecords};
    bool m_deleteMode = false;
    bool m_identityDecided = false;
    bool m_expressionNamesReady = false;
    bool m_released = false;
    // Elements the script's size promises, and how many registered elements make the
    // promise believable (0: nothing expected).
    size_t m_expectedElements = 0;
    size_t m_reserveWhenRegistered = 0;
};
