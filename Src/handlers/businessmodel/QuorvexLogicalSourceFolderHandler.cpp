/*
 * Wires the logical source-folder handler to its element table, resolving a logical-table parent
 * record that the folder receives through SetLogicalTable.
 */
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

QuorvexLogicalSourceFolderHandler::QuorvexLogicalSourceFolderHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalSourceFolderElement(),
                            ParentBy<ALogicalSourceFolder, BusinessParentRecord<TypeIds::kLogicalTable>,
                                     &ALogicalSourceFolder::SetLogicalTable>()) {}
