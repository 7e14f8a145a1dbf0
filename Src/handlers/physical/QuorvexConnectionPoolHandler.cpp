/*
 * Wires the connection-pool handler to its element table, resolving a database parent record
 * through the generic rule and SetDatabase.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexConnectionPoolHandler::QuorvexConnectionPoolHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, ConnectionPoolElement(),
          ParentBy<AConnectionPool, PhysicalParentRecord<TypeIds::kDatabase>, &AConnectionPool::SetDatabase>()) {}
