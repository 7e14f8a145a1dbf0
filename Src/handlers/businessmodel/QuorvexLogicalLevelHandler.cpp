#include "Src/handlers/businessmodel/DimensionHandlers.h"

#include <deque>

namespace {
constexpr long kDimension = 2019;

// The levels directly above a level.
std::vector<Ref<ALevel>> LevelsAbove(const Ref<ALevel>& level) {
    std::vector<Ref<ALevelToLevel>> links;
    level->GetParentLevelLinks(links);
    std::vector<Ref<ALevel>> above;
    for (const Ref<ALevelToLevel>& link : links)
        if (Ref<ALevel> parent = link->GetParentLevel()) above.push_back(std::move(parent));
    return above;
}

// Whether a root level (one with no level above it) lies above the level, or is the level.
// The answers are kept for the run: of every level met when none is found, and of the way
// up to the root when one is.
bool ReachedByRoot(QuorvexObjectManager& manager, const Ref<ALevel>& start) {
    std::unordered_map<const ARpObject*, bool>& known = manager.RunMemo();
    std::unordered_map<const ARpObject*, const ARpObject*> cameFrom{{start.Get(), nullptr}};
    std::deque<Ref<ALevel>> pending{start};
    for (; !pending.empty(); pending.pop_front()) {
        const Ref<ALevel> level = pending.front();
        const auto answer = known.find(level.Get());
        const std::vector<Ref<ALevel>> above = answer == known.end() ? LevelsAbove(level) : std::vector<Ref<ALevel>>();
        if (answer != known.end() ? answer->second : above.empty()) {
            for (const ARpObject* on = level.Get(); on; on = cameFrom[on]) known[on] = true;
            return true;
        }
        for (const Ref<ALevel>& next : above)
            if (cameFrom.emplace(next.Get(), level.Get()).second) pending.push_back(next);
    }
    for (const auto& [level, from] : cameFrom) known[level] = false;
    return false;
}

// A level lies in the dimension its element names only when it is a root level (no link
// leads to a level above it) that has no dimension yet; the platform places the levels
// below a level in that level's dimension. A level that no root level reaches (the links
// above it lead round in a cycle) has no root to take a dimension from, so once every
// root has passed its own on, it takes the one its element names.
class LevelDimensionRule : public ParentRule<ALevel> {
public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override { return h.GetParentRef(kDimension); }
    void Apply(QuorvexObject&, const Ref<ALevel>&, QuorvexObjectStub*) const override {}
    void ApplyDeferred(QuorvexObject& h, const Ref<ALevel>& level, QuorvexObjectStub* parent) const override {
        if (!parent || level->GetDimension() || !LevelsAbove(level).empty()) return;
        if (const Ref<ADimension> dimension = h.ObjectOf<ADimension>(parent)) level->SetDimension(dimension);
    }
    void ApplyFinished(QuorvexObject& h, const Ref<ALevel>& level, QuorvexObjectStub* parent) const override {
        if (!parent || level->GetDimension()) return;
        const Ref<ADimension> dimension = h.ObjectOf<ADimension>(parent);
        if (dimension && !ReachedByRoot(*h.GetManager(), level)) level->SetDimension(dimension);
    }
    const AMetaClass& ParentClass() const override { return ADimension::GetClassMetaClass(); }
};

const LevelDimensionRule kDimensionRule;
}  // namespace

QuorvexLogicalLevelHandler::QuorvexLogicalLevelHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, LogicalLevelElement(), &kDimensionRule) {}
