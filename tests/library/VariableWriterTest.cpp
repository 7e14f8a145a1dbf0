// The forms the writers of variables and initialisation blocks give their elements: which
// attributes are left out, in which order the rest stand, and where the children go.
#include <functional>

#include "VariableFixture.h"

namespace {
using namespace qxtest;

// Writes the single object as a script fragment and returns it as UTF-8 for substring comparisons.
std::string ElementText(ARpGateway& gateway, const VoidRef& object) { return VxToUtf8(Fragment(gateway, {object})); }

// The expected form of a reference child: the tag from the object's kind, then uid, id and
// qualified name in that order.
std::string RefText(const VoidRef& object) {
    return "<Ref" + TagOf(object) + " uid=\"" + UidText(object) + "\" id=\"" + IdText(object) + "\" qualifiedName=\"" +
           QName(object) + "\"/>\n";
}

// Checks the complete elements of the fully set block and variable: the attribute order, the CDATA
// wrapping, and the order of the block's children. That order is description, pool, DBMap,
// Predecessors, Variables, InitString and LDAPServers.
TEST(VariableWriter, EveryItemStandsInItsPlace) {
    ARpGateway gw;
    const FullLayer layer = BuildFullLayer(gw);
    const FullVariables v = BuildFullVariables(gw, layer);
    const std::string description =
        "<Description><![CDATA[About Tenant Init:\n\"quoted\" & <marked> \xE2\x82\xAC text]]>"
        "</Description>\n";
    // Text holding "]]>" is split across two CDATA sections, and refreshPeriod writes 4000000000,
    // which is beyond INT32_MAX.
    EXPECT_EQ(ElementText(gw, v.tenant),
              "<InitBlock name=\"Tenant Init\" id=\"" + IdText(v.tenant) + "\" uid=\"" + UidText(v.tenant) +
                  "\" iconIndex=\"17\" isDefaultReadWriteable=\"true\" isDefaultGrantable=\"true\" "
                  "isDefaultAll=\"true\" isDefaultDeleteable=\"true\" isSessionVar=\"true\" isRowWiseInit=\"true\" "
                  "isRowWiseCacheEnabled=\"false\" isSuccRequired=\"true\" isEnabled=\"false\" "
                  "refreshPeriod=\"4000000000\" baseTime=\"2024-02-29 23:59:58\">\n" +
                  description + RefText(layer.pool) +
                  "<DBMap>\n"
                  "<Item name=\"Unknown\">\n<Value></Value>\n</Item>\n"
                  "<Item name=\"ODBC200\">\n<Value><![CDATA[SELECT region\nFROM users WHERE name = ':USER']]>"
                  "</Value>\n</Item>\n"
                  "<Item name=\"SQLServer2005\">\n<Value><![CDATA[EXEC tenant_of ':USER' -- ]]]]><![CDATA[> & "
                  "<done>]]></Value>\n</Item>\n"
                  "</DBMap>\n"
                  "<Predecessors>\n" +
                  RefText(v.plain) + RefText(v.region) + "</Predecessors>\n<Variables>\n" + RefText(layer.variable) +
                  RefText(v.userRegion) +
                  "</Variables>\n"
                  "<InitString><![CDATA[SELECT 'x' || name, region\nFROM users\nWHERE a < b & c > d; DROP TABLE "
                  "users]]></InitString>\n"
                  "<LDAPServers>\n" +
                  RefText(v.backupDirectory) + RefText(layer.ldap) + "</LDAPServers>\n</InitBlock>\n\n");
    // A variable writes parentName, parentId and parentUid before its own id and uid.
    EXPECT_EQ(ElementText(gw, v.userRegion),
              "<Variable name=\"UserRegion\" parentName=\"" + QName(v.tenant) + "\" parentId=\"" + IdText(v.tenant) +
                  "\" parentUid=\"" + UidText(v.tenant) + "\" id=\"" + IdText(v.userRegion) + "\" uid=\"" +
                  UidText(v.userRegion) +
                  "\" iconIndex=\"18\" isDefaultReadWriteable=\"true\" securityMask=\"74565\" isSessionVar=\"true\">\n"
                  "<Description><![CDATA[About UserRegion:\n\"quoted\" & <marked> \xE2\x82\xAC text]]></Description>\n"
                  "<Expr><![CDATA[CASE WHEN \"Sales\".\"Cat\".\"dbo\".\"Orders\".\"OrderId\" > 10 THEN 'EU' ELSE "
                  "\"Tenant Init\".\"TenantSchema\" END]]></Expr>\n"
                  "</Variable>\n\n");
}

// A named case: build makes the object in a fresh gateway, and each entry in contains or lacks is
// searched for in the written element.
struct WriterCase {
    const char* what;
    std::function<VoidRef(ARpGateway&)> build;
    std::vector<std::string> contains = {};  // substrings of the element
    std::vector<std::string> lacks = {};     // substrings the element must not hold
};

Ref<ARpVariable> VariableWithMask(ARpGateway& gw, int32_t mask) {
    Ref<ARpVariable> variable = Make<ARpVariable>(gw, u"V");
    variable->SetSecurityMask(mask);
    return variable;
}

template <class F>
std::function<VoidRef(ARpGateway&)> Block(F change) {
    return [change](ARpGateway& gw) {
        Ref<ASessionVariableBlock> block = Make<ASessionVariableBlock>(gw, u"B");
        change(*block);
        return VoidRef(block);
    };
}

TEST(VariableWriter, ValuesAtTheirDefaultsAreLeftOut) {
    // The uid="1" in the two default cases relies on each case being built in its own new gateway.
    const WriterCase cases[] = {
        {"a variable at its defaults",
         [](ARpGateway& gw) { return Make<ARpVariable>(gw, u"V"); },
         {"uid=\"1\">\n<Description></Description>\n<Expr></Expr>\n</Variable>"},
         {"securityMask", "isSessionVar", "parentName"}},
        {"mask 0", [](ARpGateway& gw) { return VariableWithMask(gw, 0); }, {" securityMask=\"0\""}},
        {"mask -1", [](ARpGateway& gw) { return VariableWithMask(gw, -1); }, {" securityMask=\"-1\""}},
        {"mask of 32 bits",
         [](ARpGateway& gw) { return VariableWithMask(gw, INT32_MIN); },
         {" securityMask=\"-2147483648\""}},
        {"a block at its defaults",
         Block([](ASessionVariableBlock&) {}),
         {"uid=\"1\">\n<Description></Description>\n<InitString></InitString>\n</InitBlock>"},
         {"isSessionVar", "isRowWiseInit", "isRowWiseCacheEnabled", "isSuccRequired", "isEnabled", "refreshPeriod",
          "baseTime", "<RefConnectionPool", "<DBMap>", "<Predecessors>", "<Variables>", "<LDAPServers>"}},
        {"a disabled block", Block([](ASessionVariableBlock& b) { b.SetEnabled(false); }), {" isEnabled=\"false\""}},
        {"a block without row-wise cache",
         Block([](ASessionVariableBlock& b) { b.SetRowWiseCacheEnabled(false); }),
         {" isRowWiseCacheEnabled=\"false\""}},
        {"a base time one second after the default date",
         Block([](ASessionVariableBlock& b) { b.SetBaseTime(VxDateTime(2001, 1, 1, 0, 0, 1)); }),
         {" baseTime=\"2001-01-01 00:00:01\""}},
        {"a base time back at the default date",
         Block([](ASessionVariableBlock& b) {
             // The time is set to another value first and then back to the default. The default is
             // still left out, so what is written depends on the value, not on whether the time
             // was ever set.
             b.SetBaseTime(VxDateTime(2024, 1, 1, 0, 0, 0));
             b.SetBaseTime(ASessionVariableBlock::kDefaultBaseTime);
         }),
         {},
         {"baseTime"}},
        {"an empty database-specific text",
         Block([](ASessionVariableBlock& b) {
             // An empty text still writes its Item, while a block with an empty map writes no
             // DBMap at all.
             b.SetDbSpecificStrings({{ServerInfo::kDunvik, u""}});
         }),
         {"<DBMap>\n<Item name=\"Dunvik\">\n<Value></Value>\n</Item>\n</DBMap>\n"}},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.what);
        ARpGateway gw;
        const std::string element = ElementText(gw, c.build(gw));
        for (const std::string& part : c.contains) EXPECT_NE(element.find(part), std::string::npos) << element;
        for (const std::string& part : c.lacks) EXPECT_EQ(element.find(part), std::string::npos) << element;
    }
}

// A database type without a word fails the block on every road, by name, and leaves a
// script that reads back.
// A database type without a word is refused where a block's map is set: the block keeps
// the map it had, and its script reads back.
TEST(VariableWriter, ADatabaseTypeWithoutAWordIsRefusedByTheBlock) {
    ARpGateway gw;
    // The block's name holds quotes.
    Ref<ASessionVariableBlock> block = Make<ASessionVariableBlock>(gw, u"Block \"One\"");
    block->SetDbSpecificStrings({{ServerInfo::kODBC200, u"fine"}});
    try {
        // The second map adds type 37, which has no word. The call must throw, and the block must
        // keep the map it already had.
        block->SetDbSpecificStrings(
            {{ServerInfo::kODBC200, u"fine"}, {static_cast<ServerInfo::TargetType>(37), u"none"}});
        ADD_FAILURE() << "accepted";
    } catch (const ErrorMessage& e) {
        // The message is found by substring in what(), so it can carry other text around it.
        EXPECT_NE(std::string(e.what()).find("The database type 37 has no word that a script can carry"),
                  std::string::npos)
            << e.what();
    }
    DbSpecificStrings held;
    block->GetDbSpecificStrings(held);
    EXPECT_EQ(held, (DbSpecificStrings{{ServerInfo::kODBC200, u"fine"}}));
    // A variable is added so that the round trip covers a script holding both kinds of element.
    Make<ARpVariable>(gw, u"V");
    ExpectRoundTrip(gw);
}

}  // namespace
