/*
 * Reads presentation columns whose parent is a presentation table. Unless the element sets
 * OverrideLogicalName, the column's name source is its logical column reference, and the deferred
 * pass copies that column's final name.
 */
#include "Src/handlers/presentation/PresentationHandlers.h"

#include "platform/classes/BusinessModel.h"

QuorvexPresentationColumnHandler::QuorvexPresentationColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(
          gateway, manager, PresentationColumnElement(),
          ParentBy<AFolderAttr, PresentationParentRecord<TypeIds::kPresentationTable>, &AFolderAttr::SetFolder>()) {}

void QuorvexPresentationColumnHandler::startElement(const XMLCh* const uri, const XMLCh* const localname,
                                                    const XMLCh* const qname, const xercesc::Attributes& attrs) {
    QuorvexElementHandler::startElement(uri, localname, qname, attrs);
    // The flag is read only from the column's own start tag at depth 1, never from its nested
    // child elements.
    if (m_manager->Cursor().depth == 1) ReadBool(Vocab::kAttrOverrideLogicalName, AttributeMap(attrs), m_overridesName);
}

QuorvexObjectStub** QuorvexPresentationColumnHandler::NameSource() {
    // An overriding column keeps its own name, so no reference is offered.
    if (m_overridesName) return nullptr;
    static const VxString kRefLogicalColumn = Vocab::kElemRef + QuorvexGenerator::GetTagName(TypeIds::kLogicalColumn);
    ChildReader<AFolderAttr>* logical = ReaderOf(kRefLogicalColumn);
    return logical ? logical->Reference() : nullptr;
}

// Runs after every element's first pass, so it sees the names the same script gave to
// logical columns.
void QuorvexPresentationColumnHandler::ApplyDeferred() {
    QuorvexElementHandler::ApplyDeferred();
    const Ref<AFolderAttr> column = Ref<AFolderAttr>::FromObject(GetObject().GetObjectPointer());
    // A column with no object, or one set to override, keeps the name it already has.
    if (!column || column->IsOverrideLogicalName()) return;
    if (const Ref<AAttribute> logical = column->GetAttribute()) column->SetName(logical->GetName());
}
