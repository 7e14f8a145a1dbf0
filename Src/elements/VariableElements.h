#pragma once
// The element tables of variables and initialisation blocks.
#include "Src/elements/ElementSpec.h"
#include "platform/classes/Variables.h"

const ElementSpec<ARpVariable>& VariableElement();
const ElementSpec<ASessionVariableBlock>& InitBlockElement();
