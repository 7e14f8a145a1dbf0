/*
 * Wires the initialisation-block handler to its element table; no parent rule is given.
 */
#include "Src/handlers/businessmodel/VariableHandlers.h"

QuorvexInitBlockHandler::QuorvexInitBlockHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, InitBlockElement()) {}
