#pragma once
// The consistency check of logical columns: each column handed to a context is looked
// at and what is found is recorded in the context.
#include <vector>

#include "platform/core/VxString.h"
#include "platform/model/Ref.h"
#include "platform/model/VoidID.h"

class ARpGateway;

// A finding names its object by identifier: it must not keep the object, or its
// repository, alive.
struct ConsistencyFinding {
    enum Severity { kWarning, kError };
    Severity severity;
    VoidID object;
    VxString message;
};

class KpATCCContext {
public:
    void SetGateway(ARpGateway* gateway) { m_gateway = gateway; }
    ARpGateway* GetGateway() const { return m_gateway; }
    void AddObjectsToCheck(const std::vector<VoidRef>& objects);
    const std::vector<VoidRef>& GetObjectsToCheck() const { return m_objects; }
    // The identifiers of the objects that the last check looked at.
    const std::vector<VoidID>& GetCheckedIds() const { return m_checked; }
    const std::vector<ConsistencyFinding>& GetFindings() const { return m_findings; }
    void Reset();

private:
    friend class CheckConsistencyInterface;
    ARpGateway* m_gateway = nullptr;
    std::vector<VoidRef> m_objects;
    std::vector<VoidID> m_checked;
    std::vector<ConsistencyFinding> m_findings;
};

class CheckConsistencyInterface {
public:
    static CheckConsistencyInterface& Instance();
    // A fresh context for the calling thread's next check.
    KpATCCContext& GetMainContext();
    // The calling thread's context as its last check left it (its findings and the
    // identifiers it checked; no object).
    const KpATCCContext& GetLastContext();
    // Checks every object handed to the context; true when no error was found. With
    // stopAtFirstError the check ends at the first error. The context lets go of the
    // objects when the check ends.
    bool RunConsistencyCheck(KpATCCContext& context, bool stopAtFirstError);
};
