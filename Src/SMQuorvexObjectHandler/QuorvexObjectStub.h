#pragma once
// The identity of an object that a script element declares or refers to.
#include <cstdint>
#include <vector>

#include "Src/SMQuorvexObjectHandler/PackedName.h"
#include "platform/core/VxString.h"
#include "platform/model/Ref.h"
#include "platform/model/VoidID.h"

class QuorvexObjectStub {
public:
    QuorvexObjectStub() = default;
    QuorvexObjectStub(PackedName qualifiedName, long type) : m_qualifiedName(qualifiedName), m_type(type) {}
    QuorvexObjectStub(const VoidID& id, long type) : m_id(id), m_type(type) {}
    QuorvexObjectStub(uint32_t uid, const VoidID& id, long type) : m_id(id), m_type(type), m_uid(uid) {}
    virtual ~QuorvexObjectStub() = default;

    virtual long GetType() const { return m_type; }

    std::vector<VxString> GetQualifiedName() const { return m_qualifiedName.Parts(); }
    const PackedName& QualifiedName() const { return m_qualifiedName; }
    const VoidID& GetID() const { return m_id; }
    uint32_t GetUid() const { return m_uid; }
    uint32_t GetParentUid() const { return m_parentUid; }
    const VoidID& GetParentID() const { return m_parentID; }
    VoidRef GetObject() const { return m_object; }
    // True when the record names nothing: no uid, no identifier, no name.
    bool IsEmpty() const { return m_uid == 0 && m_id.IsNull() && m_qualifiedName.empty(); }

    void SetType(long type) { m_type = type; }
    // The name's text must last as long as the record (the run keeps it).
    void SetQualifiedName(PackedName name) { m_qualifiedName = name; }
    void SetID(const VoidID& id) { m_id = id; }
    void SetUid(uint32_t uid) { m_uid = uid; }
    void SetParentUid(uint32_t uid) { m_parentUid = uid; }
    void SetParentID(const VoidID& id) { m_parentID = id; }
    void SetObject(const VoidRef& object) { m_object = object; }

private:
    PackedName m_qualifiedName;
    VoidID m_id;
    VoidID m_parentID;
    VoidRef m_object;
    long m_type = 0;
    uint32_t m_uid = 0;
    uint32_t m_parentUid = 0;
};
