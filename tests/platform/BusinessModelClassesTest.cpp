// The business model's classes: keys and foreign keys are listed by the logical table that
// contains them, containers of another class read as none, and the names of a column's
// expression are those of its objects wherever it is printed.
#include <gtest/gtest.h>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/MetadataUtil.h"

using namespace qxtest;

namespace {
template <class M>
std::vector<VoidID> Members(RelArgIter<M> it) {
    std::vector<VoidID> ids;
    for (; !it.AtEnd(); ++it) ids.push_back((*it)->GetID());
    return ids;
}
}  // namespace

TEST(BusinessModelClasses, KeysAndForeignKeysFollowTheTableThatContainsThem) {
    ARpGateway gateway;
    const auto a = Make<ALogicalTable>(gateway, u"A"), b = Make<ALogicalTable>(gateway, u"B");
    const auto key = Make<AKey>(gateway, u"K");
    const auto foreignKey = Make<ALogicalForeignKey>(gateway, u"F");
    key->SetEntity(a);
    key->SetEntity(a);  // listed once
    foreignKey->SetEntity(a);
    EXPECT_EQ(Members(a->GetKeys()), Ids(key));
    EXPECT_EQ(Members(a->GetForeignKeys()), Ids(foreignKey));
    EXPECT_EQ(key->GetEntity(), a);

    key->SetEntity(b);
    foreignKey->SetEntity(nullptr);
    EXPECT_TRUE(Members(a->GetKeys()).empty());
    EXPECT_EQ(Members(b->GetKeys()), Ids(key));
    EXPECT_TRUE(Members(a->GetForeignKeys()).empty());
    EXPECT_FALSE(foreignKey->GetEntity());

    // A level lists no keys; the key leaves the table it was in.
    const auto level = Make<ALevel>(gateway, u"L");
    key->SetEntity(level);
    EXPECT_TRUE(Members(b->GetKeys()).empty());
    EXPECT_EQ(key->GetEntity(), level);
    EXPECT_EQ(key->GetQualifiedNameParts(), (std::vector<VxString>{u"L", u"K"}));

    // A deleted key leaves the list.
    key->SetEntity(a);
    gateway.DeleteObject(key->GetID());
    EXPECT_TRUE(Members(a->GetKeys()).empty());
}

// A container of a class that no element names is refused, also through the generic
// setter: the object lies in none.
TEST(BusinessModelClasses, AContainerOfAnotherClassIsRefused) {
    ARpGateway gateway;
    const auto model = Make<ASubjectArea>(gateway, u"M");
    const auto column = Make<AAttribute>(gateway, u"C");
    const auto key = Make<AKey>(gateway, u"K");
    EXPECT_THROW(MetadataUtil::SetParent(column, model), ErrorMessage);
    EXPECT_THROW(MetadataUtil::SetParent(key, model), ErrorMessage);
    EXPECT_FALSE(column->GetParent());
    EXPECT_FALSE(column->GetLogicalTable());
    EXPECT_FALSE(key->GetEntity());
    const auto table = Make<ALogicalTable>(gateway, u"T");
    column->SetLogicalTable(table);
    EXPECT_EQ(column->GetLogicalTable(), table);
    EXPECT_EQ(column->GetQualifiedNameParts(), (std::vector<VxString>{u"T", u"C"}));
    EXPECT_TRUE(Members(table->GetColumns()).empty());  // the column list is the table's own
}

// A table source leaves the table that lists it only for another table: in none, the
// table's list would name a source that no script could take out of the table. Once off
// the list, or between tables, it moves.
TEST(BusinessModelClasses, ATableSourceListedByItsTableLiesInATable) {
    ARpGateway gateway;
    const auto a = Make<ALogicalTable>(gateway, u"A"), b = Make<ALogicalTable>(gateway, u"B");
    const auto source = Make<ALogicalTableSource>(gateway, u"S");
    source->SetLogicalTable(a);
    ARelation::InsertRelationship(&ALogicalTable::GetTableSourcesRel, {VoidRef(a), VoidRef(source)});
    try {
        source->SetLogicalTable(nullptr);
        ADD_FAILURE() << "taken out";
    } catch (const ErrorMessage& e) {
        EXPECT_STREQ(e.what(), "The table source \"S\" cannot lie in no logical table while \"A\" lists it");
    }
    EXPECT_EQ(source->GetLogicalTable(), a);

    source->SetLogicalTable(b);
    EXPECT_EQ(source->GetLogicalTable(), b);
    EXPECT_EQ(Members(a->GetTableSources()), Ids(source));  // a list may name others' sources
    source->SetLogicalTable(nullptr);
    EXPECT_FALSE(source->GetLogicalTable());
}

// Printed relative to its table or on its own, a column's expression names its objects in
// full, so that it parses back without the table.
TEST(BusinessModelClasses, AnExpressionPrintedRelativeToItsTableParsesBackWithoutIt) {
    ARpGateway gateway;
    const auto model = Make<ASubjectArea>(gateway, u"M");
    const auto table = Make<ALogicalTable>(gateway, u"T");
    table->SetSubjectArea(model);
    const auto amount = Make<AAttribute>(gateway, u"Amount \"net\"");
    amount->SetLogicalTable(table);
    Expr expression;
    VxString message;
    ASSERT_TRUE(SMEPParse::PellamCreateExprTree(u"SUM(\"M\".\"T\".\"Amount \"\"net\"\"\") * 2", expression, message,
                                                &gateway, kExprLogical, nullptr))
        << VxToUtf8(message);
    const VxString relative = ToPrettyStringVisitor::StringFrom(expression, &gateway, table, {}, true);
    EXPECT_EQ(relative, ToPrettyStringVisitor::StringFrom(expression, &gateway, false, false, false, false, false));
    Expr again;
    ASSERT_TRUE(SMEPParse::PellamCreateExprTree(relative, again, message, &gateway, kExprLogical, nullptr));
    EXPECT_TRUE(again == expression);
}
