/*
 * Tests for Ref, the typed handle over gateway objects. Building a Ref<T> from a VoidRef checks
 * the object's class: the class itself and its subclasses are accepted, and anything else raises
 * ErrorMessage with both class names in the message. Upcasts need no cast, and null converts to
 * null without a check. Handles, and an iterator over a relation, stay usable after their object
 * is deleted or after the whole gateway is destroyed. The class check runs from a table that pairs
 * type identifiers with instances of As<T>, so one loop covers every pair.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"

using qxtest::Make;

namespace {

using Conversion = void (*)(const VoidRef&);
// The class check happens in the Ref<T> constructor; once it passes, the typed handle must point
// at the very object the VoidRef held.
template <class T>
void As(const VoidRef& object) {
    Ref<T> typed(object);
    EXPECT_EQ(typed.GetObjectPointer(), object.GetObjectPointer());
}

// One row of the table: the type identifier to create, the conversion to try, the target's name
// for the trace, and whether the conversion should pass.
struct ClassCheckCase {
    long typeID;
    Conversion convert;
    const char* target;
    bool accepted;
};

}  // namespace

TEST(RefTest, ClassCheckAcceptsTheClassAndItsSubclassesOnly) {
    // Most identifiers appear against more than one target, so the same class is tried where a
    // conversion should pass and where it should fail.
    const ClassCheckCase cases[] = {
        {3001, As<ATable>, "ATable", true},
        {3039, As<ATable>, "ATable", true},
        {3039, As<ACubeTable>, "ACubeTable", true},
        {3001, As<ACubeTable>, "ACubeTable", false},
        {3001, As<ADataComposite>, "ADataComposite", true},
        {3039, As<ADataComposite>, "ADataComposite", true},
        {3043, As<AColumn>, "AColumn", true},
        {3043, As<APAttribute>, "APAttribute", true},
        {3003, As<APAttribute>, "APAttribute", true},
        {3003, As<ACubeColumn>, "ACubeColumn", false},
        {3023, As<APhysicalDataFolder>, "APhysicalDataFolder", true},
        {3025, As<APhysicalDataFolder>, "APhysicalDataFolder", true},
        {3027, As<APhysicalDataFolder>, "APhysicalDataFolder", true},
        {3001, As<APhysicalDataFolder>, "APhysicalDataFolder", false},
        {3003, As<ATable>, "ATable", false},
        {2035, As<AEntity>, "AEntity", true},
        {2025, As<AEntity>, "AEntity", true},
        {2006, As<AEntity>, "AEntity", false},
        {4004, As<AFolder>, "AFolder", true},
        {2006, As<ARpObject>, "ARpObject", true},
    };
    ARpGateway gateway;
    for (const ClassCheckCase& c : cases) {
        // Each row gets a fresh object, and SCOPED_TRACE names the row in any failure.
        VoidRef object = gateway.CreateObject(c.typeID);
        SCOPED_TRACE(std::to_string(c.typeID) + " as " + c.target);
        if (c.accepted) {
            EXPECT_NO_THROW(c.convert(object));
        } else {
            // A refused conversion raises rather than giving back a null handle.
            EXPECT_THROW(c.convert(object), ErrorMessage);
        }
    }
}

TEST(RefTest, UpcastIsImplicitAndNullStaysNull) {
    ARpGateway gateway;
    Ref<ACubeTable> cube = Make<ACubeTable>(gateway, u"C");
    // Each upcast step is a plain assignment, and the end result still compares equal to the
    // handle it started from.
    Ref<ATable> table = cube;
    Ref<ADataComposite> composite = table;
    VoidRef any = composite;
    EXPECT_EQ(any, cube);
    // Converting back down to the most derived class goes through the check and passes, reaching
    // the same named object.
    EXPECT_EQ(Ref<ACubeTable>(any)->GetName(), u"C");

    VoidRef none;
    EXPECT_TRUE(Ref<AColumn>(none).IsNull());
    // Neither class is the other's ancestor, yet a null handle converts without the check raising.
    EXPECT_TRUE(Ref<ATable>(Ref<AColumn>()).IsNull()) << "a cross conversion of null is null, not an error";
    EXPECT_TRUE(Ref<ATable>::FromObject(nullptr).IsNull());
}

TEST(RefTest, MismatchGoesThroughTheThrowerWithBothClassNames) {
    ARpGateway gateway;
    // The object is made from a bare type identifier, and the message is expected to name its
    // class, AColumn, as well as the target.
    VoidRef column = gateway.CreateObject(3003);
    try {
        Ref<ATable> table(column);
        FAIL() << "no error raised";
    } catch (const ErrorMessage& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("AColumn"), std::string::npos) << text;
        EXPECT_NE(text.find("ATable"), std::string::npos) << text;
    }
}

// The table and column are tied to the database as parent and table, so deleting the database
// takes both with it; the handles keep all three readable.
TEST(RefTest, HandleOutlivesDeletionOfItsObject) {
    ARpGateway gateway;
    Ref<ADatabase> db = Make<ADatabase>(gateway, u"DB");
    Ref<ATable> table = Make<ATable>(gateway, u"T");
    Ref<AColumn> column = Make<AColumn>(gateway, u"C");
    table->SetParentFolder(db);
    column->SetTable(table);
    Ref<APhysicalDisplayFolder> folder = Make<APhysicalDisplayFolder>(gateway, u"F");
    ARelation::InsertRelationship(&APhysicalDisplayFolder::GetTablesRel, {folder, table});

    EXPECT_TRUE(gateway.DeleteObject(db->GetID()));
    for (const VoidRef& gone : {VoidRef(db), VoidRef(table), VoidRef(column)}) {
        EXPECT_TRUE(gone->IsDeleted());
        EXPECT_EQ(gone->GetGateway(), nullptr);
    }
    EXPECT_EQ(column->GetName(), u"C");
    EXPECT_TRUE(column->GetParent().IsNull());
    EXPECT_EQ(folder->GetTables().Size(), 0u);
    // A deleted object can still be renamed or handled without touching the gateway.
    column->SetName(u"C2");
    EXPECT_EQ(column->GetQualifiedNameParts(), std::vector<VxString>{u"C2"});
    // A deleted column may not be tied to a table that still lives in a gateway.
    EXPECT_THROW(column->SetTable(Make<ATable>(gateway, u"Live")), ErrorMessage);
}

// The handles and the iterator are declared outside the block, so they outlive the gateway that
// the unique_ptr destroys at the block's end.
TEST(RefTest, HandlesAndIteratorsOutliveTheGateway) {
    Ref<ATable> table;
    Ref<AColumn> column;
    RelArgIter<ATable> tables;
    {
        auto gateway = std::make_unique<ARpGateway>();
        Ref<ADatabase> db = Make<ADatabase>(*gateway, u"DB");
        table = Make<ATable>(*gateway, u"T");
        column = Make<AColumn>(*gateway, u"C");
        table->SetParentFolder(db);
        column->SetTable(table);
        Ref<APhysicalDisplayFolder> folder = Make<APhysicalDisplayFolder>(*gateway, u"F");
        ARelation::InsertRelationship(&APhysicalDisplayFolder::GetTablesRel, {folder, table});
        tables = folder->GetTables();
        ASSERT_EQ(tables.Size(), 1u);
    }
    EXPECT_TRUE(table->IsDeleted());
    EXPECT_TRUE(column->GetParent().IsNull());
    EXPECT_EQ(column->GetName(), u"C");
    // The folder's instances are dropped with the gateway, so the iterator reads as ended and
    // dereferences to null.
    EXPECT_TRUE(tables.AtEnd());
    EXPECT_TRUE((*tables).IsNull());
    column->SetName(u"Renamed");
    // Renaming through the raw pointer shows on the handle, so the object itself is still there to
    // be changed.
    table.GetObjectPointer()->SetName(u"T2");
    EXPECT_EQ(table->GetName(), u"T2");
}
