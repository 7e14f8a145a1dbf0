#include "Src/handlers/security/SecurityHandlers.h"

QuorvexPrivilegePackageHandler::QuorvexPrivilegePackageHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PrivilegePackageElement()) {}
