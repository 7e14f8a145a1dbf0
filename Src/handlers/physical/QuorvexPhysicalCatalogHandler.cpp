#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalCatalogHandler::QuorvexPhysicalCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalCatalogElement(), GenericParent<ACatalog, ADatabase>(3023, &ACatalog::SetDatabase)) {}
