// Writers of logical table sources (whose column mappings follow every other object
// element), logical joins with their roles, and roles on their own (fragments only).
#include "Src/elements/TableSourceElements.h"

QX_WRITE_FROM_TABLE(ALogicalTableSource, LogicalTableSourceElement)
QX_WRITE_FROM_TABLE(ARelationship, LogicalComplexJoinElement)
QX_WRITE_FROM_TABLE(ARole, RoleElement)
