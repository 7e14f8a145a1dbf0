/*
 * Wires the physical-catalog handler to its element table, resolving a database parent record that
 * is set through SetDatabase.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalCatalogHandler::QuorvexPhysicalCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalCatalogElement(),
                            ParentBy<ACatalog, PhysicalParentRecord<TypeIds::kDatabase>, &ACatalog::SetDatabase>()) {}
