#pragma once
// Handlers of the marketing elements. Each reads its element through the element's
// table; a segmentation catalog finds its target level, and a qualifying key its list
// item, by the generic parent attributes. The other marketing objects have no parent.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"
#include "Src/elements/MarketingElements.h"
#include "Src/handlers/presentation/PresentationHandlers.h"

// Reads a CatalogLink element: the two columns it links.
class QuorvexConformingDimensionLinkHandler : public QuorvexElementHandler<AMktg_CatalogLink> {
public:
    QuorvexConformingDimensionLinkHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a TargetLevel element: its display name, references, sampling tables and SQL.
class QuorvexTargetLevelHandler : public QuorvexElementHandler<AMktg_CustomerType> {
public:
    QuorvexTargetLevelHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a ListCatalog element: its presentation catalog and qualifying keys.
class QuorvexListCatalogHandler : public QuorvexElementHandler<AMktg_ListCatalog> {
public:
    QuorvexListCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a QualifiedListItem element: its cache, columns, table and delete SQL.
class QuorvexQualifiedListItemHandler : public QuorvexElementHandler<AMktg_QualifiedItem> {
public:
    QuorvexQualifiedListItemHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a QualifyingKey element; its parent is a qualified list item.
class QuorvexQualifyingKeyHandler : public QuorvexElementHandler<AMktg_QualifyingKey> {
public:
    QuorvexQualifyingKeyHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a SamplingTable element: its factor and table.
class QuorvexSamplingTableHandler : public QuorvexElementHandler<AMktg_SamplingTable> {
public:
    QuorvexSamplingTableHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};

// Reads a SegCatalog element; its parent is a target level.
class QuorvexSegmentationCatalogHandler : public QuorvexElementHandler<AMktg_SegmentationCatalog> {
public:
    QuorvexSegmentationCatalogHandler(ARpGateway* gateway, QuorvexObjectManager* manager);
};
