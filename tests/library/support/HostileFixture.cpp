// The bodies of HostileFixture.h, compiled once for every test that uses them.
#include "../HostileFixture.h"

namespace qxtest {

// Ids of objects of the type whose name path matches parts. The false flag is passed to the
// condition unchanged.
std::vector<VoidID> NamedIds(ARpGateway& gateway, long type, std::vector<VxString> parts) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(type, std::move(parts), false), ids);
    return ids;
}

// Any entry point other than kPlain is reported as "transactional".
const char* Name(EntryPoint entry) { return entry == EntryPoint::kPlain ? "plain" : "transactional"; }

// Snapshots the object count, a generated script, and some values of the layer's LDAP server, pool
// and orders table. A failed generation is recorded as a failed expectation carrying the error
// text, and the snapshot still continues.
HostileState Capture(ARpGateway& gateway, const FullLayer& layer) {
    HostileState s;
    s.count = gateway.GetObjectCount();
    VxString errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, s.script, errors, false, false)) << VxToUtf8(errors);
    s.ldapTimeout = layer.ldap->GetTimeout();
    layer.ldap->GetPassword(s.ldapPassword);
    s.ldapDescription = layer.ldap->GetDescription();
    s.poolMaxConnections = layer.pool->GetMaxConnections();
    s.ordersUpdated = layer.orders->GetLastUpdated();
    return s;
}

void ExpectChangeApplied(ARpGateway& gateway) {
    const std::vector<VoidID> ids = NamedIds(gateway, 3035, {u"Change"});
    // ASSERT stops the test unless exactly one object of type 3035 is named Change. front() is
    // only reached when that one exists.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(Ref<ALdapServer>(gateway.GetObject(ids.front()))->GetTimeout(), 5);
}

// Wraps lines in an XML declaration with the given encoding. kChange always comes first inside
// DECLARE.
std::string Script(const std::string& lines, const std::string& encoding) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<Repository>\n<DECLARE>\n" + kChange + lines +
           "</DECLARE>\n</Repository>\n";
}

// Unlike Script, starts with kHeader. DECLARE holds only kChange, and the references go inside
// DeleteObjects.
std::string DeleteScript(const std::string& references) {
    return kHeader + "<Repository>\n<DECLARE>\n" + kChange + "</DECLARE>\n<DELETE>\n<DeleteObjects>" + references +
           "</DeleteObjects>\n</DELETE>\n</Repository>\n";
}

// Zero times gives an empty string. reserve sizes the buffer once so the loop does not regrow it.
std::string Repeat(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace qxtest
