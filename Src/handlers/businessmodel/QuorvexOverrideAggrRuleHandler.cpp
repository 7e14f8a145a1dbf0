#include "Src/handlers/businessmodel/DimensionHandlers.h"

QuorvexOverrideAggrRuleHandler::QuorvexOverrideAggrRuleHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, OverrideAggrRuleElement(),
          ParentBy<AOverrideAggrRule, BusinessParentRecord<2048>, &AOverrideAggrRule::SetMeasureDefn>()) {}
