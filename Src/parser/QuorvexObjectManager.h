#pragma once
// The registry of one execution run: it makes a handler for each object element,
// decides whether the element updates an existing object or declares a new one, makes
// and resolves reference records, keeps the objects to delete, and commits.
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "Src/parser/RunArena.h"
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
    void RegisterHandler(QuorvexObject* handler, long line);
    // An element's keys are known from its start tag, and it is registered when it ends:
    // the slots of the indexes that its registration reads are fetched in the meantime.
    void PrefetchKeys(const QuorvexObjectStub& element) const;
    // The element being read, and where its reading stands.
    void StartReading(QuorvexObject* handler, const xercesc::Locator* locator);
    void StopReading() { m_cursor = ElementCursor(); }
    ElementCursor& Cursor() { return m_cursor; }
    const ElementCursor& Cursor() const { return m_cursor; }
    bool IsDeleteMode() const { return m_deleteMode; }

    // Whether an element's record matches an existing object of exactly its type; the
    // record then holds it.
    bool FindExisting(QuorvexObjectStub* record);
    // Resolves a reference against the repository and every object the script declares
    // or updates; may replace the record pointer. True when it resolved; an unresolved
    // record holds no object.
    bool ResolveReference(QuorvexObjectStub** record);
    void ResolveAll(std::vector<QuorvexObjectStub*>& records);
    // Resolves the record made last, at once. One that names a script's element gives way
    // to it: the run keeps only records of repository objects and of what is missing.
    QuorvexObjectStub* ResolveAtOnce(QuorvexObjectStub* record);
    // The name must last as long as the run: one it keeps (KeepName), or a part of one.
    QuorvexObjectStub* RefByName(long type, PackedName qualifiedName);
    // A copy of a packed name that lasts as long as the run.
    PackedName KeepName(VxStringView packed) { return PackedName(m_arena.Keep(packed)); }
    PackedName KeepName(const std::vector<VxString>& parts);
    QuorvexObjectStub* RefById(long type, const VoidID& id);
    // Where uids do not match the repository, the identifier and then the name stand in for
    // a uid that names nothing, so the record keeps the name too; elsewhere it does not.
    QuorvexObjectStub* RefByUid(long type, uint32_t uid, const VoidID& id, PackedName qualifiedName = {});
    bool MatchesUids() const { return m_matchUids; }
    void AppendToDelete(const std::vector<QuorvexObjectStub*>& records);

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

    // Answers a pass of the commit has worked out about objects, kept for the rest of the
    // run (so that a later element asks them again at no cost).
    std::unordered_map<const ARpObject*, bool>& RunMemo() { return m_runMemo; }

private:
    using TypeGroups = std::unordered_map<long, std::vector<QuorvexObject*>>;

    void BuildCommitOrder();
    void AddToTypeGroup(TypeGroups& groups, QuorvexObject* handler);
    void FillExpressionNames(TypeGroups& groups);
    // Everything that would make the commit fail half-way and can be known before it
    // changes anything: parents named but absent, identifiers and uids already taken.
    void CheckBeforeChanges(const TypeGroups& groups);
    void CreateDeclaredObjects();
    // The first and second pass, the finishing of every element, the deletions and the
    // consistency check: every change the commit makes.
    void ApplyChanges(TypeGroups& groups);
    void CollectChangedIds(std::vector<VoidID>& ids) const;
    // Which existing objects the script renames or moves: those whose element names them
    // otherwise than the repository does.
    void NoteMovedObjects();
    // An object of the repository that bears the name once the script is applied: its
    // own or a container's element names it so, or the script leaves its name as it is.
    VoidRef ExistingByFinalName(long type, const PackedName& name) const;
    bool IsNamedInTheEnd(const ARpObject& object, const PackedName& name) const;
    // The repository object of a uid or identifier, when it is of the class wanted
    // (exactly for an element, or a subclass for a reference); type 0 takes any class.
    VoidRef ExistingByUid(uint32_t uid, long type, bool exact) const;
    VoidRef ExistingById(const VoidID& id, long type, bool exact) const;
    VoidRef ExistingByName(long type, const PackedName& name, bool exact) const;
    // The script's element of a key, when it is of the type wanted (0: any) or, for a
    // reference, of a subclass of it.
    QuorvexObject* ScriptByUid(uint32_t uid, long type) const;
    QuorvexObject* ScriptById(const VoidID& id, long type) const;
    QuorvexObject* ScriptByName(long type, const PackedName& name, bool exact) const;
    // Indexes an element by each key it carries; returns the element that already held its
    // uid, if any.
    const QuorvexObject* IndexScriptElement(QuorvexObject* handler);

    std::vector<long> m_commitOrder;
    ARpGateway* m_gateway;
    ElementCursor m_cursor;
    bool m_matchUids = false;
    // The handlers live in the arena, and go before it.
    RunArena m_arena;
    RunArena m_scratch;
    using HandlerPtr = std::unique_ptr<QuorvexObject, RunArena::Destroy>;
    // Every handler made, in creation order; the two lists below name those registered.
    std::vector<HandlerPtr> m_handlers;
    std::vector<QuorvexObject*> m_newHandlers;
    std::vector<QuorvexObject*> m_updatedHandlers;
    std::vector<QuorvexObjectStub*> m_deleteList;
    std::deque<QuorvexObjectStub> m_ownedRecords;  // a deque: records never move
    // What every reference that names nothing resolves to; nothing ever changes it.
    QuorvexObjectStub m_nothing;
    // Every registered element (declared or updating) by each key it carries: references
    // find the script's objects whatever form their elements take. A key taken by a
    // declared element cannot be declared again.
    // The indexes by identifier and by name keep only a tag of the key (its serial
    // number; its type and the hash of its name) beside the element, which holds the rest.
    struct NameTag {
        uint32_t nameHash;
        int32_t type;
        bool operator==(const NameTag&) const = default;
    };
    struct NameTagHash {
        size_t operator()(const NameTag& tag) const noexcept {
            return tag.nameHash ^ (static_cast<size_t>(tag.type) * 0x9E3779B97F4A7C15ull);
        }
    };
    static NameTag TagOf(long type, const PackedName& name) {
        return {static_cast<uint32_t>(name.Hash()), static_cast<int32_t>(type)};
    }
    bool Find(long typeID, const std::vector<VxString>& name, VoidID& id) const override;

    FlatMap<NameTag, QuorvexObject*, NameTagHash> m_scriptByName;
    FlatMap<uint32_t, QuorvexObject*> m_scriptByUid;
    FlatMap<uint64_t, QuorvexObject*> m_scriptById;
    bool m_deleteMode = false;
    bool m_expressionNamesReady = false;
    bool m_released = false;

    // The existing objects the script renames or moves, with their elements; and of them,
    // those that hold other objects, by the name the script gives them (a view of the
    // element's kept name), with the most parts such a name has.
    std::unordered_map<const ARpObject*, const QuorvexObject*> m_movedObjects;
    std::unordered_multimap<VxStringView, const QuorvexObject*> m_movedContainers;
    size_t m_movedContainerParts = 0;
    // Elements the script's size promises, and how many registered elements make the
    // promise believable (0: nothing expected).
    size_t m_expectedElements = 0;
    size_t m_reserveWhenRegistered = 0;
    std::unordered_map<const ARpObject*, bool> m_runMemo;
};
