#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

QuorvexLogicalForeignKeyHandler::QuorvexLogicalForeignKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, LogicalForeignKeyElement(),
          ParentBy<ALogicalForeignKey, BusinessParentRecord<2035>, &ALogicalForeignKey::SetEntity>()) {}
