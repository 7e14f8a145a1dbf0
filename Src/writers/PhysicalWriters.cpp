// Writers of the physical layer: each writes its object's element from its table.
#include "Src/elements/PhysicalElements.h"

// Each line pairs one physical-layer class with the element its objects are written as: the
// database, connection pool, LDAP server and custom authenticator, then catalogs, schemas, tables
// with their columns, keys, foreign keys and joins, display folders, and cube tables with their
// columns, hierarchies and levels.
QX_WRITE_FROM_TABLE(ADatabase, DatabaseElement)
QX_WRITE_FROM_TABLE(AConnectionPool, ConnectionPoolElement)
QX_WRITE_FROM_TABLE(ALdapServer, LDAPServerElement)
QX_WRITE_FROM_TABLE(ACustomAuthenticator, CustomAuthenticatorElement)
QX_WRITE_FROM_TABLE(ACatalog, PhysicalCatalogElement)
QX_WRITE_FROM_TABLE(ASchema, SchemaElement)
QX_WRITE_FROM_TABLE(ATable, PhysicalTableElement)
QX_WRITE_FROM_TABLE(AColumn, PhysicalColumnElement)
QX_WRITE_FROM_TABLE(ATableKey, PhysicalKeyElement)
QX_WRITE_FROM_TABLE(AForeignKey, PhysicalForeignKeyElement)
QX_WRITE_FROM_TABLE(AComplexJoin, ComplexJoinElement)
QX_WRITE_FROM_TABLE(APhysicalDisplayFolder, PhysicalDisplayFolderElement)
QX_WRITE_FROM_TABLE(ACubeTable, CubeTableElement)
QX_WRITE_FROM_TABLE(ACubeColumn, CubeColumnElement)
QX_WRITE_FROM_TABLE(AHierarchy, PhysicalHierarchyElement)
QX_WRITE_FROM_TABLE(APhysicalLevel, PhysicalLevelElement)
