// Writers of the security, projects and query objects. Objects of these classes write no element yet.
#include "Src/generator/QuorvexGenerator.h"

void QuorvexGenerator::Visit(const Ref<AUser>&) {}
void QuorvexGenerator::Visit(const Ref<ASecurityRole>&) {}
void QuorvexGenerator::Visit(const Ref<AUserDatabaseSignon>&) {}
void QuorvexGenerator::Visit(const Ref<APrivilegePackage>&) {}
void QuorvexGenerator::Visit(const Ref<AObjectPrivilege>&) {}
void QuorvexGenerator::Visit(const Ref<ATypePrivilege>&) {}
void QuorvexGenerator::Visit(const Ref<AQueryPrivilege>&) {}
void QuorvexGenerator::Visit(const Ref<AProject>&) {}
void QuorvexGenerator::Visit(const Ref<AQueryObject>&) {}
