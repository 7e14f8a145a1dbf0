#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalHierarchyHandler::QuorvexPhysicalHierarchyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalHierarchyElement(), GenericParent<AHierarchy, ACubeTable>(3039, &AHierarchy::SetCubeTable)) {}
