/*
 * Wires the logical join handler to its element table without a parent rule.
 */
#include "Src/handlers/businessmodel/TableSourceHandlers.h"

QuorvexLogicalJoinHandler::QuorvexLogicalJoinHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalComplexJoinElement()) {}
