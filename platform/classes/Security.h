#pragma once
// Users, groups, sign-ons, privileges, projects and query objects. Their properties come
// with the security layer.
#include "platform/model/Property.h"

class AUser : public ARpObject {
    QX_CLASS(AUser)
};
class ASecurityRole : public ARpObject {
    QX_CLASS(ASecurityRole)
};
class AUserDatabaseSignon : public ARpObject {
    QX_CLASS(AUserDatabaseSignon)
};
class APrivilegePackage : public ARpObject {
    QX_CLASS(APrivilegePackage)
};
class AObjectPrivilege : public ARpObject {
    QX_CLASS(AObjectPrivilege)
};
class ATypePrivilege : public ARpObject {
    QX_CLASS(ATypePrivilege)
};
class AQueryPrivilege : public ARpObject {
    QX_CLASS(AQueryPrivilege)
};
class AProject : public ARpObject {
    QX_CLASS(AProject)
};
class AQueryObject : public ARpObject {
    QX_CLASS(AQueryObject)
};
