/*
 * Wires the cube-column handler to its element table; its cube-table parent record is set through
 * AColumn::SetTable.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexCubeColumnHandler::QuorvexCubeColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, CubeColumnElement(),
                            ParentBy<ACubeColumn, PhysicalParentRecord<TypeIds::kCubeTable>, &AColumn::SetTable>()) {}
