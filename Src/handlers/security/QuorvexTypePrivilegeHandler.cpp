/*
 * Builds the TypePrivilege handler from its element table, with no parent lookup.
 */
#include "Src/handlers/security/SecurityHandlers.h"

QuorvexTypePrivilegeHandler::QuorvexTypePrivilegeHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, TypePrivilegeElement()) {}
