#include "platform/model/ARpObject.h"

#include <algorithm>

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
    if (object) ++object->m_refCount;
}
void Release(ARpObject* object) {
    if (object && --object->m_refCount == 0) delete object;
}
void CheckClass(ARpObject* object, const AMetaClass& wanted) {
    if (!object->GetMetaClass()->IsA(wanted)) UnsupportedInterfaceThrower::Throw(object->GetMetaClass(), wanted);
}
}  // namespace qx_detail

void UnsupportedInterfaceThrower::Throw(const AMetaClass* objectClass, const AMetaClass& wanted) {
    throw ErrorMessage(u"An object of class " + VxFromUtf8(objectClass ? objectClass->GetName() : "(none)") +
                       u" is not of class " + VxFromUtf8(wanted.GetName()));
}

void ARpObject::SetName(const VxString& name) {
    if (name == m_name) return;
    if (m_gateway) {
        m_gateway->Rename(this, &name, nullptr);
    } else {
        m_name = name;
        ComputeQualifiedName();
    }
}

void ARpObject::SetParentObject(ARpObject* parent) {
    if (parent == m_parent) return;
    for (ARpObject* p = parent; p; p = p->m_parent)
        if (p == this) throw ErrorMessage(u"An object cannot contain itself: " + m_name);
    if (parent && parent->m_gateway != m_gateway)
        throw ErrorMessage(u"The container of " + m_name + u" belongs to another repository");
    if (m_gateway) m_gateway->Rename(this, nullptr, &parent);
}

void ARpObject::ComputeQualifiedName() {
    if (!m_parent) {
        m_qualifiedName.assign(1, m_name);
        return;
    }
    m_qualifiedName = m_parent->m_qualifiedName;
    if (int parts = GetMetaClass()->GetParentNameParts(); parts > 0) m_qualifiedName.resize(static_cast<size_t>(parts));
    m_qualifiedName.push_back(m_name);
}

void ARpObject::SetUniqueNum(uint32_t uniqueNum) {
    m_uniqueNum = uniqueNum;
    if (m_gateway) m_gateway->NoteUniqueNum(uniqueNum);
}

VoidRef ARpObject::GetParent() const { return VoidRef(m_parent); }

ARpObject* ARpObject::ResolveLink(const VoidID& id) const { return m_gateway ? m_gateway->FindObject(id) : nullptr; }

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

void ARpObject::RemoveBackLink(ARpObject* owner, RelID relation) {
    auto it = std::find_if(m_backLinks.begin(), m_backLinks.end(),
                           [&](const BackLink& l) { return l.owner == owner && l.relation == relation; });
    if (it != m_backLinks.end()) {
        *it = m_backLinks.back();
        m_backLinks.pop_back();
    }
}

void ARpObject::EraseInstancesHolding(RelID relation, const ARpObject* object) {
    std::vector<RelInstance>& instances = RelationInstances(relation);
    std::erase_if(instances, [&](const RelInstance& inst) {
        if (std::find(inst.args.begin(), inst.args.end(), object) == inst.args.end()) return false;
        for (ARpObject* member : inst.args)
            if (member && member != this && member != object) member->RemoveBackLink(this, relation);
        return true;
    });
}
