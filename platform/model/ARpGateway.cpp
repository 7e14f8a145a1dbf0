/*
 * Keeps the repository's objects and their indexes. m_byID owns the objects. Creation-order lists
 * (all objects, and one per type) leave holes when objects are removed. A name index keyed by type
 * and qualified name is filled lazily, and a map finds objects by unique number. Adopt enters a
 * new object into every index and queues its name; name lookups first index the queued names of
 * their type under m_nameLock. DeleteTree removes whole subtrees. Between BeginChanges and
 * KeepChanges or UndoChanges, changes record undo closures in the journal and lists are not
 * compacted, so RestoreTree can put objects back into their old slots. Each object stores its own
 * position in every list or bucket through a pointer-to-member, so removal takes constant time.
 */
#include "platform/model/ARpGateway.h"

#include <algorithm>

#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"

namespace {
// A part held as a string and the same part seen through a view hash alike.
template <class Part>
size_t HashParts(const std::vector<Part>& name) {
    size_t h = 0;
    // Each part goes through a VxStringView, so both overloads give equal hashes. For parts [a,
    // b]: h = (0·kStep + P(a))·kStep + P(b) = P(a)·kStep + P(b).
    for (VxStringView part : name) h = h * QualifiedNameHash::kStep + QualifiedNameHash::Part(part);
    return h;
}
}  // namespace

size_t QualifiedNameHash::operator()(const std::vector<VxString>& name) const noexcept { return HashParts(name); }
size_t QualifiedNameHash::operator()(const std::vector<VxStringView>& name) const noexcept { return HashParts(name); }

size_t std::hash<TypeIDQName>::operator()(const TypeIDQName& key) const noexcept {
    // Mixes in the type identifier the same way NameKeyHash does.
    return QualifiedNameHash()(key.name) ^ (static_cast<size_t>(key.typeID) * 0x9E3779B97F4A7C15ull);
}

bool ARpGateway::NameKeyEqual::operator()(const NameKey& a, const NameKey& b) const {
    // Keys of different types or hashes never match, and no name is built for them.
    if (a.typeID != b.typeID || a.hash != b.hash) return false;
    // A key that holds no object, name or views matches any bucket of its type and hash;
    // MayBearNameOfHash relies on this.
    if ((!a.object && !a.name && !a.views) || (!b.object && !b.name && !b.views)) return true;
    // Two keys that were looked up by name compare their strings directly.
    if (!a.object && !b.object && a.name && b.name) return *a.name == *b.name;
    if (a.object && a.object == b.object) return true;  // an object leaving the index meets its own key
    // Two per-thread buffers, one per side, so building a qualified name allocates nothing after
    // the first comparisons.
    thread_local std::vector<VxStringView> left, right;
    const auto viewsOf = [](const NameKey& key, std::vector<VxStringView>& buffer) -> const std::vector<VxStringView>& {
        // Views of a looked-up name are preferred, then a key object's current qualified name,
        // then views of held strings.
        if (key.views) return *key.views;
        if (key.object)
            key.object->QualifiedNameViews(buffer);
        else
            buffer.assign(key.name->begin(), key.name->end());
        return buffer;
    };
    // The keys match when their names have the same parts in the same order.
    return viewsOf(a, left) == viewsOf(b, right);
}

namespace {
// The refusal of a unique number that another object holds; `whose` names the object that
// asked for it, unless it is a new one.
ErrorMessage UniqueNumberHeld(uint32_t uniqueNum, const VxString* whose, const ARpObject& holder) {
    return ErrorMessage(u"The unique number " + BaseStringUtil::StringFrom(static_cast<int64_t>(uniqueNum)) +
                        (whose ? u" of " + *whose : VxString()) + u" is already held by " + holder.GetName());
}
}  // namespace

ARpGateway::ARpGateway() = default;

ARpGateway::~ARpGateway() {
    // Handles held outside may outlive the repository: leave every object detached,
    // with no pointer into objects that are about to go.
    m_byID.ForEach([](const VoidID&, const Ref<ARpObject>& object) {
        // Runs for every object still held, before m_byID releases its handles.
        ARpObject* o = object.Get();
        o->m_gateway = nullptr;
        o->m_parent = nullptr;
        o->m_children.clear();
        o->m_relations.clear();
        o->ClearBackLinks();
    });
}

void ARpGateway::ListAdd(OrderedList& list, ARpObject* object, IndexMember index) {
    // The position is stored in the object so that ListRemove can find its slot without a search.
    object->*index = static_cast<uint32_t>(list.items.size());
    list.items.push_back(object);
}

void ARpGateway::ListRemove(OrderedList& list, ARpObject* object, IndexMember index) const {
    // The slot becomes a hole rather than being erased, so the positions stored in later objects
    // stay valid.
    list.items[object->*index] = nullptr;
    ++list.holes;
    // While a journal is open, nothing is compacted: RestoreTree writes each object back at its
    // stored position, and UndoChanges finds the run's objects past the starting size.
    if (!m_journal) ListCompact(list, index);
}

// Once holes are as many as the objects, the list closes them.
void ARpGateway::ListCompact(OrderedList& list, IndexMember index) {
    // Holes must reach half the size plus 8. A list of 100 compacts at 58 holes but not at 57.
    // Because holes never exceed the size, a list of fewer than 16 entries never compacts.
    if (list.holes * 2 < list.items.size() + 16) return;
    size_t n = 0;
    // Live objects slide forward in their order, and each learns its new position.
    for (ARpObject* o : list.items) {
        if (!o) continue;
        o->*index = static_cast<uint32_t>(n);
        list.items[n++] = o;
    }
    list.items.resize(n);
    list.holes = 0;
}

void ARpGateway::BucketAdd(std::vector<ARpObject*>& bucket, ARpObject* object, IndexMember index) {
    object->*index = static_cast<uint32_t>(bucket.size());
    bucket.push_back(object);
}

void ARpGateway::BucketRemove(std::vector<ARpObject*>& bucket, ARpObject* object, IndexMember index) {
    // Swap-with-last removal: constant time, but the order within the bucket is lost. When the
    // object is itself last, it is written over itself and then popped.
    const uint32_t at = object->*index;
    ARpObject* last = bucket.back();
    bucket[at] = last;
    last->*index = at;
    bucket.pop_back();
}

void ARpGateway::FindObjects(const ACondition& condition, std::vector<VoidID>& ids) const {
    auto appendList = [&ids](const OrderedList& list) {
        // Reserves room for the live entries only.
        ids.reserve(ids.size() + list.items.size() - list.holes);
        for (ARpObject* o : list.items)
            if (o) ids.push_back(o->GetID());
    };
    auto appendBucket = [&ids](const std::vector<ARpObject*>& bucket) {
        // A bucket keeps no order; hand its objects out in creation order.
        size_t first = ids.size();
        for (ARpObject* o : bucket) ids.push_back(o->GetID());
        if (bucket.size() > 1) {
            std::vector<std::pair<uint64_t, VoidID>> sorted;
            // Sequences are unique per gateway, so sorting by them alone fixes the order.
            for (ARpObject* o : bucket) sorted.emplace_back(o->m_sequence, o->GetID());
            std::sort(sorted.begin(), sorted.end());
            for (size_t i = 0; i < sorted.size(); ++i) ids[first + i] = sorted[i].second;
        }
    };
    switch (condition.GetKind()) {
        case ACondition::kAll: appendList(m_all); break;
        case ACondition::kType: {
            long type = static_cast<const InterfaceTypeCondition&>(condition).GetTypeID();
            // Type 0 stands for every type.
            if (type == 0) {
                appendList(m_all);
            } else if (auto it = m_byType.find(type); it != m_byType.end()) {
                appendList(it->second);
            }
            break;
        }
        case ACondition::kNamedType: {
            // Indexing pending names changes the mutable index, so it and the read that follows
            // happen under the lock.
            const std::lock_guard<std::mutex> lock(m_nameLock);
            const auto& named = static_cast<const NamedInterfaceTypeCondition&>(condition);
            IndexPendingNames(named.GetTypeID());
            const size_t hash = QualifiedNameHash()(named.GetName());
            auto bucketOf = [&](long type) -> const std::vector<ARpObject*>* {
                // The key holds the name and no object, so comparison takes the string path or
                // builds the bucket object's name.
                auto it = m_byTypedName.find(NameKey{type, nullptr, &named.GetName(), hash});
                return it == m_byTypedName.end() ? nullptr : &it->second;
            };
            if (named.GetTypeID() != 0) {
                if (const std::vector<ARpObject*>* bucket = bucketOf(named.GetTypeID())) appendBucket(*bucket);
                break;
            }
            // For any type, each type that ever had objects is asked once. The buckets are merged
            // and then sorted together into creation order.
            std::vector<ARpObject*> found;
            for (const auto& [type, objects] : m_byType)
                if (const std::vector<ARpObject*>* bucket = bucketOf(type))
                    found.insert(found.end(), bucket->begin(), bucket->end());
            appendBucket(found);
            break;
        }
    }
}

void ARpGateway::GetObjects(const std::vector<VoidID>& ids, std::vector<VoidRef>& objects) const {
    objects.reserve(objects.size() + ids.size());
    for (const VoidID& id : ids) objects.push_back(GetObject(id));
}

ARpObject* ARpGateway::FindObject(const VoidID& id) const {
    // A null identifier returns early, without a lookup.
    if (id.IsNull()) return nullptr;
    const Ref<ARpObject>* object = m_byID.find(id);
    return object ? object->Get() : nullptr;
}

VoidRef ARpGateway::GetObject(const VoidID& id) const { return VoidRef::FromObject(FindObject(id)); }

ARpObject* ARpGateway::FindFirstNamed(long typeID, const std::vector<VxStringView>& name, const ARpObject* owner,
                                      size_t* count) const {
    const std::lock_guard<std::mutex> lock(m_nameLock);
    IndexPendingNames(typeID);
    // An owner in the index has the hash of its name at hand.
    const size_t hash = owner && owner->m_nameIndexed ? owner->m_nameHash : QualifiedNameHash()(name);
    // With owner as the key object, NameKeyEqual matches at once when the bucket's key is the
    // owner itself.
    const auto it = m_byTypedName.find(NameKey{typeID, owner, nullptr, hash, &name});
    if (count) *count = it == m_byTypedName.end() ? 0 : it->second.size();
    if (it == m_byTypedName.end()) return nullptr;
    ARpObject* first = nullptr;
    // Bucket order is arbitrary, so the smallest sequence is searched for.
    for (ARpObject* object : it->second)
        if (!first || object->m_sequence < first->m_sequence) first = object;
    return first;
}

bool ARpGateway::MayBearNameOfHash(long typeID, size_t hash) const {
    const std::lock_guard<std::mutex> lock(m_nameLock);
    IndexPendingNames(typeID);
    // An empty key matches any name of this hash, so true may come from a different name that
    // shares the hash.
    return m_byTypedName.count(NameKey{typeID, nullptr, nullptr, hash}) != 0;
}

ObjectLink ARpGateway::Tie(const VoidID& id) const {
    if (id.IsNull()) return ObjectLink();
    const ARpObject* object = FindObject(id);
    // The sequence ties the link to this holder. A later object given the same identifier has a
    // larger sequence and fails the check in FindObject.
    return ObjectLink{id, object ? object->m_sequence : ObjectLink::kNoObject};
}

ARpObject* ARpGateway::FindObject(const ObjectLink& link) const {
    ARpObject* object = FindObject(link.id);
    // An untied link accepts whichever object holds the identifier now.
    return object && (!link.IsTied() || object->m_sequence == link.sequence) ? object : nullptr;
}

VoidRef ARpGateway::CreateObject(long typeID, uint32_t uniqueNum) {
    const AMetaClass* meta = AMetaClass::FromTypeID(typeID);
    if (!meta) throw ErrorMessage(u"No repository class has the type identifier " + BaseStringUtil::StringFrom(typeID));
    // Serials continue above the largest one seen; past the largest a script carries they
    // wrap to free ones.
    auto taken = [&](const VoidID& id) {
        // Checking emptiness first avoids hashing when nothing is reserved.
        return m_byID.find(id) || (!m_reservedIDs.empty() && m_reservedIDs.count(id));
    };
    // Skips 0, wraps to 1 past kMaxSerial, and steps past taken and reserved serials. From
    // kMaxSerial + 1 it goes to 1, then to the first free serial. Adopt then moves m_nextSerial
    // one above the serial used.
    while (m_nextSerial == 0 || m_nextSerial > VoidID::kMaxSerial || taken(VoidID(typeID, m_nextSerial)))
        m_nextSerial = m_nextSerial > VoidID::kMaxSerial ? 1 : m_nextSerial + 1;
    return Adopt(meta->Create(), VoidID(typeID, m_nextSerial), uniqueNum);
}

VoidRef ARpGateway::CreateObjectWithID(long typeID, const VoidID& id, uint32_t uniqueNum) {
    const AMetaClass* meta = AMetaClass::FromTypeID(typeID);
    if (!meta) throw ErrorMessage(u"No repository class has the type identifier " + BaseStringUtil::StringFrom(typeID));
    // Validation comes before anything is created, so a refused identifier changes nothing.
    if (id.IsNull() || id.GetTypeID() != typeID)
        throw ErrorMessage(u"The identifier " + id.ToString() + u" cannot name an object of type " +
                           BaseStringUtil::StringFrom(typeID));
    if (id.GetSerial() > VoidID::kMaxSerial)
        throw ErrorMessage(u"The identifier " + id.ToString() +
                           u" has a serial of more than 19 digits, which no script can carry");
    if (m_byID.find(id)) throw ErrorMessage(u"The identifier " + id.ToString() + u" is already in use");
    VoidRef object = Adopt(meta->Create(), id, uniqueNum);
    // The reservation has been used up by the object it was kept for.
    if (!m_reservedIDs.empty()) m_reservedIDs.erase(id);
    return object;
}

void ARpGateway::Reserve(size_t objects) {
    m_byID.reserve(objects);
    m_byUniqueNum.reserve(objects);
    m_all.items.reserve(objects);
}

VoidRef ARpGateway::Adopt(ARpObject* object, const VoidID& id, uint32_t uniqueNum) {
    // The handle is taken before anything else, so the new object is owned from here on.
    VoidRef ref(object);
    if (uniqueNum != 0) {
        // A holder that gives way moves to a free number. A holder that keeps its number throws,
        // before the object enters any index. whose is null because the object is new.
        FreeUniqueNum(uniqueNum, nullptr);
        ReserveUniqueNum(uniqueNum);
    } else {
        // Without a given number, the object takes the next free one.
        uniqueNum = NextFreeUniqueNum();
    }
    object->m_gateway = this;
    object->m_id = id;
    // Sequences are never reused. They give creation order, are what links tie to, and are what
    // the journal compares against.
    object->m_sequence = m_nextSequence++;
    object->m_uniqueNum = uniqueNum;
    m_byUniqueNum.emplace(uniqueNum, object);
    // Keeps the serial counter above identifiers given by CreateObjectWithID.
    if (id.GetSerial() >= m_nextSerial) m_nextSerial = id.GetSerial() + 1;
    m_byID.emplace(id, ref);
    ListAdd(m_all, object, &ARpObject::m_indexInAll);
    ListAdd(m_byType[id.GetTypeID()], object, &ARpObject::m_indexInType);
    // The name is queued, not indexed, until a lookup of this type.
    MarkNameChanged(object);
    return ref;
}

bool ARpGateway::DeleteObject(const VoidID& id, int /*flags*/) {
    ARpObject* object = FindObject(id);
    if (!object) return false;
    DeleteTree(object);
    return true;
}

// What undoing a deletion puts back: the objects, with what the deletion took from them
// and from the relations of the objects that stay.
struct ARpGateway::DeletedTree {
    struct Object {
        // Keeps the object alive for as long as the undo record lives.
        VoidRef object;
        ARpObject* parent;
        std::vector<ARpObject*> children;
        std::vector<ARpObject::RelationList> relations;
        std::vector<ARpObject::BackLink> backLinks;
        std::unique_ptr<ARpObject::BackLinkIndex> backLinkIndex;
    };
    struct OwnerRelation {
        VoidRef owner;
        RelID relation;
        // A full copy of the owner's instances of this relation before any were erased.
        std::vector<RelInstance> before;
    };
    std::vector<Object> objects;  // the root first
    std::vector<OwnerRelation> owners;
};

// The whole subtree goes at once, and each surviving owner is cleaned in one pass:
// deleting a container of many objects that share a relation owner stays linear.
void ARpGateway::DeleteTree(ARpObject* root) {
    // Breadth first, root first. The handles keep every object alive after m_byID lets go.
    std::vector<VoidRef> dying{VoidRef(root)};  // alive until fully detached
    for (size_t i = 0; i < dying.size(); ++i)
        for (ARpObject* child : dying[i]->m_children) dying.emplace_back(child);
    // Names leave the index while every container on the way still holds its name.
    for (const VoidRef& ref : dying) {
        ARpObject* o = ref.GetObjectPointer();
        if (o->m_nameIndexed) UnindexName(o);
        if (o->m_namePending) BucketRemove(m_pendingNames[o->m_id.GetTypeID()], o, &ARpObject::m_indexInPending);
        o->m_nameIndexed = o->m_namePending = false;
    }
    const auto undo = m_journal ? std::make_shared<DeletedTree>() : nullptr;
    // Only the root leaves its parent's children. Each descendant's parent is dying, and its saved
    // children list stays whole.
    if (ARpObject* parent = root->m_parent) BucketRemove(parent->m_children, root, &ARpObject::m_indexInParent);
    // Every member of a relation lives in this gateway, so a cleared gateway marks the
    // objects being deleted.
    for (const VoidRef& o : dying) o->m_gateway = nullptr;
    auto isDying = [](const ARpObject* o) { return o && o->m_gateway == nullptr; };
    // Sorts by the key and drops adjacent equal entries.
    auto dedupe = [](auto& items, auto key) {
        std::sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
        items.erase(std::unique(items.begin(), items.end()), items.end());
    };

    // Surviving owners lose the instances that hold a dying member.
    std::vector<std::pair<ARpObject*, RelID>> owners;
    for (const VoidRef& o : dying)
        for (const ARpObject::BackLink& link : o->m_backLinks)
            if (!isDying(link.owner)) owners.emplace_back(link.owner, link.relation);
    dedupe(owners, [](const auto& p) {
        // Addresses only group equal pairs; the order itself means nothing.
        return std::pair(reinterpret_cast<uintptr_t>(p.first), reinterpret_cast<uintptr_t>(p.second));
    });
    for (const auto& entry : owners) {
        ARpObject* const owner = entry.first;
        const RelID relation = entry.second;
        std::vector<RelInstance>& instances = owner->RelationInstances(relation);
        if (undo) undo->owners.push_back({VoidRef(owner), relation, instances});
        std::erase_if(instances, [&](const RelInstance& inst) {
            // Instances that keep all their members stay untouched.
            if (std::none_of(inst.args.begin(), inst.args.end(), isDying)) return false;
            for (ARpObject* member : inst.args)  // a surviving third member of a ternary instance
                if (member && member != owner && !isDying(member)) member->RemoveBackLink(owner, relation);
            return true;
        });
    }

    // Surviving members lose their back-links to dying owners.
    for (const VoidRef& o : dying)
        for (const ARpObject::RelationList& list : o->m_relations)
            for (const RelInstance& inst : list.instances)
                for (ARpObject* member : inst.args)
                    if (member && !isDying(member)) member->RemoveBackLink(o.GetObjectPointer(), list.relation);

    for (const VoidRef& ref : dying) {
        ARpObject* o = ref.GetObjectPointer();
        if (undo) {
            // Moved-from containers are cleared below so that the object is left empty, whether or
            // not an undo record took its contents.
            undo->objects.push_back({ref, o->m_parent, std::move(o->m_children), std::move(o->m_relations),
                                     std::move(o->m_backLinks), std::move(o->m_backLinkIndex)});
        }
        o->m_relations.clear();
        o->ClearBackLinks();
        o->m_children.clear();
        o->m_parent = nullptr;
        // The maps are cleared only where they still point at this object.
        if (o->m_uniqueNum != 0)
            if (ARpObject* const* holder = m_byUniqueNum.find(o->m_uniqueNum); holder && *holder == o)
                m_byUniqueNum.erase(o->m_uniqueNum);
        ListRemove(m_all, o, &ARpObject::m_indexInAll);
        ListRemove(m_byType[o->m_id.GetTypeID()], o, &ARpObject::m_indexInType);
        if (const Ref<ARpObject>* held = m_byID.find(o->m_id); held && held->Get() == o) m_byID.erase(o->m_id);
    }
    // The closure shares ownership of the record, which keeps the deleted objects alive until the
    // journal drops it.
    if (undo) m_journal->Record([this, undo] { RestoreTree(*undo); });
}

// Puts back what DeleteTree took, in the state the deletion left (the objects are still
// marked as dying while the relations are put back).
void ARpGateway::RestoreTree(DeletedTree& tree) {
    // Restored objects keep a null gateway until the last loop, so this test still marks them
    // while relations are rebuilt.
    auto isDying = [](const ARpObject* o) { return o && o->m_gateway == nullptr; };
    for (DeletedTree::OwnerRelation& entry : tree.owners) {
        ARpObject* const owner = entry.owner.GetObjectPointer();
        // Back-links come back only for instances that DeleteTree removed, that is, those with a
        // dying member.
        for (const RelInstance& inst : entry.before)
            if (std::any_of(inst.args.begin(), inst.args.end(), isDying))
                for (ARpObject* member : inst.args)
                    if (member && member != owner && !isDying(member)) member->AddBackLink(owner, entry.relation);
        // The saved copy replaces the instances, restoring their order.
        owner->RelationInstances(entry.relation) = std::move(entry.before);
    }
    for (DeletedTree::Object& saved : tree.objects) {
        ARpObject* o = saved.object.GetObjectPointer();
        o->m_parent = saved.parent;
        o->m_children = std::move(saved.children);
        o->m_relations = std::move(saved.relations);
        o->m_backLinks = std::move(saved.backLinks);
        o->m_backLinkIndex = std::move(saved.backLinkIndex);
    }
    // Surviving members regain back-links to the restored owners, mirroring DeleteTree.
    for (const DeletedTree::Object& saved : tree.objects) {
        ARpObject* o = saved.object.GetObjectPointer();
        for (const ARpObject::RelationList& list : o->m_relations)
            for (const RelInstance& inst : list.instances)
                for (ARpObject* member : inst.args)
                    if (member && !isDying(member)) member->AddBackLink(o, list.relation);
    }
    ARpObject* root = tree.objects.front().object.GetObjectPointer();
    // The root gets a fresh position in its parent's bucket; BucketAdd stores it.
    if (root->m_parent) BucketAdd(root->m_parent->m_children, root, &ARpObject::m_indexInParent);
    for (const DeletedTree::Object& saved : tree.objects) {
        ARpObject* o = saved.object.GetObjectPointer();
        o->m_gateway = this;
        // insert_or_assign, because the identifier may be absent or may map to another object.
        m_byID.insert_or_assign(o->m_id, saved.object);
        if (o->m_uniqueNum != 0) m_byUniqueNum.insert_or_assign(o->m_uniqueNum, o);
        // Nothing was compacted while the deletion could be undone: the places are free.
        m_all.items[o->m_indexInAll] = o;
        // The slot was a hole that no compaction closed, so filling it takes one hole away.
        --m_all.holes;
        OrderedList& ofType = m_byType[o->m_id.GetTypeID()];
        ofType.items[o->m_indexInType] = o;
        --ofType.holes;
        // Names return to the pending queue rather than straight to the index.
        MarkNameChanged(o);
    }
}

void ARpGateway::BeginChanges() {
    if (m_journal) throw ErrorMessage(u"Changes that may be undone do not nest");
    // The journal learns the sequence the next new object will take; every object made in the run
    // has that sequence or a larger one.
    m_journal = std::make_unique<ChangeJournal>(m_nextSequence);
    // Saved for UndoChanges: the counters, and where the run's new objects start in the list of
    // all objects.
    m_atBegin = {m_nextSerial, m_nextUniqueNum, m_all.items.size()};
}

void ARpGateway::KeepChanges() {
    // The journal is dropped before EndChanges, so the compaction there is not held back.
    m_journal.reset();
    EndChanges();
}

void ARpGateway::UndoChanges() {
    if (!m_journal) return;
    // With m_journal null, undo closures and the deletions below record nothing more.
    const std::unique_ptr<ChangeJournal> journal = std::move(m_journal);  // nothing is journaled from here on
    journal->UndoAll();
    // What is left of the run are the objects it made, each in its place of the list of
    // all objects after those that were there before.
    std::vector<VoidRef> made;
    // No list was compacted during the run, so every object past the starting size was made in it.
    for (size_t i = m_atBegin.objects; i < m_all.items.size(); ++i)
        if (m_all.items[i]) made.emplace_back(m_all.items[i]);
    for (const VoidRef& object : made)
        if (!object->IsDeleted()) DeleteTree(object.GetObjectPointer());
    m_nextSerial = m_atBegin.nextSerial;
    m_nextUniqueNum = m_atBegin.nextUniqueNum;
    EndChanges();
}

void ARpGateway::EndChanges() {
    m_reservedIDs.clear();
    m_placing = false;
    // Swapping with an empty vector also frees the memory.
    std::vector<ARpObject*>().swap(m_placed);
    // Compacts the holes that the run left.
    ListCompact(m_all, &ARpObject::m_indexInAll);
    for (auto& [type, list] : m_byType) ListCompact(list, &ARpObject::m_indexInType);
}

// Each object is walked through once: a walk up that meets an object walked before stops
// there, unless the object lies on the walk itself, which has then led round a circle.
ARpObject* ARpGateway::EndPlacing() {
    m_placing = false;
    std::vector<ARpObject*> placed;
    placed.swap(m_placed);
    std::unordered_map<const ARpObject*, bool> walked;  // false: on the walk going on
    std::vector<const ARpObject*> walk;
    for (ARpObject* start : placed) {
        walk.clear();
        for (ARpObject* o = start; o; o = o->m_parent) {
            // false marks an object on the walk in progress; true marks one whose walk has
            // finished.
            const auto [at, fresh] = walked.try_emplace(o, false);
            if (!fresh) {
                // Meeting the current walk again means a circle. For A in B and B in A, starting
                // from A reaches B and then A, still false, and A is returned.
                if (!at->second) return o;
                break;
            }
            walk.push_back(o);
        }
        // Finished walks are shared, so later starts stop as soon as they reach them.
        for (const ARpObject* o : walk) walked[o] = true;
    }
    return nullptr;
}

void ARpGateway::ReserveID(const VoidID& id) {
    // Only a non-null identifier of no object is kept.
    if (!id.IsNull() && !m_byID.find(id)) m_reservedIDs.insert(id);
}

void ARpGateway::NameIndexRemove(NameIndex& index, const NameKey& key, ARpObject* object, IndexMember position) {
    // The key holds the object and its stored hash. Unless the bucket's key object is this same
    // object, the keys match by building both names, so the name must not have changed yet.
    auto it = index.find(key);
    BucketRemove(it->second, object, position);
    // An emptied bucket goes. Otherwise a key that named this object passes to a remaining member,
    // whose type and hash, and so its place in the map, are the same.
    if (it->second.empty())
        index.erase(it);
    else if (it->first.object == object)
        it->first.object = it->second.front();
}

void ARpGateway::MarkNameChanged(ARpObject* object) {
    // Unindexing happens here, while the current name still matches the key.
    if (object->m_nameIndexed) {
        UnindexName(object);
        object->m_nameIndexed = false;
    }
    // The flag keeps an object from being queued twice.
    if (!object->m_namePending) {
        object->m_namePending = true;
        BucketAdd(m_pendingNames[object->m_id.GetTypeID()], object, &ARpObject::m_indexInPending);
    }
}

// The method is const, yet it fills the mutable index; its callers hold m_nameLock.
void ARpGateway::IndexPendingNames(long typeID) const {
    auto index = [this](std::vector<ARpObject*>& pending) {
        for (ARpObject* object : pending) {
            IndexName(object);
            object->m_nameIndexed = true;
            object->m_namePending = false;
        }
        // Swapping with an empty vector frees the queue's memory.
        std::vector<ARpObject*>().swap(pending);
    };
    if (typeID == 0) {
        for (auto& [type, pending] : m_pendingNames) index(pending);
    } else if (auto it = m_pendingNames.find(typeID); it != m_pendingNames.end()) {
        index(it->second);
    }
}

void ARpGateway::UnindexName(ARpObject* object) const {
    // Uses the hash stored at indexing, not one computed from a name that may be changing.
    const NameKey key{object->m_id.GetTypeID(), object, nullptr, object->m_nameHash};
    NameIndexRemove(m_byTypedName, key, object, &ARpObject::m_indexInTypedName);
}

void ARpGateway::IndexName(ARpObject* object) const {
    thread_local std::vector<VxStringView> name;
    object->QualifiedNameViews(name);
    // Stored for UnindexName and for FindFirstNamed with an owner.
    object->m_nameHash = QualifiedNameHash()(name);
    const NameKey key{object->m_id.GetTypeID(), object, nullptr, object->m_nameHash};
    // A new bucket takes this object as its key; an existing bucket keeps its key.
    BucketAdd(m_byTypedName.try_emplace(key).first->second, object, &ARpObject::m_indexInTypedName);
}

void ARpGateway::Rename(ARpObject* object, const VxStringView* name, ARpObject* const* parent) {
    // Only objects older than the run are recorded, since UndoChanges removes newer ones whole.
    if (m_journal && !m_journal->IsNew(object->m_sequence))
        m_journal->Record([this, keep = VoidRef(object), oldName = object->m_name, oldParent = VoidRef(object->m_parent),
                           renamed = name != nullptr, moved = parent != nullptr] {
            const VxStringView n(oldName);
            ARpObject* const p = oldParent.GetObjectPointer();
            // The closure restores only what changed. It runs with m_journal null, so it records
            // nothing.
            Rename(keep.GetObjectPointer(), renamed ? &n : nullptr, moved ? &p : nullptr);
        });
    // The object and everything it contains leave the name index under the names they
    // have now, before those change. Most objects contain nothing when they are named (a
    // run names containers before contents).
    MarkNameChanged(object);
    if (!object->m_children.empty()) {
        // Breadth first over all descendants, appending each one's children while walking by
        // index.
        std::vector<ARpObject*> subtree(object->m_children.begin(), object->m_children.end());
        for (size_t i = 0; i < subtree.size(); ++i) {
            ARpObject* o = subtree[i];
            if (o == object) continue;  // it lies in itself while objects are placed (BeginPlacing)
            MarkNameChanged(o);
            subtree.insert(subtree.end(), o->m_children.begin(), o->m_children.end());
        }
    }
    if (name) object->m_name = *name;
    if (parent) {
        // The object leaves its old container's bucket before joining the new one, and each move
        // updates m_indexInParent.
        if (ARpObject* old = object->m_parent) BucketRemove(old->m_children, object, &ARpObject::m_indexInParent);
        object->m_parent = *parent;
        if (*parent) BucketAdd((*parent)->m_children, object, &ARpObject::m_indexInParent);
    }
}

VoidRef ARpGateway::FindByUniqueNum(uint32_t uniqueNum) const {
    // 0 stands for no number and is never looked up.
    if (uniqueNum == 0) return VoidRef();
    ARpObject* const* object = m_byUniqueNum.find(uniqueNum);
    return object ? VoidRef(*object) : VoidRef();
}

VoidRef ARpGateway::FindKeeperOfUniqueNum(uint32_t uniqueNum) const {
    VoidRef holder = FindByUniqueNum(uniqueNum);
    // A holder that gives way counts as none.
    return holder && !GivesWayOnUniqueNum(*holder.GetObjectPointer()) ? holder : VoidRef();
}

bool ARpGateway::GivesWayOnUniqueNum(const ARpObject& object) {
    // Every script form other than kOwnElement gives way.
    return object.GetMetaClass()->GetScriptForm() != AMetaClass::ScriptForm::kOwnElement;
}

void ARpGateway::FreeUniqueNum(uint32_t uniqueNum, const VxString* whose) {
    ARpObject* const* held = m_byUniqueNum.find(uniqueNum);
    if (!held) return;
    ARpObject* const holder = *held;
    if (!GivesWayOnUniqueNum(*holder)) throw UniqueNumberHeld(uniqueNum, whose, *holder);
    // NextFreeUniqueNum returns a number nobody holds, so the nested FreeUniqueNum inside
    // ChangeUniqueNum finds no holder.
    ChangeUniqueNum(holder, NextFreeUniqueNum());
}

// The top number is never handed out, so that reserving any number can move the counter
// above it.
void ARpGateway::ReserveUniqueNum(uint32_t uniqueNum) {
    // With the counter at 5, reserving 9 sets it to 10, while reserving 3 leaves it at 5.
    // UINT32_MAX never moves it, so the counter never passes the top.
    if (uniqueNum >= m_nextUniqueNum && uniqueNum != UINT32_MAX) m_nextUniqueNum = uniqueNum + 1;
}

uint32_t ARpGateway::NextFreeUniqueNum() {
    // Skips 0, UINT32_MAX and held numbers. The post-increment means the next call starts past the
    // number handed out.
    while (m_nextUniqueNum == 0 || m_nextUniqueNum == UINT32_MAX || m_byUniqueNum.find(m_nextUniqueNum))
        ++m_nextUniqueNum;
    return m_nextUniqueNum++;
}

void ARpGateway::ChangeUniqueNum(ARpObject* object, uint32_t uniqueNum) {
    // Reassigning the same number changes nothing and records nothing.
    if (uniqueNum == object->m_uniqueNum) return;
    // Freeing comes first, so a refusal throws before anything has changed.
    if (uniqueNum != 0) FreeUniqueNum(uniqueNum, &object->m_name);
    if (m_journal && !m_journal->IsNew(object->m_sequence))
        m_journal->Record([this, keep = VoidRef(object), old = object->m_uniqueNum] {
            ARpObject* o = keep.GetObjectPointer();
            // The undo takes off whatever number the object then holds before putting the old one
            // back.
            if (o->m_uniqueNum != 0) m_byUniqueNum.erase(o->m_uniqueNum);
            o->m_uniqueNum = old;
            if (old != 0) m_byUniqueNum.insert_or_assign(old, o);
        });
    if (object->m_uniqueNum != 0) m_byUniqueNum.erase(object->m_uniqueNum);
    object->m_uniqueNum = uniqueNum;
    if (uniqueNum != 0) m_byUniqueNum.emplace(uniqueNum, object);
    // Keeps new objects' numbers above one taken here.
    ReserveUniqueNum(uniqueNum);
}
