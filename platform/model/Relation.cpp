/*
 * Keeps each relation's instances in a list on the owner and a back link from every other member
 * to the owner, and changes both together. Each change that finds a ChangeJournal on the owner
 * records an undo closure. That closure holds a VoidRef that keeps the owner alive, and it
 * restores exactly the list and the links. VoidRelIter reads the owner's list again on each call,
 * so it sees later inserts and erasures.
 */
#include "platform/model/Relation.h"

#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpGateway.h"
#include "platform/model/ARpObject.h"

namespace {
// An instance holds at most three objects; a definition of another arity is a mistake
// that must not reach the fixed-size storage.
bool Fits(RelID relation, size_t count) {
    // The count and the owner position are both checked against the arity, so a caller never
    // indexes args or its own vector outside them. For example, an arity of 3 with ownerPosition 3
    // fails, and so do three objects given for an arity-2 relation.
    return relation && relation->arity >= 2 && relation->arity <= 3 && count == static_cast<size_t>(relation->arity) &&
           relation->ownerPosition >= 0 && relation->ownerPosition < relation->arity;
}
}  // namespace

// Every member of an instance but its owner keeps a back link to the owner.
void ARelation::AddMemberLinks(ARpObject* owner, RelID relation, const RelInstance& inst) {
    // Positions beyond the arity hold null and are skipped. The owner is also skipped when it
    // stands at another position, so an object never links back to itself.
    for (ARpObject* member : inst.args)
        if (member && member != owner) member->AddBackLink(owner, relation);
}

// Mirrors AddMemberLinks call for call, so a member repeated within one instance loses as many
// back links as it gained.
void ARelation::RemoveMemberLinks(ARpObject* owner, RelID relation, const RelInstance& inst) {
    for (ARpObject* member : inst.args)
        if (member && member != owner) member->RemoveBackLink(owner, relation);
}

void ARelation::InsertRelationship(RelID relation, const std::vector<VoidRef>& objects) {
    if (!Fits(relation, objects.size()))
        throw ErrorMessage(u"Wrong number of objects for relation " + VxFromUtf8(relation ? relation->name : "(none)"));
    const size_t ownerAt = static_cast<size_t>(relation->ownerPosition);
    ARpObject* owner = objects[ownerAt].GetObjectPointer();
    RelInstance inst;
    // The whole tuple is checked before the owner's list changes, so a raise here or from
    // checkMember leaves the list and the links as they were.
    for (size_t i = 0; i < objects.size(); ++i) {
        ARpObject* o = objects[i].GetObjectPointer();
        if (!o || !owner || o->IsDeleted() || o->GetGateway() != owner->GetGateway())
            throw ErrorMessage(u"A relation " + VxFromUtf8(relation->name) +
                               u" can only hold objects of one repository, none of them null or deleted");
        if (relation->checkMember && i != ownerAt) relation->checkMember(*o);
        inst.args[i] = o;
    }
    owner->RelationInstances(relation).push_back(inst);
    AddMemberLinks(owner, relation, inst);
    // Undone, the instance is the owner's last one again.
    if (ChangeJournal* journal = owner->JournalFor())
        journal->Record([keep = VoidRef(owner), relation] {
            ARpObject* o = keep.GetObjectPointer();
            std::vector<RelInstance>& instances = o->RelationInstances(relation);
            // The links go first, while back() still refers to the instance being dropped.
            RemoveMemberLinks(o, relation, instances.back());
            instances.pop_back();
        });
}

bool ARelation::EraseRelationship(ARpGateway* gateway, RelID relation, const std::vector<VoidID>& ids) {
    if (!gateway || !Fits(relation, ids.size())) return false;
    ARpObject* owner = gateway->FindObject(ids[static_cast<size_t>(relation->ownerPosition)]);
    if (!owner) return false;
    std::vector<RelInstance>& instances = owner->RelationInstances(relation);
    for (size_t k = 0; k < instances.size(); ++k) {
        const RelInstance& inst = instances[k];
        bool match = true;
        // Insertion refuses null objects, so every position below the arity holds an object and
        // GetID can be called on it. The first mismatch ends the inner loop.
        for (size_t i = 0; i < ids.size() && match; ++i) match = inst.args[i]->GetID() == ids[i];
        if (!match) continue;
        RemoveMemberLinks(owner, relation, inst);
        if (ChangeJournal* journal = owner->JournalFor())
            journal->Record([keep = VoidRef(owner), relation, k, inst] {
                ARpObject* o = keep.GetObjectPointer();
                std::vector<RelInstance>& held = o->RelationInstances(relation);
                held.insert(held.begin() + static_cast<std::ptrdiff_t>(k), inst);
                AddMemberLinks(o, relation, inst);
            });
        instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(k));
        return true;
    }
    return false;
}

size_t ARelation::EraseAllRelationships(const VoidRef& owner, RelID relation) {
    ARpObject* o = owner.GetObjectPointer();
    if (!o || o->IsDeleted() || !relation) return 0;
    std::vector<RelInstance>& instances = o->RelationInstances(relation);
    const size_t count = instances.size();
    for (const RelInstance& inst : instances) RemoveMemberLinks(o, relation, inst);
    // An empty list records no undo entry. Otherwise the list itself is moved into the closure
    // rather than copied.
    if (ChangeJournal* journal = o->JournalFor(); journal && count > 0)
        journal->Record([keep = owner, relation, held = std::move(instances)]() mutable {
            ARpObject* owner = keep.GetObjectPointer();
            for (const RelInstance& inst : held) AddMemberLinks(owner, relation, inst);
            owner->RelationInstances(relation) = std::move(held);
        });
    // Empties the list whether it stayed in place or was moved from, since a moved-from vector has
    // no guaranteed contents.
    instances.clear();
    return count;
}

bool EraseBinaryMember(const VoidRef& owner, RelID relation, const VoidID& member) {
    if (!owner || owner->IsDeleted() || !Fits(relation, 2)) return false;
    // Both slots start as the member, and then the owner's slot is overwritten. With ownerPosition
    // 1 this gives {member, owner's ID}.
    std::vector<VoidID> ids(2, member);
    ids[static_cast<size_t>(relation->ownerPosition)] = owner->GetID();
    return ARelation::EraseRelationship(owner->GetGateway(), relation, ids);
}

VoidRelIter::VoidRelIter(const VoidRef& owner, RelID relation, int ownerPosition, int memberPosition)
    : m_owner(owner), m_relation(relation), m_ownerPosition(ownerPosition), m_memberPosition(memberPosition) {
    if (!relation || ownerPosition != relation->ownerPosition || memberPosition == ownerPosition ||
        memberPosition < 0 || memberPosition >= relation->arity)
        throw ErrorMessage(u"The relation " + VxFromUtf8(relation ? relation->name : "(none)") +
                           u" has no owner at position " + BaseStringUtil::StringFrom(ownerPosition) +
                           u" and member at position " + BaseStringUtil::StringFrom(memberPosition));
}

const std::vector<RelInstance>* VoidRelIter::Instances() const {
    return m_owner ? &m_owner->GetRelationInstances(m_relation) : nullptr;
}

size_t VoidRelIter::Size() const {
    const auto* inst = Instances();
    return inst ? inst->size() : 0;
}

size_t VoidRelIter::Position() const {
    const size_t size = Size();
    // Any index past the end maps to the size, so an iterator stepped beyond the end still equals
    // one moved by ToEnd. With 2 instances, index 5 and index 2 both give position 2.
    return m_index < size ? m_index : size;
}

void VoidRelIter::ToEnd() { m_index = Size(); }

bool VoidRelIter::AtEnd() const { return m_index >= Size(); }

VoidRef VoidRelIter::GetArgObjRef(int position) const {
    const auto* inst = Instances();
    // A missing owner, an index past the end, or a position outside the arity each give a null
    // handle instead of raising.
    if (!inst || m_index >= inst->size() || position < 0 || position >= m_relation->arity) return VoidRef();
    return VoidRef((*inst)[m_index].args[static_cast<size_t>(position)]);
}
