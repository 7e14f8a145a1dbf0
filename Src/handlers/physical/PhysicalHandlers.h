#pragma once
// Handlers of the physical layer's elements. Each reads its element through the
// element's table; what differs between them is how the parent is found.
#include "Src/elements/PhysicalElements.h"
#include "Src/handlers/physical/PhysicalParents.h"

// Reads a Database element: type, flag, features, persistent pool, display folders.
class QuorvexDatabaseHandler : public QuorvexElementHandler<ADatabase> {
public:
    QuorvexDatabaseHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a ConnectionPool element: its settings and statement lists; its parent is a database.
class QuorvexConnectionPoolHandler : public QuorvexElementHandler<AConnectionPool> {
public:
    QuorvexConnectionPoolHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads an LDAPServer element.
class QuorvexLDAPServerHandler : public QuorvexElementHandler<ALdapServer> {
public:
    QuorvexLDAPServerHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a CustomAuthenticator element.
class QuorvexCustomAuthenticatorHandler : public QuorvexElementHandler<ACustomAuthenticator> {
public:
    QuorvexCustomAuthenticatorHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PhysicalCatalog element; its parent is a database.
class QuorvexPhysicalCatalogHandler : public QuorvexElementHandler<ACatalog> {
public:
    QuorvexPhysicalCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a Schema element.
class QuorvexPhysicalSchemaHandler : public QuorvexElementHandler<ASchema> {
public:
    QuorvexPhysicalSchemaHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PhysicalTable element.
class QuorvexPhysicalTableHandler : public QuorvexElementHandler<ATable> {
public:
    QuorvexPhysicalTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PhysicalColumn element; its parent is a physical table.
class QuorvexPhysicalColumnHandler : public QuorvexElementHandler<AColumn> {
public:
    QuorvexPhysicalColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PhysicalKey element; its parent is a physical table.
class QuorvexPhysicalKeyHandler : public QuorvexElementHandler<ATableKey> {
public:
    QuorvexPhysicalKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PhysicalForeignKey element; its parent is a physical table.
class QuorvexPhysicalForeignKeyHandler : public QuorvexElementHandler<AForeignKey> {
public:
    QuorvexPhysicalForeignKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a ComplexJoin element: its tables and its condition, which is parsed once every object exists.
class QuorvexComplexJoinHandler : public QuorvexElementHandler<AComplexJoin> {
public:
    QuorvexComplexJoinHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PhysicalDisplayFolder element.
class QuorvexPhysicalDispFolderHandler : public QuorvexElementHandler<APhysicalDisplayFolder> {
public:
    QuorvexPhysicalDispFolderHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a CubeTable element.
class QuorvexCubeTableHandler : public QuorvexElementHandler<ACubeTable> {
public:
    QuorvexCubeTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a CubeColumn element; its parent is a cube table.
class QuorvexCubeColumnHandler : public QuorvexElementHandler<ACubeColumn> {
public:
    QuorvexCubeColumnHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PhysicalHierarchy element; its parent is a cube table.
class QuorvexPhysicalHierarchyHandler : public QuorvexElementHandler<AHierarchy> {
public:
    QuorvexPhysicalHierarchyHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a PhysicalLevel element; its parent is a hierarchy.
class QuorvexPhysicalLevelHandler : public QuorvexElementHandler<APhysicalLevel> {
public:
    QuorvexPhysicalLevelHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};
