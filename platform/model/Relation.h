#pragma once
// Relations between repository objects. A relation is a list of instances, each a tuple
// of two or three objects; the owner stands at the relation's owner position (usually 0)
// and the list is stored once, in the owner, in insertion order. Each member keeps a
// back-link so that deleting it removes it from every relation.
#include <array>
#include <vector>

#include "platform/model/Ref.h"
#include "platform/model/VoidID.h"

class ARpGateway;

struct RelationDef {
    const char* name;
    int arity;              // 2 or 3
    int ownerPosition = 0;  // where the owner stands in each instance
    // When given, raises ErrorMessage for a member the relation must not hold.
    void (*checkMember)(const ARpObject& member) = nullptr;
};
using RelID = const RelationDef*;

struct RelInstance {
    std::array<ARpObject*, 3> args{};
};

class ARelation {
public:
    // Appends an instance to the list of the object at the owner position; the handles
    // stand at their positions. Raises when a handle is null or the count does not fit
    // the relation.
    static void InsertRelationship(RelID relation, const std::vector<VoidRef>& objects);
    // Removes the first instance whose objects have exactly these identifiers.
    // Returns false when there is none.
    static bool EraseRelationship(ARpGateway* gateway, RelID relation, const std::vector<VoidID>& ids);
    // Removes every instance of the owner's relation at once, in time linear in their
    // number however often a member repeats. Returns how many there were.
    static size_t EraseAllRelationships(const VoidRef& owner, RelID relation);

private:
    static void AddMemberLinks(ARpObject* owner, RelID relation, const RelInstance& inst);
    static void RemoveMemberLinks(ARpObject* owner, RelID relation, const RelInstance& inst);
};

// Walks the instances of one relation of one owner in order.
class VoidRelIter {
public:
    VoidRelIter() = default;
    // The member is the first position after the owner's.
    VoidRelIter(const VoidRef& owner, RelID relation)
        : m_owner(owner),
          m_relation(relation),
          m_ownerPosition(relation ? relation->ownerPosition : 0),
          m_memberPosition(m_ownerPosition == 0 ? 1 : 0) {}
    // Raises when the owner position is not the relation's, or the member position is
    // the owner's or outside the relation.
    VoidRelIter(const VoidRef& owner, RelID relation, int ownerPosition, int memberPosition);

    void ToEnd();
    bool AtEnd() const;
    VoidRelIter& operator++() {
        ++m_index;
        return *this;
    }
    bool operator==(const VoidRelIter& other) const {
        return m_owner == other.m_owner && m_relation == other.m_relation && Position() == other.Position();
    }

    // The object at a position of the current instance.
    VoidRef GetArgObjRef(int position) const;
    VoidRef GetMember() const { return GetArgObjRef(m_memberPosition); }

    RelID GetRelID() const { return m_relation; }
    const VoidRef& GetOwner() const { return m_owner; }
    int GetOwnerPosition() const { return m_ownerPosition; }
    int GetMemberPosition() const { return m_memberPosition; }
    size_t Size() const;

protected:
    size_t Position() const;
    const std::vector<RelInstance>* Instances() const;

    VoidRef m_owner;
    RelID m_relation = nullptr;
    int m_ownerPosition = 0;
    int m_memberPosition = 1;
    size_t m_index = 0;
};

template <class T>
class RelArgIter : public VoidRelIter {
public:
    using Member = T;
    using VoidRelIter::VoidRelIter;
    Ref<T> operator*() const { return Ref<T>::FromObject(GetMember().GetObjectPointer()); }
    RelArgIter& operator++() {
        VoidRelIter::operator++();
        return *this;
    }
};

// A binary relation whose order matters and that its owner edits directly.
template <class T>
class BinaryRelIter : public RelArgIter<T> {
public:
    using RelArgIter<T>::RelArgIter;
    void Insert(const Ref<T>& member) {
        std::vector<VoidRef> objects(2);
        objects[static_cast<size_t>(this->m_ownerPosition)] = this->m_owner;
        objects[static_cast<size_t>(this->m_memberPosition)] = VoidRef::FromObject(member.GetObjectPointer());
        ARelation::InsertRelationship(this->m_relation, objects);
    }
    bool Erase(const VoidID& member);
};

// Declared out of line: needs the owner's identifier.
bool EraseBinaryMember(const VoidRef& owner, RelID relation, const VoidID& member);
template <class T>
bool BinaryRelIter<T>::Erase(const VoidID& member) {
    return EraseBinaryMember(this->m_owner, this->m_relation, member);
}
