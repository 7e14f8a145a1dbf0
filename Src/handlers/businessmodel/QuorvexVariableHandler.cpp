#include "Src/handlers/businessmodel/VariableHandlers.h"

namespace {
constexpr long kInitBlock = 3033;

class VariableBlockRule : public ParentRule<ARpVariable> {
public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override {
        return h.QualifiedName().PartCount() >= 2 ? h.GetParentRef(kInitBlock) : nullptr;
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
