#pragma once
// Reads the DeleteObjects element: one reference per object to delete. The references are
// resolved with every other once the script is read, and find no object that an element
// after this one declares.
#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"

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
    std::vector<QuorvexObjectStub*> m_references;
};
