// Writers of the business model: the core classes write their elements from their
// tables; table sources, joins, dimensions, levels, measures and aggregation rules have
// their own files.
#include "Src/elements/BusinessElements.h"

QX_WRITE_FROM_TABLE(ASubjectArea, BusinessModelElement)
QX_WRITE_FROM_TABLE(ALogicalTable, LogicalTableElement)
QX_WRITE_FROM_TABLE(AAttribute, LogicalColumnElement)
QX_WRITE_FROM_TABLE(AAttributeDefn, AttrDefnElement)
QX_WRITE_FROM_TABLE(AKey, LogicalKeyElement)
QX_WRITE_FROM_TABLE(ALogicalForeignKey, LogicalForeignKeyElement)
QX_WRITE_FROM_TABLE(ALogicalSourceFolder, LogicalSourceFolderElement)
QX_WRITE_FROM_TABLE(ALogicalDisplayFolder, LogicalDisplayFolderElement)

