// The repository refuses, where it is set, whatever no script can carry: texts with a
// character that XML cannot hold, values that have no word, containers that no element
// can name, empty names of objects that scripts name by name, a unique number of 0 and
// identifiers beyond what a script's identifier text holds. A refused value leaves the
// object as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/MetadataUtil.h"

using qxtest::Make;

namespace {

// Runs set, which must raise a message holding what; returns the message.
std::string Refusal(const std::function<void()>& set, const std::string& what) {
    // Only ErrorMessage is caught, so any other exception thrown by set escapes and ends the test.
    try {
        set();
    } catch (const ErrorMessage& e) {
        // A substring match, so callers may pass a fragment of the message, such as "has no word",
        // rather than all of it.
        EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        // The full message is returned so that callers can check more of it, as the text test does
        // for raw control characters.
        return e.what();
    }
    ADD_FAILURE() << "accepted; expected a refusal naming " << what;
    // An accepted value gives the empty string, so a caller that inspects the message finds
    // nothing rather than stale text.
    return std::string();
}

}  // namespace

// Each value that has a word is taken; each other is refused by its kind and value, and
// the property keeps what it held.
TEST(CarriedValues, WordSettersTakeOnlyValuesThatHaveWords) {
    // Setters are driven through int32_t wrappers, so a value outside an enumeration reaches each
    // setter through a cast.
    ARpGateway gw;
    const Ref<ADatabase> db = Make<ADatabase>(gw, u"D");
    const Ref<AConnectionPool> pool = Make<AConnectionPool>(gw, u"P");
    const Ref<ATable> table = Make<ATable>(gw, u"T");
    const Ref<ACubeColumn> cubeColumn = Make<ACubeColumn>(gw, u"C");
    const Ref<AHierarchy> hierarchy = Make<AHierarchy>(gw, u"H");
    const Ref<ALogicalForeignKey> foreignKey = Make<ALogicalForeignKey>(gw, u"F");
    const Ref<ARelationship> join = Make<ARelationship>(gw, u"J");
    const Ref<AUser> user = Make<AUser>(gw, u"U");
    const Ref<ASecurityRole> group = Make<ASecurityRole>(gw, u"G");
    const Ref<AObjectPrivilege> privilege = Make<AObjectPrivilege>(gw, u"O");
    const Ref<AQueryPrivilege> limits = Make<AQueryPrivilege>(gw, u"Q");
    // kind labels the trace and is also the word spliced into the expected refusal text. Each
    // value in taken must read back unchanged, and each value in refused must raise.
    struct Row {
        const char* kind;
        std::function<void(int32_t)> set;
        std::function<int32_t()> get;
        std::vector<int32_t> taken, refused;
    };
    using S = AAuthorizer::PrivilegeStatus;
    // Each refused list brackets its taken values: database type takes 0, 33, 35, 54 and 4096 and
    // refuses -1, 34, 37, 55, 4095 and 4097, so gaps inside the range and the neighbours of a lone
    // value are both tried. Two setters of the same property on different classes share a kind,
    // and log statistics status refuses 0 because its first taken value is 1.
    const Row rows[] = {
        {"database type",
         [&](int32_t v) { db->SetTargetType(ServerInfo::TargetType(v)); },
         [&] { return db->GetTargetType(); },
         {0, 33, 35, 54, 4096},
         {-1, 34, 37, 55, 4095, 4097}},
        {"call interface",
         [&](int32_t v) { pool->SetCallInterface(v); },
         [&] { return pool->GetCallInterface(); },
         {0, 1, 16},
         {-1, 17}},
        {"output type",
         [&](int32_t v) { pool->SetOutputType(v); },
         [&] { return pool->GetOutputType(); },
         {0, 3},
         {-1, 4}},
        {"isolation level",
         [&](int32_t v) { pool->SetIsolationLevel(v); },
         [&] { return pool->GetIsolationLevel(); },
         {0, 4},
         {-1, 5}},
        {"table type",
         [&](int32_t v) { table->SetTableType(TableType(v)); },
         [&] { return table->GetTableType(); },
         {0, 3},
         {-1, 4}},
        {"aggregation type",
         [&](int32_t v) { cubeColumn->SetAggrType(KpXMLAUnit::AggrType(v)); },
         [&] { return cubeColumn->GetAggrType(); },
         {0, 4, 9},
         {-1, 5, 8, 10}},
        {"member type",
         [&](int32_t v) { hierarchy->SetMemberType(v); },
         [&] { return hierarchy->GetMemberType(); },
         {0, 4},
         {-1, 5}},
        {"hierarchy type",
         [&](int32_t v) { hierarchy->SetHierarchyType(KpXMLAHierarchy::HierarchyType(v)); },
         [&] { return hierarchy->GetHierarchyType(); },
         {0, 4},
         {-1, 5}},
        {"join type",
         [&](int32_t v) { foreignKey->SetJoinType(SqlTableRef::JoinType(v)); },
         [&] { return foreignKey->GetJoinType(); },
         {0, 4},
         {-1, 5}},
        {"join type",
         [&](int32_t v) { join->SetJoinType(SqlTableRef::JoinType(v)); },
         [&] { return join->GetJoinType(); },
         {0, 4},
         {-1, 5}},
        {"log statistics status",
         [&](int32_t v) { user->SetLogStatisticsStatus(AAuthorizer::LogStatisticsStatus(v)); },
         [&] { return user->GetLogStatisticsStatus(); },
         {1, 2},
         {0, 3}},
        {"log statistics status",
         [&](int32_t v) { group->SetLogStatisticsStatus(AAuthorizer::LogStatisticsStatus(v)); },
         [&] { return group->GetLogStatisticsStatus(); },
         {1, 2},
         {0, 3}},
        {"privilege type",
         [&](int32_t v) { privilege->SetPrivilegeType(PrivilegeType(v)); },
         [&] { return privilege->GetPrivilegeType(); },
         {1, 6},
         {0, 7}},
        {"privilege status",
         [&](int32_t v) { limits->SetPopulatePrivilege(S(v)); },
         [&] { return limits->GetPopulatePrivilege(); },
         {0, 3},
         {-1, 4}},
        {"privilege status",
         [&](int32_t v) { limits->SetExecPhysicalPrivilege(S(v)); },
         [&] { return limits->GetExecPhysicalPrivilege(); },
         {0, 3},
         {-1, 4}},
        {"privilege status",
         [&](int32_t v) { limits->SetMaxRows(S(v), 10); },
         [&] {
             // GetMaxRows returns the status and writes the limit into its argument; only the
             // status is compared, so the local limit is thrown away.
             int32_t limit = 0;
             return limits->GetMaxRows(limit);
         },
         {0, 3},
         {-1, 4}},
        {"privilege status",
         [&](int32_t v) { limits->SetMaxExecTime(S(v), 10); },
         [&] {
             // Same form as the row count getter: the limit set to 10 above is not checked.
             int32_t limit = 0;
             return limits->GetMaxExecTime(limit);
         },
         {0, 3},
         {-1, 4}},
    };
    // Each row runs its taken values first, then its refused ones against a known held value.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        for (int32_t value : row.taken) {
            row.set(value);
            EXPECT_EQ(row.get(), value);
        }
        // After the taken loop the property holds the last taken value; setting the first one
        // again fixes what each refusal must leave in place. For database type, the loop ends on
        // 4096, the property is reset to 0, and 34 must then leave 0.
        const int32_t kept = row.taken.front();
        row.set(kept);
        for (int32_t value : row.refused) {
            // For example, database type with 34 must raise a message containing "The database
            // type 34 has no word that a script can carry".
            Refusal([&] { row.set(value); }, std::string("The ") + row.kind + " " + std::to_string(value) +
                                                 " has no word that a script can carry");
            EXPECT_EQ(row.get(), kept);
        }
    }

    // A column's data type, among its other values, and a role's multiplicity.
    const Ref<AColumn> column = Make<AColumn>(gw, u"Col");
    // Only dataType is set, to boolean; the rest of the type info keeps its default and must read
    // back equal as a whole.
    VxTypeInfo type;
    type.dataType = kVxBoolean;
    column->SetTypeInfo(type);
    // -1 lies below the enumeration and kVxDataTypeCount lies at its end; each copy differs from
    // type only in dataType.
    for (int32_t value : {-1, static_cast<int32_t>(kVxDataTypeCount)}) {
        VxTypeInfo odd = type;
        odd.dataType = static_cast<VxDataType>(value);
        Refusal([&] { column->SetTypeInfo(odd); }, "The data type " + std::to_string(value) + " has no word");
    }
    // Both refusals must have left the type info exactly as set before the loop.
    VxTypeInfo held;
    column->GetTypeInfo(held);
    EXPECT_EQ(held, type);

    using M = MultiplicityDefn;
    // The role is made by type number rather than with Make, so it has no name.
    const Ref<ARole> role(gw.CreateObject(2010));
    // The last entry carries counts -5 and 70 with many to many; the comment before the refused
    // list says counts go only with that kind.
    const M taken[] = {{M::kZero, M::kOne, 0, 0},
                       {M::kOne, M::kMany, 0, 0},
                       {M::kUndetermined, M::kUndetermined, 0, 0},
                       {M::kMany, M::kMany, -5, 70}};
    for (const M& m : taken) {
        role->SetMultiplicity(Multiplicity(m));
        Multiplicity out;
        role->GetMultiplicity(out);
        // Each multiplicity must survive the trip into Multiplicity, through the role and back to
        // a definition.
        EXPECT_EQ(out.ToMultiplicityDefn(), m);
    }
    // Pairs that no word names, and counts that go with other kinds than many to many.
    const M refused[] = {{M::kZero, M::kZero, 0, 0},
                         {M::kMany, M::kOne, 0, 0},
                         {M::kUndetermined, M::kOne, 0, 0},
                         {M::kOne, M::kMany, 1, 2},
                         {M::kUndetermined, M::kUndetermined, 0, 3},
                         {7, 7, 0, 0}};
    // Includes many to one, the reverse of the taken one to many, and counts on one to many; the
    // role keeps the last taken value, many to many with -5 and 70.
    for (const M& m : refused) Refusal([&] { role->SetMultiplicity(Multiplicity(m)); }, "has no word");
    Multiplicity out;
    role->GetMultiplicity(out);
    EXPECT_EQ(out.ToMultiplicityDefn(), taken[3]);
}

// A type privilege lists the types that scripts name by an element name; an object
// privilege fills the level of its own type.
TEST(CarriedValues, PrivilegesHoldOnlyWhatTheirElementsName) {
    ARpGateway gw;
    const Ref<ATypePrivilege> types = Make<ATypePrivilege>(gw, u"Types");
    // 3001 appears twice and the read-back must equal the list exactly, so order and duplicates
    // are both kept.
    const std::vector<int32_t> taken = {1, 2010, 2027, 3001, 3900, 4217, 3001};
    types->SetReadTypes(taken);
    // Each refused type is tried in both the read and the grant list.
    for (int32_t type : {0, 9999, 4022 /* sampling levels have no element */, -3001}) {
        Refusal(
            [&] {
                // The list starts with 3023 and ends with the bad type; the whole list is refused,
                // not just the bad entry, as the check after the loop shows.
                types->SetReadTypes({3023, type});
            },
            "The object type " + std::to_string(type) + " of a type privilege has no element name");
        // Only the common prefix is matched here; the read list check above pins the rest of the
        // wording.
        Refusal([&] { types->SetGrantTypes({type}); }, "The object type " + std::to_string(type));
    }
    std::vector<int32_t> held;
    types->GetReadTypes(held);
    EXPECT_EQ(held, taken);

    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"Package");
    const Ref<AObjectPrivilege> read = Make<AObjectPrivilege>(gw, u"Read");
    // read's type is read, matching the level it is set at on the next line.
    read->SetPrivilegeType(kPrivilegeRead);
    package->SetReadPrivilege(read);
    // The all level refuses a privilege whose own type is another one; the message names the
    // level's type by number and the level stays null.
    Refusal([&] { package->SetAllPrivilege(read); }, "cannot be a package's privilege of type 6");
    EXPECT_TRUE(package->GetAllPrivilege().IsNull());
    package->SetAllPrivilege(Ref<AObjectPrivilege>());
    // A privilege whose type changes leaves the level it was set at: a script would
    // place it by its new type.
    read->SetPrivilegeType(kPrivilegeAll);
    // Once read's type is all, its read level reports null even though SetReadPrivilege was never
    // called again.
    EXPECT_TRUE(package->GetReadPrivilege().IsNull());
    read->SetPrivilegeType(kPrivilegeRead);
    // With its type read again, the read level reports it again.
    EXPECT_EQ(package->GetReadPrivilege(), read);
}

// Every text an object holds, its description, aliases and the texts inside its values
// included, refuses a character that no script can carry, as a name does.
TEST(CarriedValues, TextsRefuseCharactersNoScriptCanCarry) {
    // Each row sets a text through a different property, including ones nested in lists, maps,
    // feature tables and values, and reads back the same text.
    ARpGateway gw;
    const Ref<ADatabase> db = Make<ADatabase>(gw, u"D");
    const Ref<AConnectionPool> pool = Make<AConnectionPool>(gw, u"P");
    const Ref<ATable> table = Make<ATable>(gw, u"T");
    const Ref<ASessionVariableBlock> block = Make<ASessionVariableBlock>(gw, u"B");
    const Ref<AEntityFolder> presentation = Make<AEntityFolder>(gw, u"E");
    const Ref<ALevel> level = Make<ALevel>(gw, u"L");
    const Ref<AQueryObject> query = Make<AQueryObject>(gw, u"Q");
    const Ref<AUser> user = Make<AUser>(gw, u"U");
    struct Row {
        const char* what;
        std::function<void(const VxString&)> set;
        std::function<VxString()> get;
    };
    const Row rows[] = {
        {"description", [&](const VxString& t) { table->SetDescription(t); }, [&] { return table->GetDescription(); }},
        {"text property", [&](const VxString& t) { pool->SetDataSource(t); }, [&] { return pool->GetDataSource(); }},
        {"user's full name", [&](const VxString& t) { user->SetFullName(t); }, [&] { return user->GetFullName(); }},
        {"query text", [&](const VxString& t) { query->SetQueryString(t); }, [&] { return query->GetQueryString(); }},
        {"initialisation string", [&](const VxString& t) { block->SetInitString(t); },
         [&] { return block->GetInitString(); }},
        {"alias",
         [&](const VxString& t) {
             // The text under test is the second alias, so the getter reads the last one.
             presentation->SetAliases({u"first", t});
         },
         [&] {
             std::vector<VxString> aliases;
             presentation->GetAliases(aliases);
             // An empty list yields the empty string, so a lost alias fails the comparison instead
             // of reading past the end.
             return aliases.empty() ? VxString() : aliases.back();
         }},
        {"statement",
         [&](const VxString& t) {
             // The text is the second statement, paired with false, after a fixed first one.
             pool->SetPostConnectStrings({{u"SET X", true}, {t, false}});
         },
         [&] {
             std::vector<VxStringBoolean> list;
             pool->GetPostConnectStrings(list);
             return list.empty() ? VxString() : list.back().text;
         }},
        {"database-specific string",
         [&](const VxString& t) {
             // A single-entry map, so begin() in the getter is that entry.
             table->SetDbSpecificStrings({{ServerInfo::kDunvik, t}});
         },
         [&] {
             DbSpecificStrings map;
             table->GetDbSpecificStrings(map);
             return map.empty() ? VxString() : map.begin()->second;
         }},
        {"feature text",
         [&](const VxString& t) {
             // A fresh table holds only this feature; 2014 is the last text feature the
             // written-form test takes.
             DatabaseFeaturesTable features;
             features.SetStringFeatureValue(2014, t);
             db->SetFeaturesTable(features);
         },
         [&] {
             DatabaseFeaturesTable features;
             db->GetFeaturesTable(features);
             return features.GetStringFeatureValue(2014);
         }},
        {"level constant", [&](const VxString& t) { level->SetLevelConstant(PrimitiveValue(kVxVarChar, t)); },
         [&] {
             PrimitiveValue value;
             level->GetLevelConstant(value);
             // The constant is read back as text, so a VARCHAR value that keeps its text compares
             // equal to kept.
             return value.ToString();
         }},
    };
    // Tab, line feed, carriage return and a character outside the Basic Multilingual Plane, a
    // surrogate pair in UTF-16, must all be accepted as they are.
    const VxString kept = u"tab\tline\nreturn\r \U0001F600";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.set(kept);
        EXPECT_EQ(row.get(), kept);
        // XML 1.0 allows none of these: the control characters 0x01 and 0x1F, the noncharacters
        // U+FFFE and U+FFFF, and the lone surrogate U+D800.
        for (char16_t bad : {u'\x01', u'\x1F', u'\xFFFE', u'\xFFFF', u'\xD800'}) {
            const std::string message =
                Refusal([&] { row.set(VxString(u"a") + bad + u"b"); }, "holds the character U+");
            // char may be signed, so c > 0 leaves out the bytes of multi-byte UTF-8, which read as
            // negative; only 1 to 31 count as raw control characters.
            EXPECT_EQ(std::find_if(message.begin(), message.end(), [](char c) { return c > 0 && c < 0x20; }),
                      message.end())
                << "a raw control character in the message";
            // The refused text must not replace the text set before the loop.
            EXPECT_EQ(row.get(), kept);
        }
    }
    // The full wording: the bad character appears in the quoted text as "<U+0001>", not as itself.
    Refusal([&] { table->SetDescription(VxString(u"a") + u'\x01'); },
            "The text \"a<U+0001>\" holds the character U+0001");
    // A database-specific string of a database type that has no word is refused too.
    Refusal([&] { table->SetDbSpecificStrings({{ServerInfo::TargetType(34), u"x"}}); }, "The database type 34");
}

// A container is refused unless the element of the object's class can name one of its
// class; the object stays where it was.
TEST(CarriedValues, ContainersAreThoseAnElementCanName) {
    ARpGateway gw;
    const Ref<ADatabase> db = Make<ADatabase>(gw, u"D");
    const Ref<ACatalog> catalog = Make<ACatalog>(gw, u"K");
    const Ref<ASchema> schema = Make<ASchema>(gw, u"S");
    const Ref<ATable> table = Make<ATable>(gw, u"T");
    const Ref<ACubeTable> cube = Make<ACubeTable>(gw, u"Q");
    const Ref<ASubjectArea> model = Make<ASubjectArea>(gw, u"M");
    const Ref<ALogicalTable> logical = Make<ALogicalTable>(gw, u"LT");
    const Ref<ADimension> dimension = Make<ADimension>(gw, u"Dim");
    const Ref<ALevel> level = Make<ALevel>(gw, u"L");
    const Ref<ACatalogFolder> presentation = Make<ACatalogFolder>(gw, u"PC");
    const Ref<ASchemaFolder> folder = Make<ASchemaFolder>(gw, u"PS");
    const Ref<AEntityFolder> presentationTable = Make<AEntityFolder>(gw, u"PT");
    struct Row {
        const char* what;
        VoidRef object;
        std::function<void(const VoidRef&)> place;
        std::vector<VoidRef> taken, refused;
    };
    // made creates an object by type number, without a name; each is named "x" inside the loop
    // before it is placed.
    const auto made = [&](long type) { return gw.CreateObject(type); };
    // as returns its argument unchanged.
    const auto as = [](auto setter) { return setter; };
    const Ref<ACubeColumn> cubeColumn(made(3043));
    const Ref<AColumn> column(made(3003));
    const Ref<ACubeTable> movedCube(made(3039));
    const Ref<ASchema> movedSchema(made(3027));
    const Ref<ATable> movedTable(made(3001));
    const Ref<AFolderAttr> presentationColumn(made(4010));
    const Ref<AEntityFolder> innerTable(made(4008));
    const Ref<ACatalogFolder> innerCatalog(made(4004));
    const Ref<ALogicalForeignKey> foreignKey(made(2033));
    const Ref<AKey> key(made(2008));
    const Ref<AForeignKey> physicalKey(made(3006));
    // Each taken container is applied in order and must become the parent, and each refused one
    // must leave the parent the last taken one set. The schema, for instance, lies in the catalog
    // when the schema container is refused. A row with nothing taken meets its refusals while its
    // object lies in none.
    const Row rows[] = {
        {"cube column",
         cubeColumn,
         as([&](const VoidRef& p) { cubeColumn->SetTable(Ref<ATable>(p)); }),
         {cube},
         {table}},
        {"physical column", column, as([&](const VoidRef& p) { column->SetTable(Ref<ATable>(p)); }), {table, cube}, {}},
        {"cube table",
         movedCube,
         as([&](const VoidRef& p) { movedCube->SetParentFolder(Ref<APhysicalDataFolder>(p)); }),
         {db},
         {catalog, schema}},
        {"schema",
         movedSchema,
         as([&](const VoidRef& p) { movedSchema->SetParentFolder(Ref<APhysicalDataFolder>(p)); }),
         {db, catalog},
         {schema}},
        {"physical table",
         movedTable,
         as([&](const VoidRef& p) { movedTable->SetParentFolder(Ref<APhysicalDataFolder>(p)); }),
         {db, catalog, schema},
         {}},
        {"physical foreign key",
         physicalKey,
         as([&](const VoidRef& p) { physicalKey->SetTable(Ref<ADataComposite>(p)); }),
         {table, cube},
         {}},
        {"presentation column",
         presentationColumn,
         as([&](const VoidRef& p) { presentationColumn->SetFolder(Ref<AFolder>(p)); }),
         {presentationTable},
         {presentation, folder}},
        {"presentation table",
         innerTable,
         as([&](const VoidRef& p) { innerTable->SetParentFolder(Ref<AFolder>(p)); }),
         {presentation, folder},
         {presentationTable}},
        {"presentation catalog",
         innerCatalog,
         as([&](const VoidRef& p) { innerCatalog->SetParentFolder(Ref<AFolder>(p)); }),
         {},
         {presentation, folder, presentationTable}},
        {"logical foreign key",
         foreignKey,
         as([&](const VoidRef& p) { foreignKey->SetEntity(Ref<AEntity>(p)); }),
         {logical},
         {level}},
        {"logical key", key, as([&](const VoidRef& p) { key->SetEntity(Ref<AEntity>(p)); }), {logical, level}, {}},
        {"generic",
         column,
         as([&](const VoidRef& p) { MetadataUtil::SetParent(column, p); }),
         {},
         {db, model, dimension}},
    };
    // Each row ends by placing the object in none, so the generic row, which reuses column, starts
    // with column in no container.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Naming the object "x" fixes the quoted name that ends just before the expected fragment.
        row.object->SetName(u"x");
        for (const VoidRef& container : row.taken) {
            row.place(container);
            EXPECT_EQ(row.object->GetParent(), container);
        }
        // The parent left by the last taken container, or none when nothing was taken.
        const VoidRef kept = row.object->GetParent();
        for (const VoidRef& container : row.refused) {
            // The expected fragment follows the object's quoted name, for example "\" cannot lie
            // in the ATable \"T\"" when the cube column is given the table T.
            Refusal([&] { row.place(container); }, "\" cannot lie in the " +
                                                       std::string(container->GetMetaClass()->GetName()) + " \"" +
                                                       VxToUtf8(container->GetName()) + "\"");
            EXPECT_EQ(row.object->GetParent(), kept);
        }
        // Placing in none is accepted for every row and clears the parent.
        row.place(VoidRef());  // none: where a new object lies
        EXPECT_TRUE(row.object->GetParent().IsNull());
    }
    // A logical foreign key refused by a level stays listed by its table alone.
    foreignKey->SetEntity(logical);
    // The key first lies in logical, so the refusal must leave it there.
    Refusal([&] { foreignKey->SetEntity(level); }, "cannot lie in the ALevel");
    std::vector<VoidID> listed;
    for (RelArgIter<ALogicalForeignKey> it = logical->GetForeignKeys(); !it.AtEnd(); ++it)
        listed.push_back((*it)->GetID());
    // The table's list still names exactly this key and nothing from the level.
    EXPECT_EQ(listed, qxtest::Ids(foreignKey));
}

// An object whose class has an element of its own is named by its name, so it cannot be
// given the empty one; objects that scripts carry otherwise can.
TEST(CarriedValues, EmptyNamesAreRefusedWhereScriptsNameTheObject) {
    ARpGateway gw;
    // Every concrete class is created and named, then given the empty name; its script form
    // decides whether that is refused.
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses()) {
        SCOPED_TRACE(meta->GetName());
        const VoidRef object = gw.CreateObject(meta->GetTypeID());
        // Objects from CreateObject start unnamed, so the empty name is what a new object holds
        // even where setting it is refused.
        EXPECT_TRUE(object->GetName().empty()) << "a new object has no name yet";
        object->SetName(u"named");
        if (meta->GetScriptForm() == AMetaClass::ScriptForm::kOwnElement) {
            Refusal([&] { object->SetName(u""); }, "cannot have the empty name");
            // A refused empty name keeps the name set just before.
            EXPECT_EQ(object->GetName(), u"named");
        } else {
            object->SetName(u"");
            EXPECT_TRUE(object->GetName().empty());
        }
    }
    // Pins three classes' forms: 2010 is the type the multiplicity test uses for a role, and 4022
    // and 3001 appear in the privilege and container tests.
    EXPECT_EQ(AMetaClass::FromTypeID(2010)->GetScriptForm(), AMetaClass::ScriptForm::kNested);
    EXPECT_EQ(AMetaClass::FromTypeID(4022)->GetScriptForm(), AMetaClass::ScriptForm::kNone);
    EXPECT_EQ(AMetaClass::FromTypeID(3001)->GetScriptForm(), AMetaClass::ScriptForm::kOwnElement);
}

// Values that a script writes in a form of its own (a mask as five flags, a constant as a
// literal, a feature by its name, a row count or base time left out at its default, a date
// to the second, a name between quotes) are taken only when that form gives them back;
// any other is refused by its value, and the property keeps what it held.
TEST(CarriedValues, ValuesAreTakenOnlyWhereTheirWrittenFormGivesThemBack) {
    ARpGateway gw;
    const Ref<ACatalog> catalog = Make<ACatalog>(gw, u"C");
    const Ref<ALevel> level = Make<ALevel>(gw, u"L");
    const Ref<ADatabase> database = Make<ADatabase>(gw, u"D");
    const Ref<ASessionVariableBlock> block = Make<ASessionVariableBlock>(gw, u"B");

    // Default privileges: exactly the ORs of the five masks.
    const std::vector<uint16_t> masks = {0, 0x01, 0x03, 0x07, 0x17, 0xFF};
    catalog->SetDefaultPrivileges(0x07);
    // All 65536 16-bit masks are tried. The counter is 32 bits wide because a 16-bit counter would
    // wrap after 0xFFFF and never stop.
    for (uint32_t mask = 0; mask <= 0xFFFF; ++mask) {
        const bool standard = std::find(masks.begin(), masks.end(), mask) != masks.end();
        try {
            catalog->SetDefaultPrivileges(static_cast<uint16_t>(mask));
            EXPECT_TRUE(standard) << "mask " << mask << " taken";
            // A taken mask is reset to 0x07 at once, so both branches end with 0x07 held.
            catalog->SetDefaultPrivileges(0x07);
        } catch (const ErrorMessage&) {
            EXPECT_FALSE(standard) << "mask " << mask << " refused";
        }
        // ASSERT stops the test at the first mask that changes the held value, rather than
        // reporting up to 65536 failures.
        ASSERT_EQ(catalog->GetDefaultPrivileges(), 0x07);
    }
    // 0x1F is not in the list; the message writes it in hex with upper-case digits.
    Refusal([&] { catalog->SetDefaultPrivileges(0x1F); }, "The default privileges 0x1F are no combination");

    struct Case {
        const char* what;
        std::function<void()> set;
        std::string refusal;  // empty: taken
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // The returned closure copies value and reaches level by reference, so each case sets its own
    // constant when run.
    const auto constant = [&](PrimitiveValue value) { return [&, value] { level->SetLevelConstant(value); }; };
    const auto feature = [&](int32_t id) {
        return [&, id] {
            DatabaseFeaturesTable features;
            features.SetStringFeatureValue(id, u"text");
            database->SetFeaturesTable(features);
        };
    };
    // The same count goes to four new objects of different classes; the first refusal throws
    // before the rest are made.
    const auto rowCount = [&](double count) {
        return [&, count] {
            Make<ATable>(gw, u"T")->SetRowCount(count);
            Make<AColumn>(gw, u"C")->SetRowCount(count);
            Make<AHierarchy>(gw, u"H")->SetRowCount(count);
            Make<APhysicalLevel>(gw, u"P")->SetRowCount(count);
        };
    };
    // Taken row counts are 0, -1, -0.49 and infinity, while -0.5, -2, NaN and -infinity are
    // refused. Taken text features include 2000 and 2014, while 1999, 2015 and -1 are refused. For
    // names, a quote is refused only where a dot follows it.
    const Case cases[] = {
        {"a VARCHAR constant", constant(PrimitiveValue(kVxVarChar, u"it's")), ""},
        {"a BIGINT constant", constant(PrimitiveValue::FromInteger(5000000000)), ""},
        {"a DOUBLE constant", constant(PrimitiveValue::FromDouble(-0.25)), ""},
        {"a BOOLEAN constant", constant(PrimitiveValue::FromBool(false)), ""},
        {"an untyped constant", constant(PrimitiveValue(kVxUnknown, u"x y")), ""},
        {"an untyped constant with no text", constant(PrimitiveValue(kVxUnknown, u"")),
         "The value UNKNOWN  reads back from a script as no value"},
        {"no constant", constant(PrimitiveValue()), ""},
        {"a CHAR constant", constant(PrimitiveValue(kVxChar, u"a")),
         "The value CHAR a reads back from a script as VARCHAR a"},
        {"a SMALLINT constant", constant(PrimitiveValue(kVxSmallInt, u"7")), "SMALLINT 7 reads back"},
        {"a DECIMAL constant", constant(PrimitiveValue(kVxDecimal, u"1.5")), "as DOUBLE 1.5"},
        {"an INTEGER beyond 32 bits", constant(PrimitiveValue(kVxInteger, u"5000000000")), "as BIGINT"},
        {"a LONGVARCHAR constant", constant(PrimitiveValue(kVxLongVarChar, u"")), "LONGVARCHAR"},
        {"a TIMESTAMP constant", constant(PrimitiveValue(kVxTimestamp, u"2024-01-01 00:00:00")), "as UNKNOWN"},
        {"a DOUBLE NaN", constant(PrimitiveValue::FromDouble(nan)), "The value DOUBLE NaN"},
        {"a DOUBLE infinity", constant(PrimitiveValue::FromDouble(-inf)), "The value DOUBLE -INF"},
        {"a typed null", constant(PrimitiveValue::Null(kVxInteger)), "null of type INTEGER reads back"},
        {"an INTEGER that is no number", constant(PrimitiveValue(kVxInteger, u"x")), "INTEGER x"},
        {"a constant of type 25", constant(PrimitiveValue(static_cast<VxDataType>(25), u"x")), "The data type 25"},
        {"a constant of type -1", constant(PrimitiveValue(static_cast<VxDataType>(-1), u"1")), "The data type -1"},
        {"a text feature", feature(2000), ""},
        {"the last text feature", feature(2014), ""},
        {"a text at 2015", feature(2015), "The database feature 2015 names no text feature"},
        {"a text at 1999", feature(1999), "The database feature 1999"},
        {"a text at -1", feature(-1), "The database feature -1"},
        {"a row count of 0", rowCount(0), ""},
        {"an unknown row count", rowCount(-1), ""},
        {"a row count just above -0.5", rowCount(-0.49), ""},
        {"an infinite row count", rowCount(inf), ""},
        {"a row count of NaN", rowCount(nan), "The row count NaN is neither"},
        {"a row count of -INF", rowCount(-inf), "The row count -INF"},
        {"a row count of -0.5", rowCount(-0.5), "The row count -0.5"},
        {"a row count of -2", rowCount(-2), "The row count -2"},
        {"a base time", [&] { block->SetBaseTime(VxDateTime(1, 1, 1, 0, 0, 0)); }, ""},
        {"a null base time", [&] { block->SetBaseTime(VxDateTime()); }, "The base time cannot be the null date-time"},
        {"a name with a quote", [&] { catalog->SetName(u"a\"b\".\""); }, "a\"b\".\"\" holds a double quote"},
        {"a name with quotes and dots apart", [&] { catalog->SetName(u"\"a\" . \"b\""); }, ""},
        {"a name ending in a quote", [&] { catalog->SetName(u"ab\""); }, ""},
        {"a name with a quote before a dot", [&] { level->SetName(u"x\".y"); },
         "The name \"x\".y\" holds a double quote followed by a dot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level's constant and name are saved before each case so that a refusal can be
        // checked against them.
        PrimitiveValue constantBefore;
        level->GetLevelConstant(constantBefore);
        const VxString nameBefore = level->GetName();
        if (c.refusal.empty()) {
            // A taken case is only checked for not throwing; its saved values are unused.
            EXPECT_NO_THROW(c.set());
            continue;
        }
        // After a refusal the level's constant and name must be unchanged; for a case that sets
        // another object this holds trivially.
        Refusal(c.set, c.refusal);
        PrimitiveValue constantAfter;
        level->GetLevelConstant(constantAfter);
        EXPECT_EQ(constantAfter, constantBefore);
        EXPECT_EQ(level->GetName(), nameBefore);
    }
    // The null base time was refused, so the block still holds the earliest time taken earlier.
    EXPECT_EQ(block->GetBaseTime(), VxDateTime(1, 1, 1, 0, 0, 0));
}

// An object privilege's objects and a privilege filter's object are named by their own
// elements: an object of a class that has none (a join's role, a link between levels, a
// column mapping's definition) is refused, and the privilege or package keeps what it had.
TEST(CarriedValues, PrivilegesNameOnlyObjectsThatHaveElements) {
    ARpGateway gw;
    const Ref<AObjectPrivilege> privilege = Make<AObjectPrivilege>(gw, u"Read");
    const Ref<APrivilegePackage> package = Make<APrivilegePackage>(gw, u"Package");
    const Ref<ATable> table = Make<ATable>(gw, u"T");
    // Members go straight into the privilege's object relation by its id, bypassing any setter, so
    // the refusal must come from the relation insert.
    const auto add = [&](const VoidRef& member) {
        ARelation::InsertRelationship(privilege->GetObjects().GetRelID(), {VoidRef(privilege), member});
    };
    add(VoidRef(table));
    package->SetFilters({FilterMapEntry{table->GetID(), AAuthorizer::kStatusEnable, Expr()}});
    for (long type : {2010L, 2027L, 3900L}) {
        const VoidRef nested = gw.CreateObject(type);
        nested->SetName(u"N");
        // The class name from the metaclass is what both expected messages must contain.
        const std::string className = AMetaClass::FromTypeID(type)->GetName();
        SCOPED_TRACE(className);
        Refusal([&] { add(nested); }, "An object privilege cannot name the " + className);
        Refusal(
            [&] {
                package->SetFilters({FilterMapEntry{nested->GetID(), AAuthorizer::kStatusEnable, Expr()}});
            },
            "A privilege filter cannot name the " + className);
        // After both refusals the privilege still lists only the table, and the package still has
        // one filter on it.
        EXPECT_EQ(privilege->GetObjects().Size(), 1u);
        ASSERT_EQ(package->GetFilters().size(), 1u);
        EXPECT_EQ(package->GetFilters()[0].objectId, table->GetID());
    }
}
