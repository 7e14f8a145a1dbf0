/*
 * Builds the PresentationCatalog handler from its element table; a catalog resolves no parent.
 */
#include "Src/handlers/presentation/PresentationHandlers.h"

QuorvexPresentationCatalogHandler::QuorvexPresentationCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PresentationCatalogElement()) {}
