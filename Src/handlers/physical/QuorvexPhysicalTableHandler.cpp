#include "Src/handlers/physical/PhysicalHandlers.h"

// A table lies in the innermost of its schema, catalog and database parts that is not
// empty; a parent identifier on the element wins.
QuorvexPhysicalTableHandler::QuorvexPhysicalTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalTableElement(),
                            ParentBy<ATable, PhysicalFolderRecord<3, true>, &ATable::SetParentFolder>()) {}
