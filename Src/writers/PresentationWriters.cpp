// Writers of the presentation layer: catalogs, schema folders, tables and columns write
// their elements from their tables.
#include "Src/elements/PresentationElements.h"

QX_WRITE_FROM_TABLE(ACatalogFolder, PresentationCatalogElement)
QX_WRITE_FROM_TABLE(ASchemaFolder, PresentationSchemaElement)
QX_WRITE_FROM_TABLE(AEntityFolder, PresentationTableElement)
QX_WRITE_FROM_TABLE(AFolderAttr, PresentationColumnElement)
