/*
 * Builds the QueryPrivilege handler from its element table, with no parent lookup.
 */
#include "Src/handlers/security/SecurityHandlers.h"

QuorvexQueryPrivilegeHandler::QuorvexQueryPrivilegeHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, QueryPrivilegeElement()) {}
