// The pair setters of users and privilege packages.
#include "platform/classes/Classes.h"
#include "platform/core/ErrorMessage.h"

namespace {
// Pairs of a ternary relation keyed by the object at position 1: makes value the key's
// partner in place of the one it had (a null value removes the key's pair). Setting the
// pair that is there already changes nothing.
void SetKeyedPair(const VoidRef& owner, RelID relation, const VoidRef& key, const VoidRef& value) {
    if (!key) throw ErrorMessage(u"A pair of " + VxFromUtf8(relation->name) + u" needs its database");
    for (const RelInstance& instance : owner->GetRelationInstances(relation)) {
        if (instance.args[1] != key.GetObjectPointer()) continue;
        if (instance.args[2] == value.GetObjectPointer()) return;
        const std::vector<VoidID> ids{owner->GetID(), key->GetID(), instance.args[2]->GetID()};
        ARelation::EraseRelationship(owner->GetGateway(), relation, ids);
        break;
    }
    if (value) ARelation::InsertRelationship(relation, {owner, key, value});
    owner->OnRelationChanged(relation);
}
}  // namespace

void AUser::SetDatabaseSignon(const Ref<ADatabase>& database, const Ref<AUserDatabaseSignon>& signon) {
    SetKeyedPair(SelfRef(), &GetDatabaseSignonsRel, database, signon);
}

void APrivilegePackage::SetQueryPrivilege(const Ref<ADatabase>& database, const Ref<AQueryPrivilege>& privilege) {
    SetKeyedPair(SelfRef(), &GetQueryPrivilegesRel, database, privilege);
}
