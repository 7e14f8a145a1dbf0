#pragma once
// The presentation layer: catalogs over a business model, their tables and the tables'
// columns, each showing a logical column; and schema folders.
#include "platform/model/Property.h"

// Presentation folders: catalogs, tables and schema folders. A folder lies in the folder
// that contains it (a table or schema folder in its catalog); the catalog's list of
// tables is kept apart from that, in the order the catalog shows them.
class AFolder : public ARpObject {
    QX_CLASS(AFolder)
    QX_MAY_LIE_IN(ACatalogFolder, ASchemaFolder)
    QX_PARENT_SETTER(AFolder, SetParentFolder)
    QX_PROPERTY(VxString, GetDisplayName, SetDisplayName, {})
    QX_PROPERTY(bool, HasDisplayName, SetHasDisplayName, false)
};

// A catalog lies at the top.
class ACatalogFolder : public AFolder {
    QX_CLASS(ACatalogFolder)
    QX_LIES_AT_TOP()
    QX_PROPERTY(bool, IsExportKeys, SetExportKeys, false)
    QX_PROPERTY(bool, IsAutoAggr, SetAutoAggr, false)
    QX_LINK(ASubjectArea, GetSubjectArea, SetSubjectArea)
    QX_LINK(AAttribute, GetDefaultFactColumn, SetDefaultFactColumn)
    QX_RELATION(AFolder, GetTables)
};

class AEntityFolder : public AFolder {
    QX_CLASS(AEntityFolder)
    // The table's columns as it shows them; their container is kept apart (SetFolder).
    QX_RELATION(AFolderAttr, GetColumns)
};

class ASchemaFolder : public AFolder {
    QX_CLASS(ASchemaFolder)
};

// A presentation column: a logical column shown in a presentation table, under its own
// name when it overrides the logical column's.
class AFolderAttr : public ARpObject {
    QX_CLASS(AFolderAttr)
    QX_MAY_LIE_IN(AEntityFolder)
    QX_PARENT_SETTER(AFolder, SetFolder)
    QX_PROPERTY(VxString, GetDisplayName, SetDisplayName, {})
    QX_PROPERTY(bool, HasDisplayName, SetHasDisplayName, false)
    QX_PROPERTY(bool, IsOverrideLogicalName, SetOverrideLogicalName, false)
    QX_LINK(AAttribute, GetAttribute, SetAttribute)
};

// Attributes of entity folders in general; no object is of this class alone.
class AEntityAttr : public ARpObject {
    QX_CLASS(AEntityAttr)
};
