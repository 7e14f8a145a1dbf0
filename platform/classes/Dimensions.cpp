// Levels and the links between them: each level lists the links to the levels above and
// below it, and a level without a dimension takes the dimension of the level above it.
#include <vector>

#include "platform/classes/BusinessModel.h"

namespace {
void InheritDimension(const Ref<ALevel>& below, const Ref<ALevel>& above) {
    if (!below || !above || below->GetDimension()) return;
    if (const Ref<ADimension> dimension = above->GetDimension()) below->SetDimension(dimension);
}
}  // namespace

void ALevelToLevel::SetChildLevel(const Ref<ALevel>& level) {
    const Ref<ALevel> previous = GetChildLevel();
    if (previous == level) return;
    if (previous) previous->GetParentLinks().Erase(GetID());
    SetParentObject(level.GetObjectPointer());
    if (!level) return;
    level->GetParentLinks().Insert(Ref<ALevelToLevel>(this));
    InheritDimension(level, GetParentLevel());
}

void ALevelToLevel::SetParentLevel(const Ref<ALevel>& level) {
    const Ref<ALevel> previous = GetParentLevel();
    if (previous == level) return;
    if (previous) ARelation::EraseRelationship(GetGateway(), &ALevel::GetChildLinksRel, {previous->GetID(), GetID()});
    ChangeValue(m_parentLevel, LinkTo(level.GetObjectPointer()));
    if (!level) return;
    ARelation::InsertRelationship(&ALevel::GetChildLinksRel, {VoidRef(level), SelfRef()});
    InheritDimension(GetChildLevel(), level);
}

void ALevel::SetDimension(const Ref<ADimension>& dimension) {
    SetParentObject(dimension.GetObjectPointer());
    if (!dimension) return;
    // Level by level rather than by recursion: a long chain must not exhaust the stack.
    std::vector<ALevel*> pending{this};
    while (!pending.empty()) {
        const ALevel* above = pending.back();
        pending.pop_back();
        for (RelArgIter<ALevelToLevel> link = above->GetChildLinks(); !link.AtEnd(); ++link) {
            const Ref<ALevel> below = (*link)->GetChildLevel();
            if (!below || below->GetDimension()) continue;
            below->SetParentObject(dimension.GetObjectPointer());
            pending.push_back(below.Get());
        }
    }
}

void ALevel::GetParentLevelLinks(std::vector<Ref<ALevelToLevel>>& links) const {
    links.clear();
    for (RelArgIter<ALevelToLevel> link = GetParentLinks(); !link.AtEnd(); ++link)
        if (*link) links.push_back(*link);
}
