// Writers of the marketing objects: each writes its element from its table. Sampling
// levels write nothing (see SilentWriters.cpp).
#include "Src/elements/MarketingElements.h"

QX_WRITE_FROM_TABLE(AMktg_CatalogLink, CatalogLinkElement)
QX_WRITE_FROM_TABLE(AMktg_CustomerType, TargetLevelElement)
QX_WRITE_FROM_TABLE(AMktg_ListCatalog, ListCatalogElement)
QX_WRITE_FROM_TABLE(AMktg_SegmentationCatalog, SegCatalogElement)
QX_WRITE_FROM_TABLE(AMktg_QualifiedItem, QualifiedListItemElement)
QX_WRITE_FROM_TABLE(AMktg_QualifyingKey, QualifyingKeyElement)
QX_WRITE_FROM_TABLE(AMktg_SamplingTable, SamplingTableElement)
