#pragma once
// The element tables of projects and saved query objects.
#include "Src/elements/ElementSpec.h"
#include "platform/classes/Security.h"

const ElementSpec<AProject>& ProjectElement();
const ElementSpec<AQueryObject>& QueryObjectElement();
