/*
 * Builds the ObjectPrivilege handler from its element table, with no parent lookup.
 */
#include "Src/handlers/security/SecurityHandlers.h"

QuorvexObjectPrivilegeHandler::QuorvexObjectPrivilegeHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, ObjectPrivilegeElement()) {}
