#include "Src/parser/HandlerFactory.h"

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

namespace {
using Factory = QuorvexObject* (*)(ARpGateway*, QuorvexObjectManager*, RunArena&);

template <class Handler>
QuorvexObject* Make(ARpGateway* gateway, QuorvexObjectManager* manager, RunArena& arena) {
    return arena.New<Handler>(gateway, manager);
}

// One row per element type that the parser reads.
const std::unordered_map<long, Factory>& Rows() {
    static const std::unordered_map<long, Factory> rows = {
        {3023, Make<QuorvexDatabaseHandler>},
        {3029, Make<QuorvexConnectionPoolHandler>},
        {3035, Make<QuorvexLDAPServerHandler>},
        {3047, Make<QuorvexCustomAuthenticatorHandler>},
        {3025, Make<QuorvexPhysicalCatalogHandler>},
        {3027, Make<QuorvexPhysicalSchemaHandler>},
        {3001, Make<QuorvexPhysicalTableHandler>},
        {3003, Make<QuorvexPhysicalColumnHandler>},
        {3008, Make<QuorvexPhysicalKeyHandler>},
        {3006, Make<QuorvexPhysicalForeignKeyHandler>},
        {3012, Make<QuorvexComplexJoinHandler>},
        {3037, Make<QuorvexPhysicalDispFolderHandler>},
        {3039, Make<QuorvexCubeTableHandler>},
        {3043, Make<QuorvexCubeColumnHandler>},
        {3041, Make<QuorvexPhysicalHierarchyHandler>},
        {3045, Make<QuorvexPhysicalLevelHandler>},
        {2000, Make<QuorvexSubjectAreaHandler>},
        {2035, Make<QuorvexLogicalTableHandler>},
        {2006, Make<QuorvexLogicalColumnHandler>},
        {3900, Make<QuorvexAttributeDefnHandler>},
        {2008, Make<QuorvexLogicalKeyHandler>},
        {2033, Make<QuorvexLogicalForeignKeyHandler>},
        {2046, Make<QuorvexLogicalSourceFolderHandler>},
        {2052, Make<QuorvexLogicalDisplayFolderHandler>},
        {3031, Make<QuorvexVariableHandler>},
        {3033, Make<QuorvexInitBlockHandler>},
        // Security.
        {1501, Make<QuorvexUserHandler>},
        {4206, Make<QuorvexGroupHandler>},
        {4211, Make<QuorvexDBSignOnHandler>},
        {4209, Make<QuorvexPrivilegePackageHandler>},
        {1500, Make<QuorvexObjectPrivilegeHandler>},
        {4202, Make<QuorvexTypePrivilegeHandler>},
        {4204, Make<QuorvexQueryPrivilegeHandler>},
        // Table sources, their column mappings (type 1: no class of their own), logical joins.
        {2037, Make<QuorvexLogicalTableSourceHandler>},
        {1, Make<QuorvexLogicalColumnMappingHandler>},
        {2004, Make<QuorvexLogicalJoinHandler>},
        {2019, Make<QuorvexDimensionHandler>},
        {2025, Make<QuorvexLogicalLevelHandler>},
        {2048, Make<QuorvexMeasureDefnHandler>},
        {2050, Make<QuorvexAggrRuleHandler>},
        {2054, Make<QuorvexOverrideAggrRuleHandler>},
        {4004, Make<QuorvexPresentationCatalogHandler>},
        {4008, Make<QuorvexPresentationTableHandler>},
        {4010, Make<QuorvexPresentationColumnHandler>},
        {4006, Make<QuorvexSchemaFolderHandler>},
        // Marketing.
        {4012, Make<QuorvexConformingDimensionLinkHandler>},
        {4014, Make<QuorvexTargetLevelHandler>},
        {4016, Make<QuorvexListCatalogHandler>},
        {4018, Make<QuorvexQualifiedListItemHandler>},
        {4020, Make<QuorvexQualifyingKeyHandler>},
        {4024, Make<QuorvexSamplingTableHandler>},
        {4026, Make<QuorvexSegmentationCatalogHandler>},
        // Projects and query objects.
        {4213, Make<QuorvexProjectHandler>},
        {4217, Make<QuorvexQueryObjectHandler>},
    };
    return rows;
}
}  // namespace

QuorvexObject* MakeHandler(long type, ARpGateway* gateway, QuorvexObjectManager* manager, RunArena& arena) {
    const auto& rows = Rows();
    auto it = rows.find(type);
    return it == rows.end() ? nullptr : it->second(gateway, manager, arena);
}
