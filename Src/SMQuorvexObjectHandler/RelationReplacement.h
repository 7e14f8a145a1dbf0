#pragma once
// Replacing a relation with the members a script lists, in the script's order.
#include <vector>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "platform/model/ARpObject.h"
#include "platform/model/Relation.h"

namespace relation_detail {
// The listed objects of class T (each record checked by the element h), passing over
// references that resolved to no object.
template <class T>
std::vector<Ref<T>> ListedMembers(const QuorvexObject& h, const std::vector<QuorvexObjectStub*>& records) {
    std::vector<Ref<T>> members;
    members.reserve(records.size());
    for (const QuorvexObjectStub* record : records)
        if (Ref<T> member = h.ObjectOf<T>(record)) members.push_back(std::move(member));
    return members;
}

// Whether the owner's relation holds exactly these members, in this order.
template <class T>
bool HoldsExactly(const VoidRef& owner, RelID relation, size_t memberAt, const std::vector<Ref<T>>& members) {
    const std::vector<RelInstance>& held = owner->GetRelationInstances(relation);
    if (held.size() != members.size()) return false;
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i].args[memberAt] != members[i].GetObjectPointer()) return false;
    return true;
}
}  // namespace relation_detail

// Erases every current member (telling the owner), then inserts the listed objects in
// order (telling each member). A listed reference that resolved to no object is skipped;
// a list that names the members the relation holds, in its order, changes nothing.
template <class T>
void ReplaceRelationMembers(const QuorvexObject& h, RelArgIter<T> it, const std::vector<QuorvexObjectStub*>& records) {
    const VoidRef owner = it.GetOwner();
    const RelID relation = it.GetRelID();
    const size_t ownerAt = static_cast<size_t>(it.GetOwnerPosition());
    const size_t memberAt = static_cast<size_t>(it.GetMemberPosition());
    const std::vector<Ref<T>> members = relation_detail::ListedMembers<T>(h, records);
    if (relation_detail::HoldsExactly(owner, relation, memberAt, members)) return;
    // All at once: erasing one member at a time costs the square of a long list's length.
    const size_t erased = ARelation::EraseAllRelationships(owner, relation);
    for (size_t i = 0; i < erased; ++i) owner->OnRelationChanged(relation);
    for (const Ref<T>& member : members) {
        std::vector<VoidRef> objects(2);
        objects[ownerAt] = owner;
        objects[memberAt] = VoidRef(member);
        ARelation::InsertRelationship(relation, objects);
        member->OnRelationChanged(relation);
    }
}

// The same for an ordered column relation that its owner edits directly.
template <class T>
void ReplaceOrderedColumns(const QuorvexObject& h, BinaryRelIter<T> it, const std::vector<QuorvexObjectStub*>& records) {
    const std::vector<Ref<T>> members = relation_detail::ListedMembers<T>(h, records);
    if (relation_detail::HoldsExactly(it.GetOwner(), it.GetRelID(), static_cast<size_t>(it.GetMemberPosition()), members))
        return;
    ARelation::EraseAllRelationships(it.GetOwner(), it.GetRelID());
    for (const Ref<T>& member : members) it.Insert(member);
}
