/*
 * Maps each object element type identifier to a function that builds its handler in the run's
 * arena. A static array of rows lists the pairs. A hash map built from that array on first use
 * answers MakeHandler's lookups, while HandlerKinds returns the types in the array's order. Both
 * tables are function-local statics, so each is built once, on its first call, and neither needs a
 * set-up call.
 */
#include "Src/parser/HandlerFactory.h"

#include <span>
#include <unordered_map>

#include "Src/handlers/businessmodel/VariableHandlers.h"
#include "Src/handlers/businessmodel/BusinessModelHandlers.h"
#include "Src/handlers/businessmodel/TableSourceHandlers.h"
#include "Src/handlers/businessmodel/DimensionHandlers.h"
#include "Src/handlers/physical/PhysicalHandlers.h"
#include "Src/handlers/security/SecurityHandlers.h"
#include "Src/handlers/presentation/PresentationHandlers.h"
#include "Src/handlers/presentation/MarketingHandlers.h"
#include "Src/handlers/security/ProjectHandlers.h"
#include "Src/vocabulary/TypeIds.h"

namespace {
using Factory = QuorvexObject* (*)(ARpGateway*, QuorvexObjectManager*, RunArena&);

// One instantiation per handler class gives every row a plain function pointer of one signature,
// so the table needs no virtual factory objects; the handler is made inside the arena passed in.
template <class Handler>
QuorvexObject* Make(ARpGateway* gateway, QuorvexObjectManager* manager, RunArena& arena) {
    return arena.New<Handler>(gateway, manager);
}

// Pairs a type identifier with the factory of its handler class.
struct Row {
    long type;
    Factory make;
};

// One row per element type that the parser reads.
std::span<const Row> RowList() {
    // The array is static, so the span returned stays valid for the whole run of the program.
    // Types that appear in the commit order but have no row here, such as kRole and kLevelToLevel,
    // get a null handler. Each type should appear once: emplace keeps the first row of a type, so
    // a repeat would be dropped from the map yet still listed by HandlerKinds.
    static const Row rows[] = {
        {TypeIds::kDatabase, Make<QuorvexDatabaseHandler>},
        {TypeIds::kConnectionPool, Make<QuorvexConnectionPoolHandler>},
        {TypeIds::kLdapServer, Make<QuorvexLDAPServerHandler>},
        {TypeIds::kCustomAuthenticator, Make<QuorvexCustomAuthenticatorHandler>},
        {TypeIds::kCatalog, Make<QuorvexPhysicalCatalogHandler>},
        {TypeIds::kSchema, Make<QuorvexPhysicalSchemaHandler>},
        {TypeIds::kTable, Make<QuorvexPhysicalTableHandler>},
        {TypeIds::kColumn, Make<QuorvexPhysicalColumnHandler>},
        {TypeIds::kPhysicalKey, Make<QuorvexPhysicalKeyHandler>},
        {TypeIds::kPhysicalForeignKey, Make<QuorvexPhysicalForeignKeyHandler>},
        {TypeIds::kComplexJoin, Make<QuorvexComplexJoinHandler>},
        {TypeIds::kPhysicalDisplayFolder, Make<QuorvexPhysicalDispFolderHandler>},
        {TypeIds::kCubeTable, Make<QuorvexCubeTableHandler>},
        {TypeIds::kCubeColumn, Make<QuorvexCubeColumnHandler>},
        {TypeIds::kPhysicalHierarchy, Make<QuorvexPhysicalHierarchyHandler>},
        {TypeIds::kPhysicalLevel, Make<QuorvexPhysicalLevelHandler>},
        {TypeIds::kBusinessModel, Make<QuorvexSubjectAreaHandler>},
        {TypeIds::kLogicalTable, Make<QuorvexLogicalTableHandler>},
        {TypeIds::kLogicalColumn, Make<QuorvexLogicalColumnHandler>},
        {TypeIds::kAttributeDefn, Make<QuorvexAttributeDefnHandler>},
        {TypeIds::kLogicalKey, Make<QuorvexLogicalKeyHandler>},
        {TypeIds::kLogicalForeignKey, Make<QuorvexLogicalForeignKeyHandler>},
        {TypeIds::kLogicalSourceFolder, Make<QuorvexLogicalSourceFolderHandler>},
        {TypeIds::kLogicalDisplayFolder, Make<QuorvexLogicalDisplayFolderHandler>},
        {TypeIds::kVariable, Make<QuorvexVariableHandler>},
        {TypeIds::kInitBlock, Make<QuorvexInitBlockHandler>},
        // Security.
        {TypeIds::kUser, Make<QuorvexUserHandler>},
        {TypeIds::kGroup, Make<QuorvexGroupHandler>},
        {TypeIds::kSignOn, Make<QuorvexDBSignOnHandler>},
        {TypeIds::kPackage, Make<QuorvexPrivilegePackageHandler>},
        {TypeIds::kObjectPrivilege, Make<QuorvexObjectPrivilegeHandler>},
        {TypeIds::kTypePrivilege, Make<QuorvexTypePrivilegeHandler>},
        {TypeIds::kQueryPrivilege, Make<QuorvexQueryPrivilegeHandler>},
        // Table sources, their column mappings (no class of their own), logical joins.
        {TypeIds::kTableSource, Make<QuorvexLogicalTableSourceHandler>},
        {TypeIds::kColumnMapping, Make<QuorvexLogicalColumnMappingHandler>},
        {TypeIds::kLogicalJoin, Make<QuorvexLogicalJoinHandler>},
        {TypeIds::kDimension, Make<QuorvexDimensionHandler>},
        {TypeIds::kLevel, Make<QuorvexLogicalLevelHandler>},
        {TypeIds::kMeasureDefn, Make<QuorvexMeasureDefnHandler>},
        {TypeIds::kAggrRule, Make<QuorvexAggrRuleHandler>},
        {TypeIds::kOverrideAggrRule, Make<QuorvexOverrideAggrRuleHandler>},
        {TypeIds::kPresentationCatalog, Make<QuorvexPresentationCatalogHandler>},
        {TypeIds::kPresentationTable, Make<QuorvexPresentationTableHandler>},
        {TypeIds::kPresentationColumn, Make<QuorvexPresentationColumnHandler>},
        {TypeIds::kSchemaFolder, Make<QuorvexSchemaFolderHandler>},
        // Marketing.
        {TypeIds::kCatalogLink, Make<QuorvexConformingDimensionLinkHandler>},
        {TypeIds::kTargetLevel, Make<QuorvexTargetLevelHandler>},
        {TypeIds::kListCatalog, Make<QuorvexListCatalogHandler>},
        {TypeIds::kQualifiedListItem, Make<QuorvexQualifiedListItemHandler>},
        {TypeIds::kQualifyingKey, Make<QuorvexQualifyingKeyHandler>},
        {TypeIds::kSamplingTable, Make<QuorvexSamplingTableHandler>},
        {TypeIds::kSegCatalog, Make<QuorvexSegmentationCatalogHandler>},
        // Projects and query objects.
        {TypeIds::kProject, Make<QuorvexProjectHandler>},
        {TypeIds::kQueryObject, Make<QuorvexQueryObjectHandler>},
    };
    return rows;
}

// Builds the lookup map once, through an immediately invoked lambda, the first time a handler is
// asked for; the language initialises a function-local static only once, even when threads race to
// it.
const std::unordered_map<long, Factory>& Rows() {
    static const std::unordered_map<long, Factory> rows = [] {
        std::unordered_map<long, Factory> byType;
        for (const Row& row : RowList()) byType.emplace(row.type, row.make);
        return byType;
    }();
    return rows;
}
}  // namespace

// Returns null for a type with no row, leaving the report to the caller; CreateHandler, for one,
// raises "Invalid Element Name" with the line.
QuorvexObject* MakeHandler(long type, ARpGateway* gateway, QuorvexObjectManager* manager, RunArena& arena) {
    const auto& rows = Rows();
    auto it = rows.find(type);
    // For example, kTable finds Make<QuorvexPhysicalTableHandler>, which builds that handler with
    // the given gateway and manager in the arena.
    return it == rows.end() ? nullptr : it->second(gateway, manager, arena);
}

// Walks the array rather than the map, so the result keeps the rows' order, which the unordered
// map would not give.
std::vector<long> HandlerKinds() {
    std::vector<long> kinds;
    for (const Row& row : RowList()) kinds.push_back(row.type);
    return kinds;
}
