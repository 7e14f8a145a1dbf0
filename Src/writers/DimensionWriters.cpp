// Writers of dimensions, levels, measure definitions and aggregation rules: each writes
// its object's element from its table. A link between levels is written as an element
// of its own on the fragment road only; in a whole script it stands in its child level.
#include "Src/elements/DimensionElements.h"

QX_WRITE_FROM_TABLE(ADimension, DimensionElement)
QX_WRITE_FROM_TABLE(ALevel, LogicalLevelElement)
QX_WRITE_FROM_TABLE(ALevelToLevel, LevelToLevelElement)
QX_WRITE_FROM_TABLE(AMeasureDefn, MeasureDefnElement)
QX_WRITE_FROM_TABLE(AAggrRule, AggrRuleElement)
QX_WRITE_FROM_TABLE(AOverrideAggrRule, OverrideAggrRuleElement)
