#include "Src/handlers/businessmodel/VariableHandlers.h"

#include "Src/vocabulary/TypeIds.h"

using namespace TypeIds;

namespace {
// A variable lies in the block its parent keys name, else in the one its qualified name
// names before its own; a variable of a one-part name and no key lies in none.
class VariableBlockRule : public ParentRule<ARpVariable> {
public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override {
        return h.FindParent(kInitBlock, kInitBlock, h.QualifiedName().WithoutLast());
    }
    void Apply(QuorvexObject& h, const Ref<ARpVariable>& object, QuorvexObjectStub* block) const override {
        if (block) object->SetInitBlock(h.ObjectOf<ASessionVariableBlock>(block));
    }
    const AMetaClass& ParentClass() const override { return ASessionVariableBlock::GetClassMetaClass(); }
};

const VariableBlockRule kBlockRule;
}  // namespace

QuorvexVariableHandler::QuorvexVariableHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, VariableElement(), &kBlockRule) {}
