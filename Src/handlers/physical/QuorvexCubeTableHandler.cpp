#include "Src/handlers/physical/PhysicalHandlers.h"

// A cube lies in a database: the one its parent keys name, else that of its first part.
QuorvexCubeTableHandler::QuorvexCubeTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, CubeTableElement(),
                            ParentBy<ACubeTable, PhysicalFolderRecord<1, TypeIds::kDatabase>, &ATable::SetParentFolder,
                                     PhysicalFolderNameIn<1>>()) {}
