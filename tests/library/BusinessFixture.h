#pragma once
// A business model built in code over a small physical layer, for the business model's
// tests and for the layers that build on it (table sources, dimensions, presentation,
// security): one business model with every property of every core class away from its
// default, one with everything at its defaults; and a check that compares the business
// models of two repositories object by object.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicalFixture.h"

namespace qxtest {

// Expression text of a qualified name: each part in double quotes (doubled inside),
// joined by dots.
VxString ExprName(std::initializer_list<VxString> parts);
VxString ExprName(const VoidRef& object);

Expr ParseLogical(ARpGateway& gateway, const VxString& text);

Ref<AAttribute> LogicalColumn(ARpGateway& gw, const Ref<ALogicalTable>& table, const VxString& name);

// The physical layer the business model is built over.
struct WarehouseLayer {
    Ref<ADatabase> database;
    Ref<ASchema> schema;
    Ref<ATable> sales, customers;
    Ref<AColumn> saleId, saleCustomer, saleAmount, saleQuantity, customerId, customerName, customerRegion;
};

WarehouseLayer BuildWarehouseLayer(ARpGateway& gw);

// A business model with every property of every core class away from its default, and
// a second one at the defaults. Names hold quotes, dots and characters beyond
// ISO-8859-1; lists name their members in an order other than that of creation.
struct BusinessLayer {
    WarehouseLayer warehouse;
    Ref<ASubjectArea> model, plainModel;
    Ref<ALogicalTable> facts, customers, bridge, plainTable;
    Ref<AAttribute> amount, quantity, customerRef, revenue, status, customerId, customerName, region, plainColumn;
    Ref<AAttributeDefn> revenueDefn, plainDefn;
    Ref<AKey> factsKey, factsAltKey, customersKey, plainKey;
    Ref<ALogicalForeignKey> foreignKey, plainForeignKey;
    Ref<ALogicalSourceFolder> sourceFolder, plainSourceFolder;
    Ref<ALogicalDisplayFolder> displayFolder, miscFolder, plainDisplayFolder;
    // Objects that the lists above name: dimensions (their levels come with
    // DimensionFixture.h) and table sources at their defaults.
    Ref<ADimension> time, geography;
    Ref<ALogicalTableSource> dailySource, monthlySource;

    // The objects whose every property is set: one or more of each class.
    std::set<VoidID> FullySet() const {
        return {model->GetID(),    facts->GetID(),      revenue->GetID(),      revenueDefn->GetID(),
                factsKey->GetID(), foreignKey->GetID(), sourceFolder->GetID(), displayFolder->GetID()};
    }
};

BusinessLayer BuildBusinessLayer(ARpGateway& gw);

// The elements of the objects as the fragment road writes them, as a script of one
// DECLARE section in the generator's code page.
std::string FragmentScript(ARpGateway& gateway, std::vector<Ref<ARpObject>> objects);

// --- Comparing business models --------------------------------------------------------

bool IsPrimaryKey(const AKey& key);

// A join's roles by their values, in order: roles carry no identity in a script, so a
// copy's roles are objects of their own.
// Multiplicity, aggregate flag, entity, container.
using RoleValues = std::tuple<MultiplicityDefn, bool, VoidID, VoidID>;
std::vector<RoleValues> RolesOf(const ARelationship& join);

// Compares every object of one business class in the two repositories (defined for the
// classes that ExpectSameBusinessModel compares).
template <class T>
void ExpectSameBusinessObjects(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                               bool sameUids);

// Every core class of the business model, table sources and logical joins in the two
// repositories; attribute definitions only with withDefinitions, since only the fragment
// road writes them (and column mappings make their own).
void ExpectSameBusinessModel(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet = {},
                             bool withDefinitions = false, bool sameUids = true);

// --- Scripts in UTF-8 -------------------------------------------------------------------

// The element of an existing object, named as the generator names it (without its
// identifier), with these own attributes and children.
std::string Element(const std::string& tag, const VoidRef& object, const std::string& attributes = "",
                    const std::string& children = "");

// A list of references by uid.
std::string List(const std::string& name, std::initializer_list<VoidRef> members);

// A script of one DECLARE section holding the given UTF-8 lines; the first stands on line 4.
std::string Utf8DeclareScript(const std::string& elements);

Execution RunUtf8Elements(ARpGateway& gateway, const std::string& elements,
                          const std::string& schema = ProjectSchema());

}  // namespace qxtest
