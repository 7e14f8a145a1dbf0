// Executing a script over a repository that holds its objects already: the element's
// values replace the object's, absent ones by their defaults, and absent lists empty
// their relations; nothing else changes.
#include "PhysicalFixture.h"

namespace {
using namespace qxtest;

// The three ways UpdateScript can name each object it updates.
enum class Road { kUid, kId, kName };

// Starts from IdentityOf. For kId and kName it cuts everything from " uid=" to the end, so it
// requires that text to hold " uid=" with nothing needed after it. kId then adds the object's id
// attribute; kName keeps only what stood before uid.
std::string Identity(Road road, const VoidRef& object) {
    std::string identity = IdentityOf(object);
    if (road == Road::kUid) return identity;
    identity.erase(identity.find(" uid="));
    return road == Road::kId ? identity + " id=\"" + IdText(object) + "\"" : identity;
}

// The join's new condition. The script puts it in CDATA, and ApplyUpdateInCode parses the same
// text with ParsePhysical.
const char16_t kNewCondition[] = u"\"Sales\".\"Cat\".\"\".\"Customers\".\"Id\" IN (1, 2)";

// Writes one element per updated object, each with only the attributes and children listed here.
// The key, hierarchy and level elements carry no lists, so their relations empty. The folder's
// Tables list names only customers.
std::string UpdateScript(Road road, const FullLayer& l) {
    // Captures road, so every opening tag in the script names its object the same way.
    const auto open = [&](const char* element, const VoidRef& object, const std::string& attributes = "") {
        return "<" + std::string(element) + Identity(road, object) + attributes + ">\n";
    };
    return open("Database", l.database, " type=\"ODBC350\"") + "</Database>\n" +
           open("PhysicalTable", l.orders, " type=\"select\" hints=\"NEW\"") +
           "<Description><![CDATA[new]]></Description>\n</PhysicalTable>\n" + open("PhysicalKey", l.customerKey) +
           "</PhysicalKey>\n" + open("PhysicalForeignKey", l.foreignKey) + "<CounterPartKey>" + RefByName(l.cubeKey) +
           "</CounterPartKey>\n</PhysicalForeignKey>\n" + open("ComplexJoin", l.join) + "<Expr><![CDATA[" +
           VxToUtf8(kNewCondition) + "]]></Expr>\n</ComplexJoin>\n" + open("PhysicalDisplayFolder", l.folder) +
           "<Tables>" + RefByName(l.customers) + "</Tables>\n</PhysicalDisplayFolder>\n" +
           open("PhysicalHierarchy", l.hierarchy) + "</PhysicalHierarchy>\n" +
           open("PhysicalLevel", l.level, " levelNum=\"2\"") + "</PhysicalLevel>\n";
}

// What the script above does, done in code.
void ApplyUpdateInCode(ARpGateway& gateway, const FullLayer& l) {
    // None of the eight elements carries a description or privileges, so each object gets an empty
    // description and kReadable.
    for (const VoidRef& o : std::initializer_list<VoidRef>{l.database, l.orders, l.customerKey, l.foreignKey, l.join,
                                                           l.folder, l.hierarchy, l.level}) {
        o->SetDescription(u"");
        o->SetDefaultPrivileges(ARpObject::kReadable);
    }
    // Set after the loop, because the table's element is the only one with a Description.
    l.orders->SetDescription(u"new");

    l.database->SetTargetType(ServerInfo::kODBC350);
    l.database->SetDbFlag(0);
    l.database->SetFeaturesTable(DatabaseFeaturesTable());
    l.database->SetPersistConnPool(nullptr);
    // The Database element has no display-folder list, so its link to the layer's folder is
    // erased.
    ARelation::EraseRelationship(&gateway, &ADatabase::GetDisplayFoldersRel, {l.database->GetID(), l.folder->GetID()});

    // Every table setting goes back to its default except the type and hints that the element
    // states.
    ATable& t = *l.orders;
    t.SetTableType(kTableTypeSelect);
    t.SetCacheable(true);
    t.SetCacheEventTable(false);
    t.SetCacheExpiry(0);
    t.SetPollFrequency(ATable::kDefaultPollFrequency);
    t.SetPosition(0, 0);
    t.SetRowCount(-1);
    t.SetLastUpdated(VxDateTime());
    t.SetScriptPath(u"");
    t.SetExternalName(u"");
    t.SetSysGen(false);
    t.SetOverrideCacheProp(false);
    t.SetDDLAggr(false);
    t.SetDeployedView(false);
    t.SetURI(u"");
    t.SetXslPath(u"");
    t.SetMaxConnections(10);
    t.SetXmlRefreshInterval(0);
    t.SetHints(u"NEW");
    t.SetExtGatewayInProcess(false);
    t.SetGatewayDelimiter(u"");
    t.SetSourceTable(nullptr);
    t.SetDbSpecificStrings({});
    t.SetAggrConnPool(nullptr);
    t.SetDynamicName(nullptr);

    // The key element has no Columns, so its link to customerId goes.
    ARelation::EraseRelationship(&gateway, &ATableKey::GetColumnsRel, {l.customerKey->GetID(), l.customerId->GetID()});

    // The foreign key element has no Columns either, so both of its columns are unlinked.
    for (const VoidRef& column : std::initializer_list<VoidRef>{l.orderCustomer, l.orderId})
        ARelation::EraseRelationship(&gateway, &AForeignKey::GetColumnsRel, {l.foreignKey->GetID(), column->GetID()});
    // CounterPartKey is the only child the foreign key element carries.
    l.foreignKey->SetCounterPartKey(l.cubeKey);
    l.foreignKey->SetHints(u"");

    for (const VoidRef& table : std::initializer_list<VoidRef>{l.orders, l.cube})
        ARelation::EraseRelationship(&gateway, &AComplexJoin::GetTablesRel, {l.join->GetID(), table->GetID()});
    // The join loses its tables because it carries no Tables list, and its condition becomes the
    // parsed kNewCondition.
    l.join->SetExpression(ParsePhysical(gateway, kNewCondition));

    for (const VoidRef& table : std::initializer_list<VoidRef>{l.orders, l.cube})
        ARelation::EraseRelationship(&gateway, &APhysicalDisplayFolder::GetTablesRel,
                                     {l.folder->GetID(), table->GetID()});
    // The folder keeps only what its Tables list names: orders and cube are unlinked and customers
    // is appended.
    Append(l.folder->GetTables(), l.customers);

    // The hierarchy element carries nothing, so its settings return to defaults and both of its
    // columns are unlinked.
    AHierarchy& h = *l.hierarchy;
    h.SetMemberType(0);
    h.SetExternalName(u"");
    h.SetHierarchyType(KpXMLAHierarchy::kUnknown);
    h.SetRowCount(-1);
    h.SetTimeDim(false);
    h.SetDimUniqueName(u"");
    for (const VoidRef& column : std::initializer_list<VoidRef>{l.cubeRegion, l.cubeAmount})
        ARelation::EraseRelationship(&gateway, &AHierarchy::GetColumnsRel, {l.hierarchy->GetID(), column->GetID()});

    // levelNum is the one value the level's element states; the rest reset and its column link
    // goes.
    l.level->SetLevelNum(2);
    l.level->SetExternalName(u"");
    l.level->SetRowCount(-1);
    l.level->SetLevelKey(nullptr);
    ARelation::EraseRelationship(&gateway, &APhysicalLevel::GetColumnsRel, {l.level->GetID(), l.cubeRegion->GetID()});
}

// Runs the same update naming the objects by uid, by id and by name. Each way must match existing
// objects and print no 28019 condition message. Each must also leave the layer equal to one
// changed in code.
TEST(PhysicalUpdate, AScriptChangesExactlyWhatItSaysWhicheverWayItNamesTheObjects) {
    for (const auto& [road, name] :
         {std::pair{Road::kUid, "by uid"}, {Road::kId, "by identifier"}, {Road::kName, "by name"}}) {
        SCOPED_TRACE(name);
        ARpGateway updated, expected;
        const FullLayer layer = BuildFullLayer(updated);
        // Counted before the run, so an unchanged count afterwards shows every element matched an
        // object instead of creating one.
        const size_t objects = updated.GetObjectCount();
        const Execution run = RunElements(updated, UpdateScript(road, layer));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        EXPECT_EQ(updated.GetObjectCount(), objects) << "an element was not matched";
        EXPECT_EQ(run.printed.find("28019"), std::string::npos) << run.printed;
        // The expected layer is built in its own gateway and changed in code before the
        // comparison.
        ApplyUpdateInCode(expected, BuildFullLayer(expected));
        ExpectSamePhysicalLayer(expected, updated);
    }
}

// A whole written repository executed over itself changes nothing.
TEST(PhysicalUpdate, ExecutingTheRepositorysOwnScriptChangesNothing) {
    // repository is written out and run over itself; untouched is built the same way and left
    // alone for comparison.
    ARpGateway repository, untouched;
    BuildFullLayer(repository);
    BuildFullLayer(untouched);
    TempDir dir;
    const std::string script = Generate(repository, dir.File("own.xml"));
    // Executes the file just written back into the repository it came from.
    ASSERT_TRUE(Execute(repository, dir.File("own.xml")));
    EXPECT_EQ(repository.GetObjectCount(), untouched.GetObjectCount());
    ExpectSamePhysicalLayer(untouched, repository);
    // Generating again must give the same script, so the run also left nothing that the writer
    // would show.
    EXPECT_SAME_SCRIPT(script, Generate(repository, dir.File("again.xml")));
}

}  // namespace
