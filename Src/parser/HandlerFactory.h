#pragma once
// The handler class of each object element type.
#include <memory>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"

// A new handler for the type identifier of an object element; null for a type that no
// handler reads (the roles and level links that only the generator writes, unknown names).
std::unique_ptr<QuorvexObject> MakeHandler(long type, ARpGateway* gateway, QuorvexObjectManager* manager);
