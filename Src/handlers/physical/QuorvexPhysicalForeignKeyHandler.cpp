/*
 * Wires the physical foreign-key handler to its element table; the table parent record it resolves
 * goes to SetTable.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalForeignKeyHandler::QuorvexPhysicalForeignKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalForeignKeyElement(),
                            ParentBy<AForeignKey, PhysicalParentRecord<TypeIds::kTable>, &AForeignKey::SetTable>()) {}
