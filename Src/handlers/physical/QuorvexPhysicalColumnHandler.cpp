/*
 * Wires the physical-column handler to its element table, resolving a table parent record that is
 * set through SetTable.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalColumnHandler::QuorvexPhysicalColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalColumnElement(),
                            ParentBy<AColumn, PhysicalParentRecord<TypeIds::kTable>, &AColumn::SetTable>()) {}
