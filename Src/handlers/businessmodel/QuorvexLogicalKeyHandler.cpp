#include "Src/handlers/businessmodel/BusinessModelHandlers.h"

#include "Src/vocabulary/TypeIds.h"

namespace {
// A key belongs to a logical table or a logical level. A parent named by its uid or
// identifier is the one named, of either kind; one named by name alone is a table when the
// key's name has exactly three parts (business model, table, key), otherwise a level
// (business model, dimension, level, key).
QuorvexObjectStub* KeyParentRecord(QuorvexObject& h) {
    using TypeIds::kLevel, TypeIds::kLogicalTable;
    return h.QualifiedName().PartCount() == 3 ? h.GetParentRefOfEither(kLogicalTable, kLevel)
                                              : h.GetParentRefOfEither(kLevel, kLogicalTable);
}
}  // namespace

QuorvexLogicalKeyHandler::QuorvexLogicalKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalKeyElement(),
                            ParentBy<AKey, KeyParentRecord, &AKey::SetEntity>()) {}
