#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexCubeColumnHandler::QuorvexCubeColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, CubeColumnElement(),
                            GenericPhysicalParent<ACubeColumn, ATable>(3039, &ACubeColumn::SetTable)) {}
