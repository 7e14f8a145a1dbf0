#pragma once
// Reads the DeleteObjects element: one reference per object to delete. The references are
// resolved once the script is read, when every element has its object.
#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "Src/parser/ScriptIdentity.h"

class QuorvexDeleteObjectsHandler : public QuorvexObject {
public:
    QuorvexDeleteObjectsHandler(ARpGateway* gateway, QuorvexObjectManager* manager) : QuorvexObject(gateway, manager) {}

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void ResolveReferences() override {}
    void ApplyToObject() override {}
    void ApplyDeferred() override {}
    bool IsObjectElement() const override { return false; }

private:
    // Depth below the handler's own element: 1 is DeleteObjects, 2 a reference; deeper
    // elements are ignored.
    int m_depth = 0;
    std::vector<ScriptIdentity::DeleteReference> m_references;
};
