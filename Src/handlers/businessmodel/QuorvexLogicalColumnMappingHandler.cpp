/*
 * Collects one column mapping's physical and logical expression texts from nested XML events,
 * resolves the table source it references, and in the deferred phase appends the parsed pair to
 * that source. The attribute definition at the same position is reused or created to hold the
 * physical side. startElement and endElement track nesting depth and point m_reading at whichever
 * Text buffer should receive characters, and characters appends to that buffer and records the
 * line. ResolveReferences has to run before ApplyDeferred, which reads the resolved source.
 */
#include "Src/handlers/businessmodel/TableSourceHandlers.h"

#include "Src/vocabulary/TypeIds.h"
#include "platform/model/MetadataUtil.h"

using namespace TypeIds;
using namespace Vocab;

// Position slot of the mapping-definitions relation holds the definition as its second argument;
// past the end, a new definition is created, parented to the source, inserted into the relation,
// and the source is told the relation changed.
Ref<AAttributeDefn> MappingDefinitionAt(ARpGateway* gateway, const Ref<ALogicalTableSource>& source, size_t slot) {
    const RelID relation = &ALogicalTableSource::GetMappingDefinitionsRel;
    const std::vector<RelInstance>& held = source->GetRelationInstances(relation);
    if (slot < held.size()) return Ref<AAttributeDefn>::FromObject(held[slot].args[1]);
    const Ref<AAttributeDefn> definition(gateway->CreateObject(kAttributeDefn));
    MetadataUtil::SetParent(VoidRef(definition), VoidRef(source));
    ARelation::InsertRelationship(relation, {VoidRef(source), VoidRef(definition)});
    definition->OnRelationChanged(relation);
    return definition;
}

QuorvexLogicalColumnMappingHandler::QuorvexLogicalColumnMappingHandler(ARpGateway* gateway,
                                                                       QuorvexObjectManager* manager)
    : QuorvexObject(gateway, manager) {}

// Depth 1 is the element itself (its attributes are ignored); at depth 2 the source's
// reference, the physical side (Expr) and the LogicalColumn wrapper, inside which any
// element holds the logical side.
void QuorvexLogicalColumnMappingHandler::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                                                      const xercesc::Attributes& attrs) {
    // Built once: the reference tag is the table-source tag name prefixed with the reference
    // marker.
    static const VxString kRefTableSource = kElemRef + QuorvexGenerator::GetTagName(kTableSource);
    const VxStringView name(qname);
    ++m_depth;
    // Each child at depth 2 resets the LogicalColumn flag, so only the wrapper's own descendants
    // feed the logical text.
    if (m_depth == 2) {
        m_inLogicalColumn = name == kElemLogicalColumn;
        if (name == kElemExpr)
            m_reading = &m_physical;
        else if (name == kRefTableSource)
            m_source = ResolveRefElement(kTableSource, attrs);
    } else if (m_depth == 3 && m_inLogicalColumn) {
        // Any depth-3 element inside the wrapper collects the logical side, whatever its name.
        m_reading = &m_logical;
    }
}

void QuorvexLogicalColumnMappingHandler::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) {
    // Closing the element that collected text stops collection, so text between later elements is
    // not appended.
    if (m_depth == 2 || (m_depth == 3 && m_inLogicalColumn)) m_reading = nullptr;
    if (m_depth == 2) m_inLogicalColumn = false;
    --m_depth;
}

void QuorvexLogicalColumnMappingHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
    if (!m_reading) return;
    // Text that arrives in several chunks is appended, and the line kept is that of the last
    // chunk.
    AppendCharacters(m_reading->text, chars, length);
    m_reading->line = CurrentLine();
}

void QuorvexLogicalColumnMappingHandler::ResolveReferences() {
    // Whether the stub carries a name is read before resolution, because ResolveReference takes
    // the stub's address and may replace it.
    const bool named = m_source && !m_source->IsEmpty();
    if (!m_manager->ResolveReference(&m_source))
        ErrorMessage(u"Table Source Undefined" + BaseStringUtil::StringFrom(CurrentLine()) +
                     (named ? QuorvexObjectManager::Identity(*m_source) : VxString()))
            .PrintMessage();
}

// A mapping is added only when both of its sides parse; a side that does not parse is
// reported, and the mapping then adds nothing, not even an attribute definition.
void QuorvexLogicalColumnMappingHandler::ApplyDeferred() {
    const Ref<ALogicalTableSource> source = ObjectOf<ALogicalTableSource>(m_source);
    if (!source) return;
    Expr physical, logical;
    // The physical side is parsed first; if either side fails, the method returns before the
    // source or its definitions change.
    if (!m_manager->ParseExpression(m_physical.line, m_physical.text, physical, kExprPhysical)) return;
    if (!m_manager->ParseExpression(m_logical.line, m_logical.text, logical, kExprLogical)) return;
    // The count before adding is the new mapping's position: with two mappings, slot is 2, and the
    // definition at index 2 is reused if the source already holds one, else created.
    const size_t slot = source->GetColumnMappingCount();
    source->AddColumnMapping(logical, physical);
    MappingDefinitionAt(m_gateway, source, slot)->SetExpression(physical);
}
