#pragma once
// The element tables of the marketing objects: catalog links, target levels, list and
// segmentation catalogs, qualified list items, qualifying keys and sampling tables.
#include "Src/elements/ElementSpec.h"
#include "platform/classes/Marketing.h"

const ElementSpec<AMktg_CatalogLink>& CatalogLinkElement();
const ElementSpec<AMktg_CustomerType>& TargetLevelElement();
const ElementSpec<AMktg_ListCatalog>& ListCatalogElement();
const ElementSpec<AMktg_SegmentationCatalog>& SegCatalogElement();
const ElementSpec<AMktg_QualifiedItem>& QualifiedListItemElement();
const ElementSpec<AMktg_QualifyingKey>& QualifyingKeyElement();
const ElementSpec<AMktg_SamplingTable>& SamplingTableElement();
