#pragma once
// Physical repositories built in code for the physical layer's tests: one with every
// property of every class away from its default, one realistic sample; and a check that
// compares two repositories object by object. The bodies are in support/PhysicalFixture.cpp.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "platform/classes/Classes.h"
#include "platform/core/ErrorMessage.h"
#include "platform/expr/Expr.h"
#include "platform/model/ARpGateway.h"
#include "platform/model/MetadataUtil.h"

namespace qxtest {

template <class M>
void Append(RelArgIter<M> relation, const VoidRef& member) {
    ARelation::InsertRelationship(relation.GetRelID(), {relation.GetOwner(), member});
}

template <class M>
std::vector<VoidID> MemberIds(RelArgIter<M> it) {
    std::vector<VoidID> ids;
    for (; !it.AtEnd(); ++it) ids.push_back((*it)->GetID());
    return ids;
}

// Makes the members, in order, all that the relation holds.
template <class M>
void SetMembers(RelArgIter<M> relation, std::initializer_list<VoidRef> members) {
    const VoidRef owner = relation.GetOwner();
    for (const VoidID& member : MemberIds(relation))
        ARelation::EraseRelationship(owner->GetGateway(), relation.GetRelID(), {owner->GetID(), member});
    for (const VoidRef& member : members) Append(relation, member);
}

template <class T>
std::pair<int32_t, int32_t> PositionOf(const T& object) {
    std::pair<int32_t, int32_t> position;
    object.GetPosition(position.first, position.second);
    return position;
}

template <class T>
VoidID IdOf(const Ref<T>& object) {
    return object ? object->GetID() : VoidID();
}

Expr ParsePhysical(ARpGateway& gateway, const VxString& text);

// Secrets are opaque bytes, never readable text.
ByteVector OpaqueBytes(unsigned char seed, size_t count);

// Every physical class, each property away from its default (the objects that other
// tests look up by name are named here).
struct FullLayer {
    Ref<ARpVariable> variable;
    Ref<ADatabase> database;
    Ref<AConnectionPool> pool;
    Ref<ALdapServer> ldap;
    Ref<ACustomAuthenticator> authenticator;
    Ref<ACatalog> catalog;
    Ref<ASchema> schema, dbSchema;
    Ref<ATable> orders, customers, dbTable;
    Ref<AColumn> orderId, orderCustomer, customerId;
    Ref<ATableKey> customerKey, cubeKey;
    Ref<AForeignKey> foreignKey;
    Ref<AComplexJoin> join;
    Ref<APhysicalDisplayFolder> folder;
    Ref<ACubeTable> cube;
    Ref<ACubeColumn> cubeRegion, cubeAmount;
    Ref<AHierarchy> hierarchy;
    Ref<APhysicalLevel> level;

    // The objects whose every property is set: one or more of each class.
    std::set<VoidID> FullySet() const;
};

void SetGeneric(const VoidRef& object, uint16_t icon, uint16_t privileges);

FullLayer BuildFullLayer(ARpGateway& gw);

// The script without unique numbers (uid and parentUid attributes).
std::string WithoutUids(const std::string& script);

// Writes the repository without unique numbers, so that the script names every object by
// identifier, executes it through the transactional road into the copy and expects the
// copy to write the same script. Returns the run.
Execution ExpectTransactionalRoundTrip(ARpGateway& original, ARpGateway& copy);

// Reads the repository back on both roads, by uid and by identifier, each into a copy of
// its own that compare then holds to the original (sameUids: on the road by uid); returns
// the script with uids.
std::string ExpectRoundTripOnBothRoads(ARpGateway& original,
                                       const std::function<void(const ARpGateway& copy, bool sameUids)>& compare);

// --- Scripts --------------------------------------------------------------------------

// Executes the elements as one DECLARE section; the first stands on line 4.
Execution RunElements(ARpGateway& gateway, const std::string& elements, const std::string& schema = ProjectSchema(),
                      EntryPoint entry = EntryPoint::kPlain);

std::string Escaped(const std::string& text);

// Qualified-name text of the parts, escaped for an attribute.
std::string QName(const std::vector<std::string>& parts);
std::string QName(const VoidRef& object);
std::string UidText(const VoidRef& object);
std::string IdText(const VoidRef& object);
std::string TagOf(const VoidRef& object);

// The generic attributes that name an existing object as the generator writes them,
// without its identifier: name, parentName (when it has a container) and uid.
std::string IdentityOf(const VoidRef& object);

// Reference elements naming the object by uid only, or by qualified name only; tag
// replaces the element name the object's type gives.
std::string RefByUid(const VoidRef& object, const std::string& tag = "");
std::string RefByName(const VoidRef& object, const std::string& tag = "");

// --- Comparing repositories ---------------------------------------------------------

// Compares every object of the class in the original with the object of the same
// identifier in the copy: the generic values, the parent and the class's own values; for
// the objects in fullySet, also checks that the original's values differ from a new
// object's. Defined for the classes whose fixture compares them (support/SameObjects.h).
template <class T>
void ExpectSameObjects(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                       bool sameUids);

// Every physical class of the two repositories.
void ExpectSamePhysicalLayer(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet = {},
                             bool sameUids = true);

}  // namespace qxtest
