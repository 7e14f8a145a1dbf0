#pragma once
// Security repositories built in code for the security layer's tests: users, groups,
// sign-ons, privilege packages and privileges over a full physical layer, every property
// away from its default and the names not all ASCII; and a check that compares two
// repositories object by object.
#include <utility>

#include "PhysicalFixture.h"

namespace qxtest {

// The qualified-name text of an object, as an expression names it.
VxString NameText(const VoidRef& object);

// A filter expression as the reader parses it.
Expr ParseFilter(ARpGateway& gateway, const VxString& text);

// The pairs of a ternary relation as (position 1, position 2) identifiers, in order.
std::vector<std::pair<VoidID, VoidID>> Pairs(VoidRelIter it);

struct SecurityLayer {
    FullLayer physical;
    Ref<ADatabase> otherDatabase;
    Ref<AUser> user, plainUser;
    Ref<ASecurityRole> group, childGroup;
    Ref<AUserDatabaseSignon> signOn, otherSignOn;
    Ref<APrivilegePackage> package, groupPackage;
    Ref<AObjectPrivilege> none, read, write, remove, grant, all;
    Ref<ATypePrivilege> types;
    Ref<AQueryPrivilege> limits, otherLimits, defaultLimits;

    // The objects whose every property is set: one or more of each class (the none
    // privilege's level is the default one).
    std::set<VoidID> FullySet() const {
        return {user->GetID(),   group->GetID(), signOn->GetID(), package->GetID(), read->GetID(),  write->GetID(),
                remove->GetID(), grant->GetID(), all->GetID(),    types->GetID(),   limits->GetID()};
    }
};

SecurityLayer BuildSecurityLayer(ARpGateway& gw);

// --- Comparing repositories ---------------------------------------------------------

void ExpectSameSecurityLayer(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet = {},
                             bool sameUids = true);

}  // namespace qxtest
