/*
 * Builds the User handler from its element table; a user has no parent.
 */
#include "Src/handlers/security/SecurityHandlers.h"

QuorvexUserHandler::QuorvexUserHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, UserElement()) {}
