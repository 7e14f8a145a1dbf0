#include "Src/handlers/businessmodel/DimensionHandlers.h"

namespace {
constexpr long kDimension = 2019;

// A level lies in the dimension its element names only when it is a root level (no link
// leads to a level above it) that has no dimension yet; the platform places the levels
// below a level in that level's dimension.
class LevelDimensionRule : public ParentRule<ALevel> {
public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override { return h.GetParentRef(kDimension); }
    void Apply(QuorvexObject&, const Ref<ALevel>&, QuorvexObjectStub*) const override {}
    void ApplyDeferred(QuorvexObject&, const Ref<ALevel>& level, QuorvexObjectStub* parent) const override {
        if (!parent || level->GetDimension()) return;
        std::vector<Ref<ALevelToLevel>> links;
        level->GetParentLevelLinks(links);
        for (const Ref<ALevelToLevel>& link : links)
            if (link->GetParentLevel()) return;
        if (const Ref<ADimension> dimension = Ref<ADimension>::FromObject(parent->GetObject().GetObjectPointer()))
            level->SetDimension(dimension);
    }
    const AMetaClass& ParentClass() const override { return ADimension::GetClassMetaClass(); }
};

const LevelDimensionRule kDimensionRule;
}  // namespace

QuorvexLogicalLevelHandler::QuorvexLogicalLevelHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalLevelElement(), &kDimensionRule) {}
