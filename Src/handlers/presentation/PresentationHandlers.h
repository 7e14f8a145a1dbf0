#pragma once
// Handlers of the presentation elements. Each reads its element through the element's
// table; tables, columns and schema folders find their parent by the generic parent
// attributes.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"
#include "Src/elements/PresentationElements.h"

// The parent named by the element's parent uid, else its parent identifier, else its
// qualified name without the last part, read as ParentType; an element that names it in
// none of these ways raises "Parent Undefined" and the line.
template <long ParentType>
QuorvexObjectStub* PresentationParentRecord(QuorvexObject& h) {
    return h.GetParentRef(ParentType);
}

// The folder that holds a presentation table or a schema folder: a catalog, or a schema
// folder when the element names it by uid or identifier.
inline QuorvexObjectStub* FolderParentRecord(QuorvexObject& h) {
    return h.GetParentRefOfEither(TypeIds::kPresentationCatalog, TypeIds::kSchemaFolder);
}

// Reads a PresentationCatalog element: its display name, flags, business model, default
// fact column, aliases and tables.
class QuorvexPresentationCatalogHandler : public QuorvexElementHandler<ACatalogFolder> {
public:
    QuorvexPresentationCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PresentationTable element; its parent is a presentation catalog or a schema
// folder.
class QuorvexPresentationTableHandler : public QuorvexElementHandler<AEntityFolder> {
public:
    QuorvexPresentationTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PresentationColumn element; its parent is a presentation table. A column that
// does not override its logical column's name takes that name once every object is
// applied, whatever name the element gave it.
class QuorvexPresentationColumnHandler : public QuorvexElementHandler<AFolderAttr> {
public:
    QuorvexPresentationColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    QuorvexObjectStub** NameSource() override;
    void ApplyDeferred() override;

private:
    bool m_overridesName = false;
};

// Reads a PresentationSchema element: its description and its folder, a presentation
// catalog or another schema folder.
class QuorvexSchemaFolderHandler : public QuorvexElementHandler<ASchemaFolder> {
public:
    QuorvexSchemaFolderHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};
