#pragma once
// The element tables of dimensions, logical levels with the links between them, measure
// definitions and their aggregation rules.
#include <vector>

#include "Src/elements/ElementSpec.h"
#include "platform/classes/BusinessModel.h"

const ElementSpec<ADimension>& DimensionElement();
const ElementSpec<ALevel>& LogicalLevelElement();
// Written on the fragment road only; no script element is read into a link.
const ElementSpec<ALevelToLevel>& LevelToLevelElement();
const ElementSpec<AMeasureDefn>& MeasureDefnElement();
const ElementSpec<AAggrRule>& AggrRuleElement();
const ElementSpec<AOverrideAggrRule>& OverrideAggrRuleElement();

// Makes the listed levels, in order, the levels above the level: a link to a listed level
// stays as it is, one is made for each listed level that has none, and the other links
// of the level are deleted. Records that resolved to no level are passed over.
void ReplaceParentLevelLinks(ARpGateway& gateway, const Ref<ALevel>& level,
                             const std::vector<QuorvexObjectStub*>& records);
