// Changes that may be undone: whatever a run changes, undoing it leaves the repository
// exactly as it was (objects, identifiers, unique numbers, names, containers, values,
// links, relations and their order, and the numbers handed out next), and keeping it
// leaves the changes.
#include <cmath>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/MetadataUtil.h"

namespace {
using namespace qxtest;

std::string Text(const VxString& text) { return VxToUtf8(text); }
// A null reference prints as "-", so empty parents, links and relation slots still appear in the
// description without being dereferenced.
std::string IdText(const VoidRef& object) { return object ? Text(object->GetID().ToString()) : "-"; }

template <class M>
std::string Members(VoidRelIter it) {
    std::string text;
    for (; !it.AtEnd(); ++it) {
        text += " (";
        for (int position = 0; position < it.GetRelID()->arity; ++position)
            text += IdText(it.GetArgObjRef(position)) + (position + 1 < it.GetRelID()->arity ? "," : "");
        text += ")";
    }
    return text;
}

// Everything the repository holds that a run may change, in the order it hands objects out.
std::string Describe(const ARpGateway& gateway) {
    std::ostringstream out;
    // Objects are listed in the order Find returns them, so two descriptions match only if the
    // gateway also hands objects out in the same order.
    for (const VoidID& id : Find(gateway, LookupAllCondition())) {
        const VoidRef object = gateway.GetObject(id);
        out << Text(id.ToString()) << " uid " << object->GetUniqueNum() << " "
            << Text(MetadataUtil::GenerateQualifiedName(object)) << " in " << IdText(object->GetParent()) << " about "
            << Text(object->GetDescription()) << " icon " << object->GetIconIndex() << " privileges "
            << object->GetDefaultPrivileges();
        std::vector<VxString> aliases;
        object->GetAliases(aliases);
        for (const VxString& alias : aliases) out << " alias " << Text(alias);
        // The table fields are added for any object whose metaclass IsA ATable, subclasses
        // included. For other classes FromObject receives nullptr, the reference is null and the
        // block is skipped.
        if (const Ref<ATable> table = Ref<ATable>::FromObject(object->GetMetaClass()->IsA(ATable::GetClassMetaClass())
                                                                  ? object.GetObjectPointer()
                                                                  : nullptr)) {
            int32_t x = 0, y = 0;
            table->GetPosition(x, y);
            out << " rows " << table->GetRowCount() << " at " << x << "," << y << " source "
                << IdText(table->GetSourceTable()) << " hints " << Text(table->GetHints());
        }
        // Key columns and user details are matched by exact metaclass equality, so subclasses of
        // ATableKey or AUser do not get these fields.
        if (object->GetMetaClass() == &ATableKey::GetClassMetaClass())
            out << " columns" << Members<AColumn>(Ref<ATableKey>(object)->GetColumns());
        if (object->GetMetaClass() == &AUser::GetClassMetaClass()) {
            const Ref<AUser> user(object);
            out << " groups" << Members<ASecurityRole>(user->GetGroups()) << " sign-ons"
                << Members<ARpObject>(user->GetDatabaseSignons()) << " package "
                << IdText(user->GetPrivilegePackage());
        }
        out << "\n";
    }
    return out.str();
}

// A repository of tables with columns and keys in two databases, and users in groups.
struct World {
    ARpGateway gateway;
    std::vector<Ref<ADatabase>> databases;
    std::vector<Ref<ATable>> tables;
    std::vector<Ref<AColumn>> columns;
    std::vector<Ref<ATableKey>> keys;
    std::vector<Ref<ASecurityRole>> groups;
    std::vector<Ref<AUser>> users;
    std::vector<Ref<APrivilegePackage>> packages;

    // The layout is two databases and six tables, placed alternately by t % 2 (T0 in DB0, T1 in
    // DB1, and so on). Each table gets three columns and one key over its last two columns. There
    // are three groups and two packages. User u joins groups 0 through u % 3, so U0 is in G0, U1
    // in G0 and G1, U2 in G0 to G2, and U3 in G0 again. User u also signs on to database u % 2 and
    // gets package u % 2.
    World() {
        for (int d = 0; d < 2; ++d) databases.push_back(Make<ADatabase>(gateway, u"DB" + Num(d)));
        for (int t = 0; t < 6; ++t) {
            tables.push_back(Make<ATable>(gateway, u"T" + Num(t)));
            tables.back()->SetParentFolder(databases[t % 2]);
            for (int c = 0; c < 3; ++c) {
                columns.push_back(Make<AColumn>(gateway, u"C" + Num(c)));
                columns.back()->SetTable(tables.back());
            }
            keys.push_back(Make<ATableKey>(gateway, u"K"));
            keys.back()->SetTable(tables.back());
            // The index columns.size() - 1 - c selects the table's third column when c is 0 and
            // its second when c is 1. The key's relation therefore lists them newest first.
            for (int c = 0; c < 2; ++c)
                ARelation::InsertRelationship(&ATableKey::GetColumnsRel,
                                              {VoidRef(keys.back()), VoidRef(columns[columns.size() - 1 - c])});
        }
        for (int g = 0; g < 3; ++g) groups.push_back(Make<ASecurityRole>(gateway, u"G" + Num(g)));
        for (int p = 0; p < 2; ++p) packages.push_back(Make<APrivilegePackage>(gateway, u"P" + Num(p)));
        for (int u = 0; u < 4; ++u) {
            users.push_back(Make<AUser>(gateway, u"U" + Num(u)));
            for (int g = 0; g <= u % 3; ++g)
                ARelation::InsertRelationship(&AUser::GetGroupsRel, {VoidRef(users.back()), VoidRef(groups[g])});
            users.back()->SetDatabaseSignon(databases[u % 2], Make<AUserDatabaseSignon>(gateway, u"S" + Num(u)));
            users.back()->SetPrivilegePackage(packages[u % 2]);
        }
    }
    static VxString Num(int n) { return VxFromUtf8(std::to_string(n)); }
};

// One random change of any kind the platform offers, to an object old or new to the run.
void ChangeSomething(World& w, std::mt19937& random, int step) {
    // decltype(auto) returns a reference into the vector, so the callers' auto& binds to the
    // stored Ref. The modulus is safe because every vector is filled by World and never shrinks.
    auto pick = [&](auto& objects) -> decltype(auto) { return objects[random() % objects.size()]; };
    // Null references and deleted objects are skipped. A skipped step has still consumed its
    // random draws, so the sequence stays aligned across worlds.
    auto alive = [](const auto& object) { return object && !object->IsDeleted(); };
    // The label is unique per step, for example "v12" at step 12, so a rename or a new name always
    // differs from any value set at another step.
    const VxString label = u"v" + World::Num(step);
    switch (random() % 14) {
        case 0:
            if (auto& t = pick(w.tables); alive(t)) t->SetName(label);
            break;
        case 1: {
            auto& t = pick(w.tables);
            auto& d = pick(w.databases);
            if (alive(t) && alive(d)) t->SetParentFolder(d);
            break;
        }
        case 2:
            // Every value is derived from the step. Step 5, for example, gives row count 5,
            // position (5,-5), icon 5, and the aliases "v5" and "more".
            if (auto& t = pick(w.tables); alive(t)) {
                t->SetRowCount(step);
                t->SetHints(label);
                t->SetPosition(step, -step);
                t->SetDescription(label);
                t->SetIconIndex(static_cast<uint16_t>(step));
                t->SetDefaultPrivileges(ARpObject::kAll);
                t->SetAliases({label, u"more"});
            }
            break;
        case 3: {
            auto& t = pick(w.tables);
            auto& source = pick(w.tables);
            if (alive(t) && alive(source)) t->SetSourceTable(source);
            break;
        }
        case 4:
            if (auto& o = pick(w.columns); alive(o)) {
                try {
                    // Candidate unique numbers lie in 1000..1199. When the chosen number is
                    // already taken, the ErrorMessage is swallowed and the run goes on.
                    o->SetUniqueNum(1000 + random() % 200);
                } catch (const ErrorMessage&) {  // held by another: nothing changes
                }
            }
            break;
        case 5: {
            auto& k = pick(w.keys);
            auto& c = pick(w.columns);
            if (alive(k) && alive(c)) ARelation::InsertRelationship(&ATableKey::GetColumnsRel, {VoidRef(k), VoidRef(c)});
            break;
        }
        case 6:
            // Only the first column the key's iterator returns is erased. A key with no columns is
            // skipped, since its iterator cannot be dereferenced at its end.
            if (auto& k = pick(w.keys); alive(k) && !k->GetColumns().AtEnd())
                ARelation::EraseRelationship(&w.gateway, &ATableKey::GetColumnsRel,
                                             {k->GetID(), (*k->GetColumns())->GetID()});
            break;
        case 7:
            // Removes every column tuple of the key at once, leaving the key with an empty column
            // relation.
            if (auto& k = pick(w.keys); alive(k)) ARelation::EraseAllRelationships(VoidRef(k), &ATableKey::GetColumnsRel);
            break;
        case 8: {
            auto& u = pick(w.users);
            auto& d = pick(w.databases);
            if (alive(u) && alive(d))
                u->SetDatabaseSignon(d, random() % 2 ? Make<AUserDatabaseSignon>(w.gateway, label)
                                                     : Ref<AUserDatabaseSignon>());
            break;
        }
        case 9: {
            auto& u = pick(w.users);
            auto& p = pick(w.packages);
            if (alive(u) && alive(p)) u->SetPrivilegePackage(p);
            break;
        }
        case 10:  // something new, in old containers and relations
            // The new objects are appended to World, so later steps can pick, change or delete
            // them like the original ones.
            w.tables.push_back(Make<ATable>(w.gateway, label));
            // The first database may already have been deleted by case 13, in which case the new
            // table keeps no parent.
            if (alive(w.databases[0])) w.tables.back()->SetParentFolder(w.databases[0]);
            w.columns.push_back(Make<AColumn>(w.gateway, label));
            w.columns.back()->SetTable(w.tables.back());
            if (auto& k = pick(w.keys); alive(k))
                ARelation::InsertRelationship(&ATableKey::GetColumnsRel, {VoidRef(k), VoidRef(w.columns.back())});
            break;
        case 11:
            // A deleted table stays in w.tables; later steps see it through alive and skip it.
            if (auto& o = pick(w.tables); alive(o)) w.gateway.DeleteObject(o->GetID());
            break;
        case 12:
            if (auto& o = pick(w.groups); alive(o)) w.gateway.DeleteObject(o->GetID());
            break;
        case 13:
            // Databases can be deleted only on steps that are multiples of 7. In a 60-step run
            // that gives 8 chances (7, 14, ..., 56) at the two databases.
            if (step % 7 == 0)
                if (auto& d = pick(w.databases); alive(d)) w.gateway.DeleteObject(d->GetID());
            break;
    }
}

// What the next new object gets.
std::string NextNumbers(ARpGateway& gateway) {
    const VoidRef probe = gateway.CreateObject(3001);
    const std::string text = IdText(probe) + " uid " + std::to_string(probe->GetUniqueNum());
    gateway.DeleteObject(probe->GetID());
    return text;
}

// For seeds 1 to 40, a fresh world runs 60 random steps inside BeginChanges. UndoChanges must then
// give back the exact description taken before the run.
TEST(ChangeJournal, UndoingAnyRunOfChangesRestoresEverything) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        World w;
        const std::string before = Describe(w.gateway);
        w.gateway.BeginChanges();
        std::mt19937 random(seed);
        for (int step = 1; step <= 60; ++step) ChangeSomething(w, random, step);
        w.gateway.UndoChanges();
        // After an undo the gateway is no longer keeping changes, so the run has been closed.
        EXPECT_FALSE(w.gateway.IsKeepingChanges());
        // ASSERT stops this seed on a mismatch, so the follow-up checks never run on a repository
        // already known to differ.
        ASSERT_EQ(Describe(w.gateway), before);

        // The numbers handed out next are those of a repository the run never touched, and
        // every relation is whole: deleting everything leaves nothing behind.
        World untouched;
        // The untouched World is built with the same constructor, so a correct undo leaves both
        // gateways at the same next identifier and unique number.
        EXPECT_EQ(NextNumbers(w.gateway), NextNumbers(untouched.gateway));
        for (const VoidID& id : Find(w.gateway, LookupAllCondition())) w.gateway.DeleteObject(id);
        EXPECT_EQ(w.gateway.GetObjectCount(), 0u);
    }
}

// w makes its changes inside a run and twin makes the same changes outside one. Both use seed 7
// and the same steps, so after KeepChanges the undo must find nothing, and w must equal twin.
TEST(ChangeJournal, KeptChangesStayAndAreNoLongerUndone) {
    World w, twin;
    w.gateway.BeginChanges();
    std::mt19937 random(7), same(7);
    for (int step = 1; step <= 60; ++step) {
        ChangeSomething(w, random, step);
        ChangeSomething(twin, same, step);
    }
    w.gateway.KeepChanges();
    w.gateway.UndoChanges();  // nothing left to undo
    EXPECT_EQ(Describe(w.gateway), Describe(twin.gateway));
    // The first BeginChanges succeeds, which shows KeepChanges closed the run. The second throws,
    // since only one run can be open at a time.
    EXPECT_THROW(
        {
            w.gateway.BeginChanges();
            w.gateway.BeginChanges();
        },
        ErrorMessage);
}

// A link reads as null once its target is deleted, also after another object takes the
// target's identifier.
TEST(ChangeJournal, ALinkNeverLeadsToALaterObjectOfItsTargetsIdentifier) {
    World w;
    const Ref<AUser> user = w.users[0];
    // User 0 is linked to package P0 by World.
    const VoidID package = user->GetPrivilegePackage()->GetID();
    w.gateway.DeleteObject(package);
    EXPECT_FALSE(user->GetPrivilegePackage());
    // CreateObjectWithID gives a new object the deleted package's identifier. The user's link must
    // still read as null afterwards.
    const Ref<APrivilegePackage> imposter(w.gateway.CreateObjectWithID(4209, package));
    imposter->SetName(u"Imposter");
    EXPECT_FALSE(user->GetPrivilegePackage());
    // Only an explicit set makes the link name the new object.
    user->SetPrivilegePackage(imposter);
    EXPECT_EQ(user->GetPrivilegePackage(), imposter);
}

}  // namespace

// A run that changes a number into one that compares equal but is another value (-0.0
// and 0.0) changes it, and undoing the run puts the first back.
TEST(ChangeJournal, ZeroesOfEitherSignAreTwoValues) {
    // Both directions are tried. Since -0.0 == 0.0 compares equal, std::signbit is the only way
    // these checks can tell the values apart.
    for (const auto& [from, to] : {std::pair{0.0, -0.0}, std::pair{-0.0, 0.0}}) {
        ARpGateway gateway;
        const Ref<ATable> table(gateway.CreateObject(3001));
        // The first value is set before BeginChanges, so it is the state the undo must restore.
        table->SetRowCount(from);
        gateway.BeginChanges();
        table->SetRowCount(to);
        EXPECT_EQ(std::signbit(table->GetRowCount()), std::signbit(to));
        gateway.UndoChanges();
        EXPECT_EQ(std::signbit(table->GetRowCount()), std::signbit(from));
    }
}
