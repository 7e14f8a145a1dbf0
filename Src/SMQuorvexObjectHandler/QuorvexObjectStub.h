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
    QuorvexObjectStub(PackedName qualifiedName, long type) : m_qualifiedName(qualifiedName), m_type(Narrow(type)) {}
    QuorvexObjectStub(const VoidID& id, long type) : m_id(id), m_type(Narrow(type)) {}
    QuorvexObjectStub(uint32_t uid, const VoidID& id, long type) : m_id(id), m_type(Narrow(type)), m_uid(uid) {}
    virtual ~QuorvexObjectStub() = default;

    virtual long GetType() const { return m_type; }
    // True for the record of a script's element, which stands for the element's object.
    virtual bool IsElement() const { return false; }

    std::vector<VxString> GetQualifiedName() const { return m_qualifiedName.Parts(); }
    const PackedName& QualifiedName() const { return m_qualifiedName; }
    const VoidID& GetID() const { return m_id; }
    uint32_t GetUid() const { return m_uid; }
    VoidRef GetObject() const { return m_object; }
    // True when the record names nothing: no uid, no identifier, no name.
    bool IsEmpty() const { return m_uid == 0 && m_id.IsNull() && m_qualifiedName.empty(); }

    void SetType(long type) { m_type = Narrow(type); }
    // The name's text must last as long as the record (the run keeps it).
    void SetQualifiedName(PackedName name) { m_qualifiedName = name; }
    void SetID(const VoidID& id) { m_id = id; }
    void SetUid(uint32_t uid) { m_uid = uid; }
    void SetObject(const VoidRef& object) { m_object = object; }

private:
    // Type identifiers are small numbers: the record keeps one beside the uid.
    static int32_t Narrow(long type) { return static_cast<int32_t>(type); }

    PackedName m_qualifiedName;
    VoidID m_id;
    VoidRef m_object;
    int32_t m_type = 0;
    uint32_t m_uid = 0;
};
