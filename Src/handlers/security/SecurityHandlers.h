#pragma once
// Handlers of the security elements. Each reads its element through the element's table;
// none of them has a parent.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"
#include "Src/elements/SecurityElements.h"

// Reads a User element: credentials, settings, privilege package, groups and sign-ons.
class QuorvexUserHandler : public QuorvexElementHandler<AUser> {
public:
    QuorvexUserHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a Group element: its privilege package and child groups.
class QuorvexGroupHandler : public QuorvexElementHandler<ASecurityRole> {
public:
    QuorvexGroupHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a DBSignOn element: a user name and password for a database.
class QuorvexDBSignOnHandler : public QuorvexElementHandler<AUserDatabaseSignon> {
public:
    QuorvexDBSignOnHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PrivilegePackage element: its privileges by level, query privileges and type
// privilege, and its filters, whose expressions are parsed once every object exists. The
// package is applied as a whole then, its filters first: a filter that cannot be applied
// fails the commit before anything of the package changed, so that a package never grants
// what the script gives it without the filters that go with it.
class QuorvexPrivilegePackageHandler : public QuorvexElementHandler<APrivilegePackage> {
public:
    QuorvexPrivilegePackageHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
    void ApplyToObject() override {}
    void ApplyDeferred() override;
};

// Reads an ObjectPrivilege element: its level and the objects it covers.
class QuorvexObjectPrivilegeHandler : public QuorvexElementHandler<AObjectPrivilege> {
public:
    QuorvexObjectPrivilegeHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a TypePrivilege element: the object types of each access level.
class QuorvexTypePrivilegeHandler : public QuorvexElementHandler<ATypePrivilege> {
public:
    QuorvexTypePrivilegeHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a QueryPrivilege element: its limits with their statuses and its time table.
class QuorvexQueryPrivilegeHandler : public QuorvexElementHandler<AQueryPrivilege> {
public:
    QuorvexQueryPrivilegeHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};
