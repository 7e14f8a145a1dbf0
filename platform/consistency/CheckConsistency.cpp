#include "platform/consistency/CheckConsistency.h"

#include "platform/classes/Classes.h"
#include "platform/model/ARpGateway.h"

void KpATCCContext::AddObjectsToCheck(const std::vector<VoidRef>& objects) {
    m_objects.insert(m_objects.end(), objects.begin(), objects.end());
}

void KpATCCContext::Reset() {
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

bool CheckConsistencyInterface::RunConsistencyCheck(KpATCCContext& context, bool stopAtFirstError) {
    bool ok = true;
    auto report = [&](ConsistencyFinding::Severity severity, const VoidRef& object, VxString message) {
        if (severity == ConsistencyFinding::kError) ok = false;
        context.m_findings.push_back({severity, object ? object->GetID() : VoidID(), std::move(message)});
    };
    for (const VoidRef& object : context.m_objects) {
        if (!ok && stopAtFirstError) break;
        if (!object || object->IsDeleted() || object->GetGateway() != context.m_gateway) {
            report(ConsistencyFinding::kError, object, u"The object is not in the repository being checked");
            continue;
        }
        if (!object->GetMetaClass()->IsA(AAttribute::GetClassMetaClass())) {
            report(ConsistencyFinding::kWarning, object, u"Only logical columns are checked");
            continue;
        }
        if (object->GetName().empty()) report(ConsistencyFinding::kError, object, u"A logical column has no name");
        VoidRef parent = object->GetParent();
        if (!parent) {
            report(ConsistencyFinding::kError, object,
                   u"The logical column " + object->GetName() + u" belongs to no logical table");
        } else if (!parent->GetMetaClass()->IsA(ALogicalTable::GetClassMetaClass())) {
            report(ConsistencyFinding::kError, object,
                   u"The logical column " + object->GetName() + u" is not contained in a logical table");
        } else {
            // Through the name index: a repository of many columns is never scanned.
            std::vector<VoidID> namesakes;
            context.m_gateway->FindObjects(
                NamedInterfaceTypeCondition(object->GetID().GetTypeID(), object->GetQualifiedNameParts(), false),
                namesakes);
            if (namesakes.size() > 1)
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
