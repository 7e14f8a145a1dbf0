#include <gtest/gtest.h>

#include <algorithm>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/MetadataUtil.h"

using qxtest::Find;
using qxtest::FindNamed;
using qxtest::Ids;
using qxtest::Make;
using Parts = std::vector<VxString>;

namespace {

// db "D" > catalog "K" > schema "S" > table "T" > column "C", and a second database "E".
class PhysicalTree : public ::testing::Test {
protected:
    void SetUp() override {
        db = Make<ADatabase>(gateway, u"D");
        catalog = Make<ACatalog>(gateway, u"K");
        schema = Make<ASchema>(gateway, u"S");
        table = Make<ATable>(gateway, u"T");
        column = Make<AColumn>(gateway, u"C");
        other = Make<ADatabase>(gateway, u"E");
        catalog->SetDatabase(db);
        schema->SetParentFolder(catalog);
        table->SetParentFolder(schema);
        column->SetTable(table);
    }

    bool Findable(const VoidRef& object) const {
        return FindNamed(gateway, object->GetID().GetTypeID(), object->GetQualifiedNameParts()) ==
               std::vector<VoidID>{object->GetID()};
    }

    ARpGateway gateway;
    Ref<ADatabase> db, other;
    Ref<ACatalog> catalog;
    Ref<ASchema> schema;
    Ref<ATable> table;
    Ref<AColumn> column;
};

}  // namespace

TEST_F(PhysicalTree, QualifiedNamesFollowContainmentWithEmptyPartsForMissingLevels) {
    Ref<ASchema> schemaInDb = Make<ASchema>(gateway, u"S2");
    schemaInDb->SetParentFolder(db);
    Ref<ATable> inDb = Make<ATable>(gateway, u"T1");
    inDb->SetParentFolder(db);
    Ref<ATable> inCatalog = Make<ATable>(gateway, u"T2");
    inCatalog->SetParentFolder(catalog);
    Ref<ATable> inDbSchema = Make<ATable>(gateway, u"T3");
    inDbSchema->SetParentFolder(schemaInDb);
    Ref<ACubeTable> cube = Make<ACubeTable>(gateway, u"Q");
    cube->SetParentFolder(db);
    Ref<ACubeColumn> cubeColumn = Make<ACubeColumn>(gateway, u"M");
    cubeColumn->SetTable(cube);

    const std::pair<VoidRef, Parts> cases[] = {
        {db, {u"D"}},
        {catalog, {u"D", u"K"}},
        {schema, {u"D", u"K", u"S"}},
        {schemaInDb, {u"D", u"", u"S2"}},
        {table, {u"D", u"K", u"S", u"T"}},
        {column, {u"D", u"K", u"S", u"T", u"C"}},
        {inDb, {u"D", u"", u"", u"T1"}},
        {inCatalog, {u"D", u"K", u"", u"T2"}},
        {inDbSchema, {u"D", u"", u"S2", u"T3"}},
        {cube, {u"D", u"", u"", u"Q"}},
        {cubeColumn, {u"D", u"", u"", u"Q", u"M"}},
    };
    for (const auto& [object, parts] : cases) {
        Parts generated{u"stale"};
        MetadataUtil::GenerateQualifiedName(object, generated);
        EXPECT_EQ(generated, parts) << VxToUtf8(object->GetName());
        EXPECT_TRUE(Findable(object)) << VxToUtf8(object->GetName());
    }
    EXPECT_EQ(MetadataUtil::GenerateQualifiedName(inCatalog), u"\"D\".\"K\".\"\".\"T2\"");
    Parts none{u"x"};
    MetadataUtil::GenerateQualifiedName(VoidRef(), none);
    EXPECT_TRUE(none.empty());
}

TEST_F(PhysicalTree, RenamingKeepsTheNameIndexRightForEverythingContained) {
    db->SetName(u"D2");
    schema->SetName(u"S2");
    EXPECT_EQ(column->GetQualifiedNameParts(), (Parts{u"D2", u"K", u"S2", u"T", u"C"}));
    for (const VoidRef& o : {VoidRef(db), VoidRef(catalog), VoidRef(schema), VoidRef(table), VoidRef(column)})
        EXPECT_TRUE(Findable(o)) << VxToUtf8(o->GetName());
    EXPECT_TRUE(FindNamed(gateway, 3003, {u"D", u"K", u"S", u"T", u"C"}).empty());
    EXPECT_TRUE(FindNamed(gateway, 0, {u"D", u"K"}).empty());
    EXPECT_TRUE(FindNamed(gateway, 0, {u"D"}).empty());
}

// A lookup below a renamed container joins the container's name now with the rest of a name
// by their hashes alone, and asks whether anything bears the joined hash before it builds
// the name: the hash must follow from the parts' whatever the split, and the index must
// answer for a hash as it does for the name.
TEST_F(PhysicalTree, ANamesHashJoinsItsPartsAndTellsWhatNoObjectBears) {
    const QualifiedNameHash hash;
    const Parts name{u"D", u"K", u"S", u"T", u"C"};
    for (size_t split = 0; split <= name.size(); ++split) {
        size_t step = 1;
        for (size_t i = split; i < name.size(); ++i) step *= QualifiedNameHash::kStep;
        const Parts leading(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(split));
        const Parts rest(name.begin() + static_cast<std::ptrdiff_t>(split), name.end());
        EXPECT_EQ(hash(leading) * step + hash(rest), hash(name)) << "split after " << split << " parts";
    }
    EXPECT_NE(hash(Parts{u"D", u"K"}), hash(Parts{u"K", u"D"}));
    EXPECT_NE(hash(Parts{u"D"}), hash(Parts{u"D", u""}));

    struct Case {
        long type;
        Parts name;
        bool borne;
    };
    const Case before[] = {{3003, name, true},
                           {3001, Parts{u"D", u"K", u"S", u"T"}, true},
                           {3001, name, false},  // a column's name, not a table's
                           {3003, Parts{u"D", u"K", u"S", u"T", u"X"}, false},
                           {3003, Parts{u"D", u"K", u"S", u"U", u"C"}, false}};
    const Case after[] = {{3003, name, false}, {3003, Parts{u"D", u"K", u"S", u"U", u"C"}, true}};
    auto expect = [&](const auto& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(gateway.MayBearNameOfHash(c.type, hash(c.name)), c.borne)
                << c.type << " " << VxToUtf8(c.name.back()) << " in " << VxToUtf8(c.name[c.name.size() - 2]);
    };
    expect(before);
    table->SetName(u"U");  // what it contains leaves the index under the old names
    expect(after);
}

TEST_F(PhysicalTree, ReparentingKeepsTheNameIndexRightForEverythingContained) {
    table->SetParentFolder(other);
    EXPECT_EQ(column->GetQualifiedNameParts(), (Parts{u"E", u"", u"", u"T", u"C"}));
    EXPECT_TRUE(Findable(table));
    EXPECT_TRUE(Findable(column));
    EXPECT_TRUE(FindNamed(gateway, 3003, {u"D", u"K", u"S", u"T", u"C"}).empty());
    EXPECT_EQ(table->GetParent(), other);

    // Renaming the old container must not touch what left it.
    db->SetName(u"X");
    EXPECT_EQ(column->GetQualifiedNameParts(), (Parts{u"E", u"", u"", u"T", u"C"}));

    MetadataUtil::SetParent(table, VoidRef());
    EXPECT_TRUE(table->GetParent().IsNull());
    EXPECT_EQ(column->GetQualifiedNameParts(), (Parts{u"T", u"C"}));
    EXPECT_TRUE(Findable(column));
    MetadataUtil::SetParent(table, schema);
    EXPECT_EQ(column->GetQualifiedNameParts(), (Parts{u"X", u"K", u"S", u"T", u"C"}));
    EXPECT_TRUE(Findable(column));
}

TEST_F(PhysicalTree, ContainmentCyclesAndForeignContainersAreRefused) {
    const Parts before = column->GetQualifiedNameParts();
    ARpGateway second;
    Ref<ATable> foreign = Make<ATable>(second, u"F");
    Ref<ADatabase> foreignDb = Make<ADatabase>(second, u"FD");

    EXPECT_THROW(MetadataUtil::SetParent(table, table), ErrorMessage);
    EXPECT_THROW(MetadataUtil::SetParent(db, column), ErrorMessage);
    EXPECT_THROW(schema->SetParentFolder(schema), ErrorMessage);
    EXPECT_THROW(column->SetTable(foreign), ErrorMessage);
    EXPECT_THROW(MetadataUtil::SetParent(foreign, schema), ErrorMessage);
    EXPECT_THROW(table->SetParentFolder(foreignDb), ErrorMessage);

    EXPECT_EQ(column->GetQualifiedNameParts(), before);
    EXPECT_EQ(db->GetParent(), nullptr);
    EXPECT_EQ(foreign->GetParent(), nullptr);
    EXPECT_TRUE(Findable(column));
    EXPECT_TRUE(FindNamed(second, 3001, {u"F"}) == Ids(foreign));
}

// While objects are placed, one may pass through a folder that lies below it: only where
// they end must none lie in itself. EndPlacing names an object of a circle left; undone,
// the folders are back where they were, each found by its name.
TEST(GatewayTest, FoldersPlacedTogetherMaySwapPlacesButNotEndInACircle) {
    ARpGateway gateway;
    const auto catalog = Make<ACatalogFolder>(gateway, u"C");
    const auto p = Make<ASchemaFolder>(gateway, u"P"), q = Make<ASchemaFolder>(gateway, u"Q"),
               r = Make<ASchemaFolder>(gateway, u"R");
    p->SetParentFolder(catalog);
    q->SetParentFolder(p);
    r->SetParentFolder(q);
    const std::vector<VxString> before = r->GetQualifiedNameParts();
    for (const bool circle : {false, true}) {
        SCOPED_TRACE(circle ? "a circle" : "a swap");
        gateway.BeginChanges();
        gateway.BeginPlacing();
        q->SetParentFolder(circle ? Ref<AFolder>(r) : Ref<AFolder>(catalog));
        p->SetParentFolder(q);
        EXPECT_THROW(p->SetParentFolder(p), ErrorMessage);  // in itself at once: no order undoes that
        const ARpObject* circled = gateway.EndPlacing();
        if (circle) {
            ASSERT_TRUE(circled == q.Get() || circled == r.Get());
            EXPECT_THROW(circled->RefuseLyingIn(circled->GetParent().GetObjectPointer()), ErrorMessage);
            EXPECT_THROW(r->SetParentFolder(p), ErrorMessage);  // checked at once again
        } else {
            EXPECT_EQ(circled, nullptr);
            EXPECT_EQ(r->GetQualifiedNameParts(), (std::vector<VxString>{u"C", u"Q", u"R"}));
            EXPECT_EQ(p->GetQualifiedNameParts(), (std::vector<VxString>{u"C", u"Q", u"P"}));
        }
        gateway.UndoChanges();
        EXPECT_EQ(r->GetQualifiedNameParts(), before);
        EXPECT_EQ(FindNamed(gateway, 4006, {u"C", u"P", u"Q"}), Ids(q));
    }
}

TEST_F(PhysicalTree, FindObjectsByTypeIsExactAndInCreationOrder) {
    Ref<ACubeTable> cube = Make<ACubeTable>(gateway, u"Q");
    Ref<ATable> second = Make<ATable>(gateway, u"T");
    EXPECT_EQ(Find(gateway, InterfaceTypeCondition(3001)), Ids(table, second));
    EXPECT_EQ(Find(gateway, InterfaceTypeCondition(3039)), Ids(cube));
    EXPECT_EQ(Find(gateway, InterfaceTypeCondition(3023)), Ids(db, other));
    EXPECT_TRUE(Find(gateway, InterfaceTypeCondition(12345)).empty());
    const std::vector<VoidID> all = Ids(db, catalog, schema, table, column, other, cube, second);
    EXPECT_EQ(Find(gateway, LookupAllCondition()), all);
    EXPECT_EQ(Find(gateway, InterfaceTypeCondition(0)), all);
}

TEST_F(PhysicalTree, FindObjectsByNameMatchesTypeAndEveryPartExactly) {
    Ref<ATable> twin = Make<ATable>(gateway, u"T");
    twin->SetParentFolder(schema);  // same qualified name, same type
    Ref<ATableKey> key = Make<ATableKey>(gateway, u"T");
    key->SetTable(table);

    const Parts tableName{u"D", u"K", u"S", u"T"};
    EXPECT_EQ(FindNamed(gateway, 3001, tableName), Ids(table, twin));
    EXPECT_TRUE(FindNamed(gateway, 3039, tableName).empty()) << "exact type: a table is no cube table";
    EXPECT_EQ(FindNamed(gateway, 0, tableName), Ids(table, twin));
    EXPECT_EQ(FindNamed(gateway, 0, {u"D", u"K", u"S", u"T", u"T"}), Ids(key));
    EXPECT_TRUE(FindNamed(gateway, 3001, {u"d", u"K", u"S", u"T"}).empty()) << "names match case-sensitively";
    EXPECT_TRUE(FindNamed(gateway, 3001, {u"K", u"S", u"T"}).empty());
    EXPECT_TRUE(FindNamed(gateway, 3001, {u"D", u"K", u"S", u"T", u""}).empty());
    EXPECT_EQ(Find(gateway, NamedInterfaceTypeCondition(3001, tableName, true)), Ids(table, twin));
}

TEST(GatewayTest, ObjectsSharingOneNameComeBackInCreationOrder) {
    ARpGateway gateway;
    std::vector<VoidID> created;
    for (int i = 0; i < 300; ++i) {
        created.push_back(gateway.CreateObject(i % 2 ? 2006 : 3001)->GetID());
        gateway.GetObject(created.back())->SetName(u"s");
    }
    EXPECT_EQ(FindNamed(gateway, 0, {u"s"}), created);

    // Moving objects out of the shared bucket and some back reorders the bucket, never the answer.
    for (size_t i = 0; i < created.size(); i += 3) gateway.GetObject(created[i])->SetName(u"n");
    for (size_t i = 0; i < created.size(); i += 9) gateway.GetObject(created[i])->SetName(u"s");
    std::vector<VoidID> emptyTables, namedAny, tables;
    for (size_t i = 0; i < created.size(); ++i) {
        const bool empty = i % 3 != 0 || i % 9 == 0;
        if (i % 2 == 0 && empty) emptyTables.push_back(created[i]);
        if (!empty) namedAny.push_back(created[i]);
        if (i % 2 == 0) tables.push_back(created[i]);
    }
    EXPECT_EQ(FindNamed(gateway, 3001, {u"s"}), emptyTables);
    EXPECT_EQ(FindNamed(gateway, 0, {u"n"}), namedAny);
    EXPECT_EQ(Find(gateway, InterfaceTypeCondition(3001)), tables);
}

TEST(GatewayTest, GetObjectGivesNullForUnknownDeletedOrMistypedIdentifiers) {
    ARpGateway gateway;
    VoidRef table = gateway.CreateObject(3001);
    VoidRef gone = gateway.CreateObject(3003);
    const VoidID goneID = gone->GetID();
    ASSERT_TRUE(gateway.DeleteObject(goneID));

    EXPECT_EQ(gateway.GetObject(table->GetID()), table);
    const VoidID unknown[] = {VoidID(), goneID, VoidID(3003, table->GetID().GetSerial()), VoidID(3001, 999)};
    for (const VoidID& id : unknown) EXPECT_TRUE(gateway.GetObject(id).IsNull()) << VxToUtf8(id.ToString());

    std::vector<VoidRef> objects{table};
    gateway.GetObjects({goneID, table->GetID(), VoidID()}, objects);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0], table) << "appends";
    EXPECT_TRUE(objects[1].IsNull());
    EXPECT_EQ(objects[2], table);
    EXPECT_TRUE(objects[3].IsNull());
}

TEST(GatewayTest, CreateObjectGivesFreshIdentifiersOfTheType) {
    ARpGateway gateway;
    EXPECT_THROW(gateway.CreateObject(0), ErrorMessage);
    EXPECT_THROW(gateway.CreateObject(12345), ErrorMessage);
    VoidRef a = gateway.CreateObject(3039);
    VoidRef b = gateway.CreateObject(3039);
    EXPECT_EQ(a->GetID().GetTypeID(), 3039);
    EXPECT_EQ(a->GetMetaClass(), &ACubeTable::GetClassMetaClass());
    EXPECT_NE(a->GetID(), b->GetID());
    EXPECT_NE(a->GetUniqueNum(), b->GetUniqueNum());
    EXPECT_NE(a->GetUniqueNum(), UniqueNum::kUndefined);
    EXPECT_EQ(gateway.GetObjectCount(), 2u);
}

TEST(GatewayTest, CreateObjectWithIDTakesOnlyAnUnusedIdentifierOfTheType) {
    ARpGateway gateway;
    VoidRef given = gateway.CreateObjectWithID(3001, VoidID(3001, 40));
    EXPECT_EQ(given->GetID(), VoidID(3001, 40));
    EXPECT_EQ(gateway.GetObject(VoidID(3001, 40)), given);

    const std::pair<long, VoidID> refused[] = {
        {3001, VoidID()},            // null
        {3001, VoidID(3003, 41)},    // another type
        {3001, VoidID(3001, 40)},    // in use
        {12345, VoidID(12345, 42)},  // no class
    };
    for (const auto& [type, id] : refused)
        EXPECT_THROW(gateway.CreateObjectWithID(type, id), ErrorMessage) << VxToUtf8(id.ToString());
    EXPECT_EQ(gateway.GetObjectCount(), 1u);

    // Identifiers from another repository may share a serial across types.
    VoidRef sameSerial = gateway.CreateObjectWithID(3003, VoidID(3003, 40));
    EXPECT_EQ(gateway.GetObject(VoidID(3003, 40)), sameSerial);
    EXPECT_EQ(gateway.GetObject(VoidID(3001, 40)), given);
    EXPECT_TRUE(gateway.DeleteObject(VoidID(3003, 40)));
    EXPECT_EQ(gateway.GetObject(VoidID(3001, 40)), given);

    // A serial beyond what a script's identifier carries (19 digits) is refused; later
    // objects never collide with a given identifier, even the largest, and never go beyond
    // it: past it they take free serials from the bottom.
    for (uint64_t serial : {VoidID::kMaxSerial + 1, uint64_t{UINT64_MAX}})
        EXPECT_THROW(gateway.CreateObjectWithID(3003, VoidID(3003, serial)), ErrorMessage) << serial;
    gateway.CreateObjectWithID(3003, VoidID(3003, VoidID::kMaxSerial));
    for (int i = 0; i < 3; ++i) {
        VoidRef fresh = gateway.CreateObject(3001);
        EXPECT_FALSE(fresh->GetID().IsNull());
        EXPECT_LE(fresh->GetID().GetSerial(), VoidID::kMaxSerial);
        EXPECT_EQ(gateway.GetObject(fresh->GetID()), fresh);
    }
    EXPECT_EQ(gateway.GetObjectCount(), 5u);
    EXPECT_EQ(Find(gateway, LookupAllCondition()).size(), 5u);
    // Where no serial lies above the ones to keep, they are kept one by one instead.
    EXPECT_FALSE(gateway.ReserveSerialsThrough(VoidID::kMaxSerial));
    EXPECT_TRUE(gateway.ReserveSerialsThrough(VoidID::kMaxSerial - 1));
}

TEST(GatewayTest, UniqueNumbersCanBeSetAndNewOnesStayAbove) {
    ARpGateway gateway;
    VoidRef a = gateway.CreateObject(3001);
    a->SetUniqueNum(500);
    EXPECT_EQ(a->GetUniqueNum(), 500u);
    EXPECT_GT(gateway.CreateObject(3001)->GetUniqueNum(), 500u);

    // A new object may take its number at once; a number held already is refused and
    // leaves the repository as it was.
    VoidRef b = gateway.CreateObject(3003, 700);
    EXPECT_EQ(b->GetUniqueNum(), 700u);
    EXPECT_EQ(gateway.FindByUniqueNum(700), b);
    EXPECT_GT(gateway.CreateObject(3001)->GetUniqueNum(), 700u);
    const size_t objects = gateway.GetObjectCount();
    EXPECT_THROW(gateway.CreateObjectWithID(3001, VoidID(3001, 900), 500), ErrorMessage);
    EXPECT_EQ(gateway.GetObjectCount(), objects);
    EXPECT_TRUE(gateway.FindObject(VoidID(3001, 900)) == nullptr);
    EXPECT_EQ(gateway.FindByUniqueNum(500), a);
}

// No two objects of a repository hold one number; 0 stands for none and the top number is
// only ever given.
TEST(GatewayTest, AUniqueNumberBelongsToOneObject) {
    ARpGateway gateway;
    VoidRef a = gateway.CreateObject(3001);
    VoidRef b = gateway.CreateObject(3003);
    EXPECT_EQ(gateway.FindByUniqueNum(a->GetUniqueNum()), a);
    EXPECT_THROW(b->SetUniqueNum(a->GetUniqueNum()), ErrorMessage);
    const uint32_t old = b->GetUniqueNum();
    b->SetUniqueNum(40);
    EXPECT_TRUE(gateway.FindByUniqueNum(old).IsNull()) << "a number given up is free";
    EXPECT_EQ(gateway.FindByUniqueNum(40), b);
    // 0 stands for none: a script would hand the object another number.
    EXPECT_THROW(b->SetUniqueNum(0), ErrorMessage);
    EXPECT_EQ(b->GetUniqueNum(), 40u);
    EXPECT_TRUE(gateway.FindByUniqueNum(0).IsNull());

    // Numbers handed out pass over the top number and every number held.
    ASSERT_EQ(a->GetUniqueNum(), 1u);
    gateway.ReserveUniqueNum(UINT32_MAX - 1);
    VoidRef c = gateway.CreateObject(3001);
    VoidRef d = gateway.CreateObject(3001);
    EXPECT_EQ(c->GetUniqueNum(), 2u);
    EXPECT_EQ(d->GetUniqueNum(), 3u);
    d->SetUniqueNum(UINT32_MAX);
    EXPECT_EQ(gateway.FindByUniqueNum(UINT32_MAX), d);
    EXPECT_TRUE(gateway.DeleteObject(d->GetID()));
    EXPECT_TRUE(gateway.FindByUniqueNum(UINT32_MAX).IsNull());
}

// An object of a class that no element of its own carries in a repository's script (a
// join's role, a link between levels, a column mapping's definition, a sampling level)
// gives its number up to an object that asks for it, new or not, and takes a free one;
// undone, it holds its own again.
TEST(GatewayTest, ANumberHeldByAnObjectNoScriptNumbersGoesToWhoeverAsksForIt) {
    for (long hiddenType : {2010L, 2027L, 3900L, 4022L}) {
        SCOPED_TRACE(hiddenType);
        ARpGateway gateway;
        const VoidRef hidden = gateway.CreateObject(hiddenType);
        const VoidRef other = gateway.CreateObject(hiddenType);
        const uint32_t first = hidden->GetUniqueNum();
        const VoidRef created = gateway.CreateObject(3001, first);
        EXPECT_EQ(created->GetUniqueNum(), first);
        EXPECT_EQ(gateway.FindByUniqueNum(first), created);
        const uint32_t second = hidden->GetUniqueNum();
        EXPECT_NE(second, first);
        EXPECT_NE(second, other->GetUniqueNum());
        EXPECT_EQ(gateway.FindByUniqueNum(second), hidden);
        EXPECT_TRUE(gateway.FindKeeperOfUniqueNum(second).IsNull()) << "a uid of no class in particular passes it";
        EXPECT_EQ(gateway.FindKeeperOfUniqueNum(first), created);

        gateway.BeginChanges();
        const VoidRef table = gateway.CreateObject(3001);
        table->SetUniqueNum(second);
        other->SetUniqueNum(first + 1000);  // among themselves too
        EXPECT_EQ(gateway.FindByUniqueNum(second), table);
        EXPECT_NE(hidden->GetUniqueNum(), second);
        EXPECT_EQ(gateway.FindByUniqueNum(hidden->GetUniqueNum()), hidden);
        gateway.UndoChanges();
        EXPECT_EQ(hidden->GetUniqueNum(), second);
        EXPECT_EQ(gateway.FindByUniqueNum(second), hidden);

        // Any other object keeps its number, also from one that gives way.
        EXPECT_THROW(hidden->SetUniqueNum(first), ErrorMessage);
        EXPECT_EQ(gateway.FindByUniqueNum(first), created);
    }
}

// A name longer than a script can carry is cut where it is set, never splitting a pair
// of surrogates.
TEST(GatewayTest, NamesAreCutToTheirLongestForm) {
    ARpGateway gateway;
    VoidRef a = gateway.CreateObject(3001);
    a->SetName(VxString(200, u'a'));
    EXPECT_EQ(a->GetName(), VxString(128, u'a'));
    EXPECT_EQ(a->GetQualifiedNameParts(), std::vector<VxString>{VxString(128, u'a')});
    VxString paired(127, u'b');
    paired += u"\U0001F600z";
    a->SetName(paired);
    EXPECT_EQ(a->GetName(), VxString(127, u'b'));
    a->SetName(VxString(128, u'c'));
    EXPECT_EQ(a->GetName(), VxString(128, u'c'));
}

// A name is written wherever its object is named, so one that holds a character no text
// can carry is refused where it is set, and the message shows the character by its code.
TEST(GatewayTest, NamesHoldingNoTextCharacterAreRefused) {
    ARpGateway gateway;
    VoidRef table = gateway.CreateObject(3001);
    table->SetName(u"T");
    const std::pair<VxString, const char*> refused[] = {
        {VxString(u"a") + u'\x01' + u"b", "\"a<U+0001>b\" holds the character U+0001"},
        {VxString(u"x") + u'\x1F', "U+001F"},
        {VxString(u"n") + u'\xFFFE', "U+FFFE"},
        {VxString(u"n") + u'\xFFFF', "U+FFFF"},
        {VxString(u"s") + u'\xD83D', "U+D83D"},     // a high surrogate that nothing follows
        {VxString(1, u'\xDE00') + u"s", "U+DE00"},  // a low surrogate that nothing precedes
        {VxString(200, u'q') + u'\x02', "U+0002"},  // also where the name would be cut
    };
    for (const auto& [name, message] : refused) {
        SCOPED_TRACE(message);
        try {
            table->SetName(name);
            ADD_FAILURE() << "accepted";
        } catch (const ErrorMessage& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(message), std::string::npos) << text;
            EXPECT_EQ(std::find_if(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x20; }), text.end())
                << "a raw control character in the message";
        }
        EXPECT_EQ(table->GetName(), u"T");
    }
    for (const VxString& name : {VxString(u"tab\tline\nreturn\r"), VxString(u"\U0001F600\u00e9\u007f\uFFFD")}) {
        table->SetName(name);
        EXPECT_EQ(table->GetName(), name);
    }
}

TEST_F(PhysicalTree, DeleteObjectRemovesItAndEverythingItContainsFromEveryIndex) {
    Ref<ATable> sibling = Make<ATable>(gateway, u"T9");
    sibling->SetParentFolder(schema);
    const std::vector<VoidID> gone = Ids(catalog, schema, table, column, sibling);
    const Parts columnName = column->GetQualifiedNameParts();

    EXPECT_TRUE(gateway.DeleteObject(catalog->GetID()));
    EXPECT_EQ(Find(gateway, LookupAllCondition()), Ids(db, other));
    EXPECT_TRUE(Find(gateway, InterfaceTypeCondition(3001)).empty());
    EXPECT_TRUE(FindNamed(gateway, 3003, columnName).empty());
    EXPECT_TRUE(FindNamed(gateway, 0, {u"D", u"K"}).empty());
    for (const VoidID& id : gone) {
        EXPECT_TRUE(gateway.GetObject(id).IsNull());
        EXPECT_FALSE(gateway.DeleteObject(id)) << "already gone";
    }
    EXPECT_EQ(gateway.GetObjectCount(), 2u);
    EXPECT_FALSE(gateway.DeleteObject(VoidID()));
    EXPECT_FALSE(gateway.DeleteObject(VoidID(3001, 999)));

    // The container forgot its content: a deleted object has no container, and renaming
    // the container reaches nothing deleted.
    EXPECT_TRUE(column->GetParent().IsNull());
    db->SetName(u"D2");
    EXPECT_EQ(column->GetQualifiedNameParts(), Parts{u"C"});
    EXPECT_TRUE(Findable(db));
}

TEST_F(PhysicalTree, DeletingAChildLeavesTheContainerWhole) {
    Ref<AColumn> kept = Make<AColumn>(gateway, u"C2");
    kept->SetTable(table);
    EXPECT_TRUE(gateway.DeleteObject(column->GetID()));
    table->SetName(u"T2");
    EXPECT_EQ(kept->GetQualifiedNameParts(), (Parts{u"D", u"K", u"S", u"T2", u"C2"}));
    EXPECT_TRUE(Findable(kept));
    EXPECT_TRUE(gateway.DeleteObject(db->GetID()));
    EXPECT_TRUE(kept->IsDeleted());
    EXPECT_EQ(Find(gateway, LookupAllCondition()), Ids(other));
}

TEST(GatewayTest, ManyCreationsAndDeletionsKeepTheOrderedListsRight) {
    ARpGateway gateway;
    std::vector<VoidID> kept;
    for (int i = 0; i < 2000; ++i) {
        VoidRef o = gateway.CreateObject(i % 3 ? 3001 : 3003);
        if (i % 5 == 0 || i > 1500)
            kept.push_back(o->GetID());
        else if (i % 2)
            gateway.DeleteObject(o->GetID());
    }
    for (const VoidID& id : Find(gateway, LookupAllCondition()))
        if (std::find(kept.begin(), kept.end(), id) == kept.end()) gateway.DeleteObject(id);
    EXPECT_EQ(Find(gateway, LookupAllCondition()), kept);
    std::vector<VoidID> columns;
    for (const VoidID& id : kept)
        if (id.GetTypeID() == 3003) columns.push_back(id);
    EXPECT_EQ(Find(gateway, InterfaceTypeCondition(3003)), columns);
    EXPECT_EQ(gateway.GetObjectCount(), kept.size());
}

TEST(MetadataUtilTest, QualifiedNameTextQuotesEveryPartAndKeepsEmptyOnes) {
    const std::pair<Parts, VxString> cases[] = {
        {{}, u""},
        {{u"A"}, u"\"A\""},
        {{u"D", u"", u"", u"T"}, u"\"D\".\"\".\"\".\"T\""},
        {{u""}, u"\"\""},
        {{u"a\"b", u"c.d"}, u"\"a\"b\".\"c.d\""},
        {{u"\u00e9\U0001F600"}, u"\"\u00e9\U0001F600\""},
    };
    for (const auto& [parts, text] : cases) EXPECT_EQ(MetadataUtil::ToQualifiedName(parts), text) << VxToUtf8(text);
}
