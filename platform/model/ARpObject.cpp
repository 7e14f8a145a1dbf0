#include "platform/model/ARpObject.h"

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
void AddRef(ARpObject* object) {
    if (object) object->m_refCount.fetch_add(1, std::memory_order_relaxed);
}
void Release(ARpObject* object) {
    if (object && object->m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object;
}
void CheckClass(ARpObject* object, const AMetaClass& wanted) {
    if (!object->GetMetaClass()->IsA(wanted)) UnsupportedInterfaceThrower::Throw(object->GetMetaClass(), wanted);
}
}  // namespace qx_detail

void UnsupportedInterfaceThrower::Throw(const AMetaClass* objectClass, const AMetaClass& wanted) {
    throw ErrorMessage(u"An object of class " + VxFromUtf8(objectClass ? objectClass->GetName() : "(none)") +
                       u" is not of class " + VxFromUtf8(wanted.GetName()));
}

namespace {
// A name is written wherever its object is named (its own element, its children's and the
// references to it): a character that no text can carry would spoil all of those.
void CheckName(VxStringView name) {
    const size_t bad = BaseStringUtil::FindNonTextCharacter(name);
    if (bad == VxString::npos) return;
    throw ErrorMessage(
        u"The name \"" + BaseStringUtil::VisibleText(BaseStringUtil::Truncated(name, ARpObject::kMaxNameLength)) +
        u"\" holds the character " + BaseStringUtil::CharacterCode(name[bad]) + u", which no name may hold");
}
}  // namespace

void ARpObject::SetName(VxStringView name) {
    CheckName(name);
    // A script carries at most this much of a name: a longer one would read back as
    // another name.
    name = BaseStringUtil::Truncated(name, kMaxNameLength);
    if (name == m_name) return;
    if (m_gateway) {
        m_gateway->Rename(this, &name, nullptr);
    } else {
        m_name = name;
    }
}

void ARpObject::SetDescription(VxString description) {
    if (ChangeJournal* journal = JournalFor()) {
        if (description == m_description) return;
        journal->Record([keep = SelfRef(), this, old = m_description]() mutable { m_description = std::move(old); });
    }
    m_description = std::move(description);
}

void ARpObject::SetAliases(const std::vector<VxString>& aliases) {
    if (ChangeJournal* journal = JournalFor()) {
        std::vector<VxString> old;
        GetAliases(old);
        if (old == aliases) return;
        journal->Record([keep = SelfRef(), this, old = std::move(old)] {
            m_aliases = old.empty() ? nullptr : std::make_unique<std::vector<VxString>>(old);
        });
    }
    m_aliases = aliases.empty() ? nullptr : std::make_unique<std::vector<VxString>>(aliases);
}

ChangeJournal* ARpObject::JournalFor() const {
    ChangeJournal* journal = m_gateway ? m_gateway->m_journal.get() : nullptr;
    return journal && !journal->IsNew(m_sequence) ? journal : nullptr;
}

void ARpObject::SetParentObject(ARpObject* parent) {
    if (parent == m_parent) return;
    for (ARpObject* p = parent; p; p = p->m_parent)
        if (p == this) throw ErrorMessage(u"An object cannot contain itself: " + m_name);
    if (parent && parent->m_gateway != m_gateway)
        throw ErrorMessage(u"The container of " + m_name + u" belongs to another repository");
    if (m_gateway) m_gateway->Rename(this, nullptr, &parent);
}

void ARpObject::QualifiedNameViews(std::vector<VxStringView>& parts) const {
    // From the outermost container inward: each object takes its container's parts (as
    // many of them as its class keeps, padded with empty ones) and adds its own name.
    thread_local std::vector<const ARpObject*> chain;
    chain.clear();
    for (const ARpObject* o = this; o; o = o->m_parent) chain.push_back(o);
    parts.clear();
    for (auto o = chain.rbegin(); o != chain.rend(); ++o) {
        const int kept = (*o)->GetMetaClass()->GetParentNameParts();
        if (kept > 0 && (*o)->m_parent) parts.resize(static_cast<size_t>(kept));
        parts.push_back((*o)->m_name);
    }
}

std::vector<VxString> ARpObject::GetQualifiedNameParts() const {
    thread_local std::vector<VxStringView> views;
    QualifiedNameViews(views);
    return std::vector<VxString>(views.begin(), views.end());
}

void ARpObject::SetUniqueNum(uint32_t uniqueNum) {
    if (m_gateway)
        m_gateway->ChangeUniqueNum(this, uniqueNum);
    else
        m_uniqueNum = uniqueNum;
}

ObjectLink ARpObject::LinkTo(const ARpObject* target) const {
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
    return target && target->m_sequence == link.sequence ? target : nullptr;
}

const std::vector<RelInstance>& ARpObject::GetRelationInstances(RelID relation) const {
    static const std::vector<RelInstance> kNone;
    for (const RelationList& list : m_relations)
        if (list.relation == relation) return list.instances;
    return kNone;
}

std::vector<RelInstance>& ARpObject::RelationInstances(RelID relation) {
    for (RelationList& list : m_relations)
        if (list.relation == relation) return list.instances;
    m_relations.push_back({relation, {}});
    return m_relations.back().instances;
}

size_t ARpObject::BackLinkKeyHash::operator()(const std::pair<const ARpObject*, RelID>& key) const noexcept {
    return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
}

size_t ARpObject::FindBackLink(const ARpObject* owner, RelID relation) const {
    if (m_backLinkIndex) {
        auto it = m_backLinkIndex->find({owner, relation});
        return it == m_backLinkIndex->end() ? SIZE_MAX : it->second;
    }
    for (size_t i = 0; i < m_backLinks.size(); ++i)
        if (m_backLinks[i].owner == owner && m_backLinks[i].relation == relation) return i;
    return SIZE_MAX;
}

void ARpObject::AddBackLink(ARpObject* owner, RelID relation) {
    constexpr size_t kIndexFrom = 16;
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
    if (at == SIZE_MAX || --m_backLinks[at].count > 0) return;
    if (m_backLinkIndex) m_backLinkIndex->erase({owner, relation});
    if (at + 1 != m_backLinks.size()) {
        m_backLinks[at] = m_backLinks.back();
        if (m_backLinkIndex) (*m_backLinkIndex)[{m_backLinks[at].owner, m_backLinks[at].relation}] = at;
    }
    m_backLinks.pop_back();
}

void ARpObject::ClearBackLinks() {
    m_backLinks.clear();
    m_backLinkIndex.reset();
}
