/*
 * Builds the SamplingTable handler from its element table, with no parent lookup.
 */
#include "Src/handlers/presentation/MarketingHandlers.h"

QuorvexSamplingTableHandler::QuorvexSamplingTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, SamplingTableElement()) {}
