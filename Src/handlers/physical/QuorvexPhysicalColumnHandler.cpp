#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexPhysicalColumnHandler::QuorvexPhysicalColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalColumnElement(), GenericParent<AColumn, ATable>(3001, &AColumn::SetTable)) {}
