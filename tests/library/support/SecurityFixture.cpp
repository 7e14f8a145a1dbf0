// The bodies of SecurityFixture.h, compiled once for every test that uses them.
#include "../SecurityFixture.h"

#include "SameObjects.h"

namespace qxtest {

// The filter texts below are built from these qualified names, so they refer to objects that exist
// in the gateway.
VxString NameText(const VoidRef& object) { return MetadataUtil::GenerateQualifiedName(object); }

Expr ParseFilter(ARpGateway& gateway, const VxString& text) {
    Expr expression;
    VxString message;
    // Parses the text as a logical expression. On failure it adds a nonfatal failure carrying the
    // parser's message and returns the expression as the parser left it.
    if (!SMEPParse::PellamCreateExprTree(text, expression, message, &gateway, kExprLogical, nullptr))
        ADD_FAILURE() << VxToUtf8(message);
    return expression;
}

std::vector<std::pair<VoidID, VoidID>> Pairs(VoidRelIter it) {
    std::vector<std::pair<VoidID, VoidID>> pairs;
    // Each step records the identifiers of the relation's first and second arguments, in iteration
    // order.
    for (; !it.AtEnd(); ++it) pairs.emplace_back(it.GetArgObjRef(1)->GetID(), it.GetArgObjRef(2)->GetID());
    return pairs;
}

SecurityLayer BuildSecurityLayer(ARpGateway& gw) {
    SecurityLayer s;
    // The physical layer is built first because the privileges, the package and the filters below
    // refer to its objects.
    s.physical = BuildFullLayer(gw);
    const FullLayer& p = s.physical;
    s.otherDatabase = Make<ADatabase>(gw, u"Données");

    // Query privileges: limits above the signed range and negative, every status word.
    s.limits = Make<AQueryPrivilege>(gw, u"Grenzen für Verkäufer");
    // Status and value are set together; here an enabled status is paired with a negative time.
    s.limits->SetMaxExecTime(AAuthorizer::kStatusEnable, -5);
    s.limits->SetMaxRows(AAuthorizer::kStatusWarn, 100000);
    s.limits->SetPopulatePrivilege(AAuthorizer::kStatusDisable);
    s.limits->SetExecPhysicalPrivilege(AAuthorizer::kStatusEnable);
    QueryExecutionTimeTable table;
    table.InsertIntoTimeTable({true, 480, 1080});
    table.InsertIntoTimeTable({false, 1320, 360});  // across midnight
    // 4294967295 is the largest 32-bit unsigned value.
    table.InsertIntoTimeTable({true, 0, 4294967295u});
    s.limits->SetExecutionTimeTable(table);
    SetGeneric(s.limits, 21, ARpObject::kAll);
    // Two more query privileges with one setting each: one for the second database and one as the
    // package's default.
    s.otherLimits = Make<AQueryPrivilege>(gw, u"Nachts");
    s.otherLimits->SetMaxRows(AAuthorizer::kStatusDisable, 10);
    s.defaultLimits = Make<AQueryPrivilege>(gw, u"Standard");
    s.defaultLimits->SetMaxExecTime(AAuthorizer::kStatusWarn, 600);

    s.types = Make<ATypePrivilege>(gw, u"Typen");
    // Type lists are given as raw numbers, one list per access kind.
    s.types->SetNoAccessTypes({3029, 3035, 3047});
    s.types->SetReadTypes({3001, 3003});
    s.types->SetWriteTypes({4206});
    s.types->SetDeleteTypes({1501, 4211});
    s.types->SetGrantTypes({4209});
    SetGeneric(s.types, 22, ARpObject::kReadWriteable);

    // Object privileges of every level over objects of several classes, security ones too.
    const auto privilege = [&](const VxString& name, PrivilegeType level) {
        Ref<AObjectPrivilege> o = Make<AObjectPrivilege>(gw, name);
        o->SetPrivilegeType(level);
        SetGeneric(o, static_cast<uint16_t>(30 + level), ARpObject::kDeleteable);
        return o;
    };
    s.none = privilege(u"Kein Zugriff", kPrivilegeNone);
    s.read = privilege(u"Lesen – 読む", kPrivilegeRead);
    s.write = privilege(u"Schreiben", kPrivilegeWrite);
    s.remove = privilege(u"Löschen", kPrivilegeDelete);
    s.grant = privilege(u"Weitergeben", kPrivilegeGrant);
    s.all = privilege(u"Alles", kPrivilegeAll);
    // s.all gets no objects here; it receives the security objects further down.
    Append(s.none->GetObjects(), p.pool);
    Append(s.none->GetObjects(), p.ldap);
    Append(s.read->GetObjects(), p.orders);
    Append(s.read->GetObjects(), p.orderId);
    Append(s.read->GetObjects(), p.cube);
    Append(s.read->GetObjects(), p.cubeRegion);
    Append(s.write->GetObjects(), p.database);
    Append(s.write->GetObjects(), p.schema);
    Append(s.remove->GetObjects(), p.customers);
    Append(s.grant->GetObjects(), p.join);

    s.package = Make<APrivilegePackage>(gw, u"Paket für Verkäufer");
    APrivilegePackage& k = *s.package;
    // The package holds one query privilege per database, a default, a type privilege and one
    // object privilege per level.
    k.SetQueryPrivilege(p.database, s.limits);
    k.SetQueryPrivilege(s.otherDatabase, s.otherLimits);
    k.SetDefaultQueryPrivilege(s.defaultLimits);
    k.SetTypePrivilege(s.types);
    k.SetNonePrivilege(s.none);
    k.SetReadPrivilege(s.read);
    k.SetWritePrivilege(s.write);
    k.SetDeletePrivilege(s.remove);
    k.SetGrantPrivilege(s.grant);
    k.SetAllPrivilege(s.all);
    SetGeneric(s.package, 23, ARpObject::kGrantable);

    s.groupPackage = Make<APrivilegePackage>(gw, u"Gruppenpaket");
    // The group's package holds only the read privilege, unlike the user's package.
    s.groupPackage->SetReadPrivilege(s.read);

    s.signOn = Make<AUserDatabaseSignon>(gw, u"Anmeldung Zoë");
    s.signOn->SetUser(u"zoe_ångström");
    s.signOn->SetPassword(OpaqueBytes(11, 24));
    SetGeneric(s.signOn, 24, ARpObject::kReadWriteable);
    // otherSignOn gets only a password; its user name stays unset.
    s.otherSignOn = Make<AUserDatabaseSignon>(gw, u"Anmeldung Données");
    s.otherSignOn->SetPassword(OpaqueBytes(12, 8));

    s.childGroup = Make<ASecurityRole>(gw, u"Außendienst");
    s.group = Make<ASecurityRole>(gw, u"Équipe de vente");
    s.group->SetLogStatisticsStatus(AAuthorizer::kLogStatisticsEnable);
    s.group->SetPrivilegePackage(s.groupPackage);
    // childGroup is nested in group, and the user is also added to childGroup directly below.
    Append(s.group->GetChildGroups(), s.childGroup);
    SetGeneric(s.group, 25, ARpObject::kAll);

    s.user = Make<AUser>(gw, u"Zoë Ångström");
    AUser& u = *s.user;
    u.SetFullName(u"Zoë \"Z\" Ångström & Söhne");
    u.SetPassword(OpaqueBytes(13, 20));
    // 4000000000 is larger than 2147483647, the largest signed 32-bit value.
    u.SetPeriodicity(4000000000u);
    u.SetLoggingLevel(7);
    u.SetNoExpiry(false);
    u.SetLogStatisticsStatus(AAuthorizer::kLogStatisticsEnable);
    u.SetPrivilegePackage(s.package);
    Append(u.GetGroups(), s.group);
    Append(u.GetGroups(), s.childGroup);
    // Sign-ons are set for the other database first, the reverse of the package's database order.
    u.SetDatabaseSignon(s.otherDatabase, s.otherSignOn);
    u.SetDatabaseSignon(p.database, s.signOn);
    SetGeneric(s.user, 26, ARpObject::kReadable);
    // plainUser gets nothing beyond what Make gives it.
    s.plainUser = Make<AUser>(gw, u"guest");

    // Object privileges may cover the security objects themselves.
    Append(s.all->GetObjects(), s.user);
    Append(s.all->GetObjects(), s.group);
    Append(s.all->GetObjects(), s.package);
    Append(s.all->GetObjects(), s.limits);

    // Filters over physical columns, in every status, one on an object of another class.
    const VxString customerId = NameText(p.customerId);
    // Filters are keyed by object id, with one status word each. The last filter, on the database,
    // names no column at all.
    k.SetFilters({
        {p.orders->GetID(), AAuthorizer::kStatusEnable,
         ParseFilter(gw, NameText(p.orderId) + u" > 10 AND " + NameText(p.orderCustomer) + u" IN (1, 2)")},
        {p.customers->GetID(), AAuthorizer::kStatusDisable, ParseFilter(gw, customerId + u" <> 'Zoë'")},
        {p.cube->GetID(), AAuthorizer::kStatusWarn, ParseFilter(gw, NameText(p.cubeRegion) + u" LIKE 'N%'")},
        {p.database->GetID(), AAuthorizer::kStatusOther, ParseFilter(gw, u"1 = 1")},
    });
    return s;
}

// Compares every object of the class in the original with the object of the same
// identifier in the copy; for the objects in fullySet, also checks that the original's
// values differ from a new object's.
template <class T>
void ExpectSameSecurityObjects(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                               bool sameUids = true) {
    // A thin wrapper that passes its arguments unchanged to ExpectSameObjects.
    ExpectSameObjects<T>(original, copy, fullySet, sameUids);
}

void ExpectSameSecurityLayer(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                             bool sameUids) {
    // Seven classes in all, each compared on its own, with fullySet and sameUids passed through
    // unchanged.
    ExpectSameSecurityObjects<AUser>(original, copy, fullySet, sameUids);
    ExpectSameSecurityObjects<ASecurityRole>(original, copy, fullySet, sameUids);
    ExpectSameSecurityObjects<AUserDatabaseSignon>(original, copy, fullySet, sameUids);
    ExpectSameSecurityObjects<APrivilegePackage>(original, copy, fullySet, sameUids);
    ExpectSameSecurityObjects<AObjectPrivilege>(original, copy, fullySet, sameUids);
    ExpectSameSecurityObjects<ATypePrivilege>(original, copy, fullySet, sameUids);
    ExpectSameSecurityObjects<AQueryPrivilege>(original, copy, fullySet, sameUids);
}

}  // namespace qxtest
