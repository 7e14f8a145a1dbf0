#pragma once
// The element tables of security: users, groups, database sign-ons, privilege packages
// and the object, type and query privileges.
#include "Src/elements/ElementSpec.h"
#include "platform/classes/Security.h"

const ElementSpec<AUser>& UserElement();
const ElementSpec<ASecurityRole>& GroupElement();
const ElementSpec<AUserDatabaseSignon>& DBSignOnElement();
const ElementSpec<APrivilegePackage>& PrivilegePackageElement();
const ElementSpec<AObjectPrivilege>& ObjectPrivilegeElement();
const ElementSpec<ATypePrivilege>& TypePrivilegeElement();
const ElementSpec<AQueryPrivilege>& QueryPrivilegeElement();
