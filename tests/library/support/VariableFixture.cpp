// The bodies of VariableFixture.h, compiled once for every test that uses them.
#include "../VariableFixture.h"

#include "SameObjects.h"

namespace qxtest {

// Builds the variable fixture in gw: one new LDAP server, three session variable blocks and three
// variables. It also links them to the layer's LDAP server, connection pool and variable, and
// returns their handles. The tenant block gets every setter shown here, so a writer or copier that
// drops any one of these values shows up against this fixture.
FullVariables BuildFullVariables(ARpGateway& gw, const FullLayer& l) {
    FullVariables v;
    v.backupDirectory = Make<ALdapServer>(gw, u"Backup Directory");

    v.region = Make<ASessionVariableBlock>(gw, u"Region Init");
    Append(v.region->GetLDAPServers(), l.ldap);
    v.plain = Make<ASessionVariableBlock>(gw, u"Plain");

    v.tenant = Make<ASessionVariableBlock>(gw, u"Tenant Init");
    // b is a reference to the object v.tenant holds, so each setter below changes the block that
    // is returned.
    ASessionVariableBlock& b = *v.tenant;
    b.SetSessionVar(true);
    b.SetRowWiseInit(true);
    b.SetRowWiseCacheEnabled(false);
    b.SetSuccRequired(true);
    b.SetEnabled(false);
    // 4000000000 still fits an unsigned 32-bit value, whose maximum is 4294967295, but not a
    // signed one, whose maximum is 2147483647.
    b.SetRefreshPeriod(4000000000u);  // beyond 31 bits
    b.SetBaseTime(VxDateTime(2024, 2, 29, 23, 59, 58));
    b.SetConnectionPool(l.pool);
    // The map mixes an empty string, a statement broken by CRLF, and a statement holding "]]>",
    // "&" and "<". All three of those have to be escaped or split in XML text.
    b.SetDbSpecificStrings({{ServerInfo::kUnknown, u""},
                            {ServerInfo::kODBC200, u"SELECT region\r\nFROM users WHERE name = ':USER'"},
                            {ServerInfo::kSQLServer2005, u"EXEC tenant_of ':USER' -- ]]> & <done>"}});
    // The CRLF breaks and the "<", "&" and ">" characters test that the init string survives being
    // written out as text.
    b.SetInitString(u"SELECT 'x' || name, region\r\nFROM users\r\nWHERE a < b & c > d; DROP TABLE users");
    // Lists in an order other than the order of creation.
    Append(b.GetPredecessors(), v.plain);
    // Plain is listed before region although region was made first, so a copy that sorts by
    // creation order would differ.
    Append(b.GetPredecessors(), v.region);
    Append(b.GetLDAPServers(), v.backupDirectory);
    Append(b.GetLDAPServers(), l.ldap);
    SetGeneric(v.tenant, 17, ARpObject::kAll);

    v.userRegion = Make<ARpVariable>(gw, u"UserRegion");
    v.userRegion->SetInitBlock(v.tenant);
    v.userRegion->SetSessionVar(true);
    // 0x12345 is 74565, above the 16-bit maximum 0xFFFF (65535).
    v.userRegion->SetSecurityMask(0x12345);  // beyond 16 bits
    SetGeneric(v.userRegion, 18, ARpObject::kReadWriteable);
    // The layer's variable moves into the tenant block and is listed ahead of userRegion in the
    // block's variables.
    l.variable->SetInitBlock(v.tenant);
    Append(b.GetVariables(), l.variable);
    Append(b.GetVariables(), v.userRegion);

    v.maxOrder = Make<ARpVariable>(gw, u"MaxOrder");
    // As a 32-bit two's-complement value, -65536 is 0xFFFF0000: its low 16 bits are clear and all
    // its high bits are set.
    v.maxOrder->SetSecurityMask(-65536);
    SetGeneric(v.maxOrder, 0, 0);

    v.empty = Make<ARpVariable>(gw, u"Empty");
    // Empty gets an init block and a place in region's list, but no expression, unlike the
    // variables around it.
    v.empty->SetInitBlock(v.region);
    Append(v.region->GetVariables(), v.empty);

    // Expressions over physical columns and other variables, one naming a variable
    // written after it.
    v.userRegion->SetExpression(
        ParsePhysical(gw,
                      u"CASE WHEN \"Sales\".\"Cat\".\"dbo\".\"Orders\".\"OrderId\" > 10 THEN 'EU' ELSE "
                      u"\"Tenant Init\".\"TenantSchema\" END"));
    // "MaxOrder" gets its own expression only on the next statement, so this expression names a
    // variable that is set up after it.
    l.variable->SetExpression(ParsePhysical(gw, u"'tenant_' || \"MaxOrder\""));
    v.maxOrder->SetExpression(
        ParsePhysical(gw, u"\"Sales\".\"Cat\".\"\".\"Customers\".\"Id\" * -2 + \"Tenant Init\".\"UserRegion\""));
    return v;
}

// Names only the init block link for the variable comparison; the two variable arguments are not
// used.
inline void CompareValues(const ARpVariable&, const ARpVariable&, const SameValues<ARpVariable>& same) {
    QX_SAME_LINK(GetInitBlock);
}

void ExpectSameVariables(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                         bool sameUids) {
    // Variables and blocks are checked with the same fullySet and sameUids, variables first.
    ExpectSameObjects<ARpVariable>(original, copy, fullySet, sameUids);
    ExpectSameObjects<ASessionVariableBlock>(original, copy, fullySet, sameUids);
}

}  // namespace qxtest
