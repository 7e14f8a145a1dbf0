/*
 * Builds the segmentation catalog handler; its parent, found through the generic parent attributes
 * as a target level, is set through SetCustomerType.
 */
#include "Src/handlers/presentation/MarketingHandlers.h"

QuorvexSegmentationCatalogHandler::QuorvexSegmentationCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, SegCatalogElement(),
                            ParentBy<AMktg_SegmentationCatalog, PresentationParentRecord<TypeIds::kTargetLevel>,
                                     &AMktg_SegmentationCatalog::SetCustomerType>()) {}
