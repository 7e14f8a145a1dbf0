// Keys and foreign keys are listed by the logical table that contains them.
#include "platform/classes/BusinessModel.h"

#include <algorithm>

namespace {
bool IsLogicalTable(const ARpObject* object) {
    return object && object->GetMetaClass()->IsA(ALogicalTable::GetClassMetaClass());
}

// Moves member from the list (relation) of the table it leaves to that of the table it
// joins, where it is added once.
void MoveBetweenTableLists(ARpObject& member, const VoidRef& from, ARpObject* to, RelID relation) {
    if (IsLogicalTable(from.GetObjectPointer()) && from.GetObjectPointer() != to)
        ARelation::EraseRelationship(from->GetGateway(), relation, {from->GetID(), member.GetID()});
    if (!IsLogicalTable(to)) return;
    const auto& listed = to->GetRelationInstances(relation);
    if (std::none_of(listed.begin(), listed.end(), [&](const RelInstance& i) { return i.args[1] == &member; }))
        ARelation::InsertRelationship(relation, {VoidRef(to), VoidRef(&member)});
}
}  // namespace

void AKey::SetEntity(const Ref<AEntity>& entity) {
    const VoidRef previous = GetParent();
    SetParentObject(entity.GetObjectPointer());
    MoveBetweenTableLists(*this, previous, entity.GetObjectPointer(), &ALogicalTable::GetKeysRel);
}

void ALogicalForeignKey::SetEntity(const Ref<AEntity>& entity) {
    const VoidRef previous = GetParent();
    SetParentObject(entity.GetObjectPointer());
    MoveBetweenTableLists(*this, previous, entity.GetObjectPointer(), &ALogicalTable::GetForeignKeysRel);
}

// A run that may be undone keeps only the flag, or how many mappings were added, rather
// than a copy of the whole definition.
void ALogicalTableSource::SetDistinct(bool distinct) {
    if (ChangeJournal* journal = JournalFor()) {
        if (distinct == IsDistinct()) return;
        journal->Record([keep = SelfRef(), this, distinct] { m_definition.SetDistinct(!distinct); });
    }
    m_definition.SetDistinct(distinct);
}

void ALogicalTableSource::AddColumnMapping(const Expr& logical, const Expr& physical) {
    if (ChangeJournal* journal = JournalFor())
        journal->Record([keep = SelfRef(), this] { m_definition.RemoveLastColumnMapping(); });
    m_definition.AddColumnMapping(logical, physical);
}
