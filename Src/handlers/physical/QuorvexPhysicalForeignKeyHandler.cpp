#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalForeignKeyHandler::QuorvexPhysicalForeignKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalForeignKeyElement(),
                            GenericPhysicalParent(3001, &AForeignKey::SetTable)) {}
