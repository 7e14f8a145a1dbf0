/*
 * Builds the CatalogLink handler from the element's table; a catalog link resolves no parent.
 */
#include "Src/handlers/presentation/MarketingHandlers.h"

QuorvexConformingDimensionLinkHandler::QuorvexConformingDimensionLinkHandler(ARpGateway* gateway,
                                                                             QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, CatalogLinkElement()) {}
