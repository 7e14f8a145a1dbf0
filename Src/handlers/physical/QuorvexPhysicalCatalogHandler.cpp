#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalCatalogHandler::QuorvexPhysicalCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalCatalogElement(),
                            GenericPhysicalParent(3023, &ACatalog::SetDatabase)) {}
