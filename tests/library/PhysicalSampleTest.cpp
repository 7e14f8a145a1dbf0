// examples/sample.xml: a realistic physical layer with variables, a business model over it
// (with table sources, column mappings, a logical join, a dimension and a measure), a
// presentation catalog, security, a project and a saved query, in the generator's own form. It is the script the
// generator writes for the repository built below; executing it and writing again gives
// the same bytes. Run with QX_WRITE_SAMPLE=1 to write it anew after a deliberate change of
// the format.
#include <cstdlib>

#include "BusinessFixture.h"
#include "DimensionFixture.h"
#include "MarketingFixture.h"
#include "PresentationFixture.h"
#include "ProjectFixture.h"
#include "TableSourceFixture.h"
#include "VariableFixture.h"
#include "SecuritySample.h"

namespace {
using namespace qxtest;

// Both tests read this one file, and the first may overwrite it, so the path is built from
// SourceDir() rather than from a temporary directory.
std::string SamplePath() { return SourceDir() + "/examples/sample.xml"; }

// Sets only the data type, precision and nullability on a fresh VxTypeInfo; every other field
// keeps VxTypeInfo's defaults, and the checked-in script must match whatever those give.
Ref<AColumn> Column(ARpGateway& gw, const Ref<ATable>& table, const VxString& name, VxDataType type, int32_t precision,
                    bool nullable) {
    Ref<AColumn> column = Make<AColumn>(gw, name);
    column->SetTable(table);
    VxTypeInfo info;
    info.dataType = type;
    info.precision = precision;
    info.nullable = nullable;
    column->SetTypeInfo(info);
    return column;
}

// Builds a one-column key. The column is appended after the table is set, so the key's column
// relation holds exactly the one column passed in.
Ref<ATableKey> Key(ARpGateway& gw, const Ref<ATable>& table, const VxString& name, const Ref<AColumn>& column) {
    Ref<ATableKey> key = Make<ATableKey>(gw, name);
    key->SetTable(table);
    Append(key->GetColumns(), column);
    return key;
}

// The business model over the sample's tables.
void BuildSampleBusinessModel(ARpGateway& gw) {
    Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"Sales Analysis");
    model->SetDescription(u"Orders and the customers who placed them.");

    // Links the logical table to the model both ways: SetSubjectArea points it at the model, and
    // the Append puts it in the model's table relation. Both lines are needed for the script to
    // list it under the model.
    const auto table = [&](const VxString& name, int32_t x, int32_t y) {
        Ref<ALogicalTable> t = Make<ALogicalTable>(gw, name);
        t->SetSubjectArea(model);
        t->SetPosition(x, y);
        Append(model->GetTables(), t);
        return t;
    };
    // Makes a one-column key and installs it as the table's primary key. It returns the key so
    // that the Customers key can serve as the foreign key's counterpart below.
    const auto primaryKey = [&](const Ref<ALogicalTable>& t, const VxString& name, const Ref<AAttribute>& column) {
        Ref<AKey> key = Make<AKey>(gw, name);
        key->SetEntity(t);
        Append(key->GetColumns(), column);
        t->SetPrimaryKey(key);
        return key;
    };

    Ref<ALogicalTable> customers = table(u"Customers", 40, 40);
    Ref<AAttribute> customerId = LogicalColumn(gw, customers, u"Customer ID");
    LogicalColumn(gw, customers, u"Company");
    LogicalColumn(gw, customers, u"Country");
    // The Customers key is kept because Placed By points at it; Customers must therefore be built
    // before Orders.
    Ref<AKey> customerKey = primaryKey(customers, u"Customer Key", customerId);

    Ref<ALogicalTable> orders = table(u"Orders", 280, 40);
    orders->SetDescription(u"One row per order.");
    Ref<AAttribute> orderId = LogicalColumn(gw, orders, u"Order ID");
    Ref<AAttribute> orderCustomer = LogicalColumn(gw, orders, u"Customer ID");
    LogicalColumn(gw, orders, u"Order Date");
    Ref<AAttribute> freight = LogicalColumn(gw, orders, u"Freight");
    Ref<AAttribute> band = LogicalColumn(gw, orders, u"Freight Band");
    // Freight Band names Freight through ExprName, so Freight must exist before this parse. It is
    // also sorted by Freight's values rather than by its own text.
    band->SetDerived(true);
    band->SetExpression(ParseLogical(gw, u"CASE WHEN " + ExprName(freight) + u" > 100 THEN 'High' ELSE 'Low' END"));
    band->SetCustomSortOrder(freight);
    // Order Count is derived as well: a distinct count over Order ID, parsed only after Order ID
    // exists.
    Ref<AAttribute> count = LogicalColumn(gw, orders, u"Order Count");
    count->SetDerived(true);
    count->SetExpression(ParseLogical(gw, u"COUNT(DISTINCT " + ExprName(orderId) + u")"));
    primaryKey(orders, u"Order Key", orderId);

    // Placed By lives on Orders, holds Orders' Customer ID and points at the Customers key, with a
    // left outer join type.
    Ref<ALogicalForeignKey> placedBy = Make<ALogicalForeignKey>(gw, u"Placed By");
    placedBy->SetEntity(orders);
    placedBy->SetJoinType(SqlTableRef::kLeftOuter);
    Append(placedBy->GetColumns(), orderCustomer);
    placedBy->SetCounterPartKey(customerKey);

    // The display folder holds both logical tables and is appended to the model's folder relation,
    // so the model lists it alongside its tables.
    Ref<ALogicalDisplayFolder> folder = Make<ALogicalDisplayFolder>(gw, u"Sales");
    folder->SetSubjectArea(model);
    Append(folder->GetTables(), orders);
    Append(folder->GetTables(), customers);
    Append(model->GetDisplayFolders(), folder);
}

// Builds the repository the checked-in sample describes. Its generated text is compared with the
// file, so a value changed here also needs the sample rewritten with QX_WRITE_SAMPLE=1.
void BuildSample(ARpGateway& gw) {
    Ref<ADatabase> database = Make<ADatabase>(gw, u"Northwind Sales");
    database->SetTargetType(ServerInfo::kSQLServer2005);
    database->SetDescription(u"Order and customer data of the sales department.");
    DatabaseFeaturesTable features;
    features.SetBooleanFeatureValue(2, true);  // full outer joins
    features.SetStringFeatureValue(2000, u"\"");
    database->SetFeaturesTable(features);

    Ref<AConnectionPool> pool = Make<AConnectionPool>(gw, u"Sales Pool");
    pool->SetDatabase(database);
    pool->SetUser(u"sales_reader");
    // The password is 16 opaque bytes from seed 7, so no readable secret appears in the sample.
    pool->SetPassword(OpaqueBytes(7, 16));
    pool->SetDataSource(u"NWSALES");
    pool->SetCallInterface(3);
    pool->SetMaxConnections(20);
    pool->SetIsolationLevel(2);
    pool->SetPostConnectStrings({{u"SET ANSI_NULLS ON", true}});
    // The database gets the pool as its persist pool after the pool's database is set, so the two
    // refer to each other.
    database->SetPersistConnPool(pool);

    Ref<ACatalog> catalog = Make<ACatalog>(gw, u"Northwind");
    catalog->SetDatabase(database);
    Ref<ASchema> schema = Make<ASchema>(gw, u"dbo");
    schema->SetParentFolder(catalog);

    Ref<ATable> customers = Make<ATable>(gw, u"Customers");
    customers->SetParentFolder(schema);
    customers->SetRowCount(91);
    customers->SetPosition(40, 60);
    customers->SetDescription(u"One row per customer.");
    Ref<AColumn> customerId = Column(gw, customers, u"CustomerID", kVxChar, 5, false);
    Column(gw, customers, u"CompanyName", kVxVarChar, 40, false);
    Column(gw, customers, u"Country", kVxVarChar, 15, true);
    Ref<ATableKey> customerKey = Key(gw, customers, u"PK_Customers", customerId);

    Ref<ATable> orders = Make<ATable>(gw, u"Orders");
    orders->SetParentFolder(schema);
    orders->SetRowCount(830);
    orders->SetPosition(300, 60);
    orders->SetCacheExpiry(3600);
    Ref<AColumn> orderId = Column(gw, orders, u"OrderID", kVxInteger, 10, false);
    Ref<AColumn> orderCustomer = Column(gw, orders, u"CustomerID", kVxChar, 5, true);
    Column(gw, orders, u"OrderDate", kVxTimestamp, 0, true);
    Column(gw, orders, u"Freight", kVxDecimal, 19, true);
    Key(gw, orders, u"PK_Orders", orderId);

    // The foreign key sits on Orders, holds Orders' CustomerID and points at PK_Customers made
    // above.
    Ref<AForeignKey> foreignKey = Make<AForeignKey>(gw, u"FK_Orders_Customers");
    foreignKey->SetTable(orders);
    Append(foreignKey->GetColumns(), orderCustomer);
    foreignKey->SetCounterPartKey(customerKey);

    Ref<AComplexJoin> join = Make<AComplexJoin>(gw, u"Orders_Customers_Shipped");
    join->SetDescription(u"Orders that carry freight, with their customer.");
    Append(join->GetTables(), orders);
    Append(join->GetTables(), customers);
    // Each column is named by its full four-part quoted name. The parse therefore needs the
    // database, catalog, schema, tables and columns above to exist under exactly these names.
    join->SetExpression(ParsePhysical(gw,
                                      u"\"Northwind Sales\".\"Northwind\".\"dbo\".\"Orders\".\"CustomerID\" = "
                                      u"\"Northwind Sales\".\"Northwind\".\"dbo\".\"Customers\".\"CustomerID\" AND "
                                      u"\"Northwind Sales\".\"Northwind\".\"dbo\".\"Orders\".\"Freight\" > 0"));

    Ref<APhysicalDisplayFolder> folder = Make<APhysicalDisplayFolder>(gw, u"Core Tables");
    // The folder's parent is set through MetadataUtil, and the folder is also appended to the
    // database's folder relation below.
    MetadataUtil::SetParent(folder, database);
    Append(folder->GetTables(), customers);
    Append(folder->GetTables(), orders);
    Append(database->GetDisplayFolders(), folder);

    Ref<ACubeTable> cube = Make<ACubeTable>(gw, u"Sales Cube");
    // The cube sits directly under the database, with no catalog or schema in between.
    cube->SetParentFolder(database);
    cube->SetExternalName(u"[Sales]");
    cube->SetCacheable(false);
    cube->SetDescription(u"Freight by customer country.");
    Ref<ACubeColumn> country = Make<ACubeColumn>(gw, u"Country");
    country->SetTable(cube);
    country->SetExternalName(u"[Customer].[Country].[Country]");
    VxTypeInfo text;
    text.dataType = kVxVarChar;
    text.precision = 15;
    country->SetTypeInfo(text);
    Ref<ACubeColumn> freight = Make<ACubeColumn>(gw, u"Freight Total");
    freight->SetTable(cube);
    freight->SetExternalName(u"[Measures].[Freight]");
    // Only the measure gets an aggregation type; the Country cube column keeps the default.
    freight->SetAggrType(KpXMLAUnit::kSum);
    VxTypeInfo number;
    number.dataType = kVxDouble;
    freight->SetTypeInfo(number);

    Ref<AHierarchy> geography = Make<AHierarchy>(gw, u"Customer Geography");
    geography->SetCubeTable(cube);
    geography->SetMemberType(1);
    geography->SetHierarchyType(KpXMLAHierarchy::kFullyBalanced);
    geography->SetExternalName(u"[Customer].[Country]");
    geography->SetDimUniqueName(u"[Customer]");
    Append(geography->GetColumns(), country);

    // The All level keeps the default level number and names no columns. The Country level is
    // number 1, holds the Country cube column and uses it as its level key.
    Ref<APhysicalLevel> all = Make<APhysicalLevel>(gw, u"All Customers");
    all->SetHierarchy(geography);
    all->SetExternalName(u"[Customer].[Country].[All]");
    all->SetRowCount(1);
    Ref<APhysicalLevel> countryLevel = Make<APhysicalLevel>(gw, u"Country");
    countryLevel->SetHierarchy(geography);
    countryLevel->SetLevelNum(1);
    countryLevel->SetExternalName(u"[Customer].[Country].[Country]");
    countryLevel->SetRowCount(21);
    Append(countryLevel->GetColumns(), country);
    countryLevel->SetLevelKey(country);

    // The signed-on sales representative's country, fetched at sign-on through the pool,
    // and a threshold that every session shares.
    Ref<ASessionVariableBlock> repRegion = Make<ASessionVariableBlock>(gw, u"Sales Rep Region");
    repRegion->SetDescription(u"Sets the country of the signed-on sales representative.");
    // Session-variable block: the variables it fills are per session and are fetched through the
    // pool with the init string.
    repRegion->SetSessionVar(true);
    repRegion->SetConnectionPool(pool);
    repRegion->SetInitString(u"SELECT Country\r\nFROM dbo.Employees\r\nWHERE Login = ':USER'");
    // A second init string for the block's target type, alongside the generic one above.
    repRegion->SetDbSpecificStrings(
        {{ServerInfo::kSQLServer2005, u"SELECT Country FROM dbo.Employees WITH (NOLOCK) WHERE Login = ':USER'"}});
    Ref<ARpVariable> repCountry = Make<ARpVariable>(gw, u"RepCountry");
    repCountry->SetInitBlock(repRegion);
    repCountry->SetSessionVar(true);
    repCountry->SetExpression(ParsePhysical(gw, u"'USA'"));
    Append(repRegion->GetVariables(), repCountry);

    // Freight Limits refreshes every 3600 from its base time and is not a session block.
    Ref<ASessionVariableBlock> limits = Make<ASessionVariableBlock>(gw, u"Freight Limits");
    limits->SetConnectionPool(pool);
    limits->SetRefreshPeriod(3600);
    limits->SetBaseTime(VxDateTime(2024, 1, 1, 6, 0, 0));
    limits->SetInitString(u"SELECT MAX(Freight) / 2 FROM dbo.Orders");
    Ref<ARpVariable> threshold = Make<ARpVariable>(gw, u"FreightThreshold");
    threshold->SetInitBlock(limits);
    threshold->SetExpression(ParsePhysical(gw, u"100.5"));
    Append(limits->GetVariables(), threshold);
    // Freight Limits becomes a predecessor of Sales Rep Region; both blocks exist by now.
    Append(repRegion->GetPredecessors(), limits);

    // Each builder adds its layer to the same gateway. The business model's builder is above; the
    // others come from the included fixtures.
    BuildSampleBusinessModel(gw);
    AddSecuritySample(gw);
    BuildSampleTableSources(gw);
    BuildSampleDimensions(gw);
    BuildSamplePresentation(gw);
    BuildSampleMarketing(gw);
    BuildSampleProject(gw);
}

// Generates into a temporary file and compares the returned text with the sample. When
// QX_WRITE_SAMPLE is set to any value, even 0, the sample is overwritten first, so the comparison
// cannot fail on that run.
TEST(PhysicalSample, IsWhatTheGeneratorWritesForItsRepository) {
    ARpGateway gateway;
    BuildSample(gateway);
    TempDir dir;
    const std::string written = Generate(gateway, dir.File("sample.xml"));
    if (std::getenv("QX_WRITE_SAMPLE")) WriteFile(SamplePath(), written);
    EXPECT_SAME_SCRIPT(ReadFile(SamplePath()), written);
}

// Runs the check in both directions. The file must execute and write itself back unchanged, and
// what it builds must equal BuildSample's repository layer by layer, so the file and the builders
// cannot drift apart.
TEST(PhysicalSample, ReadsBackToTheSameBytes) {
    ARpGateway gateway;
    const Execution run = ExecuteScript(gateway, SamplePath(), ProjectSchema());
    // Stops here on a failed execution, printing what the script raised and printed, because the
    // comparisons below would mean nothing.
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    TempDir dir;
    EXPECT_SAME_SCRIPT(ReadFile(SamplePath()), Generate(gateway, dir.File("again.xml")));
    ARpGateway built;
    BuildSample(built);
    // Uses the default empty set for fully set objects and sameUids true, so uids must also match
    // those of the built repository.
    ExpectSamePhysicalLayer(built, gateway);
    ExpectSameVariables(built, gateway);
    ExpectSameBusinessModel(built, gateway);
    ExpectSameSecurityLayer(built, gateway);
    ExpectSameDimensions(built, gateway);
    ExpectSamePresentationLayer(built, gateway);
    ExpectSameMarketingObjects(built, gateway);
    ExpectSameProjects(built, gateway);
}

}  // namespace
