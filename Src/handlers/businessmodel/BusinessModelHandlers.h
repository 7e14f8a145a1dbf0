#pragma once
// Handlers of the business model's core elements. Each reads its element through the
// element's table; what differs between them is how the parent is found.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"
#include "Src/elements/BusinessElements.h"

// The parent named by the element's parent uid, else its parent identifier, else its
// qualified name without the last part, read as ParentType; an element that names it in
// none of these ways raises "Parent Undefined" and the line.
template <long ParentType>
QuorvexObjectStub* BusinessParentRecord(QuorvexObject& h) {
    return h.GetParentRef(ParentType);
}

// Reads a BusinessModel element: its flags, tables and display folders (the folders once
// every object is applied).
class QuorvexSubjectAreaHandler : public QuorvexElementHandler<ASubjectArea> {
public:
    QuorvexSubjectAreaHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a LogicalTable element; its parent is a business model.
class QuorvexLogicalTableHandler : public QuorvexElementHandler<ALogicalTable> {
public:
    QuorvexLogicalTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a LogicalColumn element; its parent is a logical table, and its expression is
// parsed once every object exists.
class QuorvexLogicalColumnHandler : public QuorvexElementHandler<AAttribute> {
public:
    QuorvexLogicalColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads an AttrDefn element: the column it defines and its expression.
class QuorvexAttributeDefnHandler : public QuorvexElementHandler<AAttributeDefn> {
public:
    QuorvexAttributeDefnHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a LogicalKey element; its parent is a logical table or a logical level.
class QuorvexLogicalKeyHandler : public QuorvexElementHandler<AKey> {
public:
    QuorvexLogicalKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a LogicalForeignKey element; its parent is a logical table.
class QuorvexLogicalForeignKeyHandler : public QuorvexElementHandler<ALogicalForeignKey> {
public:
    QuorvexLogicalForeignKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a LogicalSourceFolder element; its parent is a logical table.
class QuorvexLogicalSourceFolderHandler : public QuorvexElementHandler<ALogicalSourceFolder> {
public:
    QuorvexLogicalSourceFolderHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a LogicalDisplayFolder element; its parent is a business model.
class QuorvexLogicalDisplayFolderHandler : public QuorvexElementHandler<ALogicalDisplayFolder> {
public:
    QuorvexLogicalDisplayFolderHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};
