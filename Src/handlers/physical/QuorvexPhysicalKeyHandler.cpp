#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalKeyHandler::QuorvexPhysicalKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalKeyElement(), GenericParent<ATableKey, ATable>(3001, &ATableKey::SetTable)) {}
