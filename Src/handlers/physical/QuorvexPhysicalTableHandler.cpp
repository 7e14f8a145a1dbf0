#include "Src/handlers/physical/PhysicalHandlers.h"

// A table lies in the folder its parent keys name, else in the innermost of its schema,
// catalog and database parts that is not empty.
QuorvexPhysicalTableHandler::QuorvexPhysicalTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalTableElement(),
                            ParentBy<ATable, PhysicalFolderRecord<3, 0>, &ATable::SetParentFolder,
                                     PhysicalFolderNameIn<3>>()) {}
