/*
 * Builds the TargetLevel handler from its element table, with no parent lookup.
 */
#include "Src/handlers/presentation/MarketingHandlers.h"

QuorvexTargetLevelHandler::QuorvexTargetLevelHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, TargetLevelElement()) {}
