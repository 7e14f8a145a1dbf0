// Levels and the links between them: each level lists the links to the levels above and
// below it, and lies in the dimension of the levels above it.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/classes/BusinessModel.h"

namespace {
// The level and every level below it that does not lie in the dimension yet, as far down
// as the links go, each once (the links may lead round in a circle); below a level that
// lies there, the levels lie there too. Level by level rather than by recursion: a long
// chain must not exhaust the stack.
std::vector<ALevel*> LevelsDownFrom(ALevel* top, const Ref<ADimension>& dimension) {
    std::vector<ALevel*> levels{top};
    std::unordered_set<const ALevel*> seen{top};
    for (size_t i = 0; i < levels.size(); ++i)
        for (RelArgIter<ALevelToLevel> link = levels[i]->GetChildLinks(); !link.AtEnd(); ++link)
            if (const Ref<ALevel> below = (*link)->GetChildLevel();
                below && below->GetDimension() != dimension && seen.insert(below.Get()).second)
                levels.push_back(below.Get());
    return levels;
}
}  // namespace

void ALevel::Carry(const std::vector<ALevel*>& levels, const Ref<ADimension>& dimension) {
    for (ALevel* level : levels) level->SetParentObject(dimension.GetObjectPointer());
}

ALevel::AboveElsewhere ALevel::FindAboveElsewhere(const std::vector<ALevel*>& levels,
                                                  const Ref<ADimension>& dimension, const ALevelToLevel* passed) {
    const std::unordered_set<const ALevel*> among(levels.begin(), levels.end());
    for (ALevel* level : levels)
        for (RelArgIter<ALevelToLevel> link = level->GetParentLinks(); !link.AtEnd(); ++link) {
            const Ref<ALevel> above = *link && (*link).Get() != passed ? (*link)->GetParentLevel() : Ref<ALevel>();
            if (!above || among.count(above.Get())) continue;
            if (const Ref<ADimension> there = above->GetDimension(); there && there != dimension)
                return {level, above};
        }
    return {};
}

void ALevel::Refuse(const VxString& refused, const ALevel& moved, const AboveElsewhere& found) {
    const VxString below = found.below == &moved ? u"it" : u"the level \"" + found.below->GetName() + u"\" below it";
    throw ErrorMessage(refused + u": the level \"" + found.above->GetName() + u"\" above " + below +
                       u" lies in the dimension \"" + found.above->GetDimension()->GetName() +
                       u"\", and a script places a level in the dimension of the levels above it");
}

// A level linked below another lies in that one's dimension, with the levels below it:
// a script places a level below another in the dimension of that one.
void ALevel::InheritDimension(const Ref<ALevel>& below, const Ref<ALevel>& above) {
    if (!below || !above) return;
    const Ref<ADimension> dimension = above->GetDimension();
    if (dimension && below->GetDimension() != dimension) Carry(LevelsDownFrom(below.Get(), dimension), dimension);
}

// The script of such a level could only place it in one of the two dimensions.
void ALevel::RefuseTwoDimensions(const Ref<ALevel>& below, const Ref<ALevel>& above, const ALevelToLevel& link) {
    if (!below || !above) return;
    const Ref<ADimension> dimension = above->GetDimension();
    if (!dimension || below->GetDimension() == dimension) return;
    if (const AboveElsewhere found = FindAboveElsewhere(LevelsDownFrom(below.Get(), dimension), dimension, &link))
        Refuse(u"The level \"" + below->GetName() + u"\" cannot lie below the level \"" + above->GetName() +
                   u"\" of the dimension \"" + dimension->GetName() + u"\"",
               *below, found);
}

void ALevelToLevel::SetChildLevel(const Ref<ALevel>& level) {
    const Ref<ALevel> previous = GetChildLevel();
    if (previous == level) return;
    ALevel::RefuseTwoDimensions(level, GetParentLevel(), *this);
    if (previous) previous->GetParentLinks().Erase(GetID());
    SetParentObject(level.GetObjectPointer());
    if (!level) return;
    level->GetParentLinks().Insert(Ref<ALevelToLevel>(this));
    ALevel::InheritDimension(level, GetParentLevel());
}

void ALevelToLevel::SetParentLevel(const Ref<ALevel>& level) {
    const Ref<ALevel> previous = GetParentLevel();
    if (previous == level) return;
    ALevel::RefuseTwoDimensions(GetChildLevel(), level, *this);
    if (previous) ARelation::EraseRelationship(GetGateway(), &ALevel::GetChildLinksRel, {previous->GetID(), GetID()});
    ChangeValue(m_parentLevel, LinkTo(level.GetObjectPointer()));
    if (!level) return;
    ARelation::InsertRelationship(&ALevel::GetChildLinksRel, {VoidRef(level), SelfRef()});
    ALevel::InheritDimension(GetChildLevel(), level);
}

void ALevel::SetDimension(const Ref<ADimension>& dimension) {
    if (!dimension) {
        SetParentObject(nullptr);
        return;
    }
    const std::vector<ALevel*> levels = LevelsDownFrom(this, dimension);
    if (const AboveElsewhere found = FindAboveElsewhere(levels, dimension))
        Refuse(u"The level \"" + GetName() + u"\" cannot lie in the dimension \"" + dimension->GetName() + u"\"", *this,
               found);
    Carry(levels, dimension);
}

void ALevel::MoveToDimension(const Ref<ADimension>& dimension, std::vector<ALevel*>& moved) {
    if (!dimension) {
        SetParentObject(nullptr);
        return;
    }
    const std::vector<ALevel*> levels = LevelsDownFrom(this, dimension);
    Carry(levels, dimension);
    moved.insert(moved.end(), levels.begin(), levels.end());
}

void ALevel::RefuseAboveElsewhere() {
    const Ref<ADimension> dimension = GetDimension();
    if (!dimension) return;
    if (const AboveElsewhere found = FindAboveElsewhere({this}, dimension))
        Refuse(u"The level \"" + GetName() + u"\" cannot lie in the dimension \"" + dimension->GetName() + u"\"", *this,
               found);
}

void ALevel::GetParentLevelLinks(std::vector<Ref<ALevelToLevel>>& links) const {
    links.clear();
    for (RelArgIter<ALevelToLevel> link = GetParentLinks(); !link.AtEnd(); ++link)
        if (*link) links.push_back(*link);
}
