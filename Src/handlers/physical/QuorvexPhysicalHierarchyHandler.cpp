/*
 * Builds the physical hierarchy handler; its parent is looked up as a cube table and set through
 * SetCubeTable.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalHierarchyHandler::QuorvexPhysicalHierarchyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, PhysicalHierarchyElement(),
          ParentBy<AHierarchy, PhysicalParentRecord<TypeIds::kCubeTable>, &AHierarchy::SetCubeTable>()) {}
