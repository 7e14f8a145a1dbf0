#include "Src/handlers/physical/PhysicalHandlers.h"

// A cube always belongs to the database of its first part, whatever else the element says.
QuorvexCubeTableHandler::QuorvexCubeTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, CubeTableElement(),
          FoundParent<ACubeTable, APhysicalDataFolder>([](QuorvexObject& h) { return FindPhysicalFolder(h, 1, false); },
                                                       &ATable::SetParentFolder)) {}
