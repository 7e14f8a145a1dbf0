/*
 * Builds the physical level handler; its parent is looked up as a physical hierarchy and set
 * through SetHierarchy.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalLevelHandler::QuorvexPhysicalLevelHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalLevelElement(),
                            ParentBy<APhysicalLevel, PhysicalParentRecord<TypeIds::kPhysicalHierarchy>,
                                     &APhysicalLevel::SetHierarchy>()) {}
