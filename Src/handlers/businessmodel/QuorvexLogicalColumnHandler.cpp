/*
 * Wires the logical-column handler to its element table, resolving a logical-table parent record
 * that the attribute receives through SetLogicalTable.
 */
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

QuorvexLogicalColumnHandler::QuorvexLogicalColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, LogicalColumnElement(),
          ParentBy<AAttribute, BusinessParentRecord<TypeIds::kLogicalTable>, &AAttribute::SetLogicalTable>()) {}
