// Writers of the variables and initialisation blocks: each writes its object's element
// from its table.
#include "Src/elements/VariableElements.h"

void QuorvexGenerator::Visit(const Ref<ARpVariable>& object) {
    ElementWriter out(*this);
    WriteElement(out, object, VariableElement());
}

void QuorvexGenerator::Visit(const Ref<ASessionVariableBlock>& object) {
    ElementWriter out(*this);
    WriteElement(out, object, InitBlockElement());
}
