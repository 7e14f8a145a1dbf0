/*
 * Builds the logical-table-source handler with a parent rule for its logical table, and after the
 * base finish step trims attribute definitions that no column mapping occupies. Mappings and
 * definitions line up by position, so definitions past the mapping count are spare: those parented
 * to the source are deleted, and the others are only unlinked from it.
 */
#include "Src/handlers/businessmodel/TableSourceHandlers.h"

namespace {
// The parent table, set only when the element names one that exists.
class TableSourceParent : public ParentRule<ALogicalTableSource> {
public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override { return h.GetParentRef(TypeIds::kLogicalTable); }
    void Apply(QuorvexObject& h, const Ref<ALogicalTableSource>& source, QuorvexObjectStub* parent) const override {
        // A stub without an object leaves the source's current table untouched.
        if (parent && parent->GetObject()) source->SetLogicalTable(h.ObjectOf<ALogicalTable>(parent));
    }
    const AMetaClass& ParentClass() const override { return ALogicalTable::GetClassMetaClass(); }
};
}  // namespace

QuorvexLogicalTableSourceHandler::QuorvexLogicalTableSourceHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalTableSourceElement(), [] {
          // A function-local static, so the rule pointer handed to the base stays valid for the
          // whole run.
          static const TableSourceParent rule;
          return &rule;
      }()) {}

void QuorvexLogicalTableSourceHandler::ApplyFinished() {
    // The base finish step runs first, so the checks below see the source as finally applied.
    QuorvexElementHandler::ApplyFinished();
    const Ref<ALogicalTableSource> source = Ref<ALogicalTableSource>::FromObject(GetObject().GetObjectPointer());
    if (!source) return;
    const RelID relation = &ALogicalTableSource::GetMappingDefinitionsRel;
    const std::vector<RelInstance>& held = source->GetRelationInstances(relation);
    std::vector<VoidID> unmapped;
    // With 3 mappings and 5 held definitions, indexes 3 and 4 are collected; IDs are gathered
    // first so the loop never walks the relation while it is being changed.
    for (size_t i = source->GetColumnMappingCount(); i < held.size(); ++i) unmapped.push_back(held[i].args[1]->GetID());
    for (const VoidID& id : unmapped) {
        // Those that lie in the source are its own; any other is only let go.
        const VoidRef definition = m_gateway->GetObject(id);
        // Ownership is decided by parent: deleting a definition the source does not parent would
        // remove an object that something else holds.
        if (definition->GetParent().GetObjectPointer() == source.Get())
            m_gateway->DeleteObject(id);
        else if (ARelation::EraseRelationship(m_gateway, relation, {source->GetID(), id}))
            source->OnRelationChanged(relation);
    }
}
