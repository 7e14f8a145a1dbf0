// Writers of security: each writes its object's element from its table.
#include "Src/elements/SecurityElements.h"

QX_WRITE_FROM_TABLE(AUser, UserElement)
QX_WRITE_FROM_TABLE(ASecurityRole, GroupElement)
QX_WRITE_FROM_TABLE(AUserDatabaseSignon, DBSignOnElement)
QX_WRITE_FROM_TABLE(APrivilegePackage, PrivilegePackageElement)
QX_WRITE_FROM_TABLE(AObjectPrivilege, ObjectPrivilegeElement)
QX_WRITE_FROM_TABLE(ATypePrivilege, TypePrivilegeElement)
QX_WRITE_FROM_TABLE(AQueryPrivilege, QueryPrivilegeElement)
