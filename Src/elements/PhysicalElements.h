/*
 * Declares one accessor per physical-layer class, from databases and connection pools to cube
 * columns, hierarchies and levels, each giving a const reference to the ElementSpec table for that
 * class. An ElementSpec table lists the attributes and child elements used to write objects of
 * that class as script elements and to read them back.
 */
#pragma once
// The element tables of the physical layer.
#include "Src/elements/ElementSpec.h"
#include "platform/classes/Physical.h"

const ElementSpec<ADatabase>& DatabaseElement();
const ElementSpec<AConnectionPool>& ConnectionPoolElement();
const ElementSpec<ALdapServer>& LDAPServerElement();
const ElementSpec<ACustomAuthenticator>& CustomAuthenticatorElement();
const ElementSpec<ACatalog>& PhysicalCatalogElement();
const ElementSpec<ASchema>& SchemaElement();
const ElementSpec<ATable>& PhysicalTableElement();
const ElementSpec<AColumn>& PhysicalColumnElement();
const ElementSpec<ATableKey>& PhysicalKeyElement();
const ElementSpec<AForeignKey>& PhysicalForeignKeyElement();
const ElementSpec<AComplexJoin>& ComplexJoinElement();
const ElementSpec<APhysicalDisplayFolder>& PhysicalDisplayFolderElement();
const ElementSpec<ACubeTable>& CubeTableElement();
const ElementSpec<ACubeColumn>& CubeColumnElement();
const ElementSpec<AHierarchy>& PhysicalHierarchyElement();
const ElementSpec<APhysicalLevel>& PhysicalLevelElement();
