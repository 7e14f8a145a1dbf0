/*
 * Builds the Group handler from its element table; a group has no parent.
 */
#include "Src/handlers/security/SecurityHandlers.h"

QuorvexGroupHandler::QuorvexGroupHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, GroupElement()) {}
