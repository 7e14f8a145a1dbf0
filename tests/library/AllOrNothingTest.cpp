// A run applies whole or changes nothing: whatever fails once it began to change the
// repository (a reference to an object of another class, a failure of the platform, the
// last step of the commit), the repository returns to exactly its state before the run,
// through both entry points, and the failure says which element and reference caused it.
#include "PhysicalFixture.h"

namespace {
using namespace qxtest;

constexpr EntryPoint kRoads[] = {EntryPoint::kPlain, EntryPoint::kTransactional};
const char* RoadName(EntryPoint entry) { return entry == EntryPoint::kPlain ? "plain" : "transactional"; }

// A repository whose reading of the logical columns, the commit's last step, fails on demand.
class FailingCheckGateway : public ARpGateway {
public:
    void FindObjects(const ACondition& condition, std::vector<VoidID>& ids) const override {
        if (failCheck && condition.GetKind() == ACondition::kType &&
            static_cast<const InterfaceTypeCondition&>(condition).GetTypeID() == 2006)
            throw ErrorMessage(u"The repository cannot be read");
        ARpGateway::FindObjects(condition, ids);
    }
    bool failCheck = false;
};

std::string SamplePath() { return SourceDir() + "/examples/sample.xml"; }

// The whole repository as a script, with the number of objects and what the next object
// made without an identifier or uid would take.
struct State {
    std::string script;
    size_t count = 0;
    std::string next;
    bool operator==(const State&) const = default;
};
State Take(ARpGateway& gateway) {
    TempDir dir;
    State s{Generate(gateway, dir.File("state.xml")), gateway.GetObjectCount(), {}};
    gateway.BeginChanges();  // the probe leaves nothing behind
    const VoidRef probe = gateway.CreateObject(3035);
    s.next = VxToUtf8(probe->GetID().ToString()) + " " + std::to_string(probe->GetUniqueNum());
    gateway.UndoChanges();
    return s;
}

void ExecuteSample(ARpGateway& gateway) {
    const Execution run = ExecuteScript(gateway, SamplePath(), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
}

// The sample changed in every way a script can change a repository: renamed and moved
// objects, new values, lists in another order, new objects in old containers, and deleted
// objects; written as a script that declares every object and deletes those.
std::string ChangedSampleScript(ARpGateway& changed, const std::string& path) {
    ExecuteSample(changed);
    std::vector<VoidID> all;
    changed.FindObjects(LookupAllCondition(), all);
    std::vector<VoidRef> objects;
    changed.GetObjects(all, objects);
    std::vector<VoidRef> removed;
    for (const VoidRef& object : objects) {
        object->SetDescription(u"Changed: " + object->GetDescription());
        const long type = object->GetMetaClass()->GetTypeID();
        if (type == 3023 || type == 2000 || type == 3001 || type == 2035 || type == 4004)
            object->SetName(object->GetName() + u" 2");
        if (type == 3012 || type == 4217) removed.push_back(object);  // joins and saved queries
    }
    std::vector<VoidID> ids;
    changed.FindObjects(InterfaceTypeCondition(3001), ids);
    const Ref<ATable> first(changed.GetObject(ids.front())), last(changed.GetObject(ids.back()));
    first->SetRowCount(12345);
    first->SetSourceTable(last);
    const Ref<ATable> fresh(changed.CreateObject(3001));
    fresh->SetName(u"Fresh");
    fresh->SetParentFolder(Ref<APhysicalDataFolder>(first->GetParent()));
    const Ref<AColumn> column(changed.CreateObject(3003));
    column->SetName(u"Fresh Column");
    column->SetTable(fresh);
    changed.FindObjects(InterfaceTypeCondition(3008), ids = {});
    const Ref<ATableKey> key(changed.GetObject(ids.front()));
    ARelation::InsertRelationship(&ATableKey::GetColumnsRel, {VoidRef(key), VoidRef(column)});

    std::vector<Ref<ARpObject>> declared;
    changed.FindObjects(LookupAllCondition(), all = {});
    for (const VoidID& id : all)
        if (std::none_of(removed.begin(), removed.end(), [&](const VoidRef& r) { return r->GetID() == id; }))
            declared.push_back(changed.GetObject(id));
    VxString file = VxFromUtf8(path);
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(
        &changed, declared, std::vector<Ref<ARpObject>>(removed.begin(), removed.end()), file));
    for (const VoidRef& object : removed) changed.DeleteObject(object->GetID());
    return ReadFile(path);
}

TEST(AllOrNothing, AFailureAtTheLastStepUndoesTheWholeRun) {
    TempDir dir;
    const std::string path = dir.File("changes.xml");
    ARpGateway changed;
    const std::string script = ChangedSampleScript(changed, path);
    ASSERT_NE(script.find("<DeleteObjects>"), std::string::npos);
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        FailingCheckGateway gateway;
        ExecuteSample(gateway);
        const State before = Take(gateway);

        gateway.failCheck = true;
        const Execution failed = ExecuteScript(gateway, path, ProjectSchema(), entry, u"earlier\r\n", {VoidID(3023, 7)});
        gateway.failCheck = false;
        EXPECT_FALSE(failed.result);
        EXPECT_NE(failed.printed.find("The repository cannot be read"), std::string::npos) << failed.printed;
        EXPECT_EQ(failed.changedIds, std::vector<VoidID>{VoidID(3023, 7)});
        const State after = Take(gateway);
        EXPECT_EQ(after.count, before.count);
        EXPECT_EQ(after.next, before.next);
        EXPECT_SAME_SCRIPT(before.script, after.script);

        const Execution applied = ExecuteScript(gateway, path, ProjectSchema(), entry);
        ASSERT_TRUE(applied.result) << applied.raised << applied.printed << VxToUtf8(applied.errorText);
        EXPECT_TRUE(Take(gateway) == Take(changed)) << "the script does not apply whole";
    }
}

// A failure inside one element of the commit undoes the whole run; its message names the
// element's line and, for a reference, the reference as the script gave it.
TEST(AllOrNothing, AFailingElementUndoesTheRunAndSaysWhereItFailed) {
    for (EntryPoint entry : kRoads) {
        ARpGateway gateway;
        const FullLayer layer = BuildFullLayer(gateway);
        // Changes of other elements that the failure must undo: a rename, a new object.
        const std::string before = "<LDAPServer name=\"Renamed\" id=\"" + IdText(layer.ldap) +
                                   "\" uid=\"" + UidText(layer.ldap) + "\"/>\n<LDAPServer name=\"New\"/>\n";
        const struct {
            const char* what;
            std::string element;  // on line 6
            std::vector<std::string> said;
        } cases[] = {
            {"a reference by identifier to an object of another class",
             "<PhysicalKey name=\"K\" parentName=\"" + QName(layer.orders) + "\">\n<Columns><RefPhysicalColumn id=\"" +
                 IdText(layer.orders) + "\"/></Columns>\n</PhysicalKey>\n",
             {"Invalid Reference6" + IdText(layer.orders), "An object of class ATable is not of class AColumn"}},
            {"a container that would contain itself",
             "<Schema name=\"Loop\" id=\"" + IdText(layer.schema) + "\" parentId=\"" + IdText(layer.schema) + "\"/>\n",
             {"An object cannot contain itself", "Element Not Applied6\"Loop\""}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + RoadName(entry));
            const State state = Take(gateway);
            TempDir dir;
            WriteFile(dir.File("script.xml"), DeclareScript(before + c.element));
            const Execution run =
                ExecuteScript(gateway, dir.File("script.xml"), ProjectSchema(), entry, u"earlier\r\n", {VoidID(3023, 7)});
            EXPECT_FALSE(run.result);
            EXPECT_EQ(run.raised, "");
            for (const std::string& said : c.said) {
                EXPECT_NE(run.printed.find(said), std::string::npos) << run.printed;
                if (entry == EntryPoint::kTransactional) {
                    EXPECT_NE(VxToUtf8(run.errorText).find(said), std::string::npos) << VxToUtf8(run.errorText);
                }
            }
            EXPECT_EQ(run.changedIds, std::vector<VoidID>{VoidID(3023, 7)});
            const State after = Take(gateway);
            EXPECT_EQ(after.count, state.count);
            EXPECT_EQ(after.next, state.next);
            EXPECT_SAME_SCRIPT(state.script, after.script);
        }
    }
}

}  // namespace
