#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexConnectionPoolHandler::QuorvexConnectionPoolHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, ConnectionPoolElement(), GenericParent<AConnectionPool, ADatabase>(3023, &AConnectionPool::SetDatabase)) {}
