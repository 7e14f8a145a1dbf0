#pragma once
// Handlers of variables and initialisation blocks, each reading its element through the
// element's table.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"
#include "Src/elements/VariableElements.h"

// Reads a Variable element: mask, session flag and expression, which is parsed once every
// object exists. A variable named by two or more parts, or by a parent key, lies in the
// block its parent names; one named by a single part and no key keeps the block it had.
class QuorvexVariableHandler : public QuorvexElementHandler<ARpVariable> {
public:
    QuorvexVariableHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads an InitBlock element: its flags, times, connection pool, texts and the lists of
// predecessors, variables and LDAP servers. It has no parent.
class QuorvexInitBlockHandler : public QuorvexElementHandler<ASessionVariableBlock> {
public:
    QuorvexInitBlockHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};
