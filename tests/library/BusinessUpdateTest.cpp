// Executing a script over a repository that holds its business model already: the
// element's values replace the object's, absent ones by the values the writer leaves
// out, absent lists empty their relations (but a table's keys and foreign keys); nothing
// else changes, whichever way the script names the objects.
#include "BusinessFixture.h"

namespace {
using namespace qxtest;

// The three ways UpdateScript names an existing object: by uid, by identifier, or by name alone.
// The kId and kName roads keep only what IdentityOf writes before its uid.
enum class Road { kUid, kId, kName };

// Builds an element's start tag: IdentityOf's text, cut at " uid=" on every road but kUid, so
// everything from the uid on is dropped. kId then appends the object's identifier. `attributes` is
// pasted in as written, so it must start with a space.
std::string Open(Road road, const char* tag, const VoidRef& object, const std::string& attributes = "") {
    std::string identity = IdentityOf(object);
    if (road != Road::kUid) {
        identity.erase(identity.find(" uid="));
        if (road == Road::kId) identity += " id=\"" + IdText(object) + "\"";
    }
    return "<" + std::string(tag) + identity + attributes + ">\n";
}

// Joins one reference per object, in the order given. On kUid each reference carries the uid; on
// the other two roads it carries the name, so the script never names an object by a key that the
// road leaves out.
std::string Refs(Road road, std::initializer_list<VoidRef> objects) {
    std::string text;
    for (const VoidRef& object : objects) text += road == Road::kUid ? RefByUid(object) : RefByName(object);
    return text;
}

// Names only objects that BuildBusinessLayer already made, giving each a few values. Whatever an
// element leaves out falls back to the writer's default, and ApplyUpdateInCode repeats each such
// fallback by hand. The AttrDefn names its column by a bare reference, not inside a list.
// isPrimary on the alternate key is what makes it facts' primary key.
std::string UpdateScript(Road road, const BusinessLayer& b) {
    // ExprName gives a quoted qualified name, so it is escaped before it stands as XML text.
    const std::string expression = Escaped(VxToUtf8(ExprName(b.amount))) + " + 1";
    return Open(road, "BusinessModel", b.model, " isClassicStar=\"false\"") + "<Tables>" + Refs(road, {b.customers}) +
           "</Tables>\n</BusinessModel>\n" + Open(road, "LogicalTable", b.facts, " x=\"0\" y=\"5\"") +
           "<Description>new</Description>\n<Columns>\n" + Refs(road, {b.amount, b.quantity}) +
           "</Columns>\n<LevelColumn>" + Refs(road, {b.revenue}) + "</LevelColumn>\n</LogicalTable>\n" +
           Open(road, "LogicalColumn", b.revenue) + "<Expr>" + expression + "</Expr>\n<CustomSortOrder>" +
           Refs(road, {b.quantity}) + "</CustomSortOrder>\n</LogicalColumn>\n" + Open(road, "AttrDefn", b.revenueDefn) +
           Refs(road, {b.status}) + "<Expr>2</Expr>\n</AttrDefn>\n" +
           Open(road, "LogicalKey", b.factsAltKey, " isPrimary=\"true\" isChronKey=\"true\"") + "<Columns>" +
           Refs(road, {b.amount}) + "</Columns>\n</LogicalKey>\n" +
           Open(road, "LogicalForeignKey", b.foreignKey, " type=\"LeftOuter\"") + "<Columns>" +
           Refs(road, {b.quantity}) + "</Columns>\n<CounterPartKey>" + Refs(road, {b.factsKey}) +
           "</CounterPartKey>\n</LogicalForeignKey>\n" + Open(road, "LogicalSourceFolder", b.sourceFolder) +
           "</LogicalSourceFolder>\n" + Open(road, "LogicalDisplayFolder", b.displayFolder) + "<Dimensions>" +
           Refs(road, {b.time}) + "</Dimensions>\n</LogicalDisplayFolder>\n";
}

// What the script above does, done in code.
void ApplyUpdateInCode(ARpGateway& gateway, const BusinessLayer& b) {
    // No element carries a description or privileges, so every named object ends with an empty
    // description and kReadable. The folders are reset here too, though their elements hold
    // nothing else.
    for (const VoidRef& o : std::initializer_list<VoidRef>{b.model, b.facts, b.revenue, b.revenueDefn, b.factsAltKey,
                                                           b.foreignKey, b.sourceFolder, b.displayFolder}) {
        o->SetDescription(u"");
        o->SetDefaultPrivileges(ARpObject::kReadable);
    }
    // This must come after the loop, or the loop's empty description would overwrite the only
    // Description the script gives.
    b.facts->SetDescription(u"new");

    // isAvailable is absent from the element, so it takes its default, true. DisplayFolders is
    // absent too, so that list is emptied.
    b.model->SetClassicStar(false);
    b.model->SetAvailable(true);
    SetMembers(b.model->GetTables(), {b.customers});
    SetMembers(b.model->GetDisplayFolders(), {});

    // isBridgeTable and TableSources are absent, so the table is cleared to false and no sources.
    // Its keys and foreign keys are left alone, because an absent list does not empty them.
    b.facts->SetBridgeTable(false);
    b.facts->SetPosition(0, 5);
    SetMembers(b.facts->GetColumns(), {b.amount, b.quantity});
    b.facts->SetLevelColumn(b.revenue);
    SetMembers(b.facts->GetTableSources(), {});

    // isDerived is absent, so the column becomes non-derived even though it now has an expression.
    b.revenue->SetDerived(false);
    b.revenue->SetExpression(ParseLogical(gateway, ExprName(b.amount) + u" + 1"));
    b.revenue->SetCustomSortOrder(b.quantity);

    // The bare reference in the AttrDefn body becomes the definition's column.
    b.revenueDefn->SetAttribute(b.status);
    b.revenueDefn->SetExpression(ParseLogical(gateway, u"2"));

    // factsAltKey becomes the primary key. factsKey stays on the table as an ordinary key, which
    // the writer test shows by its element losing isPrimary.
    b.facts->SetPrimaryKey(b.factsAltKey);
    b.factsAltKey->SetChronKey(true);
    SetMembers(b.factsAltKey->GetColumns(), {b.amount});

    // No DrivingTable child is given, so the driving table is cleared.
    b.foreignKey->SetJoinType(SqlTableRef::kLeftOuter);
    SetMembers(b.foreignKey->GetColumns(), {b.quantity});
    b.foreignKey->SetCounterPartKey(b.factsKey);
    b.foreignKey->SetDrivingTable(nullptr);

    // Tables is absent from the display folder, so that list is emptied, while Dimensions is
    // replaced by exactly `time`.
    SetMembers(b.displayFolder->GetDimensions(), {b.time});
    SetMembers(b.displayFolder->GetTables(), {});
}

// Runs the same update three times, once per road, each on a freshly built repository, so that no
// road sees another's changes.
TEST(BusinessUpdate, AScriptChangesExactlyWhatItSaysWhicheverWayItNamesTheObjects) {
    for (const auto& [road, name] :
         {std::pair{Road::kUid, "by uid"}, {Road::kId, "by identifier"}, {Road::kName, "by name"}}) {
        SCOPED_TRACE(name);
        ARpGateway updated, expected;
        const BusinessLayer layer = BuildBusinessLayer(updated);
        // If the object count stays the same, every element found an existing object instead of
        // declaring a new one.
        const size_t objects = updated.GetObjectCount();
        const Execution run = RunUtf8Elements(updated, UpdateScript(road, layer));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(updated.GetObjectCount(), objects) << "an element was not matched";
        // As in the round-trip tests, the run must print no 28019 message.
        EXPECT_EQ(run.printed.find("28019"), std::string::npos) << run.printed;
        // `expected` is built the same way and changed in code. Both layers must then compare
        // equal value by value, so the script changed exactly what ApplyUpdateInCode changes and
        // nothing else.
        ApplyUpdateInCode(expected, BuildBusinessLayer(expected));
        ExpectSamePhysicalLayer(expected, updated);
        ExpectSameBusinessModel(expected, updated, {}, /*withDefinitions=*/true);
    }
}

}  // namespace
