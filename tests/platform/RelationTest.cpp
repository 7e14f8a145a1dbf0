/*
 * Tests for relations between gateway objects, whose instances are stored in their owner in
 * insertion order, repeats included. Members keep back-links, so deleting any object drops every
 * instance that names it, whichever owner holds it and whatever position it fills. The fixture
 * makes one folder and three tables; Link inserts an instance, and Members reads one position of
 * each instance through qxtest::Column over a VoidRelIter. Relations declared only here give other
 * arities and an owner that stands second. Beyond insertion and deletion, the tests cover typed
 * iterators, erasing by exact identifiers, and the refusal of bad arities and members.
 */
#include <gtest/gtest.h>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"

using qxtest::Column;
using qxtest::Make;
using Objects = std::vector<ARpObject*>;

namespace {

// A RelationDef gives a name and an arity; kOwnerSecond's third value puts the owner at position
// 1, as its test reads back.
constexpr RelationDef kOrdered{"Ordered", 2};
constexpr RelationDef kTernary{"Ternary", 3};
constexpr RelationDef kOtherTernary{"OtherTernary", 3};
constexpr RelationDef kOwnerSecond{"OwnerSecond", 2, 1};

// Each test gets a gateway of its own, so objects and relations never carry over from one test to
// the next.
class RelationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = Make<APhysicalDisplayFolder>(gateway, u"F");
        for (const char16_t* name : {u"A", u"B", u"C"}) tables.push_back(Make<ATable>(gateway, name));
    }
    void Link(RelID relation, std::vector<VoidRef> objects) { ARelation::InsertRelationship(relation, objects); }
    // Raw pointers, so that expected lists compare directly against what Column returns.
    ARpObject* T(size_t i) const { return tables[i].GetObjectPointer(); }
    // The defaults read the folder's tables relation at position 1, the member of a binary
    // instance whose owner is at 0.
    Objects Members(const VoidRef& owner, RelID relation = &APhysicalDisplayFolder::GetTablesRel, int position = 1) {
        return Column(VoidRelIter(owner, relation), position);
    }

    ARpGateway gateway;
    Ref<APhysicalDisplayFolder> folder;
    std::vector<Ref<ATable>> tables;
};

}  // namespace

TEST_F(RelationFixture, InstancesKeepInsertionOrderAndRepeats) {
    // Inserting 2, 0, 1, 0 reads back as exactly that sequence, with tables[0] appearing twice.
    for (size_t i : {2, 0, 1, 0}) Link(&APhysicalDisplayFolder::GetTablesRel, {folder, tables[i]});
    EXPECT_EQ(Members(folder), (Objects{T(2), T(0), T(1), T(0)}));
    EXPECT_TRUE(Members(tables[0]).empty()) << "stored once, in the owner";
}

TEST_F(RelationFixture, TypedIteratorWalksCopiesAndCompares) {
    for (size_t i : {0, 1, 2}) Link(&APhysicalDisplayFolder::GetTablesRel, {folder, tables[i]});
    RelArgIter<ATable> it = folder->GetTables();
    // The end iterator is a copy moved to its end, so it shares the owner and relation of the one
    // it is compared with.
    RelArgIter<ATable> end = it;
    end.ToEnd();
    EXPECT_FALSE(it == end);
    EXPECT_EQ(*it, tables[0]);
    RelArgIter<ATable> copy = it;
    ++it;
    EXPECT_EQ(*it, tables[1]);
    EXPECT_EQ(*copy, tables[0]) << "a copy walks on its own";
    EXPECT_FALSE(it == copy);
    ++copy;
    EXPECT_TRUE(it == copy);
    // Two steps from the second instance pass the third and land on the end.
    ++ ++it;
    EXPECT_TRUE(it == end);
    EXPECT_TRUE(it.AtEnd());
    EXPECT_TRUE((*it).IsNull());
    ++it;
    EXPECT_TRUE(it == end) << "past the end stays the end";
    EXPECT_EQ(it.GetOwner(), folder);
    EXPECT_EQ(it.GetRelID(), &APhysicalDisplayFolder::GetTablesRel);
    // Iterators over the same relation on different owners never compare equal.
    EXPECT_FALSE(folder->GetTables() == Make<APhysicalDisplayFolder>(gateway, u"G")->GetTables());
}

TEST_F(RelationFixture, DereferenceChecksTheMemberClass) {
    Ref<AColumn> column = Make<AColumn>(gateway, u"X");
    // Insertion takes a column into the tables relation; the class is only checked when the typed
    // iterator is dereferenced, and that raises.
    Link(&APhysicalDisplayFolder::GetTablesRel, {folder, column});
    EXPECT_THROW(*folder->GetTables(), ErrorMessage);
    Ref<AForeignKey> key = Make<AForeignKey>(gateway, u"K");
    Link(&AForeignKey::GetColumnsRel, {key, Make<ACubeColumn>(gateway, u"M")});
    // The dereference check accepts subclasses, as Ref's conversion does.
    EXPECT_EQ((*key->GetColumns())->GetName(), u"M") << "a cube column is a physical attribute";
}

TEST_F(RelationFixture, EraseRemovesTheFirstInstanceWithExactlyThoseIdentifiers) {
    for (size_t i : {0, 1, 0, 2}) Link(&APhysicalDisplayFolder::GetTablesRel, {folder, tables[i]});
    const RelID rel = &APhysicalDisplayFolder::GetTablesRel;
    // Only the first matching instance goes: 0, 1, 0, 2 becomes 1, 0, 2.
    EXPECT_TRUE(ARelation::EraseRelationship(&gateway, rel, {folder->GetID(), tables[0]->GetID()}));
    EXPECT_EQ(Members(folder), (Objects{T(1), T(0), T(2)}));

    // Each list differs from the stored instance 1 in type, order, count or a null identifier, so
    // none of them matches.
    const std::vector<std::vector<VoidID>> misses = {
        {folder->GetID(), VoidID(3003, tables[1]->GetID().GetSerial())},  // same serial, other type
        {tables[1]->GetID(), folder->GetID()},                            // reversed
        {folder->GetID()},                                                // too few
        {folder->GetID(), tables[1]->GetID(), tables[2]->GetID()},        // too many
        {VoidID(), tables[1]->GetID()},
    };
    for (const auto& ids : misses) EXPECT_FALSE(ARelation::EraseRelationship(&gateway, rel, ids));
    // A null gateway and a relation with no instances both report false, and the list stays 1, 0,
    // 2.
    EXPECT_FALSE(ARelation::EraseRelationship(nullptr, rel, {folder->GetID(), tables[1]->GetID()}));
    EXPECT_FALSE(ARelation::EraseRelationship(&gateway, &kOrdered, {folder->GetID(), tables[1]->GetID()}));
    EXPECT_EQ(Members(folder), (Objects{T(1), T(0), T(2)}));

    // Erased members no longer hold a back-link: deleting them leaves the rest alone.
    EXPECT_TRUE(ARelation::EraseRelationship(&gateway, rel, {folder->GetID(), tables[1]->GetID()}));
    // Once erased, tables[1] holds no back-link, so deleting it leaves the remaining list 0, 2
    // untouched.
    gateway.DeleteObject(tables[1]->GetID());
    EXPECT_EQ(Members(folder), (Objects{T(0), T(2)}));
}

TEST_F(RelationFixture, BinaryIteratorInsertsAndErases) {
    // The iterator is bound to the folder and the relation, and Insert appends an instance with
    // the folder as owner.
    BinaryRelIter<ATable> ordered(folder, &kOrdered);
    ordered.Insert(tables[2]);
    ordered.Insert(tables[0]);
    ordered.Insert(tables[2]);
    EXPECT_EQ(Members(folder, &kOrdered), (Objects{T(2), T(0), T(2)}));
    EXPECT_EQ(*ordered, tables[2]);
    // Erase drops the first instance holding that member: 2, 0, 2 becomes 0, 2; a member with no
    // instance returns false.
    EXPECT_TRUE(ordered.Erase(tables[2]->GetID()));
    EXPECT_EQ(Members(folder, &kOrdered), (Objects{T(0), T(2)}));
    EXPECT_FALSE(ordered.Erase(tables[1]->GetID()));
    EXPECT_THROW(ordered.Insert(Ref<ATable>()), ErrorMessage);
    EXPECT_TRUE(Members(folder).empty()) << "relations are kept apart";
    // A default iterator has no owner, so Erase finds nothing and returns false.
    EXPECT_FALSE(BinaryRelIter<ATable>().Erase(tables[0]->GetID()));
}

// A relation whose owner stands second is stored in the owner and walked, erased and
// deleted from like any other; an iterator that names other positions is refused.
TEST_F(RelationFixture, AnOwnerAtAnotherPositionIsTheOwner) {
    // Each instance lists the table first and the folder second, the folder being the owner.
    for (size_t i : {1, 0}) Link(&kOwnerSecond, {tables[i], folder});
    BinaryRelIter<ATable> it(folder, &kOwnerSecond);
    EXPECT_EQ(it.GetOwnerPosition(), 1);
    EXPECT_EQ(it.GetMemberPosition(), 0);
    EXPECT_EQ(Column(it, 0), (Objects{T(1), T(0)}));
    EXPECT_TRUE(Column(VoidRelIter(tables[0], &kOwnerSecond), 0).empty()) << "stored once, in the owner";
    it.Insert(tables[2]);
    // After Insert the list is 1, 0, 2; tables[1] goes through the iterator, and tables[0] through
    // ARelation, whose identifiers are given in position order, member first, leaving only 2.
    EXPECT_TRUE(it.Erase(tables[1]->GetID()));
    EXPECT_TRUE(ARelation::EraseRelationship(&gateway, &kOwnerSecond, {tables[0]->GetID(), folder->GetID()}));
    EXPECT_EQ(Column(it, 0), (Objects{T(2)}));
    EXPECT_TRUE(gateway.DeleteObject(tables[2]->GetID()));
    EXPECT_EQ(it.Size(), 0u);

    // The fourth argument picks the member position, as GetMember shows below; kOwnerSecond
    // refuses 0 and 1 and also 1 and 1, and a ternary relation refuses member position 3 while
    // taking 2.
    EXPECT_THROW(VoidRelIter(folder, &kOwnerSecond, 0, 1), ErrorMessage);
    EXPECT_THROW(VoidRelIter(folder, &kOwnerSecond, 1, 1), ErrorMessage);
    EXPECT_THROW(VoidRelIter(folder, &kTernary, 0, 3), ErrorMessage);
    EXPECT_NO_THROW(VoidRelIter(folder, &kTernary, 0, 2));
}

TEST_F(RelationFixture, TernaryInstancesExposeBothMembers) {
    // Position 1 reads 0, 2, 0 and position 2 reads 1, 2, 2; position 0 is the folder in every
    // instance.
    Link(&kTernary, {folder, tables[0], tables[1]});
    Link(&kTernary, {folder, tables[2], tables[2]});
    Link(&kTernary, {folder, tables[0], tables[2]});
    EXPECT_EQ(Members(folder, &kTernary, 1), (Objects{T(0), T(2), T(0)}));
    EXPECT_EQ(Members(folder, &kTernary, 2), (Objects{T(1), T(2), T(2)}));
    EXPECT_EQ(Members(folder, &kTernary, 0),
              (Objects{folder.GetObjectPointer(), folder.GetObjectPointer(), folder.GetObjectPointer()}));
    VoidRelIter it(folder, &kTernary, 0, 2);
    EXPECT_EQ(it.GetMember(), tables[1]);
    // Positions outside the instance, including position 2 of a binary relation, give null rather
    // than raising.
    EXPECT_TRUE(it.GetArgObjRef(3).IsNull());
    EXPECT_TRUE(it.GetArgObjRef(-1).IsNull());
    EXPECT_TRUE(VoidRelIter(folder, &APhysicalDisplayFolder::GetTablesRel).GetArgObjRef(2).IsNull());

    // Erasing needs every identifier to match in order, so folder, 0, 0 matches no instance and
    // only folder, 0, 2 goes.
    EXPECT_TRUE(
        ARelation::EraseRelationship(&gateway, &kTernary, {folder->GetID(), tables[0]->GetID(), tables[2]->GetID()}));
    EXPECT_FALSE(
        ARelation::EraseRelationship(&gateway, &kTernary, {folder->GetID(), tables[0]->GetID(), tables[0]->GetID()}));
    EXPECT_EQ(Members(folder, &kTernary, 2), (Objects{T(1), T(2)}));
}

TEST_F(RelationFixture, ArityAndMembershipMistakesAreRefused) {
    // An object from another gateway and one already deleted are both members that insertion must
    // refuse.
    ARpGateway second;
    Ref<ATable> foreign = Make<ATable>(second, u"X");
    VoidRef deleted = Make<ATable>(gateway, u"D");
    gateway.DeleteObject(deleted->GetID());
    constexpr RelationDef kFour{"Four", 4};
    constexpr RelationDef kOne{"One", 1};

    // Rows cover a count that differs from the arity, null or deleted objects at either end, a
    // foreign member, arities 4 and 1 even with a matching count, and a null relation.
    const std::pair<RelID, std::vector<VoidRef>> refused[] = {
        {&kTernary, {folder, tables[0]}},
        {&APhysicalDisplayFolder::GetTablesRel, {folder, tables[0], tables[1]}},
        {&APhysicalDisplayFolder::GetTablesRel, {folder}},
        {&APhysicalDisplayFolder::GetTablesRel, {}},
        {&APhysicalDisplayFolder::GetTablesRel, {folder, VoidRef()}},
        {&APhysicalDisplayFolder::GetTablesRel, {VoidRef(), tables[0]}},
        {&APhysicalDisplayFolder::GetTablesRel, {folder, deleted}},
        {&APhysicalDisplayFolder::GetTablesRel, {deleted, tables[0]}},
        {&APhysicalDisplayFolder::GetTablesRel, {folder, foreign}},
        {&kTernary, {folder, tables[0], foreign}},
        {&kFour, {folder, tables[0], tables[1], tables[2]}},
        {&kOne, {folder}},
        {nullptr, {folder, tables[0]}},
    };
    for (const auto& [rel, objects] : refused) {
        SCOPED_TRACE(rel ? rel->name : "(null)");
        EXPECT_THROW(ARelation::InsertRelationship(rel, objects), ErrorMessage);
    }
    EXPECT_FALSE(ARelation::EraseRelationship(
        &gateway, &kFour, {folder->GetID(), tables[0]->GetID(), tables[1]->GetID(), tables[2]->GetID()}));
    // No refused insertion stored any instance under the folder, in any of the four relations.
    for (RelID rel : {&kTernary, &APhysicalDisplayFolder::GetTablesRel, &kFour, &kOne})
        EXPECT_EQ(VoidRelIter(folder, rel).Size(), 0u) << rel->name;
    // Nothing half-done: the refused members hold no back-link.
    EXPECT_TRUE(gateway.DeleteObject(tables[0]->GetID()));
}

// Deleting tables[0] drops both of its instances in the folder, the one in the second folder, and
// the ternary instance where it stands third.
TEST_F(RelationFixture, DeletingAMemberRemovesItsInstancesFromEveryOwner) {
    Ref<APhysicalDisplayFolder> second = Make<APhysicalDisplayFolder>(gateway, u"G");
    Link(&APhysicalDisplayFolder::GetTablesRel, {folder, tables[0]});
    Link(&APhysicalDisplayFolder::GetTablesRel, {folder, tables[1]});
    Link(&APhysicalDisplayFolder::GetTablesRel, {folder, tables[0]});
    Link(&APhysicalDisplayFolder::GetTablesRel, {second, tables[0]});
    Link(&kTernary, {second, tables[2], tables[0]});
    Link(&kTernary, {second, tables[2], tables[1]});

    EXPECT_TRUE(gateway.DeleteObject(tables[0]->GetID()));
    EXPECT_EQ(Members(folder), (Objects{T(1)}));
    EXPECT_TRUE(Members(second).empty());
    EXPECT_EQ(Members(second, &kTernary, 2), (Objects{T(1)}));
}

// Back-links must never outlive what they point at: each step below would touch a freed
// object if one did.
TEST_F(RelationFixture, DeletionLeavesNoBackLinkBehind) {
    {
        // The owner is linked to itself in two instances, so deleting it has to drop back-links
        // both from the tables and from itself before the handle's end frees it.
        VoidRef owner = Make<APhysicalDisplayFolder>(gateway, u"O");
        Link(&kTernary, {owner, tables[0], tables[1]});
        Link(&kOtherTernary, {owner, tables[1], owner});
        Link(&APhysicalDisplayFolder::GetTablesRel, {owner, tables[2]});
        Link(&APhysicalDisplayFolder::GetTablesRel, {owner, owner});
        gateway.DeleteObject(owner->GetID());
    }  // the owner is freed here
    {
        VoidRef owner = Make<APhysicalDisplayFolder>(gateway, u"P");
        Link(&kTernary, {owner, tables[0], tables[1]});
        Link(&kTernary, {owner, tables[2], tables[2]});
        gateway.DeleteObject(tables[0]->GetID());  // tables[1], third in the instance, is out of it
        // Only the instance naming tables[0] goes, leaving the one with tables[2] at position 1.
        EXPECT_EQ(Members(owner, &kTernary, 1), (Objects{T(2)}));
        gateway.DeleteObject(owner->GetID());
    }
    // A handle kept outside the fixture keeps tables[2] readable after the sweep, which deletes
    // every object and must leave the count at zero.
    VoidRef keep = tables[2];
    tables.clear();
    for (const VoidID& id : qxtest::Find(gateway, LookupAllCondition())) gateway.DeleteObject(id);
    EXPECT_EQ(gateway.GetObjectCount(), 0u);
    EXPECT_TRUE(keep->IsDeleted());
}

TEST_F(RelationFixture, DeletingAContainerDropsRelationsInsideAndAcrossIt) {
    // The table, its column and the key all hang off the database, so deleting the database
    // removes them along with every instance that names them.
    Ref<ADatabase> db = Make<ADatabase>(gateway, u"DB");
    Ref<ATable> inside = Make<ATable>(gateway, u"In");
    inside->SetParentFolder(db);
    Ref<AColumn> column = Make<AColumn>(gateway, u"C");
    column->SetTable(inside);
    Ref<ATableKey> key = Make<ATableKey>(gateway, u"K");
    key->SetTable(inside);
    Link(&ATableKey::GetColumnsRel, {key, column});
    Link(&ADatabase::GetDisplayFoldersRel, {db, folder});
    Link(&APhysicalDisplayFolder::GetTablesRel, {folder, tables[0]});
    Link(&APhysicalDisplayFolder::GetTablesRel, {folder, inside});
    Link(&APhysicalDisplayFolder::GetTablesRel, {folder, tables[1]});
    Link(&kTernary, {tables[2], inside, tables[0]});
    Link(&kTernary, {tables[2], tables[1], tables[0]});
    Link(&kTernary, {column, tables[1], tables[0]});

    EXPECT_TRUE(gateway.DeleteObject(db->GetID()));
    // Instances owned by survivors lose only those naming the deleted table: the folder keeps 0
    // and 1, and tables[2] keeps the instance whose middle member is tables[1].
    EXPECT_EQ(Members(folder), (Objects{T(0), T(1)}));
    EXPECT_EQ(Members(tables[2], &kTernary, 1), (Objects{T(1)}));
    EXPECT_EQ(key->GetColumns().Size(), 0u);
    EXPECT_EQ(VoidRelIter(column, &kTernary).Size(), 0u);
    // The survivors' back-links are consistent: deleting them one by one is clean.
    for (const VoidID& id : qxtest::Find(gateway, LookupAllCondition())) gateway.DeleteObject(id);
    EXPECT_EQ(gateway.GetObjectCount(), 0u);
}

TEST_F(RelationFixture, AMemberOfManyOwnersIsCleanedOwnerByOwner) {
    std::vector<VoidID> owners;
    // Sixty owners each hold tables[0]; odd ones hold it twice, and those not divisible by 3 also
    // hold a ternary instance naming it.
    for (int i = 0; i < 60; ++i) {
        VoidRef owner = Make<APhysicalDisplayFolder>(gateway, u"O");
        Link(&APhysicalDisplayFolder::GetTablesRel, {owner, tables[0]});
        if (i % 2) Link(&APhysicalDisplayFolder::GetTablesRel, {owner, tables[0]});
        if (i % 3) Link(&kTernary, {owner, tables[1], tables[0]});
        owners.push_back(owner->GetID());
    }
    // Scattered order, each owner freed at once; a back-link left behind would be touched
    // when the shared member goes.
    for (size_t i = 0; i < owners.size(); i += 7) gateway.DeleteObject(owners[i]);
    for (size_t i = 0; i < owners.size(); ++i)
        if (i % 7 && i % 5) gateway.DeleteObject(owners[i]);
    for (size_t i = 0; i < owners.size(); ++i) {
        // GetObject gives a null handle for a deleted identifier, so only the survivors are
        // checked.
        if (VoidRef owner = gateway.GetObject(owners[i])) {
            const size_t copies = i % 2 ? 2 : 1;
            EXPECT_EQ(Members(owner), Objects(copies, T(0))) << i;
        }
    }
    // Deleting the shared table at last must clear it from every surviving owner, both the binary
    // and the ternary instances.
    EXPECT_TRUE(gateway.DeleteObject(tables[0]->GetID()));
    for (size_t i = 0; i < owners.size(); ++i)
        if (VoidRef owner = gateway.GetObject(owners[i])) {
            EXPECT_TRUE(Members(owner).empty()) << i;
            EXPECT_EQ(VoidRelIter(owner, &kTernary).Size(), 0u) << i;
        }
    for (const VoidID& id : qxtest::Find(gateway, LookupAllCondition())) gateway.DeleteObject(id);
    EXPECT_EQ(gateway.GetObjectCount(), 0u);
}
