/*
 * Builds the presentation schema handler; its folder, a presentation catalog or another schema
 * folder, is set through SetParentFolder.
 */
#include "Src/handlers/presentation/PresentationHandlers.h"

QuorvexSchemaFolderHandler::QuorvexSchemaFolderHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PresentationSchemaElement(),
                            ParentBy<ASchemaFolder, FolderParentRecord, &ASchemaFolder::SetParentFolder>()) {}
