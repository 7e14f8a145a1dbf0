// Writers of the presentation layer: catalogs, tables and columns write their elements
// from their tables. Schema folders write nothing (see SilentWriters.cpp).
#include "Src/elements/PresentationElements.h"

QX_WRITE_FROM_TABLE(ACatalogFolder, PresentationCatalogElement)
QX_WRITE_FROM_TABLE(AEntityFolder, PresentationTableElement)
QX_WRITE_FROM_TABLE(AFolderAttr, PresentationColumnElement)
