/*
 * Wires the attribute-definition handler to its element table, with no parent rule.
 */
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

QuorvexAttributeDefnHandler::QuorvexAttributeDefnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, AttrDefnElement()) {}
