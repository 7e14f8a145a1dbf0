// The physical fixture's bodies, compiled once for every test that uses them.
#include "../PhysicalFixture.h"

#include <regex>

#include "SameObjects.h"

namespace qxtest {

// Parses the text as a physical expression resolved against the gateway. On failure it records a
// non-fatal test failure with the parser's message and still returns the expression, so the caller
// goes on with whatever it holds.
Expr ParsePhysical(ARpGateway& gateway, const VxString& text) {
    Expr expression;
    VxString message;
    if (!SMEPParse::PellamCreateExprTree(text, expression, message, &gateway, kExprPhysical, nullptr))
        ADD_FAILURE() << VxToUtf8(message);
    return expression;
}

// Secrets are opaque bytes, never readable text.
ByteVector OpaqueBytes(unsigned char seed, size_t count) {
    ByteVector bytes(count);
    // Each byte is (seed*37 + i*101 + 0x80) reduced to 8 bits. For seed 1 the bytes begin 165, 10
    // (266 - 256), 111 (367 - 256).
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(seed * 37u + i * 101u + 0x80u);
    return bytes;
}

// Lists the objects whose carried values the fixture moves away from their defaults. Passed as
// fullySet, it makes the comparisons also check these objects against a new one. Objects such as
// customers, dbTable or cubeAmount stay partly at defaults, so they are left out.
std::set<VoidID> FullLayer::FullySet() const {
    return {database->GetID(),   pool->GetID(),   ldap->GetID(),    authenticator->GetID(), catalog->GetID(),
            schema->GetID(),     orders->GetID(), orderId->GetID(), customerKey->GetID(),   cubeKey->GetID(),
            foreignKey->GetID(), join->GetID(),   folder->GetID(),  cube->GetID(),          cubeRegion->GetID(),
            hierarchy->GetID(),  level->GetID()};
}

// The description mixes a CRLF, double quotes, an ampersand, angle brackets and a non-ASCII euro
// sign, so every script must escape and read back these characters. The icon and privileges differ
// per call, so each object's generic values can be told apart.
void SetGeneric(const VoidRef& object, uint16_t icon, uint16_t privileges) {
    object->SetDescription(u"About " + object->GetName() + u":\r\n\"quoted\" & <marked> \u20AC text");
    object->SetIconIndex(icon);
    object->SetDefaultPrivileges(privileges);
}

// Builds the physical layer in gw and returns references to its objects. The order matters: each
// object is made after every object it links to, for example the database before the pool, and the
// cube before the Orders table that uses it as source.
FullLayer BuildFullLayer(ARpGateway& gw) {
    FullLayer l;
    // This one variable becomes the dynamic name of the catalog, the schema, Orders and OrderId.
    l.variable = Make<ARpVariable>(gw, u"TenantSchema");

    l.database = Make<ADatabase>(gw, u"Sales");
    l.database->SetTargetType(ServerInfo::kSQLServer2005);
    l.database->SetDbFlag(-100000);  // outside 16 bits
    // Starts from a default table. It flips two boolean features and shifts one integer feature,
    // so each differs from a new table whatever its default is.
    DatabaseFeaturesTable features;
    features.SetBooleanFeatureValue(0, !features.GetBooleanFeatureValue(0));
    features.SetBooleanFeatureValue(195, !features.GetBooleanFeatureValue(195));
    features.SetIntegerFeatureValue(1000, features.GetIntegerFeatureValue(1000) + 7);
    features.SetIntegerFeatureValue(1032, 0xBEEF);
    features.SetStringFeatureValue(2000, u"dbo & \"friends\"");
    features.SetStringFeatureValue(2014, u"x");
    l.database->SetFeaturesTable(features);
    SetGeneric(l.database, 3, ARpObject::kAll);

    l.pool = Make<AConnectionPool>(gw, u"Main Pool");
    AConnectionPool& p = *l.pool;
    p.SetDatabase(l.database);
    p.SetUser(u"svc_sales");
    // The password is opaque bytes, not text.
    p.SetPassword(OpaqueBytes(1, 12));
    p.SetTimeout(301);
    p.SetMaxConnDiff(5);
    // A negative count, which a round trip must carry with its sign.
    p.SetMaxConnections(-3);
    p.SetDataSource(u"SALES_DSN");
    p.SetCallInterface(16);
    p.SetReqQualifiedTableName(true);
    p.SetSharedLogin(true);
    p.SetConcurrentQueriesInConnection(true);
    p.SetCloseAfterEveryRequest(true);
    p.SetAsyncExecution(true);
    p.SetXslPath(u"/xsl/in.xsl");
    p.SetXmlRefreshInterval(90);
    p.SetScriptPath(u"/scripts/run");
    p.SetOutputType(3);
    p.SetGatewayDelimiter(u"|");
    p.SetXPath(u"/rows/row");
    p.SetConvertScriptPath(u"/scripts/convert");
    p.SetBulkInsertBufferSize(65536);
    p.SetTempTableOwner(u"tmpowner");
    p.SetTempTablePrefix(u"TT_");
    p.SetTransactionBoundary(500);
    p.SetXmlaInfo(u"http://olap.example/xmla");
    p.SetXmlaCatalog(u"SalesCubes");
    p.SetXmlaUseSession(true);
    p.SetMultiThreaded(false);
    p.SetXmlHeaderPath(u"/xml/header");
    p.SetTrailerPath(u"/xml/trailer");
    p.SetSupportParams(false);
    p.SetIsolationLevel(4);
    p.SetUnicodeDB(true);
    p.SetIgnoreFirstLine(true);
    p.SetTempTableDatabase(u"tempdb");
    p.SetTempTableSpace(u"TEMPSPACE");
    p.SetExecuteOnCmd(u"/bin/on-connect");
    // Two statements with the same text but different flags, so duplicate texts must both survive,
    // in order.
    p.SetAfterQueryStrings({{u"SET A = 1", true}, {u"SET A = 1", false}});
    // A statement with a line break and the sequence that ends an XML CDATA section.
    p.SetBeforeQueryStrings({{u"SELECT 1\r\nFROM dual WHERE x = ']]>'", true}});
    // An entry with an empty statement but a set flag.
    p.SetPostConnectStrings({{u"", true}});
    p.SetPreDisconnectStrings({{u"COMMIT", true}, {u"RESET", false}});
    SetGeneric(l.pool, 1, ARpObject::kReadWriteable);

    l.ldap = Make<ALdapServer>(gw, u"Directory");
    ALdapServer& d = *l.ldap;
    d.SetHostName(u"ldap.example");
    d.SetPort(636);
    d.SetVersion(2);
    d.SetBaseDN(u"dc=example,dc=com");
    d.SetBindDN(u"cn=reader,dc=example,dc=com");
    d.SetUserNameAttrType(u"uid");
    d.SetDomainID(u"EXAMPLE");
    d.SetPassword(OpaqueBytes(2, 9));
    // Negative timeout, like the pool's negative connection count.
    d.SetTimeout(-7);
    d.SetCacheExpiry(3600);
    d.SetCacheEntries(1000);
    d.SetADSI(true);
    d.SetUseSSL(true);
    d.SetKeyFile(u"/keys/ldap.kdb");
    SetGeneric(l.ldap, 2, ARpObject::kDeleteable);

    l.authenticator = Make<ACustomAuthenticator>(gw, u"Plug-in");
    // Cache expiry of -1, while the entry count stays positive.
    l.authenticator->SetCacheExpiry(-1);
    l.authenticator->SetCacheEntries(77);
    l.authenticator->SetPath(u"/lib/auth.so");
    l.authenticator->SetConfigParam(u"realm=sales");
    l.authenticator->SetHiddenParam(OpaqueBytes(3, 16));
    SetGeneric(l.authenticator, 4, ARpObject::kGrantable);

    l.catalog = Make<ACatalog>(gw, u"Cat");
    l.catalog->SetDatabase(l.database);
    l.catalog->SetDynamicName(l.variable);
    // Privileges 0, the one generic value here left unset.
    SetGeneric(l.catalog, 5, 0);

    l.schema = Make<ASchema>(gw, u"dbo");
    l.schema->SetParentFolder(l.catalog);
    l.schema->SetDynamicName(l.variable);
    SetGeneric(l.schema, 6, ARpObject::kAll);

    // A second schema, placed directly under the database rather than under the catalog.
    l.dbSchema = Make<ASchema>(gw, u"direct");
    l.dbSchema->SetParentFolder(l.database);
    SetGeneric(l.dbSchema, 0, ARpObject::kReadable);

    // The cube comes before Orders because Orders names it as its source table.
    l.cube = Make<ACubeTable>(gw, u"SalesCube");
    ACubeTable& c = *l.cube;
    c.SetParentFolder(l.database);
    c.SetTableType(kTableTypeSelect);
    c.SetCacheable(false);
    c.SetCacheEventTable(true);
    c.SetCacheExpiry(120);
    c.SetPollFrequency(15);
    // A negative coordinate paired with zero.
    c.SetPosition(-40, 0);
    c.SetRowCount(1e6);
    c.SetLastUpdated(VxDateTime(2021, 12, 31, 23, 59, 58));
    c.SetScriptPath(u"/scripts/cube");
    c.SetExternalName(u"[Sales Cube]");
    c.SetSysGen(true);
    c.SetOverrideCacheProp(true);
    c.SetDDLAggr(true);
    SetGeneric(l.cube, 7, ARpObject::kReadWriteable);

    l.orders = Make<ATable>(gw, u"Orders");
    ATable& t = *l.orders;
    t.SetParentFolder(l.schema);
    t.SetTableType(kTableTypeAlias);
    t.SetCacheable(false);
    t.SetCacheEventTable(true);
    t.SetCacheExpiry(30);
    // Zero poll frequency, row count and connection limit, next to the cube's non-zero values.
    t.SetPollFrequency(0);
    t.SetPosition(0, 5);
    t.SetRowCount(0.0);
    t.SetLastUpdated(VxDateTime(2020, 2, 29, 8, 7, 6));
    t.SetScriptPath(u"/scripts/orders");
    t.SetExternalName(u"ORDERS_EXT");
    t.SetSysGen(true);
    t.SetOverrideCacheProp(true);
    t.SetDDLAggr(true);
    t.SetDeployedView(true);
    t.SetURI(u"http://data.example/orders?x=1&y=2");
    t.SetXslPath(u"/xsl/orders.xsl");
    t.SetMaxConnections(0);
    t.SetXmlRefreshInterval(45);
    t.SetHints(u"INDEX(o PK_ORDERS)");
    t.SetExtGatewayInProcess(true);
    t.SetGatewayDelimiter(u";");
    t.SetSourceTable(l.cube);  // a cube as source: written as RefCubeTable, read as a table
    // One statement spans lines with CRLF, the other is only spaces, so line breaks and blank text
    // are both written and read.
    t.SetDbSpecificStrings({{ServerInfo::kUnknown, u"select *\r\nfrom orders"}, {ServerInfo::kDunvik, u"  "}});
    t.SetAggrConnPool(l.pool);
    t.SetDynamicName(l.variable);
    SetGeneric(l.orders, 8, ARpObject::kDeleteable);

    l.customers = Make<ATable>(gw, u"Customers");
    l.customers->SetParentFolder(l.catalog);  // directly in the catalog: empty schema part
    // A third table type, and a source chain of Customers to Orders to the cube.
    l.customers->SetTableType(kTableTypeStoredProcedure);
    l.customers->SetSourceTable(l.orders);
    SetGeneric(l.customers, 0, ARpObject::kReadable);

    // The name holds an ampersand and an apostrophe, which Escaped turns into &amp; and &apos; in
    // attributes.
    l.dbTable = Make<ATable>(gw, u"Q&A's");
    l.dbTable->SetParentFolder(l.database);  // directly in the database
    SetGeneric(l.dbTable, 0, ARpObject::kReadable);

    // A negative scale on a non-nullable integer type, shared by three columns.
    VxTypeInfo integer;
    integer.dataType = kVxInteger;
    integer.scale = -2;
    integer.precision = 10;
    integer.nullable = false;
    l.orderId = Make<AColumn>(gw, u"OrderId");
    l.orderId->SetTable(l.orders);
    l.orderId->SetTypeInfo(integer);
    l.orderId->SetExternalName(u"ORDER_ID");
    // A fractional row count.
    l.orderId->SetRowCount(12.5);
    l.orderId->SetLastUpdated(VxDateTime(1999, 1, 2, 3, 4, 5));
    l.orderId->SetDynamicName(l.variable);
    SetGeneric(l.orderId, 9, ARpObject::kAll);

    l.customerId = Make<AColumn>(gw, u"Id");
    l.customerId->SetTable(l.customers);
    l.customerId->SetTypeInfo(integer);
    SetGeneric(l.customerId, 0, ARpObject::kReadable);

    l.orderCustomer = Make<AColumn>(gw, u"CustomerId");
    l.orderCustomer->SetTable(l.orders);
    l.orderCustomer->SetTypeInfo(integer);
    // OrderCustomer takes Id as its source, and OrderId then takes OrderCustomer. This makes a
    // two-step source chain that can only be set after OrderCustomer exists.
    l.orderCustomer->SetSourceColumn(l.customerId);
    l.orderId->SetSourceColumn(l.orderCustomer);
    SetGeneric(l.orderCustomer, 0, ARpObject::kReadable);

    l.cubeRegion = Make<ACubeColumn>(gw, u"Region");
    l.cubeRegion->SetTable(l.cube);
    VxTypeInfo text;
    text.dataType = kVxVarChar;
    text.scale = 3;
    text.precision = 80;
    text.nullable = false;
    l.cubeRegion->SetTypeInfo(text);
    l.cubeRegion->SetExternalName(u"[Region].[Name]");
    l.cubeRegion->SetAggrType(KpXMLAUnit::kExternal);
    SetGeneric(l.cubeRegion, 10, ARpObject::kGrantable);

    // Left with no type info, only its Sum aggregation and generic values.
    l.cubeAmount = Make<ACubeColumn>(gw, u"Amount");
    l.cubeAmount->SetTable(l.cube);
    l.cubeAmount->SetAggrType(KpXMLAUnit::kSum);
    SetGeneric(l.cubeAmount, 0, ARpObject::kReadable);

    l.customerKey = Make<ATableKey>(gw, u"PK_Customers");
    l.customerKey->SetTable(l.customers);
    Append(l.customerKey->GetColumns(), l.customerId);
    SetGeneric(l.customerKey, 11, ARpObject::kReadWriteable);

    // A key of the cube, over cube columns.
    l.cubeKey = Make<ATableKey>(gw, u"CubeKey");
    l.cubeKey->SetTable(l.cube);
    Append(l.cubeKey->GetColumns(), l.cubeRegion);
    Append(l.cubeKey->GetColumns(), l.cubeAmount);
    SetGeneric(l.cubeKey, 0, ARpObject::kReadable);

    l.foreignKey = Make<AForeignKey>(gw, u"FK_Orders_Customers");
    l.foreignKey->SetTable(l.orders);
    // The key's columns are appended in this order: CustomerId before OrderId.
    Append(l.foreignKey->GetColumns(), l.orderCustomer);
    Append(l.foreignKey->GetColumns(), l.orderId);
    l.foreignKey->SetCounterPartKey(l.customerKey);
    l.foreignKey->SetHints(u"USE_HASH(o c)");
    SetGeneric(l.foreignKey, 12, ARpObject::kDeleteable);

    // The join is parsed after every table and column it names exists. Customers sits directly in
    // the catalog, so its path carries an empty "" schema part.
    l.join = Make<AComplexJoin>(gw, u"Orders_Cube");
    Append(l.join->GetTables(), l.orders);
    Append(l.join->GetTables(), l.cube);
    l.join->SetExpression(ParsePhysical(
        gw,
        u"\"Sales\".\"Cat\".\"dbo\".\"Orders\".\"CustomerId\" = \"Sales\".\"Cat\".\"\".\"Customers\".\"Id\" "
        u"AND \"Sales\".\"Cat\".\"dbo\".\"Orders\".\"OrderId\" > 10"));
    SetGeneric(l.join, 13, ARpObject::kAll);

    l.folder = Make<APhysicalDisplayFolder>(gw, u"Favourites");
    // The parent is set through MetadataUtil. Then the folder lists Orders and the cube, and is
    // itself appended to the database's display folders.
    MetadataUtil::SetParent(l.folder, l.database);
    Append(l.folder->GetTables(), l.orders);
    Append(l.folder->GetTables(), l.cube);
    SetGeneric(l.folder, 14, ARpObject::kReadWriteable);
    Append(l.database->GetDisplayFolders(), l.folder);
    // The pool made above, now also the database's persistent pool.
    l.database->SetPersistConnPool(l.pool);

    l.hierarchy = Make<AHierarchy>(gw, u"Geography");
    AHierarchy& h = *l.hierarchy;
    h.SetCubeTable(l.cube);
    h.SetMemberType(4);
    h.SetExternalName(u"[Geography]");
    h.SetHierarchyType(KpXMLAHierarchy::kRaggedBalanced);
    h.SetRowCount(250.0);
    h.SetTimeDim(true);
    h.SetDimUniqueName(u"[Geo]");
    Append(h.GetColumns(), l.cubeRegion);
    Append(h.GetColumns(), l.cubeAmount);
    SetGeneric(l.hierarchy, 15, ARpObject::kGrantable);

    l.level = Make<APhysicalLevel>(gw, u"Country");
    APhysicalLevel& v = *l.level;
    v.SetHierarchy(l.hierarchy);
    v.SetLevelNum(40000);
    v.SetExternalName(u"[Geo].[Country]");
    v.SetRowCount(0.25);
    Append(v.GetColumns(), l.cubeRegion);
    // The level key is the same column the level lists.
    v.SetLevelKey(l.cubeRegion);
    SetGeneric(l.level, 16, ARpObject::kAll);
    return l;
}

// The script without unique numbers (uid and parentUid attributes).
std::string WithoutUids(const std::string& script) {
    // Matches a leading space plus a uid or parentUid attribute with any digits, including none.
    // Dropping the space as well turns <X name="a" uid="17"/> into <X name="a"/> with no double
    // space.
    static const std::regex kUid(" (parentUid|uid)=\"[0-9]*\"");
    return std::regex_replace(script, kUid, "");
}

// Writes the repository without unique numbers, so that the script names every object by
// identifier, executes it through the transactional road into the copy and expects the
// copy to write the same script. Returns the run.
Execution ExpectTransactionalRoundTrip(ARpGateway& original, ARpGateway& copy) {
    TempDir dir;
    // Generate writes the original into first.xml and returns its text. The stripped text then
    // replaces the file so execution must resolve every object by identifier.
    const std::string first = WithoutUids(Generate(original, dir.File("first.xml")));
    // "uid=" also finds "parentUid=", so this checks both attributes are gone.
    EXPECT_EQ(first.find("uid="), std::string::npos);
    WriteFile(dir.File("first.xml"), first);
    // The copy starts as an empty gateway. It is filled only by executing the stripped script on
    // the transactional entry point.
    Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema(), EntryPoint::kTransactional);
    EXPECT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
    // The copy's script is stripped the same way, so only its uid numbers may differ from the
    // first.
    EXPECT_SAME_SCRIPT(first, WithoutUids(Generate(copy, dir.File("second.xml"))));
    return run;
}

// Runs the round trip once per road, each time into a new empty copy, and calls compare after
// each. sameUids is true only for the uid road. It returns the uid road's script; the
// transactional road's script is discarded.
std::string ExpectRoundTripOnBothRoads(ARpGateway& original,
                                       const std::function<void(const ARpGateway& copy, bool sameUids)>& compare) {
    std::string script;
    // The uid road (false) runs first.
    for (const bool transactional : {false, true}) {
        SCOPED_TRACE(transactional ? "by identifier" : "by uid");
        ARpGateway copy;
        if (transactional)
            ExpectTransactionalRoundTrip(original, copy);
        else
            script = ExpectRoundTrip(original, copy).script;
        compare(copy, !transactional);
    }
    return script;
}

// --- Scripts --------------------------------------------------------------------------

// Executes the elements as one DECLARE section; the first stands on line 4.
Execution RunElements(ARpGateway& gateway, const std::string& elements, const std::string& schema, EntryPoint entry) {
    // Writes the elements wrapped by DeclareScript into a temporary file and executes that file
    // into gateway.
    TempDir dir;
    const std::string path = dir.File("script.xml");
    WriteFile(path, DeclareScript(elements));
    return ExecuteScript(gateway, path, schema, entry);
}

// Replaces the five characters XML predefines entities for, byte by byte. UTF-8 multi-byte
// characters pass unchanged, since none of their bytes is one of these ASCII characters. Example:
// Q&A's becomes Q&amp;A&apos;s.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

// Qualified-name text of the parts, escaped for an attribute.
std::string QName(const std::vector<std::string>& parts) {
    std::string text;
    // Quotes each part and joins them with dots. For Sales, Cat, an empty part and Customers this
    // gives "Sales"."Cat".""."Customers", and the quotes then become &quot;. No parts give an
    // empty string.
    for (const std::string& part : parts) text += (text.empty() ? "\"" : ".\"") + part + "\"";
    return Escaped(text);
}
std::string QName(const VoidRef& object) {
    std::vector<std::string> parts;
    // The object's name parts, converted to UTF-8 before quoting.
    for (const VxString& part : object->GetQualifiedNameParts()) parts.push_back(VxToUtf8(part));
    return QName(parts);
}
std::string UidText(const VoidRef& object) { return std::to_string(object->GetUniqueNum()); }
std::string IdText(const VoidRef& object) { return VxToUtf8(object->GetID().ToString()); }
std::string TagOf(const VoidRef& object) { return VxToUtf8(QuorvexGenerator::GetTagName(object)); }

// The generic attributes that name an existing object as the generator writes them,
// without its identifier: name, parentName (when it has a container) and uid.
std::string IdentityOf(const VoidRef& object) {
    std::vector<std::string> parts;
    for (const VxString& part : object->GetQualifiedNameParts()) parts.push_back(VxToUtf8(part));
    // The object must have at least one name part, since back() on an empty list is undefined. For
    // Orders the parts are Sales, Cat, dbo and Orders: name is Orders, and parentName quotes the
    // other three.
    const std::string name = parts.back();
    parts.pop_back();
    return " name=\"" + Escaped(name) + "\"" + (parts.empty() ? "" : " parentName=\"" + QName(parts) + "\"") +
           " uid=\"" + UidText(object) + "\"";
}

// Reference elements naming the object by uid only, or by qualified name only; tag
// replaces the element name the object's type gives.
std::string RefByUid(const VoidRef& object, const std::string& tag) {
    // With an empty tag the element is "Ref" followed by the generator's tag for the object's
    // type.
    return "<" + (tag.empty() ? "Ref" + TagOf(object) : tag) + " uid=\"" + UidText(object) + "\"/>\n";
}
std::string RefByName(const VoidRef& object, const std::string& tag) {
    return "<" + (tag.empty() ? "Ref" + TagOf(object) : tag) + " qualifiedName=\"" + QName(object) + "\"/>\n";
}

// --- Comparing repositories ---------------------------------------------------------

// Every physical class of the two repositories.
void ExpectSamePhysicalLayer(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                             bool sameUids) {
    // One call per physical class, each checking every object of that type found in the original.
    ExpectSameObjects<ADatabase>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AConnectionPool>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ALdapServer>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ACustomAuthenticator>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ACatalog>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ASchema>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ATable>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AColumn>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ATableKey>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AForeignKey>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AComplexJoin>(original, copy, fullySet, sameUids);
    ExpectSameObjects<APhysicalDisplayFolder>(original, copy, fullySet, sameUids);
    // Cube tables and cube columns get their own calls, separate from tables and columns.
    ExpectSameObjects<ACubeTable>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ACubeColumn>(original, copy, fullySet, sameUids);
    ExpectSameObjects<AHierarchy>(original, copy, fullySet, sameUids);
    ExpectSameObjects<APhysicalLevel>(original, copy, fullySet, sameUids);
}

}  // namespace qxtest
