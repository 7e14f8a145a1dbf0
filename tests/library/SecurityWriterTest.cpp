// The security elements as the generator writes them: which attributes and children are
// left out, in which order pairs and levels are written, and what stands for values that
// have no word.
#include "SecurityFixture.h"

namespace {
using namespace qxtest;

std::string Element(ARpGateway& gateway, const VoidRef& object) { return VxToUtf8(Fragment(gateway, {object})); }

// The generic attributes of a new object as the generator writes them.
std::string Opening(const char* tag, const VoidRef& object) {
    return "<" + std::string(tag) + " name=\"" + VxToUtf8(object->GetName()) + "\" id=\"" + IdText(object) +
           "\" uid=\"" + UidText(object) + "\"";
}

std::string RefText(const VoidRef& object) {
    return "<Ref" + TagOf(object) + " uid=\"" + UidText(object) + "\" id=\"" + IdText(object) + "\" qualifiedName=\"" +
           QName(object) + "\"/>\n";
}

TEST(SecurityWriter, UsersAndGroupsLeaveOutWhatTheyDoNotHave) {
    ARpGateway gw;
    const Ref<AUser> user = Make<AUser>(gw, u"U");
    // A status without a word is refused where it is set: the user keeps its own.
    EXPECT_THROW(user->SetLogStatisticsStatus(static_cast<AAuthorizer::LogStatisticsStatus>(0)), ErrorMessage);
    // Periodicity and logging level are written even at 0; a user that never expires
    // carries no noExpiry; a user without sign-ons says so with an empty list.
    EXPECT_EQ(Element(gw, user), Opening("User", user) +
                                     " periodicity=\"0\" loggingLevel=\"0\" logStatisticsStatus=\"disable\">\n"
                                     "<Description></Description>\n<DBSignOnList>\n</DBSignOnList>\n</User>\n\n");
    user->SetNoExpiry(false);
    user->SetLogStatisticsStatus(AAuthorizer::kLogStatisticsEnable);
    EXPECT_NE(Element(gw, user).find(" noExpiry=\"false\" logStatisticsStatus=\"enable\">"), std::string::npos);

    const Ref<ASecurityRole> group = Make<ASecurityRole>(gw, u"G");
    EXPECT_THROW(group->SetLogStatisticsStatus(static_cast<AAuthorizer::LogStatisticsStatus>(0)), ErrorMessage);
    EXPECT_EQ(Element(gw, group), Opening("Group", group) +
                                      " logStatisticsStatus=\"disable\">\n<Description></Description>\n</Group>\n\n");

    const Ref<AUserDatabaseSignon> signOn = Make<AUserDatabaseSignon>(gw, u"S");
    EXPECT_EQ(Element(gw, signOn), Opening("DBSignOn", signOn) + ">\n<Description></Description>\n</DBSignOn>\n\n");
}

// Each pair is one Mapping: the sign-on before its database, in the relation's order.
TEST(SecurityWriter, SignOnPairsAreWrittenSignOnFirst) {
    ARpGateway gw;
    const Ref<AUser> user = Make<AUser>(gw, u"U");
    const Ref<ADatabase> a = Make<ADatabase>(gw, u"A"), b = Make<ADatabase>(gw, u"B");
    const Ref<AUserDatabaseSignon> s = Make<AUserDatabaseSignon>(gw, u"S"), t = Make<AUserDatabaseSignon>(gw, u"T");
    user->SetDatabaseSignon(b, t);
    user->SetDatabaseSignon(a, s);
    const std::string text = Element(gw, user);
    EXPECT_NE(text.find("<DBSignOnList>\n<Mapping>\n" + RefText(t) + RefText(b) + "</Mapping>\n<Mapping>\n" +
                        RefText(s) + RefText(a) + "</Mapping>\n</DBSignOnList>\n"),
              std::string::npos)
        << text;
}

TEST(SecurityWriter, PackageBlocks) {
    ARpGateway gw;
    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"P");
    // Query and object privileges are always written, also when there are none.
    EXPECT_EQ(Element(gw, package), Opening("PrivilegePackage", package) +
                                        ">\n<Description></Description>\n<QueryPrivileges>\n</QueryPrivileges>\n"
                                        "<ObjectPrivileges>\n</ObjectPrivileges>\n</PrivilegePackage>\n\n");

    // A default query privilege alone writes the wrapper with it alone; a write and a none
    // privilege are written none first.
    const Ref<AQueryPrivilege> limits = Make<AQueryPrivilege>(gw, u"Q");
    package->SetDefaultQueryPrivilege(limits);
    const Ref<AObjectPrivilege> write = Make<AObjectPrivilege>(gw, u"W"), none = Make<AObjectPrivilege>(gw, u"N");
    write->SetPrivilegeType(kPrivilegeWrite);
    package->SetWritePrivilege(write);
    package->SetNonePrivilege(none);
    std::string text = Element(gw, package);
    EXPECT_NE(text.find("<QueryPrivileges>\n<DefaultQueryPrivilege>\n" + RefText(limits) +
                        "</DefaultQueryPrivilege>\n</QueryPrivileges>\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<ObjectPrivileges>\n" + RefText(none) + RefText(write) + "</ObjectPrivileges>\n"),
              std::string::npos);

    // A query privilege per database: the database first.
    const Ref<ADatabase> database = Make<ADatabase>(gw, u"D");
    package->SetQueryPrivilege(database, limits);
    text = Element(gw, package);
    EXPECT_NE(text.find("<QueryPrivileges>\n<Mapping>\n" + RefText(database) + RefText(limits) +
                        "</Mapping>\n<DefaultQueryPrivilege>\n"),
              std::string::npos)
        << text;
}

// A filter goes with its object: once the object is gone the filter is not written, and a
// package all of whose filters are gone writes none, which reads back as none.
TEST(SecurityWriter, FiltersOfObjectsThatAreGoneAreNotWritten) {
    ARpGateway gw;
    const FullLayer layer = BuildFullLayer(gw);
    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"P");
    package->SetFilters(
        {{layer.orders->GetID(), AAuthorizer::kStatusWarn, ParseFilter(gw, NameText(layer.orderId) + u" < 5")},
         {layer.dbTable->GetID(), AAuthorizer::kStatusOther, ParseFilter(gw, u"1 = 0")}});
    std::string text = Element(gw, package);
    EXPECT_NE(text.find("<Filters>\n<Mapping status=\"warn\">\n<RefObject id=\"" + IdText(layer.orders) +
                        "\" qualifiedName=\"" + QName(layer.orders) + "\"/>\n<Expr><![CDATA[" +
                        VxToUtf8(NameText(layer.orderId)) + " < 5]]></Expr>\n</Mapping>\n<Mapping>\n"),
              std::string::npos)
        << text;
    gw.DeleteObject(layer.orders->GetID());
    gw.DeleteObject(layer.dbTable->GetID());
    text = Element(gw, package);
    EXPECT_EQ(text.find("<Filters>"), std::string::npos) << text;
}

// A filter whose expression names an object that is gone is written as it stands, and the
// reader will refuse it: generation says so, naming the package and the name it cannot
// find, on every road that hands messages back, and still writes the package. (The whole
// repository also reports its complex join, which names the column too.)
TEST(SecurityWriter, AFilterNamingAnObjectThatIsGoneIsReported) {
    ARpGateway gw;
    const FullLayer layer = BuildFullLayer(gw);
    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"Sales Reader");
    const std::string column = VxToUtf8(NameText(layer.orderId));
    const std::string text =
        column + " > 10 AND " + column + " < 20 AND " + VxToUtf8(NameText(layer.orderCustomer)) + " = 1";
    package->SetFilters({{layer.orders->GetID(), AAuthorizer::kStatusEnable, ParseFilter(gw, VxFromUtf8(text))}});
    gw.DeleteObject(layer.orderId->GetID());
    const std::string message = "The filter of privilege package \"Sales Reader\" on " +
                                VxToUtf8(NameText(layer.orders)) + " names " + column + ", which does not exist\r\n";
    const std::string written = "<Filters>\n<Mapping status=\"enable\">\n<RefObject id=\"" + IdText(layer.orders) +
                                "\" qualifiedName=\"" + QName(layer.orders) + "\"/>\n<Expr><![CDATA[" + text +
                                "]]></Expr>\n</Mapping>\n</Filters>\n";

    const std::string all = "The expression of ComplexJoin " + VxToUtf8(NameText(layer.join)) + " names " + column +
                            ", which does not exist\r\n\r\n" + message;

    TempDir dir;
    VxString errors;
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&gw, nullptr, errors, VxFromUtf8(dir.File("all.xml")), false, false,
                                                   false, false, QuorvexGenerator::kGenerateAll));
    EXPECT_EQ(VxToUtf8(errors), all);
    EXPECT_NE(ReadFile(dir.File("all.xml")).find(written), std::string::npos);

    VxString script;
    errors.clear();
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gw, script, errors, false, false));
    EXPECT_EQ(VxToUtf8(errors), all);
    EXPECT_NE(VxToUtf8(script).find(written), std::string::npos);

    VxString fileName = VxFromUtf8(dir.File("some.xml"));
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvexForObjectVector(&gw, {package}, {}, fileName));

    std::vector<Ref<ARpObject>> objects{package};
    RenameMap renames;
    errors.clear();
    EXPECT_NE(VxToUtf8(QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&gw, objects, renames, false, errors))
                  .find(written),
              std::string::npos);
    EXPECT_EQ(VxToUtf8(errors), message);
}

// Values without words are refused where they are set; the one status that has none (3)
// is carried by leaving it out.
TEST(SecurityWriter, ValuesWithoutWords) {
    ARpGateway gw;
    // A level outside the six is refused; no objects still writes the list.
    const Ref<AObjectPrivilege> privilege = Make<AObjectPrivilege>(gw, u"O");
    privilege->SetPrivilegeType(kPrivilegeGrant);
    EXPECT_THROW(privilege->SetPrivilegeType(static_cast<PrivilegeType>(7)), ErrorMessage);
    EXPECT_EQ(Element(gw, privilege),
              Opening("ObjectPrivilege", privilege) +
                  " type=\"grant\">\n<Description></Description>\n<Objects>\n</Objects>\n</ObjectPrivilege>\n\n");

    // A type without an element name is refused with its list.
    const Ref<ATypePrivilege> types = Make<ATypePrivilege>(gw, u"T");
    types->SetReadTypes({3001, 4206});
    EXPECT_THROW(types->SetReadTypes({3001, 77, 4206}), ErrorMessage);
    EXPECT_NE(Element(gw, types).find("<ReadTypes>\n<Type name=\"PhysicalTable\"/>\n<Type name=\"Group\"/>\n"
                                      "</ReadTypes>\n"),
              std::string::npos);

    // Status 3 is left out, limits never; a negative limit is written with its bits as an
    // unsigned number.
    const Ref<AQueryPrivilege> limits = Make<AQueryPrivilege>(gw, u"Q");
    limits->SetMaxExecTime(static_cast<AAuthorizer::PrivilegeStatus>(3), -1);
    EXPECT_THROW(limits->SetMaxRows(static_cast<AAuthorizer::PrivilegeStatus>(-1), 0), ErrorMessage);
    limits->SetMaxRows(static_cast<AAuthorizer::PrivilegeStatus>(3), 0);
    limits->SetPopulatePrivilege(AAuthorizer::kStatusWarn);
    EXPECT_EQ(Element(gw, limits),
              Opening("QueryPrivilege", limits) +
                  " maxExecTime=\"4294967295\" maxRows=\"0\" populatePrivilege=\"warn\">\n<Description></Description>\n"
                  "</QueryPrivilege>\n\n");
}

}  // namespace
