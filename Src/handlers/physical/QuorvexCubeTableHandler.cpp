#include "Src/handlers/physical/PhysicalHandlers.h"

// A cube always belongs to the database of its first part, whatever else the element says.
QuorvexCubeTableHandler::QuorvexCubeTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, CubeTableElement(),
                            ParentBy<ACubeTable, PhysicalFolderRecord<1, false>, &ATable::SetParentFolder>()) {}
