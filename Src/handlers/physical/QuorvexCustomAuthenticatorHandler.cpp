/*
 * Wires the custom-authenticator handler to its element table, without any parent rule.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexCustomAuthenticatorHandler::QuorvexCustomAuthenticatorHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, CustomAuthenticatorElement()) {}
