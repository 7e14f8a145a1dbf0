/*
 * Wires the override-rule handler to its element table and to a measure-definition parent record,
 * which is attached through SetMeasureDefn.
 */
#include "Src/handlers/businessmodel/DimensionHandlers.h"

QuorvexOverrideAggrRuleHandler::QuorvexOverrideAggrRuleHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, OverrideAggrRuleElement(),
                            ParentBy<AOverrideAggrRule, BusinessParentRecord<TypeIds::kMeasureDefn>,
                                     &AOverrideAggrRule::SetMeasureDefn>()) {}
