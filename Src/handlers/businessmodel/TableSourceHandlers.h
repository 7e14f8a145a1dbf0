#pragma once
// Handlers of logical table sources, their column mappings, and logical joins.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"
#include "Src/elements/TableSourceElements.h"

// Reads a LogicalTableSource element; its parent is a logical table. Once every object is
// applied it makes the source's definition anew, without column mappings: the
// ColumnMapping elements of the script add them afterwards.
class QuorvexLogicalTableSourceHandler : public QuorvexElementHandler<ALogicalTableSource> {
public:
    QuorvexLogicalTableSourceHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
    // Deletes the attribute definitions that no column mapping of the source took.
    void ApplyFinished() override;
};

// Reads a ColumnMapping element: a logical and a physical expression that map one
// logical column of the table source it names. The element has no identity of its own:
// it never declares an object and always counts as an update. Once the table sources
// are applied, a mapping whose two sides parse is added to its source, and the
// attribute definition that holds its physical side is the one the source's mapping at
// that place had, or a new one.
class QuorvexLogicalColumnMappingHandler : public QuorvexObject {
public:
    QuorvexLogicalColumnMappingHandler(ARpGateway* gateway, QuorvexObjectManager* manager);

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;

    void ResolveReferences() override;
    void ApplyToObject() override {}
    void ApplyDeferred() override;

private:
    struct Text {
        VxString text;
        long line = 0;
    };
    QuorvexObjectStub* m_source = nullptr;
    Text m_logical, m_physical;
    Text* m_reading = nullptr;  // the text the current element's characters go to
    int m_depth = 0;
    bool m_inLogicalColumn = false;
};

// Reads a LogicalComplexJoin element: its join type, its roles (nested) and its driving
// table. It names no parent.
class QuorvexLogicalJoinHandler : public QuorvexElementHandler<ARelationship> {
public:
    QuorvexLogicalJoinHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// The attribute definition of the source's column mapping at slot: the one the source
// holds there, else a new one that the source then holds.
Ref<AAttributeDefn> MappingDefinitionAt(ARpGateway* gateway, const Ref<ALogicalTableSource>& source, size_t slot);
