/*
 * Builds the presentation table handler; its folder, a presentation catalog or a schema folder, is
 * set through SetParentFolder.
 */
#include "Src/handlers/presentation/PresentationHandlers.h"

QuorvexPresentationTableHandler::QuorvexPresentationTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PresentationTableElement(),
                            ParentBy<AEntityFolder, FolderParentRecord, &AEntityFolder::SetParentFolder>()) {}
