#include "Src/handlers/businessmodel/DimensionHandlers.h"

#include "Src/parser/QuorvexObjectManager.h"
#include "Src/vocabulary/TypeIds.h"

using namespace TypeIds;

namespace {
// A level lies in the dimension that the run's identity decided: the one its element names
// when no level lies above it (or the levels above lead round in a circle), else that of
// the first level above it that has none above. Set once the links to levels no longer
// listed are gone and before the new ones are made, which then find every level in the
// dimension it ends in. Levels moving together may share a level below them, which lies
// below levels of two dimensions until both have moved: each level moved is checked once
// all have.
class LevelDimensionRule : public ParentRule<ALevel> {
public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override { return h.GetParentRef(kDimension); }
    void Apply(QuorvexObject&, const Ref<ALevel>&, QuorvexObjectStub*) const override {}
    void ApplyDeferred(QuorvexObject& h, const Ref<ALevel>& level, QuorvexObjectStub* parent) const override {
        if (!parent || parent->IsEmpty()) return;
        const Ref<ADimension> dimension = h.ObjectOf<ADimension>(parent);
        if (level->GetDimension() == dimension) return;
        std::vector<ALevel*> moved;
        level->MoveToDimension(dimension, moved);
        for (ALevel* each : moved) h.GetManager()->CheckOncePlaced(h, [each] { each->RefuseAboveElsewhere(); });
    }
    const AMetaClass& ParentClass() const override { return ADimension::GetClassMetaClass(); }
};

const LevelDimensionRule kDimensionRule;
}  // namespace

QuorvexLogicalLevelHandler::QuorvexLogicalLevelHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalLevelElement(), &kDimensionRule) {}

std::vector<QuorvexObjectStub*>* QuorvexLogicalLevelHandler::LevelsAbove() {
    // An element without the list lists no level: its links go.
    ChildReader<ALevel>* listed = ReaderOf(Vocab::kElemParentLevels);
    return listed ? listed->References() : &m_noLevels;
}
