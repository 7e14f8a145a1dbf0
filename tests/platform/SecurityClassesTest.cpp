// The security classes' own rules: a user has one sign-on per database and a package one
// query privilege per database; a time table holds each window once; and an expression's
// syntax can be checked before the objects it names exist.
#include <gtest/gtest.h>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/expr/Expr.h"

namespace {
using namespace qxtest;

TEST(SecurityClasses, OnePairPerDatabaseAndSettingItAgainChangesNothing) {
    ARpGateway gw;
    const Ref<AUser> user = Make<AUser>(gw, u"U");
    const Ref<ADatabase> a = Make<ADatabase>(gw, u"A"), b = Make<ADatabase>(gw, u"B");
    const Ref<AUserDatabaseSignon> s = Make<AUserDatabaseSignon>(gw, u"S"), t = Make<AUserDatabaseSignon>(gw, u"T");
    user->SetDatabaseSignon(a, s);
    user->SetDatabaseSignon(b, s);
    // The count is taken after two real changes, so it can show that setting a's pair to the
    // sign-on it already has counts as no change.
    const uint64_t changes = user->GetChangeCount();
    user->SetDatabaseSignon(a, s);
    EXPECT_EQ(user->GetChangeCount(), changes);
    // Column 1 holds the databases of the pairs, listed in the order the pairs were set.
    EXPECT_EQ(Column(user->GetDatabaseSignons(), 1), (std::vector<ARpObject*>{a.Get(), b.Get()}));

    user->SetDatabaseSignon(a, t);  // a's sign-on is replaced, b's stays
    // Replacing a's sign-on moves a's pair behind b's, so a replaced pair comes out last rather
    // than staying in place.
    EXPECT_EQ(Column(user->GetDatabaseSignons(), 1), (std::vector<ARpObject*>{b.Get(), a.Get()}));
    EXPECT_EQ(Column(user->GetDatabaseSignons(), 2), (std::vector<ARpObject*>{s.Get(), t.Get()}));

    // A null sign-on clears that database's pair. A null database is refused with an ErrorMessage.
    user->SetDatabaseSignon(b, nullptr);
    EXPECT_EQ(Column(user->GetDatabaseSignons(), 1), (std::vector<ARpObject*>{a.Get()}));
    EXPECT_THROW(user->SetDatabaseSignon(nullptr, s), ErrorMessage);

    // Deleting either half of a pair removes the pair.
    gw.DeleteObject(t->GetID());
    // Only (a, t) was left after b was cleared, so deleting t leaves no pairs.
    EXPECT_TRUE(user->GetDatabaseSignons().AtEnd());

    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"P");
    const Ref<AQueryPrivilege> q = Make<AQueryPrivilege>(gw, u"Q"), r = Make<AQueryPrivilege>(gw, u"R");
    package->SetQueryPrivilege(a, q);
    package->SetQueryPrivilege(a, r);
    package->SetQueryPrivilege(b, q);
    // Setting a twice keeps one pair for a, holding the later privilege r. The same privilege q
    // may still serve a second database.
    EXPECT_EQ(Column(package->GetQueryPrivileges(), 1), (std::vector<ARpObject*>{a.Get(), b.Get()}));
    EXPECT_EQ(Column(package->GetQueryPrivileges(), 2), (std::vector<ARpObject*>{r.Get(), q.Get()}));
    // Deleting the database removes its pair, which leaves only b's pair with q.
    gw.DeleteObject(a->GetID());
    EXPECT_EQ(Column(package->GetQueryPrivileges(), 2), (std::vector<ARpObject*>{q.Get()}));
}

TEST(SecurityClasses, ATimeTableHoldsEachWindowOnce) {
    QueryExecutionTimeTable table;
    // The flag is part of the window, so {false, 1, 2} is new beside {true, 1, 2}. An exact repeat
    // returns false and is not stored a second time.
    EXPECT_TRUE(table.InsertIntoTimeTable({true, 1, 2}));
    EXPECT_TRUE(table.InsertIntoTimeTable({false, 1, 2}));
    EXPECT_FALSE(table.InsertIntoTimeTable({true, 1, 2}));
    EXPECT_EQ(table.GetExecutionTimeTable(), (ExecutionTimeTable{{true, 1, 2}, {false, 1, 2}}));
}

TEST(ExprCheckSyntax, NamesAreNotLookedUpErrorsAreTheParsers) {
    VxString message;
    // Quoted names that match no object still pass. Text with only blanks passes as well.
    EXPECT_TRUE(SMEPParse::CheckSyntax(u"\"No\".\"Such\".\"Column\" > 10 AND \"X\" IN (1, 2)", message));
    EXPECT_TRUE(message.empty());
    EXPECT_TRUE(SMEPParse::CheckSyntax(u"  ", message));
    // For each broken text the message must be the one the full parser gives when it builds a
    // logical expression tree from it.
    for (const VxString text : {u"1 +", u"1 > > 1", u"CASE END", u"'open"}) {
        VxString expected;
        Expr expr;
        EXPECT_FALSE(SMEPParse::PellamCreateExprTree(text, expr, expected, nullptr, kExprLogical, nullptr));
        EXPECT_FALSE(SMEPParse::CheckSyntax(text, message));
        EXPECT_EQ(message, expected);
    }
}

}  // namespace
