#pragma once
// Marketing objects. Their properties come with the marketing layer.
#include "platform/model/Property.h"

class AMktg_CatalogLink : public ARpObject {
    QX_CLASS(AMktg_CatalogLink)
};
class AMktg_CustomerType : public ARpObject {
    QX_CLASS(AMktg_CustomerType)
};
class AMktg_ListCatalog : public ARpObject {
    QX_CLASS(AMktg_ListCatalog)
};
class AMktg_SegmentationCatalog : public ARpObject {
    QX_CLASS(AMktg_SegmentationCatalog)
};
class AMktg_QualifiedItem : public ARpObject {
    QX_CLASS(AMktg_QualifiedItem)
};
class AMktg_QualifyingKey : public ARpObject {
    QX_CLASS(AMktg_QualifyingKey)
};
class AMktg_SamplingTable : public ARpObject {
    QX_CLASS(AMktg_SamplingTable)
};
// Sampling levels have no element of their own in scripts.
class AMktg_SamplingLevel : public ARpObject {
    QX_CLASS(AMktg_SamplingLevel)
};
