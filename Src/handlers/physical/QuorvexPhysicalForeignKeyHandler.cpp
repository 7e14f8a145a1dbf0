#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalForeignKeyHandler::QuorvexPhysicalForeignKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalForeignKeyElement(),
                            ParentBy<AForeignKey, PhysicalParentRecord<3001>, &AForeignKey::SetTable>()) {}
