#pragma once
// Marketing objects: target levels with their segmentation catalogs and sampling tables,
// list catalogs, qualified list items with their qualifying keys, and the links between
// presentation columns. They refer to the presentation layer (catalogs, columns) and to
// the physical layer (tables, connection pools).
#include "platform/classes/Physical.h"
#include "platform/classes/Presentation.h"
#include "platform/model/Property.h"

class AMktg_QualifyingKey;

// A link from one presentation column to another.
class AMktg_CatalogLink : public ARpObject {
    QX_CLASS(AMktg_CatalogLink)
    QX_LINK(AFolderAttr, GetFrom, SetFrom)
    QX_LINK(AFolderAttr, GetTo, SetTo)
};

// A qualified list item: what a list is made of, where it is cached and how its rows
// are deleted. Its qualifying keys lie in it.
class AMktg_QualifiedItem : public ARpObject {
    QX_CLASS(AMktg_QualifiedItem)
    QX_PROPERTY(VxString, GetCacheTable, SetCacheTable, {})
    QX_LINK(ACatalogFolder, GetCacheCatalog, SetCacheCatalog)
    QX_LINK(AConnectionPool, GetCacheConnectionPool, SetCacheConnectionPool)
    QX_LINK(AFolderAttr, GetTargetColumn, SetTargetColumn)
    QX_LINK(AFolderAttr, GetNodeColumn, SetNodeColumn)
    QX_LINK(ATable, GetPhysicalTable, SetPhysicalTable)
    QX_PROPERTY(VxString, GetDeleteSQL, SetDeleteSQL, {})
};

// A sample of a physical table, with the factor by which it scales.
class AMktg_SamplingTable : public ARpObject {
    QX_CLASS(AMktg_SamplingTable)
public:
    // A new sampling table's factor: a factor of 1 scales nothing.
    static constexpr double kDefaultFactor = 1.0;

private:
    QX_PROPERTY(double, GetFactor, SetFactor, kDefaultFactor)
    QX_LINK(ATable, GetTable, SetTable)
};

// A target level: whom a campaign aims at, the catalogs and columns that describe it,
// where its lists are kept and the SQL that maintains them. Its segmentation catalogs
// lie in it.
class AMktg_CustomerType : public ARpObject {
    QX_CLASS(AMktg_CustomerType)
    QX_PROPERTY(VxString, GetDisplayName, SetDisplayName, {})
    QX_PROPERTY(bool, HasDisplayName, SetHasDisplayName, false)
    QX_LINK(AMktg_QualifiedItem, GetPrimaryQualifiedItem, SetPrimaryQualifiedItem)
    QX_LINK(ACatalogFolder, GetPrimaryPresentationCatalog, SetPrimaryPresentationCatalog)
    QX_RELATION(AMktg_SamplingTable, GetSamplingTables)
    QX_LINK(ACatalogFolder, GetPresentationCatalog, SetPresentationCatalog)
    QX_LINK(AFolderAttr, GetTargetColumn, SetTargetColumn)
    QX_LINK(AFolderAttr, GetNodeColumn, SetNodeColumn)
    QX_LINK(ATable, GetPhysicalTable, SetPhysicalTable)
    QX_LINK(AConnectionPool, GetConnectionPool, SetConnectionPool)
    QX_PROPERTY(VxString, GetHeaderSQL, SetHeaderSQL, {})
    QX_PROPERTY(VxString, GetDelHeaderSQL, SetDelHeaderSQL, {})
    QX_PROPERTY(VxString, GetDelDataSQL, SetDelDataSQL, {})
};

// A list catalog: a presentation catalog that lists can be drawn from, and the keys
// that qualify its rows. It lies at the top of the repository, named by its own name.
class AMktg_ListCatalog : public ARpObject {
    QX_CLASS(AMktg_ListCatalog)
    QX_LINK(ACatalogFolder, GetPresentationCatalog, SetPresentationCatalog)
    QX_RELATION(AMktg_QualifyingKey, GetQualifyingKeys)
};

// A segmentation catalog of a target level, which holds it.
class AMktg_SegmentationCatalog : public ARpObject {
    QX_CLASS(AMktg_SegmentationCatalog)
    QX_MAY_LIE_IN(AMktg_CustomerType)
    QX_PARENT_SETTER(AMktg_CustomerType, SetCustomerType)
    QX_LINK(ACatalogFolder, GetPresentationCatalog, SetPresentationCatalog)
    QX_RELATION(AMktg_QualifyingKey, GetQualifyingKeys)
};

// The column that qualifies a list item in a segmentation or list catalog. Its list item
// holds it; the catalogs list their keys apart from that.
class AMktg_QualifyingKey : public ARpObject {
    QX_CLASS(AMktg_QualifyingKey)
    QX_MAY_LIE_IN(AMktg_QualifiedItem)
    QX_PARENT_SETTER(AMktg_QualifiedItem, SetQualifiedItem)
    QX_LINK(AMktg_SegmentationCatalog, GetSegmentationCatalog, SetSegmentationCatalog)
    QX_LINK(AMktg_ListCatalog, GetListCatalog, SetListCatalog)
    QX_LINK(AFolderAttr, GetColumn, SetColumn)
};

// Sampling levels have no element of their own in scripts.
class AMktg_SamplingLevel : public ARpObject {
    QX_CLASS(AMktg_SamplingLevel)
};
