/*
 * Implements the checked setters, containment, links and relation back-links of the repository
 * base object. Setters check their text first. Names, containers and unique numbers are handed to
 * the owning gateway when there is one. Other fields record an undo closure in the journal before
 * they are written, so a failed run can be put back newest first. Qualified names are rebuilt from
 * the container chain on each call. Back-links count the positions each (owner, relation) fills,
 * and a hash index replaces the linear scan once there are more than 16 entries.
 */
#include "platform/model/ARpObject.h"

#include <cstdio>

#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpGateway.h"

const AMetaClass& ARpObject::GetClassMetaClass() {
    static const AMetaClass meta(0, "ARpObject", nullptr, nullptr);
    return meta;
}
const AMetaClass& MetaClassOf(const ARpObject*) { return ARpObject::GetClassMetaClass(); }

ARpObject::~ARpObject() = default;

namespace qx_detail {
// A null object is ignored. Relaxed order is enough to raise the count, because the caller already
// holds a reference.
void AddRef(ARpObject* object) {
    if (object) object->m_refCount.fetch_add(1, std::memory_order_relaxed);
}
// acq_rel makes the writes done through other handles visible before the thread that drops the
// count from 1 to 0 deletes the object.
void Release(ARpObject* object) {
    if (object && object->m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object;
}
// The object must be non-null. The check passes for the wanted class and for any class IsA accepts
// for it.
void CheckClass(ARpObject* object, const AMetaClass& wanted) {
    if (!object->GetMetaClass()->IsA(wanted)) UnsupportedInterfaceThrower::Throw(object->GetMetaClass(), wanted);
}
}  // namespace qx_detail

void UnsupportedInterfaceThrower::Throw(const AMetaClass* objectClass, const AMetaClass& wanted) {
    throw ErrorMessage(u"An object of class " + VxFromUtf8(objectClass ? objectClass->GetName() : "(none)") +
                       u" is not of class " + VxFromUtf8(wanted.GetName()));
}

// For example, with shown 40 and a 60-character text, the first 40 characters are shown, followed
// by an ellipsis inside the closing quote.
void qx_detail::CheckScriptText(VxStringView text, VxStringView what, size_t shown) {
    const size_t bad = BaseStringUtil::FindNonTextCharacter(text);
    if (bad == VxString::npos) return;
    throw ErrorMessage(u"The " + VxString(what) + u" \"" +
                       BaseStringUtil::VisibleText(BaseStringUtil::Truncated(text, shown)) +
                       (text.size() > shown ? u"...\"" : u"\"") + u" holds the character " +
                       BaseStringUtil::CharacterCode(text[bad]) + u", which no " + VxString(what) + u" may hold");
}

void qx_detail::CheckText(VxStringView text) {
    constexpr size_t kShown = 40;
    CheckScriptText(text, u"text", kShown);
}

// An empty result means the name is acceptable.
VxString ARpObject::QualifiedNameFault(VxStringView name) {
    // Qualified names quote their parts without escaping, and a reader takes a double quote
    // followed by a dot for the end of a part.
    name = BaseStringUtil::Truncated(name, kMaxNameLength);
    // The search runs on the truncated name, so a quote-dot pair that sits across the cut point is
    // not refused, because SetName drops it.
    if (name.find(u"\".") == VxStringView::npos) return {};
    return u"The name \"" + BaseStringUtil::VisibleText(name) +
           u"\" holds a double quote followed by a dot, which no qualified name can carry";
}

// The order matters: the characters are checked, then the qualified-name rule, then the empty-name
// rule, and only then is the name cut to kMaxNameLength.
void ARpObject::SetName(VxStringView name) {
    // A name is written wherever its object is named (its own element, its children's and
    // the references to it): a character that no text can carry would spoil all of those.
    qx_detail::CheckScriptText(name, u"name", kMaxNameLength);
    if (VxString fault = QualifiedNameFault(name); !fault.empty()) throw ErrorMessage(fault);
    if (name.empty() && GetMetaClass()->GetScriptForm() == AMetaClass::ScriptForm::kOwnElement)
        throw ErrorMessage(u"An object of class " + VxFromUtf8(GetMetaClass()->GetName()) +
                           u" cannot have the empty name: a script names it by its name");
    // A script carries at most this much of a name: a longer one would read back as
    // another name.
    name = BaseStringUtil::Truncated(name, kMaxNameLength);
    // An unchanged name returns before any gateway call.
    if (name == m_name) return;
    if (m_gateway) {
        // With a gateway, the new name goes through Rename, which takes the name and no new
        // parent.
        m_gateway->Rename(this, &name, nullptr);
    } else {
        // Without a gateway, the name is stored directly and nothing is journaled.
        m_name = name;
    }
}

// held collects each standard mask whose bits are all in mask. For 0x1F, held is 0x17, which
// differs from mask, so 0x1F is refused. For 0x07, held is 0x07 and it is accepted. 0 is accepted
// because held stays 0.
void ARpObject::SetDefaultPrivileges(uint16_t mask) {
    uint16_t held = 0;
    for (uint16_t standard : {kReadable, kReadWriteable, kDeleteable, kGrantable, kAll})
        if ((mask & standard) == standard) held |= standard;
    if (held != mask) {
        char hex[8];
        // Eight bytes hold "0x" and up to four hex digits of a 16-bit value, plus the terminator.
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(mask));
        throw ErrorMessage(u"The default privileges " + VxAscii(hex) +
                           u" are no combination of the masks 0x01, 0x03, 0x07, 0x17 and 0xFF that a script carries");
    }
    ChangeValue(m_defaultPrivileges, mask);
}

void ARpObject::SetDescription(VxString description) {
    qx_detail::CheckText(description);
    // The equality shortcut applies only while journaling; otherwise the value is always assigned.
    if (ChangeJournal* journal = JournalFor()) {
        if (description == m_description) return;
        // keep holds a reference that keeps the object alive until the undo runs or is dropped.
        journal->Record([keep = SelfRef(), this, old = m_description]() mutable { m_description = std::move(old); });
    }
    m_description = std::move(description);
}

void ARpObject::SetAliases(const std::vector<VxString>& aliases) {
    // Every alias is checked before anything changes, so a bad alias leaves the old list intact.
    for (const VxString& alias : aliases) qx_detail::CheckText(alias);
    if (ChangeJournal* journal = JournalFor()) {
        std::vector<VxString> old;
        GetAliases(old);
        if (old == aliases) return;
        journal->Record([keep = SelfRef(), this, old = std::move(old)] {
            m_aliases = old.empty() ? nullptr : std::make_unique<std::vector<VxString>>(old);
        });
    }
    // An empty list is stored as null, which GetAliases reports as empty.
    m_aliases = aliases.empty() ? nullptr : std::make_unique<std::vector<VxString>>(aliases);
}

ChangeJournal* ARpObject::JournalFor() const {
    ChangeJournal* journal = m_gateway ? m_gateway->m_journal.get() : nullptr;
    // The result is null when there is no gateway, when the gateway has no journal, or when the
    // object was created during the run, because undoing the run removes such objects.
    return journal && !journal->IsNew(m_sequence) ? journal : nullptr;
}

void ARpObject::SetParentObject(ARpObject* parent) {
    if (parent == m_parent) return;
    // While the gateway is placing objects, the self-containment check waits until all objects are
    // placed. A parent equal to the object is still refused at once.
    if (m_gateway && m_gateway->m_placing && parent != this)
        m_gateway->m_placed.push_back(this);  // checked once every object is placed
    else
        RefuseLyingIn(parent);
    // The gateway and class checks run in every case.
    RefuseContainer(parent);
    if (m_gateway) m_gateway->Rename(this, nullptr, &parent);
}

void ARpObject::RefuseLyingIn(const ARpObject* container) const {
    // The walk goes up from the container through its ancestors, so the container itself and any
    // container above it are tested.
    for (const ARpObject* p = container; p; p = p->m_parent)
        if (p == this) throw ErrorMessage(u"An object cannot contain itself: " + m_name);
}

void ARpObject::RefuseContainer(const ARpObject* parent) const {
    if (!parent) return;
    if (parent->m_gateway != m_gateway)
        throw ErrorMessage(u"The container of " + m_name + u" belongs to another repository");
    if (!MayLieIn(*parent))
        throw ErrorMessage(u"The " + VxFromUtf8(GetMetaClass()->GetName()) + u" \"" + m_name +
                           u"\" cannot lie in the " + VxFromUtf8(parent->GetMetaClass()->GetName()) + u" \"" +
                           parent->m_name + u"\": no script names a container of that class for it");
}

void ARpObject::QualifiedNameViews(std::vector<VxStringView>& parts) const {
    // From the outermost container inward: each object takes its container's parts (as
    // many of them as its class keeps, padded with empty ones) and adds its own name.
    thread_local std::vector<const ARpObject*> chain;
    chain.clear();
    // chain is thread_local so that it is reused between calls instead of being allocated each
    // time.
    for (const ARpObject* o = this; o; o = o->m_parent) chain.push_back(o);
    parts.clear();
    for (auto o = chain.rbegin(); o != chain.rend(); ++o) {
        const int kept = (*o)->GetMetaClass()->GetParentNameParts();
        // Example: top A gives [A]. Child B whose class keeps 2 resizes to [A, ""] and adds B,
        // giving [A, "", B]. A kept value of 0 takes every part of the container. The resize also
        // cuts parts beyond kept.
        if (kept > 0 && (*o)->m_parent) parts.resize(static_cast<size_t>(kept));
        parts.push_back((*o)->m_name);
    }
}

std::vector<VxString> ARpObject::GetQualifiedNameParts() const {
    thread_local std::vector<VxStringView> views;
    QualifiedNameViews(views);
    // The views point into the objects' names, so they are copied into owned strings before
    // returning.
    return std::vector<VxString>(views.begin(), views.end());
}

void ARpObject::SetUniqueNum(uint32_t uniqueNum) {
    // A script reads uid="0" as no number and hands the object another one.
    if (uniqueNum == UniqueNum::kUndefined)
        throw ErrorMessage(u"The unique number of " + m_name + u" cannot be 0, which stands for none");
    // With a gateway, the change goes through ChangeUniqueNum, which takes the object and the
    // number.
    if (m_gateway)
        m_gateway->ChangeUniqueNum(this, uniqueNum);
    else
        m_uniqueNum = uniqueNum;
}

ObjectLink ARpObject::LinkTo(const ARpObject* target) const {
    // A null target gives an untied link.
    if (!target) return ObjectLink();
    // A link is read back through this object's gateway, where a foreign identifier would
    // name some other object.
    if (m_gateway && target->m_gateway && target->m_gateway != m_gateway)
        throw ErrorMessage(u"The object " + m_name + u" cannot refer to " + target->m_name +
                           u", which belongs to another repository");
    return ObjectLink{target->m_id, target->m_sequence};
}

VoidRef ARpObject::GetParent() const { return VoidRef(m_parent); }

ARpObject* ARpObject::ResolveLink(const ObjectLink& link) const {
    ARpObject* target = m_gateway ? m_gateway->FindObject(link.id) : nullptr;
    // The sequence check refuses an object that later took the same identifier.
    return target && target->m_sequence == link.sequence ? target : nullptr;
}

const std::vector<RelInstance>& ARpObject::GetRelationInstances(RelID relation) const {
    // The static empty vector keeps the returned reference valid when no list exists.
    static const std::vector<RelInstance> kNone;
    for (const RelationList& list : m_relations)
        if (list.relation == relation) return list.instances;
    return kNone;
}

std::vector<RelInstance>& ARpObject::RelationInstances(RelID relation) {
    for (RelationList& list : m_relations)
        if (list.relation == relation) return list.instances;
    // An empty list is created on first use. The pushback can move the lists, which invalidates
    // references returned earlier.
    m_relations.push_back({relation, {}});
    return m_relations.back().instances;
}

size_t ARpObject::BackLinkKeyHash::operator()(const std::pair<const ARpObject*, RelID>& key) const noexcept {
    return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
}

size_t ARpObject::FindBackLink(const ARpObject* owner, RelID relation) const {
    if (m_backLinkIndex) {
        auto it = m_backLinkIndex->find({owner, relation});
        // SIZE_MAX means that the pair holds no entry.
        return it == m_backLinkIndex->end() ? SIZE_MAX : it->second;
    }
    for (size_t i = 0; i < m_backLinks.size(); ++i)
        if (m_backLinks[i].owner == owner && m_backLinks[i].relation == relation) return i;
    return SIZE_MAX;
}

void ARpObject::AddBackLink(ARpObject* owner, RelID relation) {
    constexpr size_t kIndexFrom = 16;
    // A pair that is already present only has its count raised.
    if (size_t at = FindBackLink(owner, relation); at != SIZE_MAX) {
        ++m_backLinks[at].count;
        return;
    }
    m_backLinks.push_back({owner, relation, 1});
    if (m_backLinkIndex) {
        m_backLinkIndex->emplace(std::pair<const ARpObject*, RelID>(owner, relation), m_backLinks.size() - 1);
    } else if (m_backLinks.size() > kIndexFrom) {
        m_backLinkIndex = std::make_unique<BackLinkIndex>();
        for (size_t i = 0; i < m_backLinks.size(); ++i)
            m_backLinkIndex->emplace(std::pair<const ARpObject*, RelID>(m_backLinks[i].owner, m_backLinks[i].relation),
                                     i);
    }
}

void ARpObject::RemoveBackLink(ARpObject* owner, RelID relation) {
    const size_t at = FindBackLink(owner, relation);
    // An unknown pair is ignored. The entry goes only when its count reaches zero.
    if (at == SIZE_MAX || --m_backLinks[at].count > 0) return;
    if (m_backLinkIndex) m_backLinkIndex->erase({owner, relation});
    if (at + 1 != m_backLinks.size()) {
        // The last entry is moved into the hole, so order is not kept, and its index position is
        // updated to match.
        m_backLinks[at] = m_backLinks.back();
        if (m_backLinkIndex) (*m_backLinkIndex)[{m_backLinks[at].owner, m_backLinks[at].relation}] = at;
    }
    m_backLinks.pop_back();
}

void ARpObject::ClearBackLinks() {
    m_backLinks.clear();
    // The index is dropped too, so lookups scan the vector again until more than 16 entries exist.
    m_backLinkIndex.reset();
}
