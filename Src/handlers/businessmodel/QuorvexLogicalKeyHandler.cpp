#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

namespace {
// A key named by exactly three parts (business model, table, key) belongs to a logical
// table; one named otherwise (business model, dimension, level, key) to a logical level.
QuorvexObjectStub* KeyParentRecord(QuorvexObject& h) {
    return h.GetParentRef(h.QualifiedName().PartCount() == 3 ? 2035 : 2025);
}
}  // namespace

QuorvexLogicalKeyHandler::QuorvexLogicalKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalKeyElement(),
                            ParentBy<AKey, KeyParentRecord, &AKey::SetEntity>()) {}
