/*
 * Builds the ListCatalog handler from its element table, with no parent lookup.
 */
#include "Src/handlers/presentation/MarketingHandlers.h"

QuorvexListCatalogHandler::QuorvexListCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, ListCatalogElement()) {}
