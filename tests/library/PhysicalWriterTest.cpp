// The forms the physical writers give their elements: which attributes are left out,
// in which order the rest stand, and where the children go.
#include <functional>

#include "PhysicalFixture.h"

namespace {
using namespace qxtest;

// The element of the object in the generated script, from its opening tag to its end.
std::string ElementOf(ARpGateway& gateway, const VoidRef& object) {
    // Writes the whole gateway to a temporary script and takes the first element whose tag matches
    // the object's and whose name attribute equals its escaped name. The element ends at the first
    // close tag of that kind after it. An object with no such element gives "".
    TempDir dir;
    const std::string script = Generate(gateway, dir.File("script.xml"));
    const std::string tag = TagOf(object);
    const size_t start = script.find("<" + tag + " name=\"" + Escaped(VxToUtf8(object->GetName())) + "\"");
    if (start == std::string::npos) return "";
    const std::string close = "</" + tag + ">\n";
    // The length is the close tag's end minus the start. An element starting at 100 whose
    // 17-character close tag begins at 180 gives 97 characters.
    return script.substr(start, script.find(close, start) + close.size() - start);
}

// The own attributes: what follows the last generic attribute (uid) in the opening tag.
std::string OwnAttributesOf(const std::string& element) {
    // Finds " uid=\"", skips past the value's opening and closing quotes, and returns the rest of
    // the opening tag up to '>'. For ` uid="7" type="none">` it gives ` type="none"`. The result
    // depends on uid being present and standing last among the generic attributes.
    const size_t uid = element.find(" uid=\"");
    const size_t from = element.find('"', element.find('"', uid) + 1) + 1;
    return element.substr(from, element.find('>', from) - from);
}

// One writer expectation: build makes an object in a fresh gateway and returns it, and the element
// written for that object is then checked.
struct WriterCase {
    const char* what;
    std::function<VoidRef(ARpGateway&)> build;
    std::string ownAttributes;               // when not empty: exactly these
    std::vector<std::string> contains = {};  // substrings of the element
    std::vector<std::string> lacks = {};     // substrings the element must not hold
};

Ref<ADatabase> Database(ARpGateway& gw) { return Make<ADatabase>(gw, u"D"); }

// A table in a database: a table in none has no element that reads back.
Ref<ATable> Table(ARpGateway& gw, const VxString& name) {
    // The fresh database TD gives the table the parent that the comment above requires.
    Ref<ATable> table = Make<ATable>(gw, name);
    table->SetParentFolder(Make<ADatabase>(gw, u"TD"));
    return table;
}

// Unlike Table, the cube's parent is a database named D.
Ref<ACubeTable> Cube(ARpGateway& gw) {
    Ref<ACubeTable> cube = Make<ACubeTable>(gw, u"C");
    cube->SetParentFolder(Database(gw));
    return cube;
}

// Each case builds one object and checks the element written for it. When given, the own
// attributes must match exactly and in order. Listed parts must appear, and lacked parts must not.
TEST(PhysicalWriter, ElementsLeaveOutWhatTheirFormsSay) {
    const WriterCase cases[] = {
        {"a table at its defaults", [](ARpGateway& gw) { return Table(gw, u"T"); },
         " type=\"none\" maxConn=\"10\""},
        {"a cube at its defaults", [](ARpGateway& gw) { return Cube(gw); }, " type=\"none\""},
        {"a cube with the physical table's own settings",
         [](ARpGateway& gw) {
             // The cube gets every setting a plain table writes. Its element still keeps only
             // type="none" and holds none of the SourceTable, DBMap or AggrConnPool children.
             Ref<ACubeTable> cube = Cube(gw);
             cube->SetDeployedView(true);
             cube->SetURI(u"u");
             cube->SetXslPath(u"x");
             cube->SetMaxConnections(3);
             cube->SetXmlRefreshInterval(4);
             cube->SetHints(u"h");
             cube->SetExtGatewayInProcess(true);
             cube->SetGatewayDelimiter(u"d");
             cube->SetSourceTable(Table(gw, u"S"));
             cube->SetAggrConnPool(Make<AConnectionPool>(gw, u"P"));
             cube->SetDbSpecificStrings({{ServerInfo::kODBC200, u"x"}});
             return cube;
         },
         " type=\"none\"",
         {},
         {"SourceTable", "DBMap", "AggrConnPool"}},
        {"a table's position and counts",
         [](ARpGateway& gw) {
             Ref<ATable> table = Table(gw, u"T");
             // x is written as 0 next to y. pollFreq is the default plus one and writes as 61, so
             // the default is 60. A rowCount of -0.49 is written, not taken as -1.
             table->SetPosition(0, 5);
             table->SetRowCount(-0.49);
             table->SetPollFrequency(ATable::kDefaultPollFrequency + 1);
             return table;
         },
         " type=\"none\" pollFreq=\"61\" x=\"0\" y=\"5\" rowCount=\"-0.49\" maxConn=\"10\""},
        {"an unknown row count",
         [](ARpGateway& gw) {
             Ref<ATable> table = Table(gw, u"T");
             // Setting 5 and then -1 shows that the unknown value is left out even after a count
             // had been set.
             table->SetRowCount(5);
             table->SetRowCount(-1);
             return table;
         },
         " type=\"none\" maxConn=\"10\""},
        {"a pool at its defaults with zero numbers",
         [](ARpGateway& gw) {
             Ref<AConnectionPool> pool = Make<AConnectionPool>(gw, u"P");
             // Each zeroed numeric pool setting is written rather than left out.
             pool->SetTimeout(0);
             pool->SetMaxConnections(0);
             pool->SetBulkInsertBufferSize(0);
             pool->SetTransactionBoundary(0);
             return pool;
         },
         " timeout=\"0\" maxConnDiff=\"0\" maxConn=\"0\" type=\"Default\" reqQualifedTableName=\"false\" "
         "isSharedLogin=\"false\" isConcurrentQueriesInConnection=\"false\" isCloseAfterEveryRequest=\"false\" "
         "bulkInsertBufferSize=\"0\" transactionBoundary=\"0\" xmlaUseSession=\"false\""},
        {"a pool's settings the reader always knew come last",
         [](ARpGateway& gw) {
             Ref<AConnectionPool> pool = Make<AConnectionPool>(gw, u"P");
             // isolationLevel 2 is written as the word readCommitted. These settings stand after
             // all the others, and a negative maxConn is still written.
             pool->SetIsolationLevel(2);
             pool->SetUnicodeDB(true);
             pool->SetIgnoreFirstLine(true);
             pool->SetTempTableDatabase(u"tdb");
             pool->SetTempTableSpace(u"tsp");
             pool->SetExecuteOnCmd(u"cmd");
             pool->SetMaxConnections(-2);
             return pool;
         },
         "",
         {" maxConn=\"-2\" ",
          " isolationLevel=\"readCommitted\" unicodeDB=\"true\" ignoreFirstLine=\"true\" tempTableDatabase=\"tdb\" "
          "tempTableSpace=\"tsp\" executeOnCmd=\"cmd\">"}},
        {"a pool without statements",
         [](ARpGateway& gw) { return Make<AConnectionPool>(gw, u"P"); },
         "",
         {"</Description>\n</ConnectionPool>"},
         {"password"}},
        {"a database's flag and features",
         [](ARpGateway& gw) {
             // dbFlag -5 is written. The feature value 4096 is written in hex as 0X1000.
             // CATALOG_SEPARATOR carries no value attribute, and NUMERIC_FUNCTIONS writes 0X0. No
             // PersistConnPool or DisplayFolders appears.
             Ref<ADatabase> database = Database(gw);
             database->SetDbFlag(-5);
             DatabaseFeaturesTable features;
             features.SetIntegerFeatureValue(1008, 4096);
             database->SetFeaturesTable(features);
             return database;
         },
         " type=\"ODBC200\" dbFlag=\"-5\"",
         {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0X1000\"/>\n", "<Feature name=\"CATALOG_SEPARATOR\"/>\n",
          "<Feature name=\"NUMERIC_FUNCTIONS\" value=\"0X0\"/>\n"},
         {"PersistConnPool", "DisplayFolders"}},
        {"a database with flag 0", [](ARpGateway& gw) { return Database(gw); }, " type=\"ODBC200\""},
        {"a directory server at zero",
         [](ARpGateway& gw) {
             // The directory server writes its zeros and false flags rather than leaving them out.
             Ref<ALdapServer> ldap = Make<ALdapServer>(gw, u"L");
             ldap->SetPort(0);
             ldap->SetVersion(0);
             ldap->SetTimeout(0);
             return ldap;
         },
         " port=\"0\" version=\"0\" timeout=\"0\" cacheExpiry=\"0\" cacheEntries=\"0\" isADSI=\"false\" "
         "useSSL=\"false\""},
        {"an authenticator without texts", [](ARpGateway& gw) { return Make<ACustomAuthenticator>(gw, u"A"); },
         " cacheExpiry=\"0\" cacheEntries=\"0\""},
        {"a column of scale and precision 0, which refuses a type without a word",
         [](ARpGateway& gw) {
             // The first SetTypeInfo changes only nullable to false. The second, with data type
             // 999, throws, so the written type is the first one: UNKNOWN, scale 0 and precision
             // 0.
             Ref<AColumn> column = Make<AColumn>(gw, u"C");
             VxTypeInfo type;
             type.nullable = false;
             column->SetTypeInfo(type);
             type.dataType = static_cast<VxDataType>(999);  // no one-word name
             EXPECT_THROW(column->SetTypeInfo(type), ErrorMessage);
             return column;
         },
         " dataType=\"UNKNOWN\" scale=\"0\" precision=\"0\" nullable=\"false\""},
        {"a cube column refuses an aggregation without a word",
         [](ARpGateway& gw) {
             // Aggregation 5 is refused with ErrorMessage. The element then holds no aggrType, and
             // extName stands first among its attributes.
             Ref<ACubeColumn> column = Make<ACubeColumn>(gw, u"C");
             EXPECT_THROW(column->SetAggrType(KpXMLAUnit::AggrType(5)), ErrorMessage);
             column->SetExternalName(u"[C]");
             return column;
         },
         " extName=\"[C]\" dataType=\"UNKNOWN\" scale=\"0\" precision=\"0\" nullable=\"true\""},
        {"a hierarchy writes its columns before its description",
         [](ARpGateway& gw) {
             // The hierarchy's column belongs to the same cube. Columns is written before
             // Description, the type is written as UNKNOWN, and no memberType appears.
             Ref<ACubeTable> cube = Cube(gw);
             Ref<AHierarchy> hierarchy = Make<AHierarchy>(gw, u"H");
             hierarchy->SetCubeTable(cube);
             Ref<ACubeColumn> column = Make<ACubeColumn>(gw, u"K");
             column->SetTable(cube);
             Append(hierarchy->GetColumns(), column);
             return hierarchy;
         },
         "",
         {">\n<Columns>\n<RefCubeColumn ", "</Columns>\n<Description>", " type=\"UNKNOWN\">"},
         {" memberType="}},
        {"a level numbered 0 without key and columns",
         [](ARpGateway& gw) { return Make<APhysicalLevel>(gw, u"L"); },
         " levelNum=\"0\"",
         {},
         {"<Columns>", "<LevelKey>"}},
        {"a key without columns", [](ARpGateway& gw) { return Make<ATableKey>(gw, u"K"); }, "", {}, {"<Columns>"}},
        {"a join whose condition is empty",
         [](ARpGateway& gw) { return Make<AComplexJoin>(gw, u"J"); },
         "",
         {"</Description>\n<Expr></Expr>\n</ComplexJoin>"},
         {"<Tables>"}},
        {"a foreign key carries its hints",
         [](ARpGateway& gw) {
             // The ampersand in the hints must be escaped as &amp; inside the attribute.
             Ref<AForeignKey> key = Make<AForeignKey>(gw, u"F");
             key->SetHints(u"h & i");
             return key;
         },
         " hints=\"h &amp; i\""},
    };
    // Each case uses its own gateway, so the script holds only what that case built.
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gateway;
        const VoidRef object = c.build(gateway);
        const std::string element = ElementOf(gateway, object);
        ASSERT_FALSE(element.empty());
        // An empty ownAttributes skips the exact check, leaving only the contains and lacks
        // checks.
        if (!c.ownAttributes.empty()) {
            EXPECT_EQ(OwnAttributesOf(element), c.ownAttributes) << element;
        }
        for (const std::string& part : c.contains)
            EXPECT_NE(element.find(part), std::string::npos) << part << "\n" << element;
        for (const std::string& part : c.lacks)
            EXPECT_EQ(element.find(part), std::string::npos) << part << "\n" << element;
    }
}

TEST(PhysicalWriter, ADatabaseWritesEveryFeatureOfTheFourRanges) {
    ARpGateway gateway;
    const std::string element = ElementOf(gateway, Database(gateway));
    // The count splits into four ranges of 196, 8, 25 and 15 features, 244 in all.
    EXPECT_EQ(Occurrences(element, "<Feature "), 196u + 8u + 25u + 15u);
    // Every Feature element must carry a name attribute, so this count equals the one above.
    EXPECT_EQ(Occurrences(element, "<Feature name=\""), 244u);
}

TEST(PhysicalWriter, ATablesChildrenFollowTheirOrderAndItsVariableStandsBare) {
    ARpGateway gateway;
    const FullLayer layer = BuildFullLayer(gateway);
    const std::string table = ElementOf(gateway, layer.orders);
    // Each child is searched from where the previous one was found, so finding all five proves
    // their order. The order is Description, SourceTable holding a cube reference, DBMap,
    // AggrConnPool, then the variable reference with no DynamicName wrapper.
    size_t at = 0;
    for (const char* child : {"<Description>", "<SourceTable>\n<RefCubeTable ", "<DBMap>", "<AggrConnPool>",
                              "</AggrConnPool>\n<RefVariable "}) {
        const size_t next = table.find(child, at);
        ASSERT_NE(next, std::string::npos) << child << "\n" << table;
        at = next;
    }
    // The catalog's variable reference, by contrast, is wrapped in DynamicName.
    EXPECT_NE(ElementOf(gateway, layer.catalog).find("<DynamicName>\n<RefVariable "), std::string::npos);
}

}  // namespace
