/*
 * Builds the Project handler from its element table; a project has no parent.
 */
#include "Src/handlers/security/ProjectHandlers.h"

QuorvexProjectHandler::QuorvexProjectHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, ProjectElement()) {}
