#pragma once
// The repository: an in-memory store of objects that answers every lookup through an
// index (by identifier, by type, by type and qualified name), never by a scan.
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/FlatMap.h"
#include "platform/model/ARpObject.h"
#include "platform/model/Conditions.h"

// (type identifier, qualified name): the key of the name index and of the expression
// parser's name map.
struct QualifiedNameHash {
    // A name's hash folds its parts' in order (hash * kStep + Part(part)), so that the hash
    // of a name that leads with another's parts follows from that name's hash and the
    // rest's alone: leading * kStep^(parts of the rest) + rest.
    static constexpr size_t kStep = 0x9FB21C651E98DF25ull;
    static size_t Part(VxStringView part) noexcept { return std::hash<VxStringView>()(part); }
    size_t operator()(const std::vector<VxString>& name) const noexcept;
    // Equal to the hash of the same parts held as strings.
    size_t operator()(const std::vector<VxStringView>& name) const noexcept;
};
struct TypeIDQName {
    long typeID = 0;
    std::vector<VxString> name;
    bool operator==(const TypeIDQName&) const = default;
};
template <>
struct std::hash<TypeIDQName> {
    size_t operator()(const TypeIDQName& key) const noexcept;
};

class ARpGateway {
public:
    ARpGateway();
    virtual ~ARpGateway();
    ARpGateway(const ARpGateway&) = delete;
    ARpGateway& operator=(const ARpGateway&) = delete;

    // Appends the identifiers of the matching objects, each once. Virtual so that a test
    // can make the repository's query fail.
    virtual void FindObjects(const ACondition& condition, std::vector<VoidID>& ids) const;
    // Appends one handle per identifier, in order; null for an identifier of no object.
    void GetObjects(const std::vector<VoidID>& ids, std::vector<VoidRef>& objects) const;
    // The object of the identifier; null when there is none.
    VoidRef GetObject(const VoidID& id) const;
    ARpObject* FindObject(const VoidID& id) const;
    // The link that ties a value's identifier to the object that holds it now; once that
    // object is deleted the link names nothing, also after another object takes the
    // identifier. An identifier of no object gives a link that names nothing.
    ObjectLink Tie(const VoidID& id) const;
    // The object a link names; null when it is gone. An untied link names the object that
    // holds its identifier.
    ARpObject* FindObject(const ObjectLink& link) const;
    // The first object, in creation order, of exactly the type whose qualified name has
    // these parts; null when none has. The first of the identifiers FindObjects gives for a
    // NamedInterfaceTypeCondition, without copying the name. owner, when given, is an
    // object whose qualified name the parts are (QualifiedNameViews), which spares
    // comparing the name with its own. count, when given, gains how many objects of the
    // type bear the name.
    ARpObject* FindFirstNamed(long typeID, const std::vector<VxStringView>& name, const ARpObject* owner = nullptr,
                              size_t* count = nullptr) const;
    // False where no object of exactly the type bears a name of the hash (QualifiedNameHash),
    // which spares building a name to look up where likely none bears it.
    bool MayBearNameOfHash(long typeID, size_t hash) const;

    // A new object of the class of the type identifier, with a new identifier and a new
    // unique number (the given one when not 0; it must be free). Raises for a type
    // identifier of no concrete class. Serials are handed out up to VoidID::kMaxSerial.
    VoidRef CreateObject(long typeID, uint32_t uniqueNum = 0);
    // The same with the given identifier, which must carry the type identifier, be unused
    // and have a serial of at most VoidID::kMaxSerial.
    VoidRef CreateObjectWithID(long typeID, const VoidID& id, uint32_t uniqueNum = 0);
    // Deletes the object and everything it contains; every index and relation forgets
    // them. An identifier of no object deletes nothing and returns false.
    bool DeleteObject(const VoidID& id, int flags = 0);

    size_t GetObjectCount() const { return m_byID.size(); }
    // Makes room in the indexes for this many objects in all, ahead of creating many.
    void Reserve(size_t objects);
    // Brings into the cache where the indexes will keep an object of the identifier and
    // unique number, ahead of creating it.
    void PrefetchSlots(const VoidID& id, uint32_t uniqueNum) const {
        if (!id.IsNull()) m_byID.Prefetch(id);
        if (uniqueNum != 0) m_byUniqueNum.Prefetch(uniqueNum);
    }

    // The object that holds a unique number; null when none does. No two objects ever
    // hold the same number (0 stands for none and is held by nobody).
    VoidRef FindByUniqueNum(uint32_t uniqueNum) const;
    // The same, except that an object that gives its number way (GivesWayOnUniqueNum) is
    // none: a number that names no class in particular (a parent's, one asked for by
    // another object) never means it.
    VoidRef FindKeeperOfUniqueNum(uint32_t uniqueNum) const;
    // An object of a class that no element of its own carries in a repository's script (a
    // join's role or a link between levels, written inside its join's or level's element; a
    // column mapping's definition, which its ColumnMapping element makes) holds a number
    // that those scripts never state: it gives the number up to an object that asks for
    // it, new or not, and takes a free one.
    static bool GivesWayOnUniqueNum(const ARpObject& object);
    // Keeps a number that is about to be given out of the way of new objects: numbers
    // handed to new objects stay above it.
    void ReserveUniqueNum(uint32_t uniqueNum);
    // Keeps identifiers that are about to be given to objects out of the way of new objects
    // that take the next free one: those take serial numbers above the last one given here.
    // False, changing nothing, where no serial that a script carries lies above it: the
    // identifiers must then be kept one by one (ReserveID).
    bool ReserveSerialsThrough(uint64_t serial) {
        if (serial >= VoidID::kMaxSerial) return false;
        if (serial >= m_nextSerial) m_nextSerial = serial + 1;
        return true;
    }
    // Where no serial number lies above the given ones, the identifier itself is kept out of
    // their way, until its object is made or the changes end.
    void ReserveID(const VoidID& id);

    // --- Changes that may be undone ---
    // From here on the repository keeps what it needs to undo what follows: every change
    // of the objects it holds now (values, links, names, containers, unique numbers,
    // relations and their order) and every deletion; objects made from here on are simply
    // removed. Changes do not nest.
    void BeginChanges();
    // The changes stand.
    void KeepChanges();
    // The repository returns to exactly its state at BeginChanges.
    void UndoChanges();
    bool IsKeepingChanges() const { return m_journal != nullptr; }
    // Objects placed one after the other may pass through a container that lies below them
    // on the way to where they end (two containers that swap places): from here on, until
    // EndPlacing or the end of the changes, no object is refused for lying in itself as it
    // is placed.
    void BeginPlacing() { m_placing = true; }
    // The check that then waited: an object that lies in itself now, of those placed since
    // BeginPlacing and their containers; null when none does.
    ARpObject* EndPlacing();

private:
    friend class ARpObject;

    // Objects in creation order; deleting leaves a hole that is compacted later.
    struct OrderedList {
        std::vector<ARpObject*> items;
        size_t holes = 0;
    };
    using IndexMember = uint32_t ARpObject::*;

    VoidRef Adopt(ARpObject* object, const VoidID& id, uint32_t uniqueNum);
    void DeleteTree(ARpObject* object);
    // What undoing a deletion puts back.
    struct DeletedTree;
    void RestoreTree(DeletedTree& tree);
    // The end of changes, kept or undone.
    void EndChanges();

    static void ListAdd(OrderedList& list, ARpObject* object, IndexMember index);
    // While changes may be undone, a removed object's place stays free for it.
    void ListRemove(OrderedList& list, ARpObject* object, IndexMember index) const;
    static void ListCompact(OrderedList& list, IndexMember index);
    static void BucketAdd(std::vector<ARpObject*>& bucket, ARpObject* object, IndexMember index);
    static void BucketRemove(std::vector<ARpObject*>& bucket, ARpObject* object, IndexMember index);

    // Called by objects whose name or container changes: keeps the name index right for
    // the object and everything it contains.
    void Rename(ARpObject* object, const VxStringView* name, ARpObject* const* parent);
    // Names change often while a repository is built (an object is named, then placed in
    // its container) and are looked up far less: an object leaves the name index when
    // its name changes and is indexed again at the next lookup by name of its type.
    void MarkNameChanged(ARpObject* object);
    // Indexes the waiting names of one type (0: of every type).
    void IndexPendingNames(long typeID) const;
    void UnindexName(ARpObject* object) const;
    void IndexName(ARpObject* object) const;
    // Raises when another object holds the number and does not give it way.
    void ChangeUniqueNum(ARpObject* object, uint32_t uniqueNum);
    // Frees a number for an object that asks for it (whose: its name, unless it is new):
    // a holder that gives way takes a free one; any other holder refuses.
    void FreeUniqueNum(uint32_t uniqueNum, const VxString* whose);
    uint32_t NextFreeUniqueNum();

    FlatMap<VoidID, Ref<ARpObject>> m_byID;  // owns the objects
    OrderedList m_all;
    std::unordered_map<long, OrderedList> m_byType;
    // The name index copies no name: a bucket's key is one of its objects, whose name is
    // built when keys are compared, and moves to another object when that one leaves. An
    // object leaves the index before its name, or a container's, changes. A key looked
    // up holds the name instead, or nothing where any name of its hash will do.
    struct NameKey {
        long typeID;
        mutable const ARpObject* object;
        const std::vector<VxString>* name;
        size_t hash;
        const std::vector<VxStringView>* views = nullptr;  // a key looked up by views of a name
    };
    struct NameKeyHash {
        size_t operator()(const NameKey& key) const noexcept {
            return key.hash ^ (static_cast<size_t>(key.typeID) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct NameKeyEqual {
        bool operator()(const NameKey& a, const NameKey& b) const;
    };
    using NameIndex = std::unordered_map<NameKey, std::vector<ARpObject*>, NameKeyHash, NameKeyEqual>;
    static void NameIndexRemove(NameIndex& index, const NameKey& key, ARpObject* object, IndexMember position);

    // A lookup of any type asks the index once for each type.
    mutable NameIndex m_byTypedName;
    // Names waiting to enter the index, by type: a lookup indexes only its own type's, so
    // that finding a database by name does not index every column first.
    mutable std::unordered_map<long, std::vector<ARpObject*>> m_pendingNames;
    // Readers on several threads may look names up at once: filling the index from the
    // pending names, and reading it meanwhile, is one reader at a time.
    mutable std::mutex m_nameLock;
    FlatMap<uint32_t, ARpObject*> m_byUniqueNum;
    uint64_t m_nextSerial = 1;
    uint64_t m_nextSequence = 1;
    uint32_t m_nextUniqueNum = 1;
    std::unordered_set<VoidID> m_reservedIDs;
    // Between BeginPlacing and EndPlacing: the objects placed meanwhile.
    bool m_placing = false;
    std::vector<ARpObject*> m_placed;

    // Null unless changes may be undone; with what the counters were when they began.
    std::unique_ptr<ChangeJournal> m_journal;
    struct CountersAtBegin {
        uint64_t nextSerial = 0;
        uint32_t nextUniqueNum = 0;
        size_t objects = 0;  // of the list of all objects: the new ones come after
    } m_atBegin;
};
