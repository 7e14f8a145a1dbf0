#include "Src/handlers/physical/PhysicalHandlers.h"

// A table lies in the innermost of its schema, catalog and database parts that is not
// empty; a parent identifier on the element wins.
QuorvexPhysicalTableHandler::QuorvexPhysicalTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, PhysicalTableElement(),
          FoundParent<ATable, APhysicalDataFolder>([](QuorvexObject& h) { return FindPhysicalFolder(h, 3, true); },
                                                   &ATable::SetParentFolder)) {}
