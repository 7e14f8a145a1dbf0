#include "Src/parser/ScriptIdentity.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "Src/parser/RunArena.h"
#include "Src/vocabulary/TypeIds.h"
#include "platform/classes/Classes.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/model/MetadataUtil.h"

using namespace TypeIds;

namespace {
// A reference may name an object of a subclass of the type it expects (a cube table where
// a table is expected); an element updates only an object of exactly its own type.
bool TypeIsA(long actual, long wanted) {
    if (wanted == 0 || actual == wanted) return true;
    const AMetaClass* a = AMetaClass::FromTypeID(actual);
    const AMetaClass* w = AMetaClass::FromTypeID(wanted);
    return a && w && a->IsA(*w);
}

bool IsOfClass(const VoidRef& object, long type, bool exact) {
    if (!object) return false;
    const long actual = object->GetMetaClass()->GetTypeID();
    return exact ? (type == 0 || actual == type) : TypeIsA(actual, type);
}

// The object that holds a uid, for a key of the class (0: of any): one that gives its
// number way to whoever asks for it answers to a key of its own class alone.
VoidRef UidHolder(const ARpGateway& gateway, uint32_t uid, long type) {
    const VoidRef holder = gateway.FindByUniqueNum(uid);
    return holder && holder->GetMetaClass()->GetTypeID() == type ? holder : gateway.FindKeeperOfUniqueNum(uid);
}

// The types a lookup by name tries: the type itself, and for a reference the types of
// its subclasses after it.
std::span<const long> LookupTypes(const long& type, bool exact) {
    static const std::unordered_map<long, std::vector<long>> kWithSubtypes = [] {
        std::unordered_map<long, std::vector<long>> map;
        for (const AMetaClass* meta : AMetaClass::ConcreteClasses())
            for (const AMetaClass* base = meta->GetBase(); base; base = base->GetBase())
                if (base->GetTypeID() != 0) {
                    std::vector<long>& types = map[base->GetTypeID()];
                    if (types.empty()) types.push_back(base->GetTypeID());
                    types.push_back(meta->GetTypeID());
                }
        return map;
    }();
    if (!exact)
        if (auto it = kWithSubtypes.find(type); it != kWithSubtypes.end()) return it->second;
    return {&type, 1};
}

// Every type of object, for a reference that names its object with no type.
std::span<const long> EveryType() {
    static const std::vector<long> kTypes = [] {
        std::vector<long> types;
        for (const AMetaClass* meta : AMetaClass::ConcreteClasses()) types.push_back(meta->GetTypeID());
        return types;
    }();
    return kTypes;
}

// Whether the parts are those of the packed name.
bool SameParts(const std::vector<VxStringView>& parts, const PackedName& name) {
    size_t i = 0;
    bool same = true;
    name.ForEachPart([&](VxStringView part) { same = same && i < parts.size() && parts[i++] == part; });
    return same && i == parts.size();
}

// Whether an element that an index holds under a key's tag holds the key.
auto HoldsName(const PackedName& name) {
    return [&name](const QuorvexObject* element) { return element->QualifiedName() == name; };
}
auto HoldsId(const VoidID& id) {
    return [&id](const QuorvexObject* element) { return element->GetID() == id; };
}

// Whether the element's object is decided: it updates one, or declares one.
bool IsDecided(const QuorvexObject& element) { return element.GetObject() || element.DeclaresNewObject(); }

// The hash a name's hash extends to with one more part.
uint64_t ExtendNameHash(uint64_t hash, VxStringView part) {
    static constexpr char16_t kEnd[] = {PackedName::kEnd};
    return PackedName::ExtendHash(PackedName::ExtendHash(hash, part), VxStringView(kEnd, 1));
}

// An existing level that no element names, moved by the level above it into another
// dimension: it stands in for the element that would move it, so that the final names
// follow it as they follow what elements move. The commit never sees it.
class FollowingLevel final : public QuorvexObject {
public:
    FollowingLevel(ARpGateway* gateway, const QuorvexObject& beside, const ARpObject& level)
        : QuorvexObject(gateway, beside.GetManager()) {
        SetType(kLevel);
        SetObject(VoidRef(const_cast<ARpObject*>(&level)));
    }
    void ResolveReferences() override {}
    void ApplyToObject() override {}
    void ApplyDeferred() override {}
};

// How many of its container's name parts a class's qualified name keeps (0: all).
size_t KeptParentParts(long type) {
    const AMetaClass* meta = AMetaClass::FromTypeID(type);
    return meta ? static_cast<size_t>(std::max(meta->GetParentNameParts(), 0)) : 0;
}
}  // namespace

void ScriptIdentity::Reserve(size_t elements) {
    m_byName.reserve(elements);
    m_byUid.reserve(elements);
    m_byId.reserve(elements);
}

void ScriptIdentity::Prefetch(const QuorvexObjectStub& element) const {
    // Where the repository would hold the object an element updates.
    m_gateway->PrefetchSlots(element.GetID(), m_matchUids ? element.GetUid() : 0);
    if (element.GetUid() != 0) m_byUid.Prefetch(element.GetUid());
    if (!element.GetID().IsNull()) m_byId.Prefetch(element.GetID().GetSerial());
}

void ScriptIdentity::Clear() {
    m_deleted.clear();
    m_deletedNames.clear();
    m_sameName.clear();
    m_byName.clear();
    m_byUid.clear();
    m_byId.clear();
    m_moved.clear();
    m_movedContainers.clear();
    m_movedContainerChildren.clear();
    m_childrenNoted.clear();
    m_nameClaims.clear();
    m_keyedParents.clear();
    m_finalNames.clear();
    m_followingByName.clear();
    m_followingLevels.clear();
}

void ScriptIdentity::ThrowTwice(const QuorvexObject& second, const QuorvexObject& first) {
    ThrowObjectExists(second.CurrentLine(),
                      second.GetID().ToString() + MetadataUtil::ToQualifiedName(second.GetQualifiedName()) +
                          u", declared on line " + BaseStringUtil::StringFrom(first.CurrentLine()) + u" too");
}

// --- 1. Keys ---

QuorvexObject* ScriptIdentity::Claimant(const ARpObject& object) const {
    auto holds = [&object](QuorvexObject* const* element) {
        return element && (*element)->GetObject().GetObjectPointer() == &object ? *element : nullptr;
    };
    if (m_matchUids && object.GetUniqueNum() != 0)
        if (QuorvexObject* element = holds(m_byUid.find(object.GetUniqueNum()))) return element;
    if (QuorvexObject* element = holds(m_byId.FindWhere(object.GetID().GetSerial(), HoldsId(object.GetID()))))
        return element;
    const auto named = m_nameClaims.find(&object);
    return named == m_nameClaims.end() ? nullptr : named->second;
}

// The object of exactly the class that an identifier names, on both roads; else the one a
// uid names, where uids count. Elements and DELETE references take their keys in this order.
VoidRef ScriptIdentity::ObjectOfKeys(long type, const VoidID& id, uint32_t uid) const {
    VoidRef object = !id.IsNull() ? m_gateway->GetObject(id) : VoidRef();
    if (IsOfClass(object, type, true)) return object;
    if (uid == 0 || !m_matchUids) return VoidRef();
    object = m_gateway->FindByUniqueNum(uid);
    return IsOfClass(object, type, true) ? object : VoidRef();
}

// Where a class pads its container's name, the object bears the name of the parent that
// its class's rule reads from the element's name, padded, followed by its own: a table
// given the database alone as its parent name lies in that database, with empty catalog
// and schema parts. A parent its keys name instead gives the name later (step 2).
void ScriptIdentity::PadToParent(QuorvexObject& element) {
    const size_t kept = KeptParentParts(element.GetType());
    if (kept == 0 || !element.TakesParent()) return;
    const PackedName parent = element.ParentNameInName();
    if (parent.empty()) return;
    thread_local std::vector<VxStringView> parts;
    parts.clear();
    parent.ForEachPart([&](VxStringView part) { parts.push_back(part); });
    parts.resize(kept);
    parts.push_back(element.QualifiedName().Last());
    if (!SameParts(parts, element.QualifiedName())) element.SetQualifiedName(Keep(parts));
}

// An element whose uid counts (where uids match the repository's) is about the object its
// identifier or else its uid names, or a new one; else one with an identifier is about the
// object of that identifier, except where a uid that does not count gives way to the name.
void ScriptIdentity::Register(QuorvexObject* element) {
    PadToParent(*element);
    const long type = element->GetType();
    const uint32_t uid = element->GetUid();
    const VoidID& id = element->GetID();
    const bool uidDecides = uid != 0 && m_matchUids;
    // A uid that another object holds is refused before anything changes.
    const VoidRef object = ObjectOfKeys(type, id, uid);
    // An identifier decides unless a uid that does not count stands beside it and it names
    // nothing: that element is matched by its name.
    const bool idDecides = !uidDecides && !id.IsNull() && (object || uid == 0);
    if (object)
        if (const QuorvexObject* first = Claimant(*object.Get())) ThrowTwice(*element, *first);

    // Two elements that give one uid would give it to one object twice or to two objects,
    // whether or not it decides which.
    if (uid != 0) {
        auto [at, added] = m_byUid.emplace(uid, element);
        if (!added) ThrowTwice(*element, **at);
    }
    if (!id.IsNull()) {
        auto [at, added] = m_byId.EmplaceWhere(id.GetSerial(), element, HoldsId(id));
        if (!added && idDecides) ThrowTwice(*element, **at);
    }
    if (object) {
        element->SetObject(object);
    } else if (uidDecides || idDecides) {
        element->SetDeclaresNewObject(true);
    } else if (uid == 0 && !element->NamesParentByKey()) {
        // Matched by name alone once the script is read; its name is final already, so two
        // such elements of one name stand for one object.
        const PackedName& name = element->QualifiedName();
        auto [at, added] = m_byName.EmplaceWhere(TagOf(type, name), element, HoldsName(name));
        if (!added) ThrowTwice(*element, **at);
    }
}

// --- 2. Final names ---

ScriptIdentity::KeyParent ScriptIdentity::ParentByKey(const QuorvexObject& element) const {
    KeyParent parent;
    const uint32_t uid = element.GetParentUid();
    const VoidID& id = element.GetParentID();
    auto take = [&](VoidRef object, QuorvexObject* script) {
        if (object) {
            parent.element = Claimant(*object.Get());
            if (!parent.element) parent.object = object;
        } else {
            parent.element = script;
        }
        return parent.object || parent.element;
    };
    if (uid != 0) {
        if (take(m_matchUids ? UidHolder(*m_gateway, uid, 0) : VoidRef(), ScriptByUid(uid, 0)))
            return parent;
        if (id.IsNull()) return parent;  // a uid that names nothing gives way to the identifier
    }
    if (!id.IsNull()) take(m_gateway->GetObject(id), ScriptById(id, 0));
    return parent;
}

void ScriptIdentity::FinalParts(const ARpObject& object, std::vector<VxStringView>& parts) const {
    object.QualifiedNameViews(parts);
    if (m_moved.empty()) return;
    // The innermost object on the way up whose final name differs takes the name its
    // element gives; what lies below it keeps its own names.
    // Buffers kept from call to call, as a deep name's freed each time would have the heap
    // give its pages back and fault them in again.
    thread_local std::vector<VxStringView> above, given;
    for (const ARpObject* o = &object; o; o = o->GetParent().GetObjectPointer()) {
        const auto moved = m_moved.find(o);
        if (moved == m_moved.end()) continue;
        o->QualifiedNameViews(above);
        given.clear();
        moved->second->QualifiedName().ForEachPart([&](VxStringView part) { given.push_back(part); });
        parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(std::min(above.size(), parts.size())));
        parts.insert(parts.begin(), given.begin(), given.end());
        return;
    }
}

bool ScriptIdentity::IsNamedInTheEnd(const ARpObject& object, const PackedName& name) const {
    thread_local std::vector<VxStringView> parts;
    FinalParts(object, parts);
    return SameParts(parts, name);
}

PackedName ScriptIdentity::Keep(const std::vector<VxStringView>& parts) {
    thread_local VxString packed;
    packed.clear();
    for (VxStringView part : parts) PackedName::AppendPart(packed, part);
    return PackedName(m_arena.Keep(packed));
}

// Known from the nearest object above whose name holds, going up without recursion (a
// chain may be deeper than the stack); a name that still holds after moves is kept.
const PackedName& ScriptIdentity::FinalName(const ARpObject& object) {
    thread_local std::vector<const ARpObject*> unknown;
    unknown.clear();
    FinalNameMemo above;  // that of the container of the outermost unknown, if any
    for (const ARpObject* o = &object; o; o = o->GetParent().GetObjectPointer()) {
        if (const FinalNameMemo* memo = m_finalNames.find(o); memo && memo->movesSeen == m_movesSeen) {
            above = *memo;
            break;
        }
        unknown.push_back(o);
    }
    thread_local std::vector<VxStringView> parts;
    thread_local VxString own;
    for (auto o = unknown.rbegin(); o != unknown.rend(); ++o) {
        const ARpObject& at = **o;
        const FinalNameMemo* before = m_finalNames.find(&at);
        FinalNameMemo memo;
        memo.movesSeen = m_movesSeen;
        const int kept = above.name ? at.GetMetaClass()->GetParentNameParts() : 0;
        memo.partsNow = kept > 0 ? static_cast<uint32_t>(kept) + 1 : above.partsNow + 1;
        memo.movedParts = above.movedParts;
        if (const auto moved = m_moved.find(&at); moved != m_moved.end()) {
            // The name its element gives, as it is now.
            const PackedName& given = moved->second->QualifiedName();
            memo.name = before && *before->name == given ? before->name : m_arena.New<PackedName>(given);
            memo.movedParts = memo.partsNow;
        } else if (kept > 0 || above.movedParts > above.partsNow) {
            // A name that drops or pads its container's parts is short: a copy.
            FinalParts(at, parts);
            memo.name = before && SameParts(parts, *before->name) ? before->name : m_arena.New<PackedName>(Keep(parts));
        } else {
            memo.container = above.name;
            if (before && before->container == above.name && above.name) {
                memo.name = before->name;
            } else {
                own.clear();
                PackedName::AppendPart(own, at.GetName());
                memo.name = m_arena.New<PackedName>(above.name, m_arena.Keep(own));
            }
        }
        m_finalNames.insert_or_assign(&at, memo);
        above = memo;
    }
    return *above.name;
}

void ScriptIdentity::TakeNameBelow(QuorvexObject& element, const KeyParent& parent) {
    const PackedName& asRead = element.QualifiedName();
    const VxStringView own =
        !asRead.empty() ? asRead.Last() : element.GetObject() ? VxStringView(element.GetObject()->GetName()) : VxStringView();
    const size_t kept = KeptParentParts(element.GetType());
    // As the script wrote it, the name already says where the parent lies.
    if (kept == 0 && parent.element && !asRead.empty() && parent.element->QualifiedName() == asRead.WithoutLast())
        return;
    if (kept == 0) {
        // One part below the parent's final name, which the arena keeps as it is now.
        VxString packed;
        PackedName::AppendPart(packed, own);
        const PackedName* existing = parent.element ? nullptr : &FinalName(*parent.object.Get());
        const PackedName below(existing ? existing : &parent.element->QualifiedName(), packed);
        if (below == asRead) return;
        const PackedName* leading = existing ? existing : m_arena.New<PackedName>(parent.element->QualifiedName());
        element.SetQualifiedName(PackedName(leading, m_arena.Keep(packed)));
        return;
    }
    thread_local std::vector<VxStringView> parts;
    parts.clear();
    if (parent.element)
        parent.element->QualifiedName().ForEachPart([&](VxStringView part) { parts.push_back(part); });
    else
        FinalParts(*parent.object.Get(), parts);
    parts.resize(kept);
    parts.push_back(own);
    if (!SameParts(parts, asRead)) element.SetQualifiedName(Keep(parts));
}

// Told at once, whatever the depth, where the name is the object's own below its container's
// final name as kept, known to be the container's name now; else by comparing the parts.
bool ScriptIdentity::IsNamedAsNow(const QuorvexObject& element) const {
    const PackedName& name = element.QualifiedName();
    const ARpObject& object = *element.GetObject().Get();
    if (const PackedName* container = name.LeadingContainer(); container && !m_finalNames.empty())
        if (const ARpObject* parent = object.GetParent().GetObjectPointer();
            parent && object.GetMetaClass()->GetParentNameParts() <= 0 && name.Last() == object.GetName())
            if (const FinalNameMemo* memo = m_finalNames.find(parent);
                memo && memo->name == container && memo->movesSeen == m_movesSeen && memo->movedParts == 0)
                return true;
    thread_local std::vector<VxStringView> parts;
    object.QualifiedNameViews(parts);
    return SameParts(parts, name);
}

void ScriptIdentity::NoteMoved(const QuorvexObject& element) {
    const VoidRef object = element.GetObject();
    if (!object) return;
    if (IsNamedAsNow(element)) {
        m_movesSeen += m_moved.erase(object.GetObjectPointer());
        return;
    }
    m_moved[object.GetObjectPointer()] = &element;
    ++m_movesSeen;  // also where only the name it takes changed
    if (!object->HasChildren()) return;
    thread_local std::vector<VxStringView> now;
    object->QualifiedNameViews(now);
    m_movedContainers.emplace(element.QualifiedName().Hash(), MovedContainer{&element, QualifiedNameHash()(now)});
    m_movedContainerParts = std::max(m_movedContainerParts, element.QualifiedName().PartCount());
    if (m_childrenNoted.insert(object.GetObjectPointer()).second)
        object->ForEachChild([&](const ARpObject& child) {
            m_movedContainerChildren.insert({object.GetObjectPointer(), VxStringView(child.GetName())});
        });
}

// An element's final name follows from its parent's when it names that parent by a key,
// and from its object's container when it gives no name of its own; whatever those depend
// on is named first. A circle of parents leaves the names as the script gave them.
void ScriptIdentity::DeriveFinalNames(const TypeGroups& groups) {
    using Naming = QuorvexObject::Naming;
    // What an element's final name is built on, if anything.
    auto baseOf = [&](const QuorvexObject& e) {
        KeyParent base;
        if (e.NamesParentByKey()) base = ParentByKey(e);
        if (!base.element && !base.object && e.QualifiedName().empty() && e.GetObject())
            if (const VoidRef container = e.GetObject()->GetParent()) {
                base.element = Claimant(*container.Get());
                if (!base.element) base.object = container;
            }
        return base;
    };
    // The element whose name must be final before the base's is: the base itself, or the
    // innermost container of a base object that an element decides. That container is kept
    // for each object met on the way up, so that each is met once, however deep the chain.
    FlatMap<const ARpObject*, QuorvexObject*> decidedAbove;
    std::vector<const ARpObject*> way;
    auto dependency = [&](const KeyParent& base) -> QuorvexObject* {
        if (base.element) return base.element;
        QuorvexObject* found = nullptr;
        way.clear();
        for (const ARpObject* o = base.object.GetObjectPointer(); o; o = o->GetParent().GetObjectPointer()) {
            if (QuorvexObject* const* known = decidedAbove.find(o)) {
                found = *known;
                break;
            }
            if ((found = Claimant(*o))) break;
            way.push_back(o);
        }
        for (const ARpObject* o : way) decidedAbove.emplace(o, found);
        return found;
    };

    std::vector<QuorvexObject*> stack;
    for (const auto& [type, elements] : groups) {
        for (QuorvexObject* start : elements) {
            stack.assign(1, start);
            while (!stack.empty()) {
                QuorvexObject* e = stack.back();
                if (e->GetNaming() == Naming::kFinal) {
                    stack.pop_back();
                    continue;
                }
                const KeyParent base = baseOf(*e);
                QuorvexObject* first = dependency(base);
                const bool waits = first && first != e && first->GetNaming() != Naming::kFinal;
                if (waits && first->GetNaming() == Naming::kAsRead) {
                    e->SetNaming(Naming::kWaiting);
                    stack.push_back(first);
                    continue;
                }
                // A base that waits on this element is a circle: the name stays as written.
                if (!waits && (base.element || base.object)) {
                    TakeNameBelow(*e, base);
                    // Kept for what is matched by name (what keys decide needs it rarely).
                    if (e->NamesParentByKey() && !IsDecided(*e))
                        m_keyedParents.emplace(e, KeyedParent{base.element, base.object.GetObjectPointer()});
                }
                NoteMoved(*e);
                e->SetNaming(Naming::kFinal);
                stack.pop_back();
            }
        }
    }
}

// --- 3. Names ---

void ScriptIdentity::IndexByName(QuorvexObject* element) {
    const PackedName& name = element->QualifiedName();
    // A later element of a name stands for it, as in the expressions' name map.
    auto [at, added] = m_byName.EmplaceWhere(TagOf(element->GetType(), name), element, HoldsName(name));
    if (added || *at == element) return;
    m_sameName.emplace_back(*at, element);
    *at = element;
}

// A column that takes the name of the logical column it shows bears that name once the
// script is applied: the name below its container that its source bears in the end.
PackedName ScriptIdentity::FollowedName(QuorvexObject& element) {
    QuorvexObjectStub** source = element.NameSource();
    if (!source || !*source || !Resolve(*source)) return PackedName();
    thread_local std::vector<VxStringView> parts;
    VxStringView last;
    if ((*source)->IsElement()) {
        last = (*source)->QualifiedName().Last();
    } else {
        FinalParts(*(*source)->GetObject().Get(), parts);
        last = parts.empty() ? VxStringView() : parts.back();
    }
    // Below the container's name, which the arena keeps as it is now.
    const PackedName container = element.QualifiedName().WithoutLast();
    thread_local VxString packed;
    packed.clear();
    PackedName::AppendPart(packed, last);
    if (PackedName(&container, packed) == element.QualifiedName()) return PackedName();
    return PackedName(container.empty() ? nullptr : m_arena.New<PackedName>(container), m_arena.Keep(packed));
}

namespace {
// A parent as the name matching compares it: an existing object stands for itself, whichever
// element came to stand for it meanwhile; a new one for its element.
const void* ParentAsCompared(const QuorvexObject* element, const ARpObject* object) {
    if (element && element->GetObject()) return element->GetObject().GetObjectPointer();
    return element ? static_cast<const void*>(element) : object;
}
}  // namespace

const void* ScriptIdentity::KeyedParentOf(const QuorvexObject& element) const {
    if (!element.NamesParentByKey()) return nullptr;
    const auto keyed = m_keyedParents.find(&element);
    if (keyed != m_keyedParents.end()) return ParentAsCompared(keyed->second.element, keyed->second.object);
    const KeyParent parent = ParentByKey(element);
    return ParentAsCompared(parent.element, parent.object.GetObjectPointer());
}

const void* ScriptIdentity::FinalParentOf(const ARpObject& object) const {
    if (const QuorvexObject* element = Claimant(object))
        if (const void* keyed = KeyedParentOf(*element)) return keyed;
    const VoidRef container = object.GetParent();
    return container ? container.GetObjectPointer() : nullptr;
}

bool ScriptIdentity::StandApart(const QuorvexObject& element, const QuorvexObject& other) const {
    if (!element.GetID().IsNull() && !other.GetID().IsNull() && element.GetID() != other.GetID()) return true;
    const void* parent = KeyedParentOf(element);
    const void* otherParent = KeyedParentOf(other);
    return parent && otherParent && parent != otherParent;
}

// An element is found by the name it gives or, where its object takes another's name, by
// that name too (as it bears it from the first run on). Of objects of one name, it stands
// only for one that its keys do not tell apart from it.
void ScriptIdentity::MatchByName(QuorvexObject& element, const PackedName& followed) {
    const long type = element.GetType();
    const void* parent = KeyedParentOf(element);
    // An element here with a uid is one whose keys gave way to its name (uids do not count):
    // in a name the script deletes, it takes only the object its uid names, so that it
    // declares a new object as where uids count, and finds it on the next run.
    const bool ownUidOnly = element.GetUid() != 0 && LiesInDeletedName(element.QualifiedName());
    auto accept = [&](const ARpObject& object) {
        if (parent && FinalParentOf(object) != parent) return false;
        if (ownUidOnly && object.GetUniqueNum() != element.GetUid()) return false;
        const QuorvexObject* first = Claimant(object);
        return !first || !StandApart(element, *first);
    };
    auto match = [&] {
        if (const VoidRef found = ExistingByFinalName(type, element.QualifiedName(), true, false, accept)) {
            if (const QuorvexObject* first = Claimant(*found.Get())) ThrowTwice(element, *first);
            element.SetObject(found);
            m_nameClaims.emplace(found.GetObjectPointer(), &element);
            return true;
        }
        // An element of the script that stands for an object of this name already, unless a
        // uid or what its keys tell sets the two apart.
        if (element.GetUid() == 0)
            if (const QuorvexObject* first = ScriptByName(type, element.QualifiedName(), true))
                if (!StandApart(element, *first)) ThrowTwice(element, *first);
        return false;
    };
    if (match()) return;
    if (!followed.empty()) {
        element.SetQualifiedName(followed);
        if (match()) return;
    }
    element.SetDeclaresNewObject(true);
}

// A level's dimension is its container. A level with no level above it once the script is
// applied (a root) lies in the dimension its element names; any other level lies in the
// dimension of the first root above it. Where the levels above lead round a circle and
// reach no root, the first level of the circle met going up from the first such level
// stands as their root: a circle lies in one dimension. So the script's references find a
// level where it ends, whatever order the commit applies the levels in.
void ScriptIdentity::PlaceLevels(const std::vector<QuorvexObject*>& levels, const std::vector<bool>& byName) {
    // A level stands for itself by its element where it has one.
    struct Node {
        QuorvexObject* element = nullptr;
        const ARpObject* object = nullptr;
        const void* Key() const { return element ? static_cast<const void*>(element) : object; }
    };
    // What a record of a level above stands for; none for what is no level.
    auto nodeOf = [&](const QuorvexObjectStub& record, Node& node) {
        if (record.IsElement()) {
            node = {const_cast<QuorvexObject*>(static_cast<const QuorvexObject*>(&record)), nullptr};
            return record.GetType() == kLevel;
        }
        const VoidRef object = record.GetObject();
        if (!object || !object->GetMetaClass()->IsA(ALevel::GetClassMetaClass())) return false;
        node = {Claimant(*object.Get()), nullptr};
        if (!node.element) node.object = object.GetObjectPointer();
        return true;
    };
    // The levels right above a level once the script is applied: those its element lists,
    // or those its links lead to now.
    auto above = [&](const Node& node, std::vector<Node>& out) {
        out.clear();
        Node up;
        if (node.element) {
            if (const std::vector<QuorvexObjectStub*>* listed = node.element->LevelsAbove())
                for (const QuorvexObjectStub* record : *listed)
                    if (record && nodeOf(*record, up)) out.push_back(up);
            return;
        }
        const Ref<ALevel> level = Ref<ALevel>::FromObject(const_cast<ARpObject*>(node.object));
        std::vector<Ref<ALevelToLevel>> links;
        level->GetParentLevelLinks(links);
        for (const Ref<ALevelToLevel>& link : links) {
            QuorvexObjectStub parent;
            parent.SetObject(VoidRef(link->GetParentLevel()));
            if (nodeOf(parent, up)) out.push_back(up);
        }
    };

    // The record of the dimension a root lies in once the script is applied; null where
    // none is known.
    auto dimensionOf = [&](Node root) -> QuorvexObjectStub* {
        if (root.element) {
            if (QuorvexObjectStub* named = root.element->ParentRecord(); named && !named->IsEmpty()) return named;
            if (!root.element->GetObject()) return nullptr;  // a new root that names no dimension
            root = Node{nullptr, root.element->GetObject().GetObjectPointer()};
        }
        const VoidRef current = root.object->GetParent();
        if (!current) return nullptr;
        QuorvexObjectStub* record = &m_records.emplace_back(current->GetID(), current->GetMetaClass()->GetTypeID());
        record->SetObject(current);
        return record;
    };
    // Below the dimension, in its final name.
    auto placeBelow = [&](QuorvexObject& level, QuorvexObjectStub& dimension) {
        level.SetParentRecord(&dimension);
        KeyParent parent;
        if (dimension.IsElement())
            parent.element = static_cast<QuorvexObject*>(&dimension);
        else if (!(parent.element = Claimant(*dimension.GetObject().Get())))
            parent.object = dimension.GetObject();
        TakeNameBelow(level, parent);
    };

    for (QuorvexObject* level : levels) {
        VxString missing;
        level->ResolveParent(missing);
    }
    // The lists as the script gives them: a reference may come to name a level that follows
    // another into a new dimension once that is known, which may change where levels lie.
    // Each round resolves them afresh against the places the last round found, until those
    // hold.
    std::vector<std::vector<QuorvexObjectStub*>> given;
    given.reserve(levels.size());
    for (QuorvexObject* level : levels) given.push_back(*level->LevelsAbove());
    std::unordered_map<const void*, size_t> index;
    std::vector<Node> nodes;
    std::vector<std::vector<size_t>> below;
    std::vector<size_t> firstAbove;  // SIZE_MAX: a root
    std::vector<size_t> rootOf;
    constexpr size_t kRounds = 8;
    for (size_t round = 0;; ++round) {
        for (size_t i = 0; i < levels.size(); ++i) {
            std::vector<QuorvexObjectStub*>& listed = *levels[i]->LevelsAbove();
            listed = given[i];
            for (QuorvexObjectStub*& record : listed) {
                if (!record || record->IsEmpty()) continue;
                if (!record->IsElement()) record->SetObject(VoidRef());
                Resolve(record);
            }
        }
        // The levels above the script's levels, as far up as they go, and the levels below
        // any of those that no element names, which lie where the level above them does;
        // and of each the nearest root above it (of two as near, the one met first): found
        // from all roots at once, going down, so that every level is visited once. A level
        // above which no root lies has none until the circles are given theirs.
        index.clear();
        nodes.clear();
        below.clear();
        firstAbove.clear();
        auto add = [&](const Node& node) {
            const auto [at, added] = index.emplace(node.Key(), nodes.size());
            if (added) {
                nodes.push_back(node);
                below.emplace_back();
                firstAbove.push_back(SIZE_MAX);
            }
            return at->second;
        };
        for (QuorvexObject* level : levels) add(Node{level, nullptr});
        std::vector<Node> next;
        for (size_t i = 0; i < nodes.size(); ++i) {
            above(nodes[i], next);
            for (const Node& up : next) {
                const size_t upper = add(up);
                if (firstAbove[i] == SIZE_MAX) firstAbove[i] = upper;
                below[upper].push_back(i);
            }
            const ARpObject* object =
                nodes[i].element ? nodes[i].element->GetObject().GetObjectPointer() : nodes[i].object;
            if (!object) continue;
            const Ref<ALevel> level = Ref<ALevel>::FromObject(const_cast<ARpObject*>(object));
            for (RelArgIter<ALevelToLevel> link = level->GetChildLinks(); !link.AtEnd(); ++link)
                if (const Ref<ALevel> child = (*link)->GetChildLevel()) {
                    Node node;
                    node.element = Claimant(*child.Get());
                    if (!node.element) node.object = child.Get();
                    add(node);
                }
        }
        rootOf.assign(nodes.size(), SIZE_MAX);
        std::deque<size_t> pending;
        auto spread = [&] {
            for (; !pending.empty(); pending.pop_front())
                for (size_t child : below[pending.front()])
                    if (rootOf[child] == SIZE_MAX) {
                        rootOf[child] = rootOf[pending.front()];
                        pending.push_back(child);
                    }
        };
        for (size_t i = 0; i < nodes.size(); ++i)
            if (firstAbove[i] == SIZE_MAX) {
                rootOf[i] = i;
                pending.push_back(i);
            }
        spread();
        // Going up from a level that has no root, always by the first level above, comes
        // round a circle: where it first meets a level twice is the circle's root. Every
        // level on the way lies below it, so each level is walked once.
        std::vector<size_t> walkedFrom(nodes.size(), SIZE_MAX);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (rootOf[i] != SIZE_MAX) continue;
            size_t at = i;
            for (; walkedFrom[at] != i; at = firstAbove[at]) walkedFrom[at] = i;
            rootOf[at] = at;
            pending.push_back(at);
            spread();
        }

        // A level that no element names moves with the root above it, as if an element
        // moved it: it is found by the name it bears there, and no longer by the one it
        // bears now. One that no longer moves takes its name back.
        std::unordered_set<const ARpObject*> moving;
        bool changed = false;
        auto follow = [&](const ARpObject& object, QuorvexObjectStub& dimension) {
            std::unique_ptr<QuorvexObject>& standIn = m_followingLevels[&object];
            if (!standIn) standIn = std::make_unique<FollowingLevel>(m_gateway, *levels.front(), object);
            const PackedName before = standIn->QualifiedName();
            standIn->SetQualifiedName(PackedName());
            placeBelow(*standIn, dimension);
            if (standIn->QualifiedName() == before) return;
            changed = true;
            NoteMoved(*standIn);
            m_followingByName.emplace(standIn->QualifiedName().Hash(), standIn.get());
        };
        for (size_t i = 0; i < nodes.size(); ++i) {
            const ARpObject* object = nodes[i].object;
            if (!object || rootOf[i] == i) continue;
            const Node& root = nodes[rootOf[i]];
            if (!root.element && root.object->GetParent() == object->GetParent()) continue;
            if (QuorvexObjectStub* dimension = dimensionOf(root); dimension && dimension->GetObject() != object->GetParent()) {
                moving.insert(object);
                follow(*object, *dimension);
            }
        }
        for (const auto& [object, standIn] : m_followingLevels)
            if (!moving.count(object))
                if (QuorvexObjectStub* dimension = dimensionOf(Node{nullptr, object})) follow(*object, *dimension);
        if (!changed) break;
        if (round == kRounds)
            ThrowScriptError(u"Invalid Reference", levels.front()->CurrentLine(),
                             u": levels above that lie elsewhere each time they are found");
    }

    for (size_t i = 0; i < levels.size(); ++i) {
        QuorvexObject* level = levels[i];
        VxString missing;
        if (rootOf[i] == SIZE_MAX || rootOf[i] == i || !level->ResolveParent(missing))
            continue;  // its own dimension, or one that the commit refuses
        QuorvexObjectStub* dimension = dimensionOf(nodes[rootOf[i]]);
        if (!dimension) continue;
        placeBelow(*level, *dimension);
        if (byName[i]) MatchWherePlaced(*level);
        NoteMoved(*level);
        IndexByName(level);
    }
}

// So the next run, which finds the level where this one placed it, stands for the same
// level: the one of the name its element gives moves there only where none lies there.
void ScriptIdentity::MatchWherePlaced(QuorvexObject& level) {
    const VoidRef there = ExistingByFinalName(kLevel, level.QualifiedName(), true);
    if (!there) {
        // Another element placed there, or naming that place, stands for the same level.
        if (const QuorvexObject* first = ScriptByName(kLevel, level.QualifiedName(), true);
            first && first != &level && !StandApart(level, *first))
            ThrowTwice(level, *first);
        return;
    }
    if (there == level.GetObject()) return;
    if (const QuorvexObject* first = Claimant(*there.Get())) ThrowTwice(level, *first);
    if (const VoidRef named = level.GetObject()) {
        m_nameClaims.erase(named.GetObjectPointer());
        m_movesSeen += m_moved.erase(named.GetObjectPointer());
    }
    level.SetObject(there);
    level.SetDeclaresNewObject(false);
    m_nameClaims.emplace(there.GetObjectPointer(), &level);
}

void ScriptIdentity::Decide(const TypeGroups& groups, std::span<const long> order, std::span<DeleteReference> deletes) {
    for (const DeleteReference& d : deletes)
        if (d.record && !d.record->QualifiedName().empty())
            m_deletedNames.emplace(d.record->QualifiedName().Hash(), d.record->QualifiedName());
    DeriveFinalNames(groups);
    // An object that a DELETE reference names by a key is no object's by name.
    ChooseDeletions(deletes, true);
    // What the keys decided is found by its final name from here on.
    m_byName.clear();
    std::vector<const QuorvexObject*> keyed;  // that update an existing object
    // Elements that took the name of the object they follow, with the names they gave.
    std::vector<std::pair<QuorvexObject*, PackedName>> following;
    for (long type : order) {
        const auto it = groups.find(type);
        if (it == groups.end()) continue;
        for (QuorvexObject* element : it->second) {
            if (!IsDecided(*element)) continue;
            IndexByName(element);
            if (element->GetObject()) keyed.push_back(element);
        }
    }
    for (long type : order) {
        const auto it = groups.find(type);
        if (it == groups.end()) continue;
        if (type == kColumnMapping) continue;  // an element with no identity of its own
        std::vector<bool> matchedByName;
        for (QuorvexObject* element : it->second) {
            const PackedName followed = FollowedName(*element);
            const bool byName = !IsDecided(*element);
            if (type == kLevel) matchedByName.push_back(byName);
            if (byName) MatchByName(*element, followed);
            if (!byName && followed.empty()) continue;  // named and indexed already
            if (!followed.empty()) {
                following.emplace_back(element, element->QualifiedName());
                element->SetQualifiedName(followed);
            }
            NoteMoved(*element);
            IndexByName(element);
        }
        if (type == kLevel) PlaceLevels(it->second, matchedByName);
    }
    ChooseDeletions(deletes, false);
    RefuseKeysAndNameApart(deletes);
    // What the script deletes gives no name: the element bears its own, as on the next run.
    for (auto& [element, given] : following) {
        const QuorvexObjectStub* source = *element->NameSource();
        if (source->IsElement() || !source->GetObject() || !DeletedOnLine(*source->GetObject().Get())) continue;
        element->SetQualifiedName(given);
        NoteMoved(*element);
        IndexByName(element);
    }
    RefuseKeyedClashes(keyed);
}

// A keyed element that renames or moves its object gives it a name that no other object of
// its class bears once the script is applied, so that the name finds one object on every
// later run. Names that only a renamed container changes stay as apart as they were.
void ScriptIdentity::RefuseKeyedClashes(const std::vector<const QuorvexObject*>& keyed) {
    // Whether the object bears the name its element gives where only its containers' elements
    // name it: the name it has now, below its container's final name.
    auto stays = [this](const QuorvexObject& element) {
        const VoidRef parent = element.GetObject()->GetParent();
        if (!parent) return false;
        thread_local std::vector<VxStringView> now, container, parts;
        element.GetObject()->QualifiedNameViews(now);
        parent->QualifiedNameViews(container);
        if (container.size() > now.size()) return false;
        FinalParts(*parent.Get(), parts);
        parts.insert(parts.end(), now.begin() + static_cast<std::ptrdiff_t>(container.size()), now.end());
        return SameParts(parts, element.QualifiedName());
    };
    std::unordered_set<const QuorvexObject*> moving;
    for (const QuorvexObject* element : keyed) {
        const auto it = m_moved.find(element->GetObject().GetObjectPointer());
        if (it == m_moved.end() || it->second != element || stays(*element)) continue;
        moving.insert(element);
        if (const VoidRef other = ExistingByFinalName(element->GetType(), element->QualifiedName(), true, true))
            ThrowObjectExists(element->CurrentLine(), element->GetObject()->GetID().ToString() +
                                                          MetadataUtil::ToQualifiedName(element->GetQualifiedName()) +
                                                          u", borne by " + other->GetID().ToString() + u" too");
    }
    for (const auto& [first, second] : m_sameName)
        if (moving.count(first) || moving.count(second)) {
            const bool inOrder = first->CurrentLine() <= second->CurrentLine();
            ThrowTwice(inOrder ? *second : *first, inOrder ? *first : *second);
        }
    m_sameName.clear();
}

// A DELETE reference names its object as an element does (its identifier, else its uid
// where uids count, else its name), but only an object of the class its element names,
// and only one that no element of the script stands for: such an object stays, on this run
// as on the next. A name finds the object that bears it once the script is applied.
void ScriptIdentity::ChooseDeletions(std::span<DeleteReference> deletes, bool byKey) {
    for (DeleteReference& d : deletes) {
        const QuorvexObjectStub* r = d.record;
        if (d.decided || !r || r->IsEmpty()) continue;
        VoidRef object;
        if (byKey) {
            const bool uidCounts = r->GetUid() != 0 && m_matchUids;
            if (!uidCounts && r->GetID().IsNull()) continue;
            object = ObjectOfKeys(d.type, r->GetID(), r->GetUid());
            // A uid that does not count and an identifier of nothing give way to the name.
            if (!object && !uidCounts && r->GetUid() != 0 && !r->QualifiedName().empty()) continue;
        } else if (!r->QualifiedName().empty()) {
            object = ExistingByFinalName(d.type, r->QualifiedName(), true, true);
        }
        d.decided = true;
        if (!object || Claimant(*object.Get())) continue;
        d.object = object;
        m_deleted.emplace(object.GetObjectPointer(), d.line);
    }
}

// What a deletion takes is judged where the script leaves objects: an object moved out of
// a container the script deletes survives in its new place, one moved into it goes with it.
// Where uids do not count, a DELETE reference's uid gives way to its name once its
// identifier names nothing: one whose identifier names one object while its name names
// another would delete the first on this run and the second on the next.
void ScriptIdentity::RefuseKeysAndNameApart(std::span<const DeleteReference> deletes) const {
    if (m_matchUids) return;
    for (const DeleteReference& d : deletes) {
        const QuorvexObjectStub* r = d.record;
        if (!d.object || !r || r->GetUid() == 0 || r->GetID().IsNull() || r->QualifiedName().empty()) continue;
        const VoidRef named = ExistingByFinalName(d.type, r->QualifiedName(), true, true);
        if (named && named != d.object)
            ThrowScriptError(u"Invalid Reference", d.line,
                             r->GetID().ToString() + MetadataUtil::ToQualifiedName(r->GetQualifiedName()) +
                                 u", a name that " + named->GetID().ToString() + u" bears");
    }
}

long ScriptIdentity::DeletedOnLine(const ARpObject& object) const {
    if (m_deleted.empty()) return 0;
    // Only moves can lead round a circle: past as many as there are, there is one.
    size_t moves = 0;
    for (const ARpObject* at = &object; at; at = FinalContainer(*at, moves)) {
        if (const auto it = m_deleted.find(at); it != m_deleted.end()) return it->second;
        if (moves > m_moved.size()) return 0;
    }
    return 0;
}

const ARpObject* ScriptIdentity::FinalContainer(const ARpObject& object, size_t& moves) const {
    const auto moved = m_moved.find(&object);
    if (moved == m_moved.end()) return object.GetParent().GetObjectPointer();
    ++moves;
    const QuorvexObject& element = *moved->second;
    // The parent its element names, once resolved; else the one its keys name.
    if (const QuorvexObjectStub* parent = element.ParentRecord(); parent && !parent->IsEmpty()) {
        if (const VoidRef there = parent->GetObject()) return there.GetObjectPointer();
        if (parent->IsElement()) return nullptr;  // a new object, which nothing deletes
    }
    if (element.NamesParentByKey()) {
        const KeyParent parent = ParentByKey(element);
        if (parent.element) return parent.element->GetObject().GetObjectPointer();
        if (parent.object) return parent.object.GetObjectPointer();
    }
    return object.GetParent().GetObjectPointer();
}

VoidRef ScriptIdentity::Kept(VoidRef object) const {
    return object && DeletedOnLine(*object.Get()) ? VoidRef() : object;
}

// --- Lookups ---

QuorvexObject* ScriptIdentity::ScriptByUid(uint32_t uid, long type) const {
    QuorvexObject* const* element = m_byUid.find(uid);
    return element && TypeIsA((*element)->GetType(), type) ? *element : nullptr;
}

QuorvexObject* ScriptIdentity::ScriptById(const VoidID& id, long type) const {
    QuorvexObject* const* element = m_byId.FindWhere(id.GetSerial(), HoldsId(id));
    return element && TypeIsA((*element)->GetType(), type) ? *element : nullptr;
}

QuorvexObject* ScriptIdentity::ScriptByName(long type, const PackedName& name, bool exact) const {
    NameTag tag = TagOf(0, name);
    for (long t : type == 0 ? EveryType() : LookupTypes(type, exact)) {
        tag.type = static_cast<int32_t>(t);
        if (QuorvexObject* const* element = m_byName.FindWhere(tag, HoldsName(name))) return *element;
    }
    return nullptr;
}

const QuorvexObject* ScriptIdentity::FirstWithUid(uint32_t uid) const {
    QuorvexObject* const* element = m_byUid.find(uid);
    return element ? *element : nullptr;
}

const QuorvexObject* ScriptIdentity::FirstWithId(const VoidID& id) const {
    QuorvexObject* const* element = m_byId.FindWhere(id.GetSerial(), HoldsId(id));
    return element ? *element : nullptr;
}

const QuorvexObject* ScriptIdentity::ElementNamed(long type, const PackedName& name) const {
    return ScriptByName(type, name, true);
}

VoidRef ScriptIdentity::ExistingByFinalName(long type, const PackedName& name, bool exact, bool unclaimed) const {
    return ExistingByFinalName(type, name, exact, unclaimed, [](const ARpObject&) { return true; });
}

template <class Accept>
VoidRef ScriptIdentity::ExistingByFinalName(long type, const PackedName& name, bool exact, bool unclaimed,
                                            Accept accept) const {
    if (name.empty()) return VoidRef();
    std::vector<VoidID> ids;
    auto fits = [&](const VoidRef& object) {
        return IsNamedInTheEnd(*object, name) && !DeletedOnLine(*object.Get()) &&
               !(unclaimed && Claimant(*object.Get())) && accept(*object);
    };
    // Its parts are copied only where the name finds something.
    auto namedInTheEnd = [&](const std::vector<VxStringView>& parts) {
        std::vector<VxString> owned;
        for (long t : type == 0 ? EveryType() : LookupTypes(type, exact)) {
            if (!m_gateway->FindFirstNamed(t, parts)) continue;
            if (owned.empty()) owned.assign(parts.begin(), parts.end());
            ids.clear();
            m_gateway->FindObjects(NamedInterfaceTypeCondition(t, owned, false), ids);
            for (const VoidID& id : ids)
                if (VoidRef object = m_gateway->GetObject(id); fits(object)) return object;
        }
        return VoidRef();
    };
    // Kept from call to call, as in FinalParts.
    thread_local std::vector<VxStringView> parts, now;
    parts.clear();
    name.ForEachPart([&](VxStringView part) { parts.push_back(part); });
    if (VoidRef object = namedInTheEnd(parts)) return object;
    // A level that follows another into another dimension bears a name nothing bears now.
    for (auto [it, last] = m_followingByName.equal_range(name.Hash()); it != last; ++it)
        if (VoidRef object = it->second->GetObject(); IsOfClass(object, type, exact) && fits(object)) return object;
    if (m_movedContainers.empty()) return VoidRef();
    // Under a container whose name changes, an object bears the container's final name
    // followed by the rest: each prefix that names such a container, the longest first,
    // tells where it lies now. The prefixes, and the gateway's hashes of the parts after
    // each, are found in one pass over the name each way. One is followed only where
    // something of the next part's name lies in its container (a part that a class pads
    // names nothing) and where some object bears a name of the hash of the container's name
    // now followed by the rest, so that a lookup costs its name's length and a step for each
    // such container on its way.
    thread_local std::vector<uint64_t> prefixes;  // the hash of each prefix's name, by its part count less one
    prefixes.clear();
    uint64_t hash = PackedName::kHashSeed;
    for (size_t i = 0; i + 1 < parts.size() && i < m_movedContainerParts; ++i)
        prefixes.push_back(hash = ExtendNameHash(hash, parts[i]));
    struct Rest {
        size_t hash, step;  // of the parts after a prefix: their hash, and kStep to the power of their count
    };
    thread_local std::vector<Rest> rests;  // by the prefix's part count less one
    rests.resize(prefixes.size());
    Rest rest{0, 1};
    for (size_t count = parts.size() - 1; count > 0; --count) {
        rest = {rest.hash + QualifiedNameHash::Part(parts[count]) * rest.step, rest.step * QualifiedNameHash::kStep};
        if (count <= rests.size()) rests[count - 1] = rest;
    }
    const std::span<const long> types = type == 0 ? EveryType() : LookupTypes(type, exact);
    for (size_t count = prefixes.size(); count > 0; --count) {
        const VxStringView below = parts[count];
        const auto [first, last] = m_movedContainers.equal_range(prefixes[count - 1]);
        for (auto it = first; it != last; ++it) {
            const VoidRef container = it->second.element->GetObject();
            if (!container) continue;
            if (!below.empty() && !m_movedContainerChildren.count({container.GetObjectPointer(), below})) continue;
            const size_t hashNow = it->second.hashNow * rests[count - 1].step + rests[count - 1].hash;
            if (std::none_of(types.begin(), types.end(),
                             [&](long t) { return m_gateway->MayBearNameOfHash(t, hashNow); }))
                continue;
            container->QualifiedNameViews(now);
            now.insert(now.end(), parts.begin() + static_cast<std::ptrdiff_t>(count), parts.end());
            if (VoidRef object = namedInTheEnd(now)) return object;
        }
    }
    return VoidRef();
}

// A reference counts by the first of uid, identifier and name that it carries, except that
// a uid that names nothing gives way to the identifier, and where uids do not match the
// repository's, then to the name.
bool ScriptIdentity::Resolve(QuorvexObjectStub*& record) const {
    QuorvexObjectStub* r = record;
    if (r->IsElement()) return true;
    if (const VoidRef object = r->GetObject()) {
        if (!DeletedOnLine(*object.Get())) return true;  // resolved already
        // Resolved before the script's deletions were known: resolved again, as on the next run.
        r->SetObject(VoidRef());
    }
    if (r->IsEmpty()) return false;
    const long type = r->GetType();
    auto take = [&](QuorvexObject* element) {
        if (element) record = element;
        return element != nullptr;
    };
    VoidRef object;
    if (r->GetUid() != 0) {
        if (m_matchUids) object = Kept(UidHolder(*m_gateway, r->GetUid(), type));
        if (!IsOfClass(object, type, false)) object = VoidRef();
        if (!object && take(ScriptByUid(r->GetUid(), type))) return true;
    }
    const bool byId = !object && !r->GetID().IsNull();
    if (byId) {
        object = Kept(m_gateway->GetObject(r->GetID()));
        if (!IsOfClass(object, type, false)) object = VoidRef();
        if (!object && take(ScriptById(r->GetID(), type))) return true;
    }
    const bool byName = !object && (r->GetUid() == 0 || !m_matchUids) && (r->GetID().IsNull() || r->GetUid() != 0) &&
                        !r->QualifiedName().empty() && (r->GetUid() == 0 || !NamesDeleted(*r, r->QualifiedName()));
    if (byName) {
        object = ExistingByFinalName(type, r->QualifiedName(), false);
        if (!object && take(ScriptByName(type, r->QualifiedName(), false))) return true;
    }
    r->SetObject(object);
    return static_cast<bool>(object);
}

// Keys that name what the script deletes, or a name that the script deletes or lies in one
// it deletes, find nothing, as they will on the next run when the object is gone: a
// fallback from the keys to the name does not take another object of that name.
bool ScriptIdentity::NamesDeleted(const QuorvexObjectStub& record, const PackedName& name) const {
    if (m_deleted.empty() && m_deletedNames.empty()) return false;
    const auto deleted = [this](const VoidRef& object) { return object && DeletedOnLine(*object.Get()) != 0; };
    if (!record.GetID().IsNull() && deleted(m_gateway->GetObject(record.GetID()))) return true;
    if (record.GetUid() != 0 && deleted(UidHolder(*m_gateway, record.GetUid(), record.GetType()))) return true;
    return LiesInDeletedName(name);
}

bool ScriptIdentity::LiesInDeletedName(const PackedName& name) const {
    if (m_deletedNames.empty()) return false;
    std::vector<VxStringView> parts;
    name.ForEachPart([&](VxStringView part) { parts.push_back(part); });
    uint64_t hash = PackedName::kHashSeed;
    for (size_t count = 1; count <= parts.size(); ++count) {
        hash = ExtendNameHash(hash, parts[count - 1]);
        const auto [first, last] = m_deletedNames.equal_range(hash);
        for (auto it = first; it != last; ++it)
            if (it->second == name.Prefix(count)) return true;
    }
    return false;
}

void ScriptIdentity::KeepOnlyNamesOfTypes(std::span<const long> types) {
    m_moved.clear();
    m_followingByName.clear();
    m_followingLevels.clear();
    m_finalNames.clear();
    m_movedContainers.clear();
    m_movedContainerChildren.clear();
    m_childrenNoted.clear();
    m_nameClaims.clear();
    m_byUid.clear();
    m_byId.clear();
    m_byName.EraseIf([&](const NameTag& tag, QuorvexObject*) {
        return std::find(types.begin(), types.end(), tag.type) == types.end();
    });
    m_byName.ShrinkToFit();
}
