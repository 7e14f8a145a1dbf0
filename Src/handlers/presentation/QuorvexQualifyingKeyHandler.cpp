/*
 * Builds the qualifying key handler; its parent, found through the generic parent attributes as a
 * qualified list item, goes to SetQualifiedItem.
 */
#include "Src/handlers/presentation/MarketingHandlers.h"

QuorvexQualifyingKeyHandler::QuorvexQualifyingKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, QualifyingKeyElement(),
                            ParentBy<AMktg_QualifyingKey, PresentationParentRecord<TypeIds::kQualifiedListItem>,
                                     &AMktg_QualifyingKey::SetQualifiedItem>()) {}
