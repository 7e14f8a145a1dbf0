/*
 * Wires the physical complex-join handler to its element table, without a parent rule.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexComplexJoinHandler::QuorvexComplexJoinHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, ComplexJoinElement()) {}
