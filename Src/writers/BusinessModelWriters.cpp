// Writers of the business model: the core classes write their elements from their
// tables; table sources and joins write nothing yet.
#include "Src/elements/BusinessElements.h"

QX_WRITE_FROM_TABLE(ASubjectArea, BusinessModelElement)
QX_WRITE_FROM_TABLE(ALogicalTable, LogicalTableElement)
QX_WRITE_FROM_TABLE(AAttribute, LogicalColumnElement)
QX_WRITE_FROM_TABLE(AAttributeDefn, AttrDefnElement)
QX_WRITE_FROM_TABLE(AKey, LogicalKeyElement)
QX_WRITE_FROM_TABLE(ALogicalForeignKey, LogicalForeignKeyElement)
QX_WRITE_FROM_TABLE(ALogicalSourceFolder, LogicalSourceFolderElement)
QX_WRITE_FROM_TABLE(ALogicalDisplayFolder, LogicalDisplayFolderElement)

void QuorvexGenerator::Visit(const Ref<ALogicalTableSource>&) {}
void QuorvexGenerator::Visit(const Ref<ARelationship>&) {}
void QuorvexGenerator::Visit(const Ref<ARole>&) {}
