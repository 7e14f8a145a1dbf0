#pragma once
// Which object each element of a script and each reference in it stands for, decided once
// for the whole run after the script is read and before anything changes (as a reader of
// model files resolves its references at the end of the document):
//  1. An element that carries a uid (where uids match the repository's) or an identifier
//     updates the object of exactly its class that the key names, or declares a new one.
//     This is known as each element ends.
//  2. From those, the qualified name every object bears once the script is applied: the
//     objects that elements rename or move, what lies in them, and the elements that name
//     their parent by a key, which lie where that parent does.
//  3. The elements that carry no deciding key are matched against those final names, type
//     by type in the commit's order: a name that no object bears once the script is applied
//     declares a new object, and two elements of one object are an error naming both lines.
//     Levels then take their place in a dimension (with them the levels below that no
//     element names), and presentation columns that follow their logical column's name
//     take it.
//  4. References, parents and DELETE references are resolved against the final names.
// DELETE and the elements agree: a DELETE reference never deletes an object that an element
// stands for, an element never stands by its name for an object that a DELETE reference
// names by a key, and a reference that finds an object the script deletes finds nothing,
// as it will on the next run (nor do its keys give way to its name there).
// The commit then only applies.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "platform/core/FlatMap.h"
#include "platform/model/ARpGateway.h"

class RunArena;

class ScriptIdentity {
public:
    // Elements by type, each type's in the order they were read.
    using TypeGroups = std::unordered_map<long, std::vector<QuorvexObject*>>;
    // A reference of a DeleteObjects element: the class its element names (0: none) and its
    // line.
    struct DeleteReference {
        QuorvexObjectStub* record;
        long type;
        long line;
        VoidRef object;  // what it deletes, once decided
        bool decided = false;
    };

    // Names and records that the decisions make live as long as the run: in its arena and
    // among its records.
    ScriptIdentity(ARpGateway* gateway, RunArena& arena, std::deque<QuorvexObjectStub>& records)
        : m_gateway(gateway), m_arena(arena), m_records(records) {}

    // Lets uids match the repository's objects (the plain entry point's road).
    void MatchUids() { m_matchUids = true; }
    bool MatchesUids() const { return m_matchUids; }
    void Reserve(size_t elements);
    // Brings in ahead where an element's keys will be looked for when it ends.
    void Prefetch(const QuorvexObjectStub& element) const;

    // --- 1. As each element ends ---
    // Matches the key that decides the element's object, if it carries one; raises
    // "Object exists" for a second element of one object that this shows, and for a second
    // element of one uid on either road.
    void Register(QuorvexObject* element);
    // "Object exists" for a second element of the object the first stands for, at each one's
    // line.
    [[noreturn]] static void ThrowTwice(const QuorvexObject& second, const QuorvexObject& first);

    // --- 2 and 3. Once the script is read ---
    // Gives every element its object (or marks it new) and its final qualified name, which
    // its record holds from then on, and chooses what the DELETE references delete. Raises
    // "Object exists" where two elements turn out to stand for one object.
    void Decide(const TypeGroups& groups, std::span<const long> order, std::span<DeleteReference> deletes = {});
    // The line of the DELETE reference that deletes the object or a container it lies in
    // once the script is applied; 0 when the script does not delete it.
    long DeletedOnLine(const ARpObject& object) const;
    bool DeletesAnything() const { return !m_deleted.empty(); }

    // --- 4. References ---
    // Resolves a record against the repository as the script leaves it and against the
    // script's elements; may replace the pointer with an element's own record. True when it
    // stands for an object.
    bool Resolve(QuorvexObjectStub*& record) const;

    // Whether a record's keys name an object the script deletes, or the name is one that a
    // DELETE reference gives or lies below one: such keys find nothing, and where uids do
    // not match the repository's they do not give way to the name, as on the next run.
    bool NamesDeleted(const QuorvexObjectStub& keys, const PackedName& name) const;

    // The first element read that carries the key.
    const QuorvexObject* FirstWithUid(uint32_t uid) const;
    const QuorvexObject* FirstWithId(const VoidID& id) const;
    // The element of exactly that type that bears the final name, when the script has one.
    const QuorvexObject* ElementNamed(long type, const PackedName& name) const;
    // Once every reference is resolved, only the names expressions may look up are kept.
    void KeepOnlyNamesOfTypes(std::span<const long> types);
    void Clear();

private:
    // The script's element that holds a key, of the type wanted (0: any) or, for a
    // reference, of a subclass of it.
    QuorvexObject* ScriptByUid(uint32_t uid, long type) const;
    QuorvexObject* ScriptById(const VoidID& id, long type) const;
    QuorvexObject* ScriptByName(long type, const PackedName& name, bool exact) const;
    // The repository's object that bears the name once the script is applied (of those that
    // no element stands for, when unclaimed; of those that `accept` accepts, when given:
    // several may bear one name).
    VoidRef ExistingByFinalName(long type, const PackedName& name, bool exact, bool unclaimed = false) const;
    template <class Accept>
    VoidRef ExistingByFinalName(long type, const PackedName& name, bool exact, bool unclaimed, Accept accept) const;
    // Whether the name is one that a DELETE reference gives, or lies below one.
    bool LiesInDeletedName(const PackedName& name) const;
    // The container the object lies in once the script is applied, as far as is known yet
    // (null: a new object, or none); counts the moves taken on the way.
    const ARpObject* FinalContainer(const ARpObject& object, size_t& moves) const;
    // The object itself unless the script deletes it.
    VoidRef Kept(VoidRef object) const;
    // What DELETE references delete: those that name their object by a key first, those
    // that name it by its name once every element has its object.
    void ChooseDeletions(std::span<DeleteReference> deletes, bool byKey);
    // Raises "Invalid Reference" for a DELETE reference whose identifier names one object
    // and whose name, which a uid that does not count gives way to, another.
    void RefuseKeysAndNameApart(std::span<const DeleteReference> deletes) const;
    // Raises "Object exists" where a keyed element renames or moves its object into a name
    // that another object of its class bears once the script is applied.
    void RefuseKeyedClashes(const std::vector<const QuorvexObject*>& keyed);
    bool IsNamedInTheEnd(const ARpObject& object, const PackedName& name) const;
    // The element that a key or name already gave the object to, if any.
    QuorvexObject* Claimant(const ARpObject& object) const;

    // Step 2.
    struct KeyParent {
        VoidRef object;
        QuorvexObject* element = nullptr;
    };
    // The parent an element names by a key, found by keys alone.
    KeyParent ParentByKey(const QuorvexObject& element) const;
    // The object an element's or DELETE reference's keys name, of exactly its class.
    VoidRef ObjectOfKeys(long type, const VoidID& id, uint32_t uid) const;
    void DeriveFinalNames(const TypeGroups& groups);
    // The final name of an element whose parent is the object or element given.
    void TakeNameBelow(QuorvexObject& element, const KeyParent& parent);
    void NoteMoved(const QuorvexObject& element);
    // Whether the element's object bears the name it gives now.
    bool IsNamedAsNow(const QuorvexObject& element) const;
    // Step 3.
    // Where an object lies once the script is applied, as far as keys tell: its container,
    // or the element of a new one; null when its element names no parent by key.
    const void* KeyedParentOf(const QuorvexObject& element) const;
    const void* FinalParentOf(const ARpObject& object) const;
    // Whether what keys tell shows the element and another (or the object the other
    // stands for) to be two objects of one name: their identifiers differ, or the parents
    // their keys name do.
    bool StandApart(const QuorvexObject& element, const QuorvexObject& other) const;
    PackedName FollowedName(QuorvexObject& element);
    void MatchByName(QuorvexObject& element, const PackedName& followed);
    // byName tells, for each level, whether its element is matched by name.
    void PlaceLevels(const std::vector<QuorvexObject*>& levels, const std::vector<bool>& byName);
    // A level matched by name that the phase places elsewhere stands for the level that
    // bears its place's name, where one does.
    void MatchWherePlaced(QuorvexObject& level);
    // The parts of the final name of an existing object.
    void FinalParts(const ARpObject& object, std::vector<VxStringView>& parts) const;
    // The same name, kept in the arena below its container's (m_finalNames).
    const PackedName& FinalName(const ARpObject& object);
    PackedName Keep(const std::vector<VxStringView>& parts);
    void IndexByName(QuorvexObject* element);
    // Step 1: the name an element bears below the parent its name gives.
    void PadToParent(QuorvexObject& element);

    ARpGateway* m_gateway;
    RunArena& m_arena;
    std::deque<QuorvexObjectStub>& m_records;
    bool m_matchUids = false;

    // Every element by each key it carries. The indexes by identifier and by name keep only
    // a tag of the key (its serial number; its type and the hash of its name) beside the
    // element, which holds the rest.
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
    FlatMap<uint32_t, QuorvexObject*> m_byUid;
    FlatMap<uint64_t, QuorvexObject*> m_byId;
    // While the script is read, the elements that only a name matches (and whose parent no
    // key names), by that name; once it is read, every element by its final name.
    FlatMap<NameTag, QuorvexObject*, NameTagHash> m_byName;

    // The existing objects whose final names differ from their names now, with their
    // elements; and of them, those that hold other objects, by their final names (a hash of the
    std::unordered_map<const ARpObject*, const QuorvexObject*> m_moved;
    // element's name, by a hash of it that a name's first parts give on the way to the
    // whole name's), with the gateway's hash of their names now and the most parts such a
    // final name has.
    struct MovedContainer {
        const QuorvexObject* element;
        size_t hashNow;
    };
    std::unordered_multimap<uint64_t, MovedContainer> m_movedContainers;
    size_t m_movedContainerParts = 0;
    // Counts the changes to m_moved, which the final names of existing objects follow.
    uint64_t m_movesSeen = 0;
    // The names of what lies directly in those containers now, so that a name below one
    // of them is looked for only where something of its next part lies there.
    struct ChildName {
        const ARpObject* container;
        VxStringView name;
        bool operator==(const ChildName&) const = default;
    };
    struct ChildNameHash {
        size_t operator()(const ChildName& child) const noexcept {
            return std::hash<VxStringView>()(child.name) ^ std::hash<const void*>()(child.container);
        }
    };
    std::unordered_set<ChildName, ChildNameHash> m_movedContainerChildren;
    std::unordered_set<const ARpObject*> m_childrenNoted;
    // Existing levels that no element names and that move with the level above them, each
    // with the element that stands in for one that moves it; and those by their final names
    // (by a hash of the name).
    std::unordered_map<const ARpObject*, std::unique_ptr<QuorvexObject>> m_followingLevels;
    std::unordered_multimap<uint64_t, const QuorvexObject*> m_followingByName;
    // Existing objects that an element matched by name alone.
    std::unordered_map<const ARpObject*, QuorvexObject*> m_nameClaims;
    // Of the elements matched by name, those whose keys name their parent, with it (as
    // KeyedParentOf gives it).
    struct KeyedParent {
        const QuorvexObject* element;
        const ARpObject* object;
    };
    std::unordered_map<const QuorvexObject*, KeyedParent> m_keyedParents;
    // The final names of existing objects that parents named by keys led to, and of their
    // containers: each leads with its container's where it is that name followed by its
    // own, so that names below a deep object cost memory for their own parts only.
    struct FinalNameMemo {
        const PackedName* name = nullptr;
        const PackedName* container = nullptr;  // what name leads with, if it leads with its container's
        uint32_t partsNow = 0;                  // of the object's name now
        uint32_t movedParts = 0;                // of the name now of the innermost moved object above, itself included
        uint64_t movesSeen = 0;                 // as of which the name holds
    };
    FlatMap<const ARpObject*, FinalNameMemo> m_finalNames;
    // The objects the script deletes, with the lines of their DELETE references.
    std::unordered_map<const ARpObject*, long> m_deleted;
    // The names the DELETE references give, by their hashes.
    std::unordered_multimap<uint64_t, PackedName> m_deletedNames;
    // Elements that the index by final name held one after the other under one name.
    std::vector<std::pair<const QuorvexObject*, const QuorvexObject*>> m_sameName;
};
