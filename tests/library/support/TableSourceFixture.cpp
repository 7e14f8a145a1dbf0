// The bodies of TableSourceFixture.h, compiled once for every test that uses them.
#include "../TableSourceFixture.h"

#include "SameObjects.h"

namespace qxtest {

// Creates a role as a child of the join and appends it to the join's roles, so roles keep the
// order of the calls. The entity may be null.
Ref<ARole> AddRole(ARpGateway& gw, const Ref<ARelationship>& join, const MultiplicityDefn& multiplicity, bool aggregate,
                   const Ref<AEntity>& entity) {
    Ref<ARole> role(gw.CreateObject(2010));
    MetadataUtil::SetParent(role, join);
    role->SetMultiplicity(Multiplicity(multiplicity));
    role->SetAggregate(aggregate);
    role->SetEntity(entity);
    Append(join->GetRoles(), role);
    return role;
}

// Parses both texts, the logical side as a logical expression and the physical side as a physical
// one, and passes them to the overload below.
void AddMapping(ARpGateway& gw, const Ref<ALogicalTableSource>& source, const VxString& logical,
                const VxString& physical) {
    AddMapping(gw, source, ParseLogical(gw, logical), ParsePhysical(gw, physical));
}

// Each mapping is stored twice: as a column mapping in the source, and as a definition object that
// holds the physical expression and has the source as its parent. ExpectOneDefinitionPerMapping
// checks that the two stay in step, position by position.
void AddMapping(ARpGateway& gw, const Ref<ALogicalTableSource>& source, const Expr& logical, const Expr& physical) {
    source->AddColumnMapping(logical, physical);
    Ref<AAttributeDefn> definition(gw.CreateObject(3900));
    MetadataUtil::SetParent(definition, source);
    definition->SetExpression(physical);
    Append(source->GetMappingDefinitions(), definition);
}

// Works on t.business, the business layer kept in the result, and adds keys, joins, a cube, table
// sources, levels and logical joins over its warehouse objects.
TableSourceLayer BuildTableSourceLayer(ARpGateway& gw, const BusinessLayer& business) {
    TableSourceLayer t;
    t.business = business;
    BusinessLayer& b = t.business;
    WarehouseLayer& w = b.warehouse;

    t.customerKey = Make<ATableKey>(gw, u"PK_CUSTOMER");
    t.customerKey->SetTable(w.customers);
    Append(t.customerKey->GetColumns(), w.customerId);
    t.saleCustomer = Make<AForeignKey>(gw, u"FK_SALE_CUSTOMER");
    t.saleCustomer->SetTable(w.sales);
    Append(t.saleCustomer->GetColumns(), w.saleCustomer);
    // The foreign key's counterpart is the customer key, and each key covers a single column.
    t.saleCustomer->SetCounterPartKey(t.customerKey);
    t.saleCustomerJoin = Make<AComplexJoin>(gw, u"SALE_CUSTOMER_EU");
    Append(t.saleCustomerJoin->GetTables(), w.sales);
    Append(t.saleCustomerJoin->GetTables(), w.customers);
    // The join condition names columns through ExprName, so it parses only against objects already
    // in gw.
    t.saleCustomerJoin->SetExpression(ParsePhysical(gw, ExprName(w.saleCustomer) + u" = " + ExprName(w.customerId) +
                                                            u" AND " + ExprName(w.customerRegion) + u" = 'EU'"));
    t.cube = Make<ACubeTable>(gw, u"Sales Cube");
    // The cube sits in the warehouse database folder.
    t.cube->SetParentFolder(w.database);
    t.cubeAmount = Make<ACubeColumn>(gw, u"Amount");
    t.cubeAmount->SetTable(t.cube);
    t.salesCube = Make<AComplexJoin>(gw, u"SALES_CUBE");
    Append(t.salesCube->GetTables(), w.sales);
    Append(t.salesCube->GetTables(), t.cube);
    t.salesCube->SetExpression(ParsePhysical(gw, ExprName(w.saleAmount) + u" = " + ExprName(t.cubeAmount)));

    // Sales leads to customers through every join type and every cardinality (the none
    // of 9 included), through the foreign key and the complex join in turn, driven by
    // customers, by the cube, or by nothing; and to the cube. The cube leads back to
    // sales; customers lead nowhere.
    ALogicalTableSource& daily = *b.dailySource;
    // daily refers to the business layer's source object, so these settings change that object
    // itself.
    daily.SetActive(true);
    daily.SetSysGen(true);
    daily.SetCanCombine(true);
    ALogicalTableSource::SourceDefinition definition;
    definition.SetDistinct(true);
    GraphNode sales(w.sales->GetID());
    // Ten links from sales to customers. Odd i uses the complex join and even i the foreign key. i
    // % 3 picks customers, the cube or no table as the driving table; i % 5 picks the join type,
    // and i itself the cardinality. Example: i = 7 gives the complex join, the cube driving, join
    // type 2 and cardinality 7.
    for (int i = 0; i < 10; ++i) {
        const VoidID link = i % 2 ? t.saleCustomerJoin->GetID() : t.saleCustomer->GetID();
        const VoidID driving = i % 3 == 0 ? w.customers->GetID() : i % 3 == 1 ? t.cube->GetID() : VoidID();
        sales.AddLink(DirectedLink(link, w.sales->GetID(), w.customers->GetID(),
                                   static_cast<SqlTableRef::JoinType>(i % 5), static_cast<JoinCardinality>(i),
                                   driving));
    }
    // One more link, from sales to the cube through the cube join, driven by the cube.
    sales.AddLink(DirectedLink(t.salesCube->GetID(), w.sales->GetID(), t.cube->GetID(), SqlTableRef::kFullOuterStitch,
                               kCardinalityOneToMany, t.cube->GetID()));
    GraphNode cube(t.cube->GetID());
    // The cube's only link goes back to sales through the same join, this time driven by sales.
    cube.AddLink(DirectedLink(t.salesCube->GetID(), t.cube->GetID(), w.sales->GetID(), SqlTableRef::kRightOuter,
                              kCardinalityManyToOne, w.sales->GetID()));
    definition.AddNode(sales);
    // Customers is added as a node with no links of its own.
    definition.AddNode(GraphNode(w.customers->GetID()));
    definition.AddNode(cube);
    // The where clause mixes AND and OR without parentheses.
    definition.SetWhereClause(ParsePhysical(gw, ExprName(w.saleAmount) + u" > 0 AND " + ExprName(w.customerRegion) +
                                                    u" IN ('EU', 'US') OR " + ExprName(w.saleQuantity) + u" IS NULL"));
    daily.SetSourceDefinition(definition);
    AddMapping(gw, b.dailySource, ExprName(b.amount), ExprName(w.saleAmount));
    // The quantity mapping is an expression, not a plain column, so its definition holds more than
    // a name.
    AddMapping(gw, b.dailySource, ExprName(b.quantity), u"CAST(" + ExprName(w.saleQuantity) + u" AS INTEGER) * 1");
    AddMapping(gw, b.dailySource, ExprName(b.customerRef), ExprName(w.saleCustomer));
    // Group-by and fragment content are parsed as logical expressions, unlike the physical where
    // clause.
    daily.SetGroupBy(ParseLogical(gw, ExprName(b.customerId)));
    daily.SetFragmentContent(ParseLogical(gw, ExprName(b.region) + u" = 'EU'"));
    SetGeneric(b.dailySource, 9, ARpObject::kReadWriteable);

    ALogicalTableSource::SourceDefinition monthly;
    monthly.AddNode(GraphNode(t.cube->GetID()));
    // The monthly source reads the cube alone, with one mapping and no links.
    b.monthlySource->SetSourceDefinition(monthly);
    AddMapping(gw, b.monthlySource, ExprName(b.amount), ExprName(t.cubeAmount));
    b.monthlySource->SetActive(true);

    t.plainSource = Make<ALogicalTableSource>(gw, u"S");
    // The source and the plain table are linked in both directions.
    t.plainSource->SetLogicalTable(b.plainTable);
    Append(b.plainTable->GetTableSources(), t.plainSource);

    t.month = Make<ALevel>(gw, u"Month");
    // Each level becomes a child of its business object through SetParent.
    MetadataUtil::SetParent(t.month, b.time);
    t.country = Make<ALevel>(gw, u"Country \"ISO\"");
    MetadataUtil::SetParent(t.country, b.geography);

    using M = MultiplicityDefn;
    // The name contains a non-ASCII arrow, written as an escape.
    t.factsCustomers = Make<ARelationship>(gw, u"Facts \u2194 Kunden");
    t.factsCustomers->SetJoinType(SqlTableRef::kLeftOuter);
    t.factsCustomers->SetDrivingTable(b.customers);
    // Roles are added facts first, then customers; only the first one is aggregate.
    AddRole(gw, t.factsCustomers, {M::kOne, M::kMany, 0, 0}, true, b.facts);
    AddRole(gw, t.factsCustomers, {M::kMany, M::kMany, 2, 5}, false, b.customers);
    SetGeneric(t.factsCustomers, 10, ARpObject::kAll);
    t.factsCustomers->SetDescription(u"j");  // one character

    // A role without an entity first: the entities after it stay with their roles.
    t.factsTime = Make<ARelationship>(gw, u"Facts by time");
    t.factsTime->SetJoinType(SqlTableRef::kFullOuterStitch);
    t.factsTime->SetDrivingTable(b.facts);
    // This role's multiplicity is undetermined on both ends, and the role is still marked
    // aggregate.
    AddRole(gw, t.factsTime, {M::kUndetermined, M::kUndetermined, 0, 0}, true, nullptr);
    AddRole(gw, t.factsTime, {M::kZero, M::kMany, 0, 0}, false, t.month);
    AddRole(gw, t.factsTime, {M::kOne, M::kOne, 0, 0}, true, t.country);
    // b.facts is both the driving table and the entity of this last role.
    AddRole(gw, t.factsTime, {M::kZero, M::kOne, 0, 0}, false, b.facts);

    // plainJoin has only a name: no roles and no join type.
    t.plainJoin = Make<ARelationship>(gw, u"J");
    return t;
}

// Builds a business layer in the same gateway first, then the table sources over it.
TableSourceLayer BuildTableSourceLayer(ARpGateway& gw) { return BuildTableSourceLayer(gw, BuildBusinessLayer(gw)); }

// The roles of logical joins, which the round-trip tests compare on their own.
template void ExpectSameObjects<ARole>(const ARpGateway&, const ARpGateway&, const std::set<VoidID>&, bool);

void ExpectOneDefinitionPerMapping(const ARpGateway& gateway) {
    std::vector<VoidID> ids;
    // Each object found for type 2037 is read as a logical table source.
    gateway.FindObjects(InterfaceTypeCondition(2037), ids);
    size_t mappings = 0;
    for (const VoidID& id : ids) {
        const Ref<ALogicalTableSource> source(gateway.GetObject(id));
        SCOPED_TRACE(VxToUtf8(source->GetName()));
        ALogicalTableSource::SourceDefinition definition;
        source->GetSourceDefinition(definition);
        // held and the column mappings must match in count and, position by position, in physical
        // expression.
        const std::vector<VoidID> held = MemberIds(source->GetMappingDefinitions());
        // ASSERT ends this function on a count mismatch, before the loop indexes both lists.
        ASSERT_EQ(held.size(), definition.GetColumnMappings().size());
        for (size_t i = 0; i < held.size(); ++i) {
            const Ref<AAttributeDefn> defn(gateway.GetObject(held[i]));
            Expr expression;
            defn->GetExpression(expression);
            // Compares against the second element of each pair, the physical side, which is what
            // AddMapping stores in the definition.
            EXPECT_EQ(expression, definition.GetColumnMappings()[i].second) << i;
            EXPECT_EQ(IdOf(defn->GetParent()), id);
            // A definition made for a mapping carries no attribute.
            EXPECT_FALSE(defn->GetAttribute());
        }
        mappings += held.size();
    }
    // Every definition that lies in a table source is one of these.
    ids.clear();
    // Counts every definition whose parent has type id 2037. A definition in a source that belongs
    // to no mapping makes this count exceed the total above.
    gateway.FindObjects(InterfaceTypeCondition(3900), ids);
    size_t inSources = 0;
    for (const VoidID& id : ids)
        if (const VoidRef parent = gateway.GetObject(id)->GetParent(); parent && IdOf(parent).GetTypeID() == 2037)
            ++inSources;
    EXPECT_EQ(inSources, mappings);
}

// Same lookup as SampleObject: one match is expected, and a null reference is returned when there
// is none.
VoidRef Named(ARpGateway& gw, long type, std::vector<VxString> name) {
    std::vector<VoidID> ids;
    gw.FindObjects(NamedInterfaceTypeCondition(type, std::move(name), false), ids);
    EXPECT_EQ(ids.size(), 1u);
    return ids.empty() ? VoidRef() : gw.GetObject(ids.front());
}

void BuildSampleTableSources(ARpGateway& gw) {
    const VxString db = u"Northwind Sales", catalog = u"Northwind", schema = u"dbo", model = u"Sales Analysis";
    // Looks up a physical object by its four- or five-part path. Naming a column switches the type
    // number from the table's to the column's.
    const auto physical = [&](const VxString& table, const VxString& column = VxString()) {
        std::vector<VxString> name{db, catalog, schema, table};
        if (!column.empty()) name.push_back(column);
        return Named(gw, column.empty() ? 3001 : 3003, name);
    };
    // The logical counterpart, with a two- or three-part path under the model.
    const auto logical = [&](const VxString& table, const VxString& column = VxString()) {
        std::vector<VxString> name{model, table};
        if (!column.empty()) name.push_back(column);
        return Named(gw, column.empty() ? 2035 : 2006, name);
    };
    const VoidRef orders = physical(u"Orders"), customers = physical(u"Customers");
    const Ref<ALogicalTable> logicalOrders(logical(u"Orders")), logicalCustomers(logical(u"Customers"));
    // The foreign key is found by a five-part path ending in the key's name under Orders.
    const VoidRef foreignKey = Named(gw, 3006, {db, catalog, schema, u"Orders", u"FK_Orders_Customers"});

    // Makes an active source and links it with its table in both directions.
    const auto source = [&](const Ref<ALogicalTable>& table, const VxString& name) {
        Ref<ALogicalTableSource> s = Make<ALogicalTableSource>(gw, name);
        s->SetLogicalTable(table);
        s->SetActive(true);
        Append(table->GetTableSources(), s);
        return s;
    };
    // Maps one logical column to one physical column by name. The order of the calls sets the
    // order of the mappings.
    const auto map = [&](const Ref<ALogicalTableSource>& s, const VoidRef& column, const VoidRef& physicalColumn) {
        AddMapping(gw, s, ExprName(column), ExprName(physicalColumn));
    };

    // Orders with the country of the customer who placed them, shipped orders only.
    Ref<ALogicalTableSource> ordersSource = source(logicalOrders, u"Orders");
    ordersSource->SetDescription(u"Each order with its customer.");
    ALogicalTableSource::SourceDefinition definition;
    // A left outer link from orders to customers over the foreign key, many to one, with no
    // driving table.
    GraphNode node(orders->GetID());
    node.AddLink(DirectedLink(foreignKey->GetID(), orders->GetID(), customers->GetID(), SqlTableRef::kLeftOuter,
                              kCardinalityManyToOne, VoidID()));
    definition.AddNode(node);
    definition.AddNode(GraphNode(customers->GetID()));
    // The where clause is physical and names the Freight column by its full path.
    definition.SetWhereClause(ParsePhysical(gw, ExprName(physical(u"Orders", u"Freight")) + u" >= 0"));
    ordersSource->SetSourceDefinition(definition);
    map(ordersSource, logical(u"Orders", u"Order ID"), physical(u"Orders", u"OrderID"));
    map(ordersSource, logical(u"Orders", u"Customer ID"), physical(u"Orders", u"CustomerID"));
    map(ordersSource, logical(u"Orders", u"Order Date"), physical(u"Orders", u"OrderDate"));
    map(ordersSource, logical(u"Orders", u"Freight"), physical(u"Orders", u"Freight"));

    Ref<ALogicalTableSource> customersSource = source(logicalCustomers, u"Customers");
    ALogicalTableSource::SourceDefinition customersDefinition;
    // The customers source reads its own table alone.
    customersDefinition.AddNode(GraphNode(customers->GetID()));
    customersSource->SetSourceDefinition(customersDefinition);
    map(customersSource, logical(u"Customers", u"Customer ID"), physical(u"Customers", u"CustomerID"));
    map(customersSource, logical(u"Customers", u"Company"), physical(u"Customers", u"CompanyName"));
    map(customersSource, logical(u"Customers", u"Country"), physical(u"Customers", u"Country"));

    using M = MultiplicityDefn;
    // A logical join with two roles, orders first; neither role is aggregate.
    Ref<ARelationship> placedBy = Make<ARelationship>(gw, u"Orders placed by Customers");
    placedBy->SetDescription(u"Each order has one customer; a customer places any number of orders.");
    placedBy->SetJoinType(SqlTableRef::kLeftOuter);
    AddRole(gw, placedBy, {M::kZero, M::kMany, 0, 0}, false, logicalOrders);
    AddRole(gw, placedBy, {M::kOne, M::kOne, 0, 0}, false, logicalCustomers);
}

}  // namespace qxtest
