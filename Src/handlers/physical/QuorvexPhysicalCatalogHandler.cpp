#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalCatalogHandler::QuorvexPhysicalCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalCatalogElement(),
                            ParentBy<ACatalog, PhysicalParentRecord<3023>, &ACatalog::SetDatabase>()) {}
