/*
 * Wires the database handler to its element table; no parent rule is given.
 */
#include "Src/handlers/physical/PhysicalHandlers.h"

QuorvexDatabaseHandler::QuorvexDatabaseHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, DatabaseElement()) {}
