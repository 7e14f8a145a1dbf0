#pragma once
// Variables and initialisation blocks built in code over the full physical layer, and the
// comparison of two repositories' variables and blocks.
#include "PhysicalFixture.h"
#include "platform/classes/Variables.h"

namespace qxtest {

struct FullVariables {
    Ref<ALdapServer> backupDirectory;
    // tenant has every property set; region and plain are its predecessors.
    Ref<ASessionVariableBlock> tenant, region, plain;
    // A session variable in tenant, a repository variable in no block, and a variable of
    // region with an empty expression. The layer's own variable joins tenant.
    Ref<ARpVariable> userRegion, maxOrder, empty;

    std::set<VoidID> FullySet() const { return {tenant->GetID(), userRegion->GetID()}; }
};

FullVariables BuildFullVariables(ARpGateway& gw, const FullLayer& l);

void ExpectSameVariables(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet = {},
                         bool sameUids = true);

}  // namespace qxtest
