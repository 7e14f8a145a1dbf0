// The elements of the marketing objects. A segmentation catalog is tied to its target
// level, and a qualifying key to its list item, only by their generic parent attributes:
// the target level's Catalogs and the list item's QualifyingKeys are read for nothing.
// A target level's dispDescription and hasDispDescription have no effect, so no table
// names them.
#include "Src/elements/MarketingElements.h"

#include "Src/elements/PresentationElements.h"
#include "Src/vocabulary/TypeIds.h"

using namespace TypeIds;
using namespace Vocab;

const ElementSpec<AMktg_CatalogLink>& CatalogLinkElement() {
    using L = AMktg_CatalogLink;
    // Function-local static: built on the first call, with initialization that C++ makes
    // thread-safe. Every later call returns a reference to this same table, so a caller never gets
    // a fresh copy.
    static const ElementSpec<L> spec{
        .children =
            {
                TaggedRef<L>(kElemFrom, &L::GetFrom, &L::SetFrom, AnyAs(kPresentationColumn)),
                TaggedRef<L>(kElemTo, &L::GetTo, &L::SetTo, AnyAs(kPresentationColumn)),
            },
    };
    // The reference stays valid for the rest of the program because it names the function's
    // static.
    return spec;
}

// Target level: two attributes, the display name and the flag for whether it has one, and twelve
// children. Nine children are references (eight tagged ones and the sampling-table list), three
// are SQL text blocks, and one is an ignored catalog list.
const ElementSpec<AMktg_CustomerType>& TargetLevelElement() {
    using C = AMktg_CustomerType;
    // Each getter and setter is a member pointer of AMktg_CustomerType, so every entry reads and
    // writes the object only through those accessors.
    static const ElementSpec<C> spec{
        .attributes = {DisplayNameAttribute<C>(), HasDisplayNameAttribute<C>()},
        .children =
            {
                TaggedRef<C>(kElemPrimaryQLI, &C::GetPrimaryQualifiedItem, &C::SetPrimaryQualifiedItem,
                             AnyAs(kQualifiedListItem)),
                TaggedRef<C>(kElemPrimaryPresCatalog, &C::GetPrimaryPresentationCatalog,
                             &C::SetPrimaryPresentationCatalog, AnyAs(kPresentationCatalog)),
                RefList<C>(kElemSamplingTables, &C::GetSamplingTables, AnyAs(kSamplingTable)),
                TaggedRef<C>(kElemPresentationCatalog, &C::GetPresentationCatalog, &C::SetPresentationCatalog,
                             AnyAs(kPresentationCatalog)),
                TaggedRef<C>(kElemTargetColumn, &C::GetTargetColumn, &C::SetTargetColumn, AnyAs(kPresentationColumn)),
                TaggedRef<C>(kElemNodeColumn, &C::GetNodeColumn, &C::SetNodeColumn, AnyAs(kPresentationColumn)),
                TaggedRef<C>(kElemPhysicalTable, &C::GetPhysicalTable, &C::SetPhysicalTable, AnyAs(kTable)),
                TaggedRef<C>(kElemConnectionPool, &C::GetConnectionPool, &C::SetConnectionPool, AnyAs(kConnectionPool)),
                TextBlock<C>(kElemHeaderSQL, &C::GetHeaderSQL, &C::SetHeaderSQL),
                TextBlock<C>(kElemDelHeaderSQL, &C::GetDelHeaderSQL, &C::SetDelHeaderSQL),
                TextBlock<C>(kElemDelDataSQL, &C::GetDelDataSQL, &C::SetDelDataSQL),
                IgnoredRefList<C>(kElemCatalogs, AnyAs(kSegCatalog)),
            },
    };
    // Like every spec here, returned by reference to its static.
    return spec;
}

// List and segmentation catalogs share their children.
template <class C>
std::vector<ChildPtr<C>> CatalogChildren() {
    // Returns a new vector on each call. Each of the two catalog specs calls it once while its
    // static is built, so each gets its own entries. C must provide GetPresentationCatalog,
    // SetPresentationCatalog and GetQualifyingKeys.
    return {
        BareRef<C>(kPresentationCatalog, &C::GetPresentationCatalog, &C::SetPresentationCatalog),
        RefList<C>(kElemQualifyingKeys, &C::GetQualifyingKeys, AnyAs(kQualifyingKey)),
    };
}

const ElementSpec<AMktg_ListCatalog>& ListCatalogElement() {
    // The list catalog's spec has no attributes, only the two shared children.
    static const ElementSpec<AMktg_ListCatalog> spec{.children = CatalogChildren<AMktg_ListCatalog>()};
    return spec;
}

const ElementSpec<AMktg_SegmentationCatalog>& SegCatalogElement() {
    // Same children as the list catalog, instantiated for the segmentation catalog's member
    // pointers.
    static const ElementSpec<AMktg_SegmentationCatalog> spec{.children = CatalogChildren<AMktg_SegmentationCatalog>()};
    return spec;
}

// Qualified list item: one text attribute for the cache table, then references for the cache
// catalog, cache connection pool, target and node columns and physical table, plus a delete-SQL
// text block.
const ElementSpec<AMktg_QualifiedItem>& QualifiedListItemElement() {
    using Q = AMktg_QualifiedItem;
    static const ElementSpec<Q> spec{
        .attributes = {Text<Q>(kAttrCacheTable, &Q::GetCacheTable, &Q::SetCacheTable)},
        .children =
            {
                TaggedRef<Q>(kElemCacheCatalog, &Q::GetCacheCatalog, &Q::SetCacheCatalog, AnyAs(kPresentationCatalog)),
                TaggedRef<Q>(kElemCacheConnPool, &Q::GetCacheConnectionPool, &Q::SetCacheConnectionPool,
                             AnyAs(kConnectionPool)),
                TaggedRef<Q>(kElemTargetColumn, &Q::GetTargetColumn, &Q::SetTargetColumn, AnyAs(kPresentationColumn)),
                TaggedRef<Q>(kElemNodeColumn, &Q::GetNodeColumn, &Q::SetNodeColumn, AnyAs(kPresentationColumn)),
                TaggedRef<Q>(kElemPhysicalTable, &Q::GetPhysicalTable, &Q::SetPhysicalTable, AnyAs(kTable)),
                TextBlock<Q>(kElemDeleteSQL, &Q::GetDeleteSQL, &Q::SetDeleteSQL),
                IgnoredRefList<Q>(kElemQualifyingKeys, AnyAs(kQualifyingKey)),
            },
    };
    return spec;
}

// Qualifying key: three bare references, one each to a segmentation catalog, a list catalog and a
// presentation column, with no attributes.
const ElementSpec<AMktg_QualifyingKey>& QualifyingKeyElement() {
    using K = AMktg_QualifyingKey;
    static const ElementSpec<K> spec{
        .children =
            {
                BareRef<K>(kSegCatalog, &K::GetSegmentationCatalog, &K::SetSegmentationCatalog),
                BareRef<K>(kListCatalog, &K::GetListCatalog, &K::SetListCatalog),
                BareRef<K>(kPresentationColumn, &K::GetColumn, &K::SetColumn),
            },
    };
    return spec;
}

// Sampling table: one double attribute and one bare reference whose target may be an ordinary
// table or a cube table.
const ElementSpec<AMktg_SamplingTable>& SamplingTableElement() {
    using S = AMktg_SamplingTable;
    static const ElementSpec<S> spec{
        // Written scripts always carry the factor; a hand-written element without it
        // gives the factor of a new sampling table (1).
        .attributes = {Double<S>(kAttrFactor, &S::GetFactor, &S::SetFactor, S::kDefaultFactor)},
        // A sampled cube table is written under its own tag.
        .children = {BareRefOf<S>({kTable, kCubeTable}, &S::GetTable, &S::SetTable)},
    };
    // Returned by reference to the function's static.
    return spec;
}
