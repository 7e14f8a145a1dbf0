#pragma once
// Every repository class.
#include "platform/classes/BusinessModel.h"
#include "platform/classes/Marketing.h"
#include "platform/classes/Physical.h"
#include "platform/classes/Presentation.h"
#include "platform/classes/Security.h"
#include "platform/classes/Variables.h"
