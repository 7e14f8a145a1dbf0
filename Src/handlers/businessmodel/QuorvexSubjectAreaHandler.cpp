/*
 * Wires the business-model handler to its element table, with no parent rule.
 */
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

QuorvexSubjectAreaHandler::QuorvexSubjectAreaHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, BusinessModelElement()) {}
