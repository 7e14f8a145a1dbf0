/*
 * Wires the logical display-folder handler to its element table and to a parent rule that resolves
 * a business-model record and attaches the folder through SetSubjectArea.
 */
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

QuorvexLogicalDisplayFolderHandler::QuorvexLogicalDisplayFolderHandler(ARpGateway* gateway,
                                                                       QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalDisplayFolderElement(),
                            ParentBy<ALogicalDisplayFolder, BusinessParentRecord<TypeIds::kBusinessModel>,
                                     &ALogicalDisplayFolder::SetSubjectArea>()) {}
