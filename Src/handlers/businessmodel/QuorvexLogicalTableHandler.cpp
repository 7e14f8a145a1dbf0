/*
 * Wires the logical-table handler to its element table, with a business-model parent record set
 * through SetSubjectArea.
 */
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

QuorvexLogicalTableHandler::QuorvexLogicalTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, LogicalTableElement(),
          ParentBy<ALogicalTable, BusinessParentRecord<TypeIds::kBusinessModel>, &ALogicalTable::SetSubjectArea>()) {}
