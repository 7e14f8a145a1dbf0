#pragma once
// The element tables of logical table sources, logical joins and roles. A table source's
// column mappings are written as ColumnMapping elements after every other object
// element; their handler reads them on its own (it has no class of its own).
#include "Src/elements/ElementSpec.h"
#include "platform/classes/BusinessModel.h"

const ElementSpec<ALogicalTableSource>& LogicalTableSourceElement();
const ElementSpec<ARelationship>& LogicalComplexJoinElement();
// A role as the fragment road writes it; a join writes and reads its roles, nested, with
// the same attributes and entity.
const ElementSpec<ARole>& RoleElement();
