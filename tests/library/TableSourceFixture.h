#pragma once
// Logical table sources and logical joins built in code over the business model of
// BusinessFixture.h: one source with every property away from its default (a join graph
// over physical tables and a cube with every join type and cardinality, foreign-key and
// complex-join links, driving tables of both kinds, where clause, group-by, fragment
// content, column mappings), one over the cube alone, one at its defaults; joins with
// roles on tables, on levels and without an entity, and one at its defaults.
#include "BusinessFixture.h"

namespace qxtest {

struct TableSourceLayer {
    BusinessLayer business;
    // The physical objects the graphs join over, beside the warehouse's two tables.
    Ref<ATableKey> customerKey;
    Ref<AForeignKey> saleCustomer;
    Ref<AComplexJoin> saleCustomerJoin, salesCube;
    Ref<ACubeTable> cube;
    Ref<ACubeColumn> cubeAmount;
    // business.dailySource has everything set, business.monthlySource reads the cube;
    // plainSource is at its defaults.
    Ref<ALogicalTableSource> plainSource;
    // Levels of the business model's dimensions, which write no element yet.
    Ref<ALevel> month, country;
    Ref<ARelationship> factsCustomers, factsTime, plainJoin;

    std::set<VoidID> FullySet() const {
        return {business.dailySource->GetID(), factsCustomers->GetID(), factsTime->GetID()};
    }
};

Ref<ARole> AddRole(ARpGateway& gw, const Ref<ARelationship>& join, const MultiplicityDefn& multiplicity, bool aggregate,
                   const Ref<AEntity>& entity);

// A column mapping as a script leaves it: in the source's definition, with the attribute
// definition that holds its physical side, in the source.
void AddMapping(ARpGateway& gw, const Ref<ALogicalTableSource>& source, const VxString& logical,
                const VxString& physical);
void AddMapping(ARpGateway& gw, const Ref<ALogicalTableSource>& source, const Expr& logical, const Expr& physical);

// Over a business model already built (with its warehouse).
TableSourceLayer BuildTableSourceLayer(ARpGateway& gw, const BusinessLayer& business);

TableSourceLayer BuildTableSourceLayer(ARpGateway& gw);

// The layer in a repository of its own, for tests that read scripts over it.
struct TableSourceModel {
    ARpGateway gateway;
    TableSourceLayer t = BuildTableSourceLayer(gateway);
    BusinessLayer& b = t.business;
    WarehouseLayer& w = t.business.warehouse;
};

// Every table source holds one attribute definition per column mapping, in the mappings'
// order, with the mapping's physical side, and no other.
void ExpectOneDefinitionPerMapping(const ARpGateway& gateway);

// --- The sample -------------------------------------------------------------------------

VoidRef Named(ARpGateway& gw, long type, std::vector<VxString> name);

// The sample's table sources, their column mappings and a logical join, over the
// sample's physical tables and business model.
void BuildSampleTableSources(ARpGateway& gw);

}  // namespace qxtest
