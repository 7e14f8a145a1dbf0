/*
 * Wires the logical foreign-key handler to its element table, resolving a logical-table parent
 * record that is attached to the key through SetEntity.
 */
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

QuorvexLogicalForeignKeyHandler::QuorvexLogicalForeignKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalForeignKeyElement(),
                            ParentBy<ALogicalForeignKey, BusinessParentRecord<TypeIds::kLogicalTable>,
                                     &ALogicalForeignKey::SetEntity>()) {}
