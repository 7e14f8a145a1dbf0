/*
 * Wires the LDAP-server handler to its element table, with no parent rule.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexLDAPServerHandler::QuorvexLDAPServerHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LDAPServerElement()) {}
