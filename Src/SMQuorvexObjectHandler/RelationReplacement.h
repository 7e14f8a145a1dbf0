#pragma once
// Replacing a relation with the members a script lists, in the script's order.
#include <vector>

#include "Src/SMQuorvexObjectHandler/QuorvexObjectStub.h"
#include "platform/model/ARpObject.h"
#include "platform/model/Relation.h"

// Erases every current member (telling the owner), then inserts the listed objects in
// order (telling each member). A listed reference that resolved to no object is skipped.
template <class T>
void ReplaceRelationMembers(RelArgIter<T> it, const std::vector<QuorvexObjectStub*>& records) {
    const VoidRef owner = it.GetOwner();
    const RelID relation = it.GetRelID();
    const size_t ownerAt = static_cast<size_t>(it.GetOwnerPosition());
    const size_t memberAt = static_cast<size_t>(it.GetMemberPosition());
    // All at once: erasing one member at a time costs the square of a long list's length.
    const size_t erased = ARelation::EraseAllRelationships(owner, relation);
    for (size_t i = 0; i < erased; ++i) owner->OnRelationChanged(relation);
    for (const QuorvexObjectStub* record : records) {
        Ref<T> member = Ref<T>::FromObject(record ? record->GetObject().GetObjectPointer() : nullptr);
        if (!member) continue;
        std::vector<VoidRef> objects(2);
        objects[ownerAt] = owner;
        objects[memberAt] = VoidRef::FromObject(member.GetObjectPointer());
        ARelation::InsertRelationship(relation, objects);
        member->OnRelationChanged(relation);
    }
}

// The same for an ordered column relation that its owner edits directly.
template <class T>
void ReplaceOrderedColumns(BinaryRelIter<T> it, const std::vector<QuorvexObjectStub*>& records) {
    ARelation::EraseAllRelationships(it.GetOwner(), it.GetRelID());
    for (const QuorvexObjectStub* record : records) {
        Ref<T> member = Ref<T>::FromObject(record ? record->GetObject().GetObjectPointer() : nullptr);
        if (member) it.Insert(member);
    }
}
