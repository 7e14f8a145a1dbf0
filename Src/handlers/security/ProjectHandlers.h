#pragma once
// Handlers of projects and query objects. Each reads its element through the element's
// table; neither has a parent.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"
#include "Src/elements/ProjectElements.h"

// Reads a Project element: its catalogs, fact tables, groups, users, variables,
// initialisation blocks and list catalogs.
class QuorvexProjectHandler : public QuorvexElementHandler<AProject> {
public:
    QuorvexProjectHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a QueryObject element: its query text.
class QuorvexQueryObjectHandler : public QuorvexElementHandler<AQueryObject> {
public:
    QuorvexQueryObjectHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};
