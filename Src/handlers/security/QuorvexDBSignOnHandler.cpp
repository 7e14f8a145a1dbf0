/*
 * Builds the DBSignOn handler from its element table; a sign-on has no parent.
 */
#include "Src/handlers/security/SecurityHandlers.h"

QuorvexDBSignOnHandler::QuorvexDBSignOnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, DBSignOnElement()) {}
