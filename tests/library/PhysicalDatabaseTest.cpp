// Reading databases, their features, connection pools and authentication servers.
#include <variant>

#include "PhysicalFixture.h"

namespace {
using namespace qxtest;

// Tests that run short XML scripts into a gateway with RunElements and read the resulting
// physical-layer objects back. They cover database features, the type word and flag, the
// persistent connection pool, connection-pool attributes and statement lists, hexadecimal secrets,
// and authentication servers. Most cases use a fresh ARpGateway, so lookups find only what the
// script made. Update cases first call BuildFullLayer and then re-run an element carrying an
// existing object's uid, so the element changes that object in place. Error cases also check the
// text of run.raised and, in several tests, the gateway's object count.
constexpr SUFeaturesTable::FeatureId kLeftOuterJoin = 0, kRightOuterJoin = 1, kMaxColumns = 1000,
                                     kConvertFunctions = 1008, kQuoteChar = 2000;

// A database element around the given Feature lines; the first Feature stands on line 6.
std::string DatabaseWithFeatures(const std::string& features) {
    // No newline is added between the features and the closing Features tag, so every caller ends
    // its Feature lines with "\n" to keep the line numbers that the error tests expect.
    return "<Database name=\"D\" type=\"ODBC200\">\n<Features>\n" + features + "</Features>\n</Database>\n";
}

// Finds the database named D by type and name. When there is not exactly one, it records a
// non-fatal failure and returns a default table, so the value checks that follow still run.
DatabaseFeaturesTable FeaturesOf(const ARpGateway& gateway) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(3023, {u"D"}, false), ids);
    DatabaseFeaturesTable table;
    if (ids.size() == 1)
        Ref<ADatabase>(gateway.GetObject(ids[0]))->GetFeaturesTable(table);
    else
        ADD_FAILURE() << "no database D";
    return table;
}

TEST(PhysicalDatabase, FeatureValuesInTheirAcceptedForms) {
    struct Case {
        std::string feature;
        SUFeaturesTable::FeatureId id;
        // The alternative held here chooses which of the table's three getters the loop compares
        // against.
        std::variant<bool, uint32_t, VxString> value;
    };
    // Hexadecimal needs a written 0x or 0X and may have leading spaces. After that prefix is
    // stripped, "0X00X1f" leaves "00X1f", which scans as 00 and stops at the X, giving 0. Decimal
    // allows trailing text, so " 12 columns" gives 12. A string keeps its spaces and decodes
    // entities, and a missing value gives an empty string.
    const Case cases[] = {
        {"<Feature name=\"LEFT_OUTER_JOIN_SUPPORTED\" value=\"TRUE\"/>", kLeftOuterJoin, true},
        {"<Feature name=\"RIGHT_OUTER_JOIN_SUPPORTED\" value=\"False\"/>", kRightOuterJoin, false},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0x1f\"/>", kConvertFunctions, 31u},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0X1F\"/>", kConvertFunctions, 31u},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\" 0Xff\"/>", kConvertFunctions, 255u},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0Xffffffff\"/>", kConvertFunctions, 0xFFFFFFFFu},
        // The C scanner's own prefix after the written one, as it reads it.
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0X0X1f\"/>", kConvertFunctions, 31u},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0x0x10 \"/>", kConvertFunctions, 16u},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0X00X1f\"/>", kConvertFunctions, 0u},
        {"<Feature name=\"MAX_COLUMNS_IN_SELECT\" value=\"4294967295\"/>", kMaxColumns, 4294967295u},
        {"<Feature name=\"MAX_COLUMNS_IN_SELECT\" value=\" 12 columns\"/>", kMaxColumns, 12u},
        {"<Feature name=\"IDENTIFIER_QUOTE_CHAR\" value=\" &amp; \"/>", kQuoteChar, VxString(u" & ")},
        {"<Feature name=\"IDENTIFIER_QUOTE_CHAR\"/>", kQuoteChar, VxString()},
    };
    // Each case gets its own gateway, so FeaturesOf finds just the one database that this case's
    // script made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        ARpGateway gateway;
        const Execution run = RunElements(gateway, DatabaseWithFeatures(c.feature + "\n"));
        // ASSERT ends the whole test at the first case that fails to run; SCOPED_TRACE names that
        // case.
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        const DatabaseFeaturesTable table = FeaturesOf(gateway);
        if (const bool* b = std::get_if<bool>(&c.value)) {
            EXPECT_EQ(table.GetBooleanFeatureValue(c.id), *b);
        } else if (const uint32_t* n = std::get_if<uint32_t>(&c.value)) {
            EXPECT_EQ(table.GetIntegerFeatureValue(c.id), *n);
        } else {
            EXPECT_EQ(table.GetStringFeatureValue(c.id), std::get<VxString>(c.value));
        }
    }
}

TEST(PhysicalDatabase, FeatureErrorsNameTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Feature name=\"NO_SUCH_FEATURE\" value=\"true\"/>",
         "[28021] Line 6: unknown database feature \"NO_SUCH_FEATURE\""},
        {"<Feature value=\"true\"/>", "[28021] Line 6: unknown database feature \"\""},
        {"<Feature name=\"LEFT_OUTER_JOIN_SUPPORTED\" value=\"yes\"/>",
         "[28022] Line 6: the value \"yes\" of database feature \"LEFT_OUTER_JOIN_SUPPORTED\""},
        {"<Feature name=\"LEFT_OUTER_JOIN_SUPPORTED\" value=\"1\"/>",
         "[28022] Line 6: the value \"1\" of database feature \"LEFT_OUTER_JOIN_SUPPORTED\""},
        {"<Feature name=\"LEFT_OUTER_JOIN_SUPPORTED\"/>",
         "[28022] Line 6: the value \"\" of database feature \"LEFT_OUTER_JOIN_SUPPORTED\""},
        // Numbers that do not scan: never a value nobody wrote.
        {"<Feature name=\"MAX_COLUMNS_IN_SELECT\" value=\"many\"/>", "Invalid Feature Value6MAX_COLUMNS_IN_SELECT"},
        {"<Feature name=\"MAX_COLUMNS_IN_SELECT\"/>", "Invalid Feature Value6MAX_COLUMNS_IN_SELECT"},
        {"<Feature name=\"MAX_COLUMNS_IN_SELECT\" value=\"4294967296\"/>",
         "Invalid Feature Value6MAX_COLUMNS_IN_SELECT"},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"1f\"/>", "Invalid Feature Value6CONVERT_FUNCTIONS"},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0x\"/>", "Invalid Feature Value6CONVERT_FUNCTIONS"},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0xg1\"/>", "Invalid Feature Value6CONVERT_FUNCTIONS"},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0X0X\"/>", "Invalid Feature Value6CONVERT_FUNCTIONS"},
        {"<Feature name=\"CONVERT_FUNCTIONS\" value=\"0x0xg\"/>", "Invalid Feature Value6CONVERT_FUNCTIONS"},
    };
    for (const auto& [feature, message] : cases) {
        SCOPED_TRACE(feature);
        ARpGateway gateway;
        const Execution run = RunElements(gateway, DatabaseWithFeatures(feature + "\n"));
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.raised.find(message), std::string::npos) << run.raised;
        // A rejected feature leaves no database behind; the element creates nothing at all rather
        // than part of a database.
        EXPECT_EQ(gateway.GetObjectCount(), 0u);
    }
}

// The whole table is replaced: what the element does not name takes a new table's value.
TEST(PhysicalDatabase, FeaturesNotNamedReturnToTheirDefaults) {
    ARpGateway gateway;
    const FullLayer layer = BuildFullLayer(gateway);
    // The uid makes this element update the existing Sales database instead of creating a new one.
    const Execution run = RunElements(
        gateway, "<Database name=\"Sales\" uid=\"" + UidText(layer.database) +
                     "\" type=\"ODBC200\">\n<Features>\n<Feature name=\"MAX_COLUMNS_IN_SELECT\" value=\"3\"/>\n"
                     "</Features>\n</Database>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // Expected is a new table with only the maximum set to 3, so equality shows that every other
    // feature fell back to the new table's value.
    DatabaseFeaturesTable expected, actual;
    expected.SetIntegerFeatureValue(kMaxColumns, 3);
    layer.database->GetFeaturesTable(actual);
    EXPECT_TRUE(actual == expected);
}

TEST(PhysicalDatabase, EveryElementInsideFeaturesIsAFeature) {
    ARpGateway gateway;
    // The outer element is named Option, yet it is read as a feature by its name attribute. Its
    // text and the nested Inner element do not stop the read, and "0X10" becomes 16.
    const Execution run =
        RunElements(gateway,
                    DatabaseWithFeatures("<Option name=\"LEFT_OUTER_JOIN_SUPPORTED\" value=\"true\">text</Option>\n"
                                         "<Feature name=\"CONVERT_FUNCTIONS\" value=\"0X10\"><Inner/></Feature>\n"),
                    LenientSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const DatabaseFeaturesTable table = FeaturesOf(gateway);
    EXPECT_TRUE(table.GetBooleanFeatureValue(kLeftOuterJoin));
    EXPECT_EQ(table.GetIntegerFeatureValue(kConvertFunctions), 16u);
}

TEST(PhysicalDatabase, TypeWordsAndFlag) {
    struct Case {
        std::string attributes;
        std::string raised;  // empty: accepted
        ServerInfo::TargetType type;
        int32_t flag;
    };
    const Case cases[] = {
        {"type=\"sqlserver2005\"", "", ServerInfo::kSQLServer2005, 0},
        {"type=\"Velmor 9i\"", "", ServerInfo::TargetType(31), 0},
        {"type=\"Unknown\" dbFlag=\"70000\"", "", ServerInfo::kUnknown, 70000},
        {"type=\"ODBC200\" dbFlag=\"-70000\"", "", ServerInfo::kODBC200, -70000},
        {"type=\"NoSuchDatabase\"", "Invalid DBType4NoSuchDatabase", {}, 0},
        {"dbFlag=\"1\"", "Invalid DBType4", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ARpGateway gateway;
        const Execution run = RunElements(gateway, "<Database name=\"D\" " + c.attributes + ">\n</Database>\n");
        // Rejected cases check only the message and skip the object checks.
        if (!c.raised.empty()) {
            EXPECT_NE(run.raised.find(c.raised), std::string::npos) << run.raised;
            continue;
        }
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        // The database is looked up by a fixed ID rather than by name, which relies on it being
        // the first object made in this new gateway.
        const Ref<ADatabase> database(gateway.GetObject(VoidID(3023, 1)));
        ASSERT_TRUE(database);
        EXPECT_EQ(database->GetTargetType(), c.type);
        EXPECT_EQ(database->GetDbFlag(), c.flag);
    }
}

TEST(PhysicalDatabase, LastPersistentPoolWinsAndAbsentClears) {
    ARpGateway gateway;
    const FullLayer layer = BuildFullLayer(gateway);
    const Ref<AConnectionPool> second = Make<AConnectionPool>(gateway, u"Second");
    second->SetDatabase(layer.database);
    const std::string open = "<Database name=\"Sales\" uid=\"" + UidText(layer.database) + "\" type=\"ODBC200\">\n";
    // The first script names two pools in one PersistConnPool element, and the last one named,
    // second, becomes the database's pool.
    ASSERT_TRUE(RunElements(gateway, open + "<PersistConnPool>\n" + RefByUid(layer.pool) + RefByUid(second) +
                                         "</PersistConnPool>\n</Database>\n")
                    .result);
    EXPECT_EQ(layer.database->GetPersistConnPool(), second);
    // The second script has two PersistConnPool elements, and the later one wins even though it
    // refers to its pool by name rather than by uid.
    ASSERT_TRUE(RunElements(gateway, open + "<PersistConnPool>\n" + RefByUid(second) + "</PersistConnPool>\n" +
                                         "<PersistConnPool>\n" + RefByName(layer.pool) +
                                         "</PersistConnPool>\n</Database>\n")
                    .result);
    EXPECT_EQ(layer.database->GetPersistConnPool(), layer.pool);
    // With no PersistConnPool element at all, the pool is cleared, and the database is left with
    // no display folders.
    ASSERT_TRUE(RunElements(gateway, open + "</Database>\n").result);
    EXPECT_FALSE(layer.database->GetPersistConnPool());
    EXPECT_TRUE(MemberIds(layer.database->GetDisplayFolders()).empty());
}

// --- Connection pools ---------------------------------------------------------------

TEST(PhysicalConnectionPool, AbsentAttributesTakeTheHandlersDefaults) {
    ARpGateway gateway;
    const FullLayer layer = BuildFullLayer(gateway);
    AConnectionPool& pool = *layer.pool;
    // Every flag the other way round from what an absent attribute gives.
    pool.SetAsyncExecution(true);
    pool.SetMultiThreaded(false);
    pool.SetSupportParams(false);
    const Execution run = RunElements(gateway, "<ConnectionPool name=\"Main Pool\" parentName=\"" + QName({"Sales"}) +
                                                   "\" uid=\"" + UidText(layer.pool) + "\">\n</ConnectionPool>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    using Flag = bool (AConnectionPool::*)() const;
    const std::pair<const char*, Flag> clear[] = {
        {"reqQualifedTableName", &AConnectionPool::IsReqQualifiedTableName},
        {"isSharedLogin", &AConnectionPool::IsSharedLogin},
        {"isConcurrentQueriesInConnection", &AConnectionPool::IsConcurrentQueriesInConnection},
        {"isCloseAfterEveryRequest", &AConnectionPool::IsCloseAfterEveryRequest},
        {"isAsyncExecution", &AConnectionPool::IsAsyncExecution},
        {"xmlaUseSession", &AConnectionPool::IsXmlaUseSession},
        {"unicodeDB", &AConnectionPool::IsUnicodeDB},
        {"ignoreFirstLine", &AConnectionPool::IsIgnoreFirstLine},
    };
    for (const auto& [name, flag] : clear) EXPECT_FALSE((pool.*flag)()) << name;
    // These two default to true, the opposite of the flags above.
    EXPECT_TRUE(pool.IsMultiThreaded());
    EXPECT_TRUE(pool.IsSupportParams());
    EXPECT_EQ(pool.GetTimeout(), 0u);
    EXPECT_EQ(pool.GetMaxConnections(), 0);
    EXPECT_EQ(pool.GetXmlRefreshInterval(), 0u);
    EXPECT_EQ(pool.GetTempTableDatabase(), u"");
    EXPECT_EQ(pool.GetExecuteOnCmd(), u"");
    ByteVector password;
    pool.GetPassword(password);
    EXPECT_TRUE(password.empty());
    std::vector<VxStringBoolean> statements;
    pool.GetAfterQueryStrings(statements);
    EXPECT_TRUE(statements.empty());
    // The parentName QName resolves to the layer's Sales database.
    EXPECT_EQ(pool.GetParent(), layer.database);
}

TEST(PhysicalConnectionPool, StatementListsAreReadEntryByEntry) {
    ARpGateway gateway;
    const FullLayer layer = BuildFullLayer(gateway);
    // Each statement element yields one entry, flagged false when it has no flag attribute. Its
    // text joins the text of its child elements, whatever they are named, and text lying directly
    // under the statement element is left out. So "se" plus CDATA "cond" gives "second", and the
    // two Value children give "ab".
    const Execution run = RunElements(
        gateway,
        "<ConnectionPool name=\"P\" parentName=\"" + QName({"Sales"}) +
            "\" appServerName=\"a\" appServerPort=\"1\" appID=\"i\" bwnKey=\"k\" isHarnloJDBSecured=\"true\">\n"
            "<AfterQueryString flag=\"true\">\n<Value><![CDATA[first\nline]]></Value>\n</AfterQueryString>\n"
            "<AfterQueryString>ignored<Text>se<![CDATA[cond]]></Text></AfterQueryString>\n"
            "<PreDisconnectString flag=\"false\"><Value>a</Value><Value>b</Value></PreDisconnectString>\n"
            "<RelationalDataFolder>" +
            RefByUid(layer.orders) + RefByUid(layer.schema) +
            "</RelationalDataFolder>\n"
            "<RelationalConnPool>" +
            RefByUid(layer.pool) + "</RelationalConnPool>\n<SQLBypassDB>" + RefByUid(layer.database) +
            "</SQLBypassDB>\n</ConnectionPool>\n",
        LenientSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(3029, {u"Sales", u"P"}, false), ids);
    ASSERT_EQ(ids.size(), 1u);
    const Ref<AConnectionPool> pool(gateway.GetObject(ids[0]));
    ASSERT_TRUE(pool);
    std::vector<VxStringBoolean> after, before, disconnect;
    pool->GetAfterQueryStrings(after);
    pool->GetBeforeQueryStrings(before);
    pool->GetPreDisconnectStrings(disconnect);
    // The bare line feed written inside CDATA comes back as a carriage return and line feed,
    // because this element has no exactLineEnds attribute.
    EXPECT_EQ(after, (std::vector<VxStringBoolean>{{u"first\r\nline", true}, {u"second", false}}));
    // No BeforeQueryString element was given, so that list is empty.
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(disconnect, (std::vector<VxStringBoolean>{{u"ab", false}}));
}

// A statement comes back with the line ends it had, whichever they are, and executing its
// script again changes nothing; one whose line ends are all a carriage return and a line
// feed is written as it always was.
TEST(PhysicalConnectionPool, StatementsKeepTheirLineEnds) {
    ARpGateway original;
    const FullLayer layer = BuildFullLayer(original);
    // The cases mix lone line feeds, lone carriage returns, and carriage return plus line feed
    // pairs, along with empty text. The disconnect statement holds the CDATA terminator followed
    // by a carriage return.
    const std::vector<VxStringBoolean> after{{u"SET A = 1\nGO", true},  {u"lone\rreturn", false},
                                             {u"mixed\r\nand\nlone\r", true}, {u"\r\n", true},
                                             {u"\n\n", false},           {u"crlf\r\nonly\r\n", true},
                                             {u"", false}},
                                     disconnect{{u"]]>\r", true}};
    layer.pool->SetAfterQueryStrings(after);
    layer.pool->SetPreDisconnectStrings(disconnect);
    ARpGateway copy;
    const RoundTrip trip = ExpectRoundTrip(original, copy);
    // A statement whose line ends are all carriage return plus line feed is written without
    // exactLineEnds, with its text inside a single CDATA section.
    EXPECT_NE(trip.script.find("<AfterQueryString flag=\"true\">\n<Value><![CDATA[crlf\r\nonly\r\n]]></Value>"),
              std::string::npos);
    // An XML parser turns a literal carriage return into a line feed. The lone one is therefore
    // written as a &#13; reference between CDATA sections, and the element is marked
    // exactLineEnds.
    EXPECT_NE(trip.script.find("<AfterQueryString flag=\"false\" exactLineEnds=\"true\">\n<Value><![CDATA[lone]]>"
                               "&#13;<![CDATA[return]]></Value>"),
              std::string::npos);
    // The same check is made on the copy right after the round trip and again after its own script
    // has been executed on it a second time.
    const auto expectStatements = [&](const ARpGateway& gateway) {
        const Ref<AConnectionPool> pool(gateway.GetObject(layer.pool->GetID()));
        ASSERT_TRUE(pool);
        std::vector<VxStringBoolean> read;
        pool->GetAfterQueryStrings(read);
        EXPECT_EQ(read, after);
        pool->GetPreDisconnectStrings(read);
        EXPECT_EQ(read, disconnect);
    };
    expectStatements(copy);

    TempDir dir;
    WriteFile(dir.File("again.xml"), trip.script);
    // This run updates objects that already exist in the copy, so it must leave their statements
    // exactly as they are.
    const Execution again = ExecuteScript(copy, dir.File("again.xml"), ProjectSchema());
    ASSERT_TRUE(again.result) << again.raised << again.printed;
    expectStatements(copy);
    // Generating once more must give the same text, so the line-end handling is stable over
    // repeated trips.
    EXPECT_SAME_SCRIPT(trip.script, Generate(copy, dir.File("third.xml")));
}

// --- Secrets ------------------------------------------------------------------------

TEST(PhysicalSecrets, MalformedByteTextIsAnErrorNotAClearedSecret) {
    // The {} in each element marks where the malformed byte text goes, and the paired string is
    // the attribute named in the error.
    const std::pair<std::string, std::string> elements[] = {
        {"<ConnectionPool name=\"P\" parentName=\"" + QName({"Sales"}) + "\" password=\"{}\">\n</ConnectionPool>\n",
         "password"},
        {"<LDAPServer name=\"L\" password=\"{}\">\n</LDAPServer>\n", "password"},
        {"<CustomAuthenticator name=\"C\" hiddenParam=\"{}\">\n</CustomAuthenticator>\n", "hiddenParam"},
    };
    for (const auto& [element, attribute] : elements) {
        // The bad texts are an odd digit count, a non-hex digit, an embedded space, and a 0x
        // prefix; each must fail instead of leaving an empty secret.
        for (const std::string bad : {"A0F", "0G", "A0 F1", "0xA0"}) {
            SCOPED_TRACE(element + " " + bad);
            const std::string text =
                element.substr(0, element.find("{}")) + bad + element.substr(element.find("{}") + 2);
            ARpGateway gateway;
            BuildFullLayer(gateway);
            // The count taken here shows that failed runs under both schemas neither add objects
            // to the built layer nor remove any.
            const size_t objects = gateway.GetObjectCount();
            // The project's schema takes it as text, as the lenient one does.
            for (const std::string& schema : {LenientSchema(), ProjectSchema()}) {
                const Execution run = RunElements(gateway, text, schema);
                EXPECT_FALSE(run.result);
                // The 4 is the element's reported line, one string line plus three.
                EXPECT_NE(run.raised.find("Invalid Hexadecimal Text4" + attribute), std::string::npos) << run.raised;
            }
            EXPECT_EQ(gateway.GetObjectCount(), objects);
        }
    }
}

TEST(PhysicalSecrets, BytesArriveUnchangedInEitherLetterCase) {
    ARpGateway gateway;
    const Execution run = RunElements(gateway,
                                      "<LDAPServer name=\"L\" password=\"00ff7Fa1\">\n</LDAPServer>\n"
                                      "<CustomAuthenticator name=\"C\" hiddenParam=\"\">\n</CustomAuthenticator>\n");
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // hidden starts with one byte in it, so an empty result shows the getter gave back nothing for
    // the empty attribute, and that no earlier contents survived.
    ByteVector password, hidden{1};
    // The fixed IDs follow the order in which the two elements create their objects in this fresh
    // gateway.
    Ref<ALdapServer>(gateway.GetObject(VoidID(3035, 1)))->GetPassword(password);
    Ref<ACustomAuthenticator>(gateway.GetObject(VoidID(3047, 2)))->GetHiddenParam(hidden);
    // "00ff7Fa1" decodes two digits to a byte, whatever the letter case of each digit.
    EXPECT_EQ(password, (ByteVector{0x00, 0xFF, 0x7F, 0xA1}));
    EXPECT_TRUE(hidden.empty());
}

// --- Authentication servers ---------------------------------------------------------

TEST(PhysicalAuthentication, AbsentAttributesApplyTheirDefaults) {
    ARpGateway gateway;
    const FullLayer layer = BuildFullLayer(gateway);
    // Both elements carry existing uids and no attributes; the unknown Other child is passed over.
    const Execution run = RunElements(gateway,
                                      "<LDAPServer name=\"Directory\" uid=\"" + UidText(layer.ldap) +
                                          "\">\n<Other>ignored</Other>\n</LDAPServer>\n"
                                          "<CustomAuthenticator name=\"Plug-in\" uid=\"" +
                                          UidText(layer.authenticator) + "\">\n</CustomAuthenticator>\n",
                                      LenientSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const ALdapServer& ldap = *layer.ldap;
    // Every number, flag and text that the element leaves out comes out zero, false or empty on
    // the existing objects.
    EXPECT_EQ(ldap.GetPort(), 0);
    EXPECT_EQ(ldap.GetVersion(), 0);
    EXPECT_EQ(ldap.GetTimeout(), 0);
    EXPECT_EQ(ldap.GetCacheExpiry(), 0);
    EXPECT_EQ(ldap.GetCacheEntries(), 0);
    EXPECT_FALSE(ldap.IsADSI());
    EXPECT_FALSE(ldap.IsUseSSL());
    EXPECT_EQ(ldap.GetHostName(), u"");
    EXPECT_EQ(ldap.GetDescription(), u"");
    ByteVector secret;
    ldap.GetPassword(secret);
    EXPECT_TRUE(secret.empty());
    // The same vector is reused for the authenticator's hidden parameter, and the check is that it
    // comes back empty.
    layer.authenticator->GetHiddenParam(secret);
    EXPECT_TRUE(secret.empty());
    EXPECT_EQ(layer.authenticator->GetPath(), u"");
    EXPECT_EQ(layer.authenticator->GetCacheEntries(), 0);
}

}  // namespace
