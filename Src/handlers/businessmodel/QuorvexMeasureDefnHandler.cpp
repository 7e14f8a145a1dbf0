/*
 * Wires the measure-definition handler to its element table, with a logical-column parent record
 * set through SetAttribute.
 */
#include "Src/handlers/businessmodel/DimensionHandlers.h"

QuorvexMeasureDefnHandler::QuorvexMeasureDefnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, MeasureDefnElement(),
          ParentBy<AMeasureDefn, BusinessParentRecord<TypeIds::kLogicalColumn>, &AMeasureDefn::SetAttribute>()) {}
