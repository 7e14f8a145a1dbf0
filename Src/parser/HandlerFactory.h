#pragma once
// The handler class of each object element type.
#include <vector>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "Src/parser/RunArena.h"

// A new handler for the type identifier of an object element; null for a type that no
// handler reads (the roles and level links that only the generator writes, unknown names).
// The handler lives in the run's arena.
QuorvexObject* MakeHandler(long type, ARpGateway* gateway, QuorvexObjectManager* manager, RunArena& arena);

// The kinds the factory has a row for, in the order of its rows.
std::vector<long> HandlerKinds();
