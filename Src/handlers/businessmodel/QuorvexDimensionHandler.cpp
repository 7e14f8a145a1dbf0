/*
 * Wires the dimension handler to its element table and to a parent rule that resolves a
 * business-model record and sets it through SetSubjectArea.
 */
#include "Src/handlers/businessmodel/DimensionHandlers.h"

QuorvexDimensionHandler::QuorvexDimensionHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, DimensionElement(),
          ParentBy<ADimension, BusinessParentRecord<TypeIds::kBusinessModel>, &ADimension::SetSubjectArea>()) {}
