// What the repository accepts, a script carries: the values the platform takes are those
// whose words read back, every container it takes is one an element names, and what a new
// object has not been given yet (a name, a container) fails that object's element alone.
#include <functional>

#include "PhysicalFixture.h"
#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "platform/core/BaseStringUtil.h"

namespace qxtest {
namespace {

// Values around and beyond every list's words.
std::vector<int32_t> Candidates() {
    std::vector<int32_t> values = {INT32_MIN, -1000, 4095, 4096, 4097, 9999, INT32_MAX};
    for (int32_t v = -3; v <= 60; ++v) values.push_back(v);
    return values;
}

// A value reads back when the word its writer gives (none: the attribute is left out,
// which the reader takes as the empty word) gives it again.
TEST(WhatScriptsCarry, ThePlatformTakesExactlyTheValuesWhoseWordsReadBack) {
    struct Row {
        const WordList& list;
        std::function<bool(int32_t)> readsBack;
    };
    const Row rows[] = {
        {kJoinTypeWords, [](int32_t v) { return JoinTypeFromText(JoinTypeToText(v)) == v; }},
        {kCallInterfaceWords, [](int32_t v) { return CallInterfaceFromText(CallInterfaceToText(v)) == v; }},
        {kDatabaseTypeWords,
         [](int32_t v) {
             bool unrecognised = false;
             try {
                 return DatabaseTypeFromText(DatabaseTypeToText(v), unrecognised) == v && !unrecognised;
             } catch (const ErrorMessage&) {
                 return false;
             }
         }},
        {kTableTypeWords, [](int32_t v) { return TableTypeFromText(TableTypeToText(v)) == v; }},
        {kOutputTypeWords, [](int32_t v) { return OutputTypeFromText(OutputTypeToText(v)) == v; }},
        {kIsolationLevelWords, [](int32_t v) { return IsolationLevelFromText(IsolationLevelToText(v)) == v; }},
        {kHierarchyTypeWords,
         [](int32_t v) {
             return HierarchyTypeFromText(
                        KpXMLAHierarchy::StringFromHierarchyType(static_cast<KpXMLAHierarchy::HierarchyType>(v))) == v;
         }},
        {kMemberTypeWords, [](int32_t v) { return MemberTypeFromText(MemberTypeToText(v)) == v; }},
        {kAggrTypeWords, [](int32_t v) { return AggrTypeFromText(AggrTypeToText(v)) == v; }},
        {kPrivilegeTypeWords, [](int32_t v) { return PrivilegeTypeFromText(GetPrivilegeTypeString(v)) == v; }},
        {kPrivilegeStatusWords, [](int32_t v) { return PrivilegeStatusFromText(PrivilegeStatusToText(v)) == v; }},
        {kLogStatisticsStatusWords,
         [](int32_t v) { return LogStatisticsStatusFromText(LogStatisticsStatusToText(v)) == v; }},
    };
    for (const Row& row : rows)
        for (int32_t value : Candidates())
            EXPECT_EQ(row.list.Holds(value), row.readsBack(value)) << VxToUtf8(row.list.GetKind()) << " " << value;

    // Data types by their one-word names; object types of type privileges by their tags.
    ARpGateway gw;
    const Ref<AColumn> column = Make<AColumn>(gw, u"C");
    const Ref<ATypePrivilege> types = Make<ATypePrivilege>(gw, u"T");
    std::vector<int32_t> typeIDs = Candidates();
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses())
        typeIDs.push_back(static_cast<int32_t>(meta->GetTypeID()));
    for (int32_t value : typeIDs) {
        VxTypeInfo info;
        info.dataType = static_cast<VxDataType>(value);
        const VxString name = SUVxDataTypeUtility::GetSingleWordVxDataTypeName(info.dataType);
        const bool dataTypeReadsBack =
            !name.empty() && SUVxDataTypeUtility::GetVxDataTypeFromSingleWordName(name) == value;
        bool taken = true;
        try {
            column->SetTypeInfo(info);
        } catch (const ErrorMessage&) {
            taken = false;
        }
        EXPECT_EQ(taken, dataTypeReadsBack) << "data type " << value;

        const VxString& tag = QuorvexGenerator::GetTagName(value);
        const bool typeReadsBack = !tag.empty() && QuorvexGenerator::GetTypeID(tag) == value;
        EXPECT_EQ(ATypePrivilege::IsObjectType(value), typeReadsBack) << "object type " << value;
    }
}

// Every container the platform takes for a class that may also lie in none, and the
// less usual ones of the others, read back where they are.
TEST(WhatScriptsCarry, EveryContainerTheRepositoryTakesReadsBack) {
    struct Row {
        const char* what;
        std::function<void(ARpGateway&)> build;
    };
    const auto database = [](ARpGateway& gw) { return Make<ADatabase>(gw, u"D"); };
    const auto cubeOf = [&](ARpGateway& gw) {
        const Ref<ACubeTable> cube = Make<ACubeTable>(gw, u"Cube");
        cube->SetParentFolder(database(gw));
        return cube;
    };
    const Row rows[] = {
        {"plain column, key and foreign key in a cube table",
         [&](ARpGateway& gw) {
             const Ref<ACubeTable> cube = cubeOf(gw);
             const Ref<AColumn> column = Make<AColumn>(gw, u"Plain");
             column->SetTable(cube);
             Make<ATableKey>(gw, u"K")->SetTable(cube);
             Make<AForeignKey>(gw, u"F")->SetTable(cube);
             Make<ACubeColumn>(gw, u"Cubic")->SetTable(cube);
         }},
        {"schema and table in a catalog",
         [&](ARpGateway& gw) {
             const Ref<ACatalog> catalog = Make<ACatalog>(gw, u"K");
             catalog->SetDatabase(database(gw));
             Make<ASchema>(gw, u"S")->SetParentFolder(catalog);
             Make<ATable>(gw, u"T")->SetParentFolder(catalog);
         }},
        {"key in a level",
         [&](ARpGateway& gw) {
             const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"M");
             const Ref<ADimension> dimension = Make<ADimension>(gw, u"Dim");
             dimension->SetSubjectArea(model);
             const Ref<ALevel> level = Make<ALevel>(gw, u"L");
             level->SetDimension(dimension);
             Make<AKey>(gw, u"Key")->SetEntity(level);
         }},
        {"presentation folders in schema folders, and in nothing",
         [&](ARpGateway& gw) {
             const Ref<ACatalogFolder> catalog = Make<ACatalogFolder>(gw, u"C");
             const Ref<ASchemaFolder> outer = Make<ASchemaFolder>(gw, u"Outer");
             outer->SetParentFolder(catalog);
             const Ref<ASchemaFolder> inner = Make<ASchemaFolder>(gw, u"Inner");
             inner->SetParentFolder(outer);
             const Ref<AEntityFolder> table = Make<AEntityFolder>(gw, u"T");
             table->SetParentFolder(inner);
             Make<AFolderAttr>(gw, u"Col")->SetFolder(table);
             Make<AEntityFolder>(gw, u"Loose");
             Make<AFolderAttr>(gw, u"LooseCol")->SetOverrideLogicalName(true);
         }},
        {"an object of every class that may lie in none, in none",
         [&](ARpGateway& gw) {
             for (const AMetaClass* meta : AMetaClass::ConcreteClasses()) {
                 if (meta->GetScriptForm() != AMetaClass::ScriptForm::kOwnElement) continue;
                 const VoidRef object = gw.CreateObject(meta->GetTypeID());
                 if (object->NeedsContainer())
                     gw.DeleteObject(object->GetID());
                 else
                     object->SetName(VxFromUtf8(meta->GetName()));
             }
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ARpGateway gw;
        row.build(gw);
        ExpectRoundTrip(gw);
    }
}

// An object never named, or never placed where its element must name a container, fails
// its own element: the file roads return false and name it, the string road leaves it
// out, and the rest of the script reads back.
TEST(WhatScriptsCarry, AnObjectLackingWhatItsElementMustGiveFailsAlone) {
    TempDir dir;
    ARpGateway gw;
    const Ref<ADatabase> db = Make<ADatabase>(gw, u"D");
    const Ref<ATable> placed = Make<ATable>(gw, u"Placed");
    placed->SetParentFolder(db);
    Make<ATable>(gw, u"Loose");                     // in no folder
    const VoidRef unnamed = gw.CreateObject(3035);  // an LDAP server never named
    gw.CreateObject(2010);                          // a role is written inside its join's element
    VxString errors;
    EXPECT_FALSE(QuorvexGenerator::GenerateQuorvex(&gw, nullptr, errors, VxFromUtf8(dir.File("s.xml")), false, false,
                                                   false, false, QuorvexGenerator::kGenerateAll));
    const std::string messages = VxToUtf8(errors);
    EXPECT_NE(messages.find("The PhysicalTable \"Loose\" lies in no container, which its element must name"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("The LDAPServer " + VxToUtf8(unnamed->GetID().ToString()) +
                            " has no name, which its element must give"),
              std::string::npos)
        << messages;
    EXPECT_EQ(Occurrences(messages, "which its element must"), 2u) << messages;
    ARpGateway copy;
    const Execution run = ExecuteScript(copy, dir.File("s.xml"), ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    EXPECT_EQ(copy.GetObjectCount(), 2u);

    VxString output, stringErrors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gw, output, stringErrors, false, false));
    EXPECT_EQ(stringErrors, errors);
    EXPECT_EQ(output.find(u"name=\"Loose\""), VxString::npos);
    EXPECT_EQ(output.find(u"<LDAPServer"), VxString::npos);
    EXPECT_NE(output.find(u"name=\"Placed\""), VxString::npos);
}

// A repository of objects that have no element of their own writes no section, as an
// empty one does: the script comes back from its own repository.
TEST(WhatScriptsCarry, ObjectsWithoutElementsWriteNoSection) {
    ARpGateway gw;
    Make<AMktg_SamplingLevel>(gw, u"Sampling");
    gw.CreateObject(2010);  // a role in no join
    const std::string script = ExpectRoundTrip(gw);
    EXPECT_EQ(script.find("DECLARE"), std::string::npos) << script;
    VxString output, errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gw, output, errors, false, false));
    EXPECT_EQ(output, u"");
}

// A script may give the largest serial an identifier carries: the objects it makes
// without one still take serials that a script carries, so the repository's own script
// reads back.
TEST(WhatScriptsCarry, TheLargestSerialAScriptGivesLeavesTheOthersWritable) {
    TempDir dir;
    ARpGateway gw;
    ASSERT_TRUE(
        ExecuteText(gw, dir,
                    DeclareScript("<Database name=\"Top\" id=\"3023:9999999999999999999\" type=\"ODBC200\"/>\n"
                                  "<LDAPServer name=\"Next\"/>\n<Database name=\"Other\" type=\"ODBC200\"/>\n")));
    ASSERT_EQ(gw.GetObjectCount(), 3u);
    std::vector<VoidID> ids;
    gw.FindObjects(LookupAllCondition(), ids);
    for (const VoidID& id : ids) EXPECT_LE(id.GetSerial(), VoidID::kMaxSerial) << VxToUtf8(id.ToString());
    ExpectRoundTrip(gw);
}

// A privilege whose type changed since a package took it at its old level is written, and
// read again, at its own type's level alone: the package's own script changes nothing.
TEST(WhatScriptsCarry, AnObjectPrivilegeLeavesTheLevelItNoLongerHas) {
    const auto build = [](ARpGateway& gw) {
        const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"Package");
        const Ref<AObjectPrivilege> privilege = Make<AObjectPrivilege>(gw, u"Privilege");
        privilege->SetPrivilegeType(kPrivilegeRead);
        package->SetReadPrivilege(privilege);
        privilege->SetPrivilegeType(kPrivilegeAll);
        package->SetAllPrivilege(privilege);
        return std::make_pair(package, privilege);
    };
    ARpGateway gw, untouched;
    // Named handles, not a structured binding, which clang 14 cannot capture.
    const auto built = build(gw);
    const Ref<APrivilegePackage>& package = built.first;
    const Ref<AObjectPrivilege>& privilege = built.second;
    build(untouched);
    ExpectOwnScriptChangesNothing(gw, untouched, [&](const ARpGateway&, const ARpGateway&) {
        EXPECT_TRUE(package->GetReadPrivilege().IsNull());
        EXPECT_EQ(package->GetAllPrivilege(), privilege);
    });
    const std::string script = ExpectRoundTrip(gw);
    EXPECT_EQ(Occurrences(script, "<RefObjectPrivilege"), 1u) << script;

    // A type privilege listing every object type a script names reads back.
    const Ref<ATypePrivilege> types = Make<ATypePrivilege>(gw, u"Types");
    std::vector<int32_t> all = {1};
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses())
        if (ATypePrivilege::IsObjectType(meta->GetTypeID())) all.push_back(static_cast<int32_t>(meta->GetTypeID()));
    types->SetNoAccessTypes(all);
    ARpGateway copy;
    ExpectRoundTrip(gw, copy);
    std::vector<VoidID> read;
    copy.FindObjects(InterfaceTypeCondition(4202), read);
    ASSERT_EQ(read.size(), 1u);
    std::vector<int32_t> readTypes;
    Ref<ATypePrivilege>(copy.GetObject(read[0]))->GetNoAccessTypes(readTypes);
    EXPECT_EQ(readTypes, all);
}

}  // namespace
}  // namespace qxtest
