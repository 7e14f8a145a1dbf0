// Keys and foreign keys are listed by the logical table that contains them.
#include "platform/classes/BusinessModel.h"

#include <algorithm>

#include "platform/model/ARpGateway.h"

namespace {
// A null object counts as no logical table, so a member with no container takes no list action.
bool IsLogicalTable(const ARpObject* object) {
    return object && object->GetMetaClass()->IsA(ALogicalTable::GetClassMetaClass());
}

// Scans the table's instances of the relation for one whose second argument is this member. The
// cost is linear in the list's length.
bool Lists(const ARpObject& table, RelID relation, const ARpObject& member) {
    const auto& listed = table.GetRelationInstances(relation);
    return std::any_of(listed.begin(), listed.end(), [&](const RelInstance& i) { return i.args[1] == &member; });
}

// Moves member from the list (relation) of the table it leaves to that of the table it
// joins, where it is added once.
void MoveBetweenTableLists(ARpObject& member, const VoidRef& from, ARpObject* to, RelID relation) {
    // The old table's entry is erased only when the member really changes table. Setting the same
    // table again keeps the entry, and the insert below then finds it already listed.
    if (IsLogicalTable(from.GetObjectPointer()) && from.GetObjectPointer() != to)
        ARelation::EraseRelationship(from->GetGateway(), relation, {from->GetID(), member.GetID()});
    // The Lists check keeps the member from being listed twice in the table it joins.
    if (IsLogicalTable(to) && !Lists(*to, relation, member))
        ARelation::InsertRelationship(relation, {VoidRef(to), VoidRef(&member)});
}
}  // namespace

void AKey::SetEntity(const Ref<AEntity>& entity) {
    // The old container has to be read before SetParentObject replaces it. Otherwise the list of
    // the table being left could not be found.
    const VoidRef previous = GetParent();
    SetParentObject(entity.GetObjectPointer());
    MoveBetweenTableLists(*this, previous, entity.GetObjectPointer(), &ALogicalTable::GetKeysRel);
}

void ALogicalForeignKey::SetEntity(const Ref<AEntity>& entity) {
    const VoidRef previous = GetParent();
    SetParentObject(entity.GetObjectPointer());
    MoveBetweenTableLists(*this, previous, entity.GetObjectPointer(), &ALogicalTable::GetForeignKeysRel);
}

// A script takes an object out of no container: executed where the source still lay in
// the table, it would leave it there, listed.
void ALogicalTableSource::SetLogicalTable(const Ref<ALogicalTable>& table) {
    // Only clearing the table is refused, and only while the current table still lists this
    // source. Moving it to another table, or clearing it when it is unlisted, goes through.
    if (const Ref<ALogicalTable> listing = GetLogicalTable();
        !table && listing && Lists(*listing, &ALogicalTable::GetTableSourcesRel, *this))
        throw ErrorMessage(u"The table source \"" + GetName() + u"\" cannot lie in no logical table while \"" +
                           listing->GetName() + u"\" lists it");
    SetParentObject(table.GetObjectPointer());
}

// A run that may be undone keeps only the flag, or how many mappings were added, rather
// than a copy of the whole definition.
void ALogicalTableSource::SetDistinct(bool distinct) {
    // With a journal, an unchanged flag returns before anything is recorded. The undo step then
    // restores the opposite of the new value.
    if (ChangeJournal* journal = JournalFor()) {
        if (distinct == IsDistinct()) return;
        journal->Record([keep = SelfRef(), this, distinct] { m_definition.SetDistinct(!distinct); });
    }
    m_definition.SetDistinct(distinct);
}

void ALogicalTableSource::AddColumnMapping(const Expr& logical, const Expr& physical) {
    // The undo step drops the last mapping, so it relies on steps being undone in the reverse of
    // their recorded order.
    if (ChangeJournal* journal = JournalFor())
        journal->Record([keep = SelfRef(), this] { m_definition.RemoveLastColumnMapping(); });
    m_definition.AddColumnMapping(logical.TieObjects(GetGateway()), physical.TieObjects(GetGateway()));
}

void ALogicalTableSource::GetSourceDefinition(SourceDefinition& out) const {
    out = m_definition;
    const ARpGateway* gateway = GetGateway();
    const auto gone = [gateway](const ObjectLink& link) {
        return !link.id.IsNull() && !(gateway && gateway->FindObject(link));
    };
    // A null identifier never counts as gone. Without a gateway, every non-null one does. When
    // nothing is gone, the stored definition is returned as copied.
    if (std::none_of(m_graphObjects.begin(), m_graphObjects.end(), gone)) return;
    // The graph again, without the objects that are gone.
    size_t next = 0;
    // Reads m_graphObjects in the order SetSourceDefinition filled it. A graph of one node with
    // two links uses 1 + 2×4 = 9 entries.
    const auto idAt = [&] {
        const ObjectLink& link = m_graphObjects[next++];
        return gone(link) ? VoidID() : link.id;
    };
    std::vector<GraphNode> nodes;
    for (const GraphNode& held : m_definition.GetNodes()) {
        GraphNode& node = nodes.emplace_back(idAt());
        NodeLinkSet links;
        held.GetAdjacentLinks(links);
        for (const DirectedLink& l : links) {
            // The four initializers run in declaration order, which matches the recorded order:
            // link, in node, out node, driving table.
            const VoidID link = idAt(), inNode = idAt(), outNode = idAt(), drivingTable = idAt();
            node.AddLink(DirectedLink(link, inNode, outNode, l.GetJoinType(), l.GetCardinality(), drivingTable));
        }
    }
    // Only the nodes are replaced. The where clause and the column mappings come from the copy
    // made above.
    out.SetNodes(std::move(nodes));
}

void ALogicalTableSource::SetSourceDefinition(const SourceDefinition& definition) {
    const ARpGateway* gateway = GetGateway();
    SourceDefinition tied = definition;
    tied.TieExpressions(gateway);
    std::vector<ObjectLink> objects;
    // Without a gateway, each identifier still gets an empty link, so positions stay aligned with
    // the graph walk.
    const auto tie = [&](const VoidID& id) { objects.push_back(gateway ? gateway->Tie(id) : ObjectLink()); };
    for (const GraphNode& node : definition.GetNodes()) {
        tie(node.GetNodeID());
        NodeLinkSet links;
        node.GetAdjacentLinks(links);
        for (const DirectedLink& link : links) {
            tie(link.GetLinkID());
            tie(link.GetInNode());
            tie(link.GetOutNode());
            tie(link.GetDrivingTable());
        }
    }
    // Besides ==, the where clause and every column mapping must be identical, so a change that ==
    // overlooks is still stored.
    ChangeValue(m_definition, tied, [](const SourceDefinition& a, const SourceDefinition& b) {
        return a == b && a.GetWhereClause().IsIdentical(b.GetWhereClause()) &&
               std::equal(a.GetColumnMappings().begin(), a.GetColumnMappings().end(), b.GetColumnMappings().begin(),
                          [](const auto& x, const auto& y) {
                              return x.first.IsIdentical(y.first) && x.second.IsIdentical(y.second);
                          });
    });
    ChangeValue(m_graphObjects, objects);
}
