/*
 * Builds the physical key handler; its parent is looked up as a table and set through SetTable.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalKeyHandler::QuorvexPhysicalKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalKeyElement(),
                            ParentBy<ATableKey, PhysicalParentRecord<TypeIds::kTable>, &ATableKey::SetTable>()) {}
