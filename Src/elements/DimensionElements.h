#pragma once
// The element tables of dimensions, logical levels with the links between them, measure
// definitions and their aggregation rules.
#include "Src/elements/ElementSpec.h"
#include "platform/classes/BusinessModel.h"

const ElementSpec<ADimension>& DimensionElement();
const ElementSpec<ALevel>& LogicalLevelElement();
// Written on the fragment road only; no script element is read into a link.
const ElementSpec<ALevelToLevel>& LevelToLevelElement();
const ElementSpec<AMeasureDefn>& MeasureDefnElement();
const ElementSpec<AAggrRule>& AggrRuleElement();
const ElementSpec<AOverrideAggrRule>& OverrideAggrRuleElement();
