/*
 * Builds the privilege package handler; its first-pass apply is empty, and the base apply runs in
 * the deferred pass, just before the base deferred work.
 */
#include "Src/handlers/security/SecurityHandlers.h"

QuorvexPrivilegePackageHandler::QuorvexPrivilegePackageHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PrivilegePackageElement()) {}

void QuorvexPrivilegePackageHandler::ApplyDeferred() {
    QuorvexElementHandler::ApplyToObject();
    QuorvexElementHandler::ApplyDeferred();
}
