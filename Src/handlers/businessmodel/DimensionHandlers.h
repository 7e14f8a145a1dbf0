#pragma once
// Handlers of dimensions, logical levels, measure definitions and aggregation rules, each
// reading its element through the element's table.
#include "Src/elements/DimensionElements.h"
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

// Reads a Dimension element; its parent is a business model. An element without a
// default root level keeps the dimension's.
class QuorvexDimensionHandler : public QuorvexElementHandler<ADimension> {
public:
    QuorvexDimensionHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a LogicalLevel element: its flags, member count, constant, columns, drill-down
// levels and the levels above it, whose links it replaces. Its parent is a dimension: the
// one its element names, unless the run's identity places it below another level.
class QuorvexLogicalLevelHandler : public QuorvexElementHandler<ALevel> {
public:
    QuorvexLogicalLevelHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
    std::vector<QuorvexObjectStub*>* LevelsAbove() override;

private:
    std::vector<QuorvexObjectStub*> m_noLevels;
};

// Reads a MeasureDefn element; its parent is the logical column it measures. Its rules
// are elements of their own: whatever stands in Rules or OverrideRules is read over.
class QuorvexMeasureDefnHandler : public QuorvexElementHandler<AMeasureDefn> {
public:
    QuorvexMeasureDefnHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads an AggrRule element; its parent is a measure definition, and its expression is
// parsed once every object exists. An element without a dimension keeps the rule's.
class QuorvexAggrRuleHandler : public QuorvexElementHandler<AAggrRule> {
public:
    QuorvexAggrRuleHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads an OverrideAggrRule element, as an aggregation rule with a table source in place
// of a dimension.
class QuorvexOverrideAggrRuleHandler : public QuorvexElementHandler<AOverrideAggrRule> {
public:
    QuorvexOverrideAggrRuleHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};
