// The bodies of SecuritySample.h, compiled once for every test that uses them.
#include "../SecuritySample.h"

namespace qxtest {

// Expects exactly one object of the type at the given name path. With none it returns a null
// reference; with several it returns the first one found.
VoidRef SampleObject(ARpGateway& gw, long type, std::vector<VxString> parts) {
    std::vector<VoidID> ids;
    gw.FindObjects(NamedInterfaceTypeCondition(type, std::move(parts), false), ids);
    EXPECT_EQ(ids.size(), 1u);
    return ids.empty() ? VoidRef() : gw.GetObject(ids.front());
}

void AddSecuritySample(ARpGateway& gw) {
    // Needs a gateway that already holds the sample database and these two tables; a failed lookup
    // fails the test.
    const Ref<ADatabase> database(SampleObject(gw, 3023, {u"Northwind Sales"}));
    const Ref<ATable> customers(SampleObject(gw, 3001, {u"Northwind Sales", u"Northwind", u"dbo", u"Customers"}));
    const Ref<ATable> orders(SampleObject(gw, 3001, {u"Northwind Sales", u"Northwind", u"dbo", u"Orders"}));

    const Ref<AObjectPrivilege> read = Make<AObjectPrivilege>(gw, u"Read Sales Tables");
    // The read privilege covers the two tables found above and nothing else.
    read->SetPrivilegeType(kPrivilegeRead);
    Append(read->GetObjects(), customers);
    Append(read->GetObjects(), orders);

    const Ref<AQueryPrivilege> limits = Make<AQueryPrivilege>(gw, u"Office Hours");
    limits->SetDescription(u"Queries on working days' office hours, at most ten minutes each.");
    limits->SetMaxExecTime(AAuthorizer::kStatusEnable, 600);
    limits->SetMaxRows(AAuthorizer::kStatusWarn, 50000);
    limits->SetPopulatePrivilege(AAuthorizer::kStatusDisable);
    limits->SetExecPhysicalPrivilege(AAuthorizer::kStatusDisable);
    QueryExecutionTimeTable hours;
    hours.InsertIntoTimeTable({true, 480, 1140});
    limits->SetExecutionTimeTable(hours);

    // One query privilege serves both as the sample database's privilege and as the default.
    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"Sales Readers");
    package->SetReadPrivilege(read);
    package->SetQueryPrivilege(database, limits);
    package->SetDefaultQueryPrivilege(limits);
    package->SetFilters(
        {{customers->GetID(), AAuthorizer::kStatusEnable,
          ParseFilter(gw, NameText(customers) + u".\"Country\" IN ('Germany', 'Austria', 'Switzerland')")}});

    const Ref<ASecurityRole> staff = Make<ASecurityRole>(gw, u"Sales Staff");
    staff->SetDescription(u"Everyone in the sales department.");
    // Only the group holds the package; the analyst below is given none directly.
    staff->SetPrivilegePackage(package);
    staff->SetLogStatisticsStatus(AAuthorizer::kLogStatisticsEnable);

    const Ref<AUserDatabaseSignon> signOn = Make<AUserDatabaseSignon>(gw, u"Analyst on Northwind");
    signOn->SetUser(u"nw_analyst");
    signOn->SetPassword(OpaqueBytes(21, 16));

    const Ref<AUser> analyst = Make<AUser>(gw, u"Sales Analyst");
    analyst->SetFullName(u"Sales Analyst (reporting)");
    analyst->SetPassword(OpaqueBytes(22, 20));
    analyst->SetPeriodicity(90);
    analyst->SetLoggingLevel(2);
    // The analyst is linked to staff and given one sign-on for the sample database.
    Append(analyst->GetGroups(), staff);
    analyst->SetDatabaseSignon(database, signOn);
}

}  // namespace qxtest
