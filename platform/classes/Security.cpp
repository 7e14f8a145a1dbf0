// The pair setters of users and privilege packages, the object types of type
// privileges, and the filters of packages.
#include <algorithm>

#include "platform/classes/Classes.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpGateway.h"

namespace {
// Pairs of a ternary relation keyed by the object at position 1: makes value the key's
// partner in place of the one it had (a null value removes the key's pair). Setting the
// pair that is there already changes nothing.
void SetKeyedPair(const VoidRef& owner, RelID relation, const VoidRef& key, const VoidRef& value) {
    // Raises before the loop, so a null key leaves each of the owner's pairs as it was.
    if (!key) throw ErrorMessage(u"A pair of " + VxFromUtf8(relation->name) + u" needs its database");
    for (const RelInstance& instance : owner->GetRelationInstances(relation)) {
        if (instance.args[1] != key.GetObjectPointer()) continue;
        // The pair is there already: returns without erasing, inserting or calling
        // OnRelationChanged.
        if (instance.args[2] == value.GetObjectPointer()) return;
        // Erased by its three objects' identifiers, and the loop ends here, as a key has at most
        // one pair. With (U, D, S1), SetDatabaseSignon(D, S2) erases it and inserts (U, D, S2).
        const std::vector<VoidID> ids{owner->GetID(), key->GetID(), instance.args[2]->GetID()};
        ARelation::EraseRelationship(owner->GetGateway(), relation, ids);
        break;
    }
    // A null value inserts nothing, so the key's pair is gone; OnRelationChanged is still called,
    // even when the key had no pair.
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

bool ATypePrivilege::IsObjectType(int32_t type) {
    constexpr int32_t kColumnMappingType = 1;
    // Type 1 is accepted before any class lookup. Any other identifier needs a class found by
    // FromTypeID whose script form is not kNone, so an unknown identifier is refused.
    if (type == kColumnMappingType) return true;
    const AMetaClass* meta = AMetaClass::FromTypeID(type);
    return meta && meta->GetScriptForm() != AMetaClass::ScriptForm::kNone;
}

void ATypePrivilege::CheckObjectTypes(const std::vector<int32_t>& types) {
    // Raises at the first refused type, before the setter's ChangeValue, so a list with one bad
    // entry leaves the stored list unchanged.
    for (int32_t type : types)
        if (!IsObjectType(type))
            throw ErrorMessage(u"The object type " + BaseStringUtil::StringFrom(static_cast<int64_t>(type)) +
                               u" of a type privilege has no element name that a script can carry");
}

Ref<AObjectPrivilege> APrivilegePackage::PrivilegeAtLevel(ARpObject* privilege, PrivilegeType level) {
    const Ref<AObjectPrivilege> held = Ref<AObjectPrivilege>::FromObject(privilege);
    // The stored link is kept and only the reading is null, so setting the privilege's type back
    // to the level makes it read again.
    return held && held->GetPrivilegeType() == level ? held : Ref<AObjectPrivilege>();
}

void APrivilegePackage::CheckPrivilegeLevel(const Ref<AObjectPrivilege>& privilege, PrivilegeType level) {
    // A null privilege passes, which is how a level is emptied.
    if (!privilege || privilege->GetPrivilegeType() == level) return;
    throw ErrorMessage(u"The object privilege \"" + privilege->GetName() + u"\" of type " +
                       BaseStringUtil::StringFrom(static_cast<int64_t>(privilege->GetPrivilegeType())) +
                       u" cannot be a package's privilege of type " +
                       BaseStringUtil::StringFrom(static_cast<int64_t>(level)) +
                       u": a script places each privilege by its own type");
}

namespace {
// Scripts name an object privilege's objects and a filter's object by their elements.
void CheckHasOwnElement(const ARpObject& object, const char16_t* holder) {
    if (object.GetMetaClass()->GetScriptForm() == AMetaClass::ScriptForm::kOwnElement) return;
    throw ErrorMessage(VxString(holder) + u" cannot name the " + VxFromUtf8(object.GetMetaClass()->GetName()) + u" \"" +
                       object.GetName() + u"\" (" + object.GetID().ToString() +
                       u"): no script names an object of that class by an element of its own");
}
}  // namespace

void AObjectPrivilege::CheckObjectMember(const ARpObject& member) {
    CheckHasOwnElement(member, u"An object privilege");
}

std::vector<FilterMapEntry> APrivilegePackage::GetFilters() const {
    // Works on a copy, so the stored entries keep their identifiers. An entry reads as null while
    // its tied object cannot be found, and every entry reads as null when there is no gateway.
    std::vector<FilterMapEntry> filters = m_filters;
    const ARpGateway* gateway = GetGateway();
    for (size_t i = 0; i < filters.size(); ++i)
        if (!gateway || !gateway->FindObject(m_filterObjects[i])) filters[i].objectId = VoidID();
    return filters;
}

void APrivilegePackage::SetFilters(const std::vector<FilterMapEntry>& filters) {
    const ARpGateway* gateway = GetGateway();
    std::vector<FilterMapEntry> tied = filters;
    std::vector<ObjectLink> objects(filters.size());
    for (size_t i = 0; i < tied.size(); ++i) {
        // Every filter is checked before any is tied, so one refused object leaves the package
        // unchanged; an identifier that no object holds is not checked.
        if (const ARpObject* object = gateway ? gateway->FindObject(tied[i].objectId) : nullptr)
            CheckHasOwnElement(*object, u"A privilege filter");
    }
    for (size_t i = 0; i < tied.size(); ++i) {
        // Without a gateway the links stay empty, so GetFilters later reads every identifier as
        // null.
        if (gateway) objects[i] = gateway->Tie(tied[i].objectId);
        tied[i].expression = tied[i].expression.TieObjects(gateway);
    }
    // Two lists are equal only when they have the same length and each entry is equal with an
    // identical expression, so a change to an expression alone still counts.
    ChangeValue(m_filters, tied, [](const std::vector<FilterMapEntry>& a, const std::vector<FilterMapEntry>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FilterMapEntry& x, const FilterMapEntry& y) {
            return x == y && x.expression.IsIdentical(y.expression);
        });
    });
    ChangeValue(m_filterObjects, objects);
}
