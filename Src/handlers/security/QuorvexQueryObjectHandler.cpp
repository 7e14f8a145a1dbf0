/*
 * Builds the QueryObject handler from its element table; it has no parent.
 */
#include "Src/handlers/security/ProjectHandlers.h"

QuorvexQueryObjectHandler::QuorvexQueryObjectHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, QueryObjectElement()) {}
