// Writers of the variables and initialisation blocks: each writes its object's element
// from its table.
#include "Src/elements/VariableElements.h"

QX_WRITE_FROM_TABLE(ARpVariable, VariableElement)
QX_WRITE_FROM_TABLE(ASessionVariableBlock, InitBlockElement)
