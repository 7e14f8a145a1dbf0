#pragma once
// Scripts run through both entry points over small repositories and examples/sample.xml:
// a run that succeeds changes nothing when executed again, and one that is refused
// changes nothing at all.
#include <functional>

#include "ScriptFixture.h"
#include "platform/classes/Classes.h"
#include "platform/model/MetadataUtil.h"

namespace qxtest {
inline constexpr EntryPoint kRoads[] = {EntryPoint::kPlain, EntryPoint::kTransactional};
inline const char* RoadName(EntryPoint entry) { return entry == EntryPoint::kPlain ? "plain" : "transactional"; }

inline std::string IdText(const VoidRef& object) { return VxToUtf8(object->GetID().ToString()); }
inline std::string UidText(const VoidRef& object) { return std::to_string(object->GetUniqueNum()); }

// A script whose first DECLARE element stands on line 4, with a DELETE section when given.
inline std::string ChangeScript(const std::string& declare, const std::string& deleted = "") {
    std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Repository>\n<DECLARE>\n" + declare +
                       "</DECLARE>\n";
    if (!deleted.empty()) text += "<DELETE>\n<DeleteObjects>\n" + deleted + "</DeleteObjects>\n</DELETE>\n";
    return text + "</Repository>\n";
}

inline Execution RunScript(ARpGateway& gateway, const std::string& script, EntryPoint entry) {
    TempDir dir;
    WriteFile(dir.File("script.xml"), script);
    return ExecuteScript(gateway, dir.File("script.xml"), ProjectSchema(), entry);
}

// The whole repository as a script, and how many objects it holds.
struct Snapshot {
    std::string script;
    size_t count = 0;
    bool operator==(const Snapshot&) const = default;
};
inline Snapshot Take(ARpGateway& gateway) {
    TempDir dir;
    return {Generate(gateway, dir.File("snapshot.xml")), gateway.GetObjectCount()};
}

inline void ExecuteSample(ARpGateway& gateway) {
    const Execution run = ExecuteScript(gateway, SourceDir() + "/examples/sample.xml", ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
}

inline VoidRef Object(const ARpGateway& gateway, const char* id) { return gateway.GetObject(VoidID::StringToVoidID(VxFromUtf8(id))); }

inline std::vector<VoidRef> Named(const ARpGateway& gateway, long type, std::vector<VxString> parts) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(type, std::move(parts), false), ids);
    std::vector<VoidRef> objects;
    gateway.GetObjects(ids, objects);
    return objects;
}

// Runs the script over a repository that `build` makes, through each entry point: the run
// succeeds, `check` holds, and running it again succeeds, still holds and changes nothing.
inline void ExpectAppliedOnce(const std::function<void(ARpGateway&)>& build, const std::string& script,
                       const std::function<void(ARpGateway&)>& check) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway gateway;
        build(gateway);
        const Execution run = RunScript(gateway, script, entry);
        ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
        check(gateway);
        const Snapshot after = Take(gateway);
        const Execution again = RunScript(gateway, script, entry);
        ASSERT_TRUE(again.result) << again.raised << again.printed << VxToUtf8(again.errorText);
        check(gateway);
        EXPECT_EQ(Take(gateway), after);
    }
}

// Runs the script over a repository that `build` makes, through each entry point: it is
// refused with `message` (raised while reading, or printed by the refused commit) and the
// repository is untouched.
inline void ExpectRefused(const std::function<void(ARpGateway&)>& build, const std::string& script,
                          const std::string& message, bool raised) {
    for (EntryPoint entry : kRoads) {
        SCOPED_TRACE(RoadName(entry));
        ARpGateway gateway;
        build(gateway);
        const Snapshot before = Take(gateway);
        const Execution run = RunScript(gateway, script, entry);
        EXPECT_FALSE(run.result);
        if (raised)
            EXPECT_EQ(run.raised, message) << run.printed;
        else
            EXPECT_NE(run.printed.find(message), std::string::npos) << run.raised << run.printed;
        EXPECT_EQ(Take(gateway), before);
    }
}

// The same over the sample.
inline void ExpectRefused(const std::string& script, const std::string& message, bool raised) {
    ExpectRefused(ExecuteSample, script, message, raised);
}

}  // namespace qxtest
