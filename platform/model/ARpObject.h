#pragma once
// The common base of every repository object.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ObjectPool.h"
#include "platform/core/VxString.h"
#include "platform/model/ChangeJournal.h"
#include "platform/model/MetaClass.h"
#include "platform/model/Ref.h"
#include "platform/model/Relation.h"
#include "platform/model/VoidID.h"

class ARpGateway;
class AMetadataVisitor;

namespace qx_detail {
// Raises ErrorMessage when the text holds a character that no script can carry (a control
// character other than tab, line feed and carriage return, U+FFFE, U+FFFF, half of a
// surrogate pair): what names the kind of text, and the message shows at most shown of
// its characters, the one refused by its code.
void CheckScriptText(VxStringView text, VxStringView what, size_t shown);
// The same for the texts that objects hold besides their names.
void CheckText(VxStringView text);
}  // namespace qx_detail

// A single reference from one object to another: the target's identifier, and which
// object of that identifier it was, so that an object given the identifier after the
// target was deleted is never taken for it. A value made from an identifier alone (a
// filter, a join graph, an expression built by a caller) holds it untied until an object
// of the repository takes the value (ARpGateway::Tie).
struct ObjectLink {
    static constexpr uint64_t kUntied = 0;
    // Tied to no object: the identifier named none when the value was taken.
    static constexpr uint64_t kNoObject = UINT64_MAX;

    VoidID id;
    uint64_t sequence = kUntied;
    bool IsTied() const { return sequence != kUntied; }
    bool operator==(const ObjectLink&) const = default;
};

class ARpObject {
public:
    // Default-privilege masks; a mask is the OR of the privileges granted.
    enum : uint16_t {
        kReadable = 0x01,
        kReadWriteable = 0x03,
        kDeleteable = 0x07,
        kGrantable = 0x17,
        kAll = 0xFF,
    };

    // Names longer than this are cut (never splitting a surrogate pair). An object whose
    // class has an element of its own cannot be given the empty name, which its element
    // cannot carry; a new object's name is empty until one is set.
    static constexpr size_t kMaxNameLength = 128;

    ARpObject() = default;
    ARpObject(const ARpObject&) = delete;
    ARpObject& operator=(const ARpObject&) = delete;
    virtual ~ARpObject();

    static void* operator new(size_t bytes) { return ObjectPool::Allocate(bytes); }
    static void operator delete(void* object, size_t bytes) noexcept { ObjectPool::Free(object, bytes); }

    static const AMetaClass& GetClassMetaClass();
    virtual const AMetaClass* GetMetaClass() const { return &GetClassMetaClass(); }
    // Calls the visitor's Visit for the object's own class.
    virtual void Accept(AMetadataVisitor* /*visitor*/) {}

    const VxString& GetName() const { return m_name; }
    void SetName(VxStringView name);
    // Why no qualified name can carry the name (empty when one can): SetName's own reason,
    // so that a reader can refuse the name before anything is set.
    static VxString QualifiedNameFault(VxStringView name);
    const VxString& GetDescription() const { return m_description; }
    void SetDescription(VxString description);
    const VoidID& GetID() const { return m_id; }
    uint32_t GetUniqueNum() const { return m_uniqueNum; }
    // Raises when another object of the repository holds the number, and for 0, which
    // stands for none: every object keeps a number of its own.
    void SetUniqueNum(uint32_t uniqueNum);
    uint16_t GetIconIndex() const { return m_iconIndex; }
    void SetIconIndex(uint16_t iconIndex) { ChangeValue(m_iconIndex, iconIndex); }

    // The container; null at the top.
    VoidRef GetParent() const;
    // Whether the object may lie in the container: whether the element of its class can
    // name a container of that class (see QX_LIES_IN). Setting another is refused.
    virtual bool MayLieIn(const ARpObject& /*container*/) const { return false; }
    // Whether an object outside every container cannot be written: its element must name
    // one. A new object lies in none until one is set.
    virtual bool NeedsContainer() const { return false; }
    // The name parts from the outermost container inward, the object's own name last.
    // Objects do not hold them: they are built from the names of the containers, which
    // keeps a copy of every container's name out of every object.
    std::vector<VxString> GetQualifiedNameParts() const;
    // The same parts as views of the names the objects hold (an empty view for a part
    // that a class pads): valid while no name or container on the way changes.
    void QualifiedNameViews(std::vector<VxStringView>& parts) const;

    uint16_t GetDefaultPrivileges() const { return m_defaultPrivileges; }
    // A script carries the mask as the five masks it holds whole: any other mask (one that
    // is no OR of them, such as 0x02 or 0x1F) is refused, naming it.
    void SetDefaultPrivileges(uint16_t mask);
    bool IsDefaultReadable() const { return Has(kReadable); }
    bool IsDefaultReadWriteable() const { return Has(kReadWriteable); }
    bool IsDefaultDeleteable() const { return Has(kDeleteable); }
    bool IsDefaultGrantable() const { return Has(kGrantable); }
    bool IsDefaultAll() const { return m_defaultPrivileges == kAll; }

    void GetAliases(std::vector<VxString>& aliases) const {
        if (m_aliases)
            aliases = *m_aliases;
        else
            aliases.clear();
    }
    void SetAliases(const std::vector<VxString>& aliases);

    // The gateway that holds the object; null once it is deleted.
    ARpGateway* GetGateway() const { return m_gateway; }
    bool IsDeleted() const { return m_gateway == nullptr; }
    // Raises where container is the object or lies in it, as it would contain itself.
    void RefuseLyingIn(const ARpObject* container) const;
    // Whether other objects lie in this one.
    bool HasChildren() const { return !m_children.empty(); }
    // Calls f with each object that lies directly in this one.
    template <class F>
    void ForEachChild(F f) const {
        for (const ARpObject* child : m_children) f(*child);
    }

    // Change notifications: the relation library's callers tell the owner and the
    // member of a changed relation; the object counts them.
    void OnRelationChanged(RelID /*relation*/) { ChangeValue(m_changeCount, m_changeCount + 1); }
    uint64_t GetChangeCount() const { return m_changeCount; }

    // Instances of a relation that the object owns, in order (empty when none).
    const std::vector<RelInstance>& GetRelationInstances(RelID relation) const;

protected:
    // Makes parent the container (null: none). Raises when that would make the object
    // its own container (unless the gateway is placing objects: ARpGateway::BeginPlacing),
    // or when the parent lives in another gateway.
    void SetParentObject(ARpObject* parent);
    // Raises where parent (non-null) lives in another gateway or is of a class the object
    // may not lie in.
    void RefuseContainer(const ARpObject* parent) const;
    // Makes parent the container wherever an object is placed (MetadataUtil::SetParent):
    // a class whose setter keeps a rule places it through that setter (QX_PLACED_BY).
    virtual void PlaceIn(ARpObject* parent) { SetParentObject(parent); }
    ARpObject* GetParentObject() const { return m_parent; }
    // The object of a stored link; null when it has been deleted.
    ARpObject* ResolveLink(const ObjectLink& link) const;
    // The link to store for target (null: none). Raises when target lives in another
    // gateway.
    ObjectLink LinkTo(const ARpObject* target) const;
    VoidRef SelfRef() const { return VoidRef(const_cast<ARpObject*>(this)); }

    // Whether a field already holds a value: a floating-point number by its bits, so that
    // -0.0 and 0.0, which compare equal yet are written apart, are two values.
    template <class V>
    static bool SameValue(const V& a, const V& b) {
        if constexpr (std::is_floating_point_v<V>)
            return std::memcmp(&a, &b, sizeof(V)) == 0;
        else
            return a == b;
    }
    // The journal that must keep a change of this object: null unless a run that may be
    // undone is changing the repository and the object was there before it began.
    ChangeJournal* JournalFor() const;
    // Sets a field of the object, keeping its value for a run that may be undone.
    template <class V>
    void ChangeValue(V& field, const V& value) {
        if (ChangeJournal* journal = JournalFor()) {
            if (SameValue(field, value)) return;
            journal->Record([keep = SelfRef(), &field, old = field]() mutable { field = std::move(old); });
        }
        field = value;
    }
    // The same for a value whose equality leaves out which objects it names (see
    // ObjectLink): same(a, b) tells whether the field already holds the value.
    template <class V, class Same>
    void ChangeValue(V& field, const V& value, Same same) {
        if (ChangeJournal* journal = JournalFor()) {
            if (same(field, value)) return;
            journal->Record([keep = SelfRef(), &field, old = field]() mutable { field = std::move(old); });
        }
        field = value;
    }

private:
    friend class ARpGateway;
    friend class ARelation;
    friend class MetadataUtil;
    friend bool EraseBinaryMember(const VoidRef&, RelID, const VoidID&);
    friend void qx_detail::AddRef(ARpObject*);
    friend void qx_detail::Release(ARpObject*);

    struct RelationList {
        RelID relation;
        std::vector<RelInstance> instances;
    };
    // One entry per (owner, relation) that holds the object, with the number of
    // positions it fills there.
    struct BackLink {
        ARpObject* owner;
        RelID relation;
        uint32_t count;
    };
    struct BackLinkKeyHash {
        size_t operator()(const std::pair<const ARpObject*, RelID>& key) const noexcept;
    };
    // Position of each entry, built once an object is a member of many owners, so that
    // removing a back-link never scans them all.
    using BackLinkIndex = std::unordered_map<std::pair<const ARpObject*, RelID>, size_t, BackLinkKeyHash>;

    bool Has(uint16_t mask) const { return (m_defaultPrivileges & mask) == mask; }
    std::vector<RelInstance>& RelationInstances(RelID relation);
    void AddBackLink(ARpObject* owner, RelID relation);
    void RemoveBackLink(ARpObject* owner, RelID relation);
    size_t FindBackLink(const ARpObject* owner, RelID relation) const;
    void ClearBackLinks();

    // Every object of a repository has these: small fields sit side by side, and what few
    // objects use (aliases) is held apart.
    // Several threads may hold handles of one repository's objects at once.
    std::atomic<uint32_t> m_refCount{0};
    uint32_t m_uniqueNum = 0;
    ARpGateway* m_gateway = nullptr;
    VoidID m_id;
    uint64_t m_sequence = 0;  // creation order within the gateway
    uint16_t m_iconIndex = 0;
    uint16_t m_defaultPrivileges = kReadable;
    bool m_nameIndexed = false;
    bool m_namePending = false;  // waits to enter the name index
    VxString m_name;
    VxString m_description;
    std::unique_ptr<std::vector<VxString>> m_aliases;  // null: none
    uint64_t m_changeCount = 0;

    ARpObject* m_parent = nullptr;
    std::vector<ARpObject*> m_children;

    std::vector<RelationList> m_relations;
    std::vector<BackLink> m_backLinks;
    std::unique_ptr<BackLinkIndex> m_backLinkIndex;

    size_t m_nameHash = 0;  // of the qualified name, while it is in the index
    // Positions in the parent's children and in the gateway's indexes, kept by the gateway.
    uint32_t m_indexInParent = 0;
    uint32_t m_indexInAll = 0;
    uint32_t m_indexInType = 0;
    uint32_t m_indexInTypedName = 0;
    uint32_t m_indexInPending = 0;
};
