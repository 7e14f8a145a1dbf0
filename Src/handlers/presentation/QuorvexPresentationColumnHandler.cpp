#include "Src/handlers/presentation/PresentationHandlers.h"

#include "platform/classes/BusinessModel.h"

QuorvexPresentationColumnHandler::QuorvexPresentationColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PresentationColumnElement(),
                            ParentBy<AFolderAttr, PresentationParentRecord<4008>, &AFolderAttr::SetFolder>()) {}

// Runs after every element's first pass, so it sees the names the same script gave to
// logical columns.
void QuorvexPresentationColumnHandler::ApplyDeferred() {
    QuorvexElementHandler::ApplyDeferred();
    const Ref<AFolderAttr> column = Ref<AFolderAttr>::FromObject(GetObject().GetObjectPointer());
    if (!column || column->IsOverrideLogicalName()) return;
    if (const Ref<AAttribute> logical = column->GetAttribute()) column->SetName(logical->GetName());
}
