/*
 * Builds the QualifiedListItem handler from its element table, with no parent lookup.
 */
#include "Src/handlers/presentation/MarketingHandlers.h"

QuorvexQualifiedListItemHandler::QuorvexQualifiedListItemHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, QualifiedListItemElement()) {}
