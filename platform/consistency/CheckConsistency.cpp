/*
 * Checks logical columns through one context per thread. GetMainContext empties the calling
 * thread's context; the caller then sets its gateway and hands it objects, and RunConsistencyCheck
 * records findings in it, notes the identifiers of the objects handed in and lets go of them.
 * GetLastContext returns that same context as it is, so its findings stay readable until the
 * thread calls GetMainContext again. A column passes when it lies in the gateway, has a name and
 * lies in a logical table, and no other column handed in has the same name in that table.
 */
#include "platform/consistency/CheckConsistency.h"

#include <unordered_map>

#include "platform/classes/Classes.h"
#include "platform/model/ARpGateway.h"

void KpATCCContext::AddObjectsToCheck(const std::vector<VoidRef>& objects) {
    m_objects.insert(m_objects.end(), objects.begin(), objects.end());
}

void KpATCCContext::Reset() {
    // The gateway is cleared as well, so it must be set after GetMainContext, not before.
    m_gateway = nullptr;
    m_objects.clear();
    m_checked.clear();
    m_findings.clear();
}

CheckConsistencyInterface& CheckConsistencyInterface::Instance() {
    static CheckConsistencyInterface instance;
    return instance;
}

namespace {
// One context per thread: runs on different threads never share one.
KpATCCContext& ThreadContext() {
    // Lives until its thread ends; no other thread reaches it.
    thread_local KpATCCContext context;
    return context;
}
}  // namespace

KpATCCContext& CheckConsistencyInterface::GetMainContext() {
    KpATCCContext& context = ThreadContext();
    context.Reset();
    return context;
}

const KpATCCContext& CheckConsistencyInterface::GetLastContext() { return ThreadContext(); }

namespace {
// A column's table and name.
struct Placed {
    const ARpObject* table;
    VxStringView name;
    bool operator==(const Placed&) const = default;
};
struct PlacedHash {
    size_t operator()(const Placed& p) const noexcept {
        return std::hash<const void*>()(p.table) ^ std::hash<VxStringView>()(p.name);
    }
};
bool InLogicalTable(const ARpObject& column, const ARpGateway* gateway) {
    const VoidRef parent = column.GetParent();
    // Only columns that would pass the gateway, class and parent tests below are counted.
    return column.GetGateway() == gateway && column.GetMetaClass()->IsA(AAttribute::GetClassMetaClass()) && parent &&
           parent->GetMetaClass()->IsA(ALogicalTable::GetClassMetaClass());
}
}  // namespace

bool CheckConsistencyInterface::RunConsistencyCheck(KpATCCContext& context, bool stopAtFirstError) {
    bool ok = true;
    // How many of the columns handed to the check each table has of each name: counted among
    // those columns rather than looked up, so that the check costs no index of every name.
    std::unordered_map<Placed, size_t, PlacedHash> namesakes;
    // Counted before any check so that every column of a duplicated name is reported, the first
    // one too: two columns named Sales in one table give a count of 2 and an error on each.
    for (const VoidRef& object : context.m_objects)
        if (object && InLogicalTable(*object, context.m_gateway))
            ++namesakes[{object->GetParent().GetObjectPointer(), object->GetName()}];
    auto report = [&](ConsistencyFinding::Severity severity, const VoidRef& object, VxString message) {
        // Only errors make the result false; warnings are recorded alone.
        if (severity == ConsistencyFinding::kError) ok = false;
        context.m_findings.push_back({severity, object ? object->GetID() : VoidID(), std::move(message)});
    };
    for (const VoidRef& object : context.m_objects) {
        // Tested before each object, so the error that cleared ok is recorded and the check stops
        // before the next object.
        if (!ok && stopAtFirstError) break;
        if (!object || object->IsDeleted() || object->GetGateway() != context.m_gateway) {
            report(ConsistencyFinding::kError, object, u"The object is not in the repository being checked");
            continue;
        }
        if (!object->GetMetaClass()->IsA(AAttribute::GetClassMetaClass())) {
            report(ConsistencyFinding::kWarning, object, u"Only logical columns are checked");
            continue;
        }
        // An empty name does not end this object's check, so one column can get several findings.
        if (object->GetName().empty()) report(ConsistencyFinding::kError, object, u"A logical column has no name");
        VoidRef parent = object->GetParent();
        if (!parent) {
            report(ConsistencyFinding::kError, object,
                   u"The logical column " + object->GetName() + u" belongs to no logical table");
        } else if (!parent->GetMetaClass()->IsA(ALogicalTable::GetClassMetaClass())) {
            report(ConsistencyFinding::kError, object,
                   u"The logical column " + object->GetName() + u" is not contained in a logical table");
        } else if (namesakes[{parent.GetObjectPointer(), object->GetName()}] > 1) {
            report(ConsistencyFinding::kError, object,
                   u"The logical table " + parent->GetName() + u" has more than one column named " +
                       object->GetName());
        }
    }
    context.m_checked.clear();
    for (const VoidRef& object : context.m_objects)
        if (object) context.m_checked.push_back(object->GetID());
    context.m_objects.clear();
    return ok;
}
