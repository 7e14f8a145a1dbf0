/*
 * Wires the aggregation-rule handler to its element table and to a parent rule that resolves a
 * measure-definition record and sets it through SetMeasureDefn.
 */
#include "Src/handlers/businessmodel/DimensionHandlers.h"

QuorvexAggrRuleHandler::QuorvexAggrRuleHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, AggrRuleElement(),
          ParentBy<AAggrRule, BusinessParentRecord<TypeIds::kMeasureDefn>, &AAggrRule::SetMeasureDefn>()) {}
