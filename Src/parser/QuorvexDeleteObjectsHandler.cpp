/*
 * Collects the references that are direct children of one DeleteObjects element, and hands them to
 * the manager in one batch when that element closes.
 */
#include "Src/parser/QuorvexDeleteObjectsHandler.h"

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexObjectManager.h"

void QuorvexDeleteObjectsHandler::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                                               const xercesc::Attributes& attrs) {
    // The depth rises on every start tag, and only depth 2, a reference, is read; deeper tags only
    // move the count.
    if (++m_depth != 2) return;
    // The element's name less its first three characters ("Ref") names the type.
    VxStringView name(qname);
    const long type = QuorvexGenerator::GetTypeID(name.size() > 3 ? VxString(name.substr(3)) : VxString());
    m_references.push_back({ResolveRefElement(type, attrs), type, CurrentLine(), VoidRef()});
}

void QuorvexDeleteObjectsHandler::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) {
    // The post-decrement compares the depth before leaving the tag, so only the closing
    // DeleteObjects tag passes the batch on and clears it.
    if (m_depth-- != 1) return;
    m_manager->AppendToDelete(m_references);
    m_references.clear();
}
