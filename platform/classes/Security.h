#pragma once
// Users, groups, sign-ons, privileges, projects and query objects.
#include <vector>

#include "platform/classes/Physical.h"
#include "platform/model/Property.h"
#include "platform/types/SecurityTypes.h"

// A user of the server: its credentials, its groups, its privileges and, per database,
// the sign-on it uses there.
class AUser : public ARpObject {
    QX_CLASS(AUser)
public:
    // Makes signon the user's sign-on to the database, in place of the one it had there;
    // a null sign-on removes the database's pair. Raises for a null database.
    void SetDatabaseSignon(const Ref<ADatabase>& database, const Ref<AUserDatabaseSignon>& signon);

private:
    QX_PROPERTY(VxString, GetFullName, SetFullName, {})
    QX_OUT_PROPERTY(ByteVector, GetPassword, SetPassword)  // the protected form, never readable text
    QX_PROPERTY(uint32_t, GetPeriodicity, SetPeriodicity, 0)
    QX_PROPERTY(uint8_t, GetLoggingLevel, SetLoggingLevel, 0)
    QX_PROPERTY(bool, IsNoExpiry, SetNoExpiry, true)
    QX_WORD_PROPERTY(AAuthorizer::LogStatisticsStatus, GetLogStatisticsStatus, SetLogStatisticsStatus,
                     AAuthorizer::kLogStatisticsDisable, kLogStatisticsStatusWords)
    QX_LINK(APrivilegePackage, GetPrivilegePackage, SetPrivilegePackage)
    QX_RELATION(ASecurityRole, GetGroups)
    // Instances (user, database, sign-on); at most one per database.
    QX_TERNARY_RELATION(GetDatabaseSignons)
};

// A group of users; groups may hold other groups.
class ASecurityRole : public ARpObject {
    QX_CLASS(ASecurityRole)
    QX_WORD_PROPERTY(AAuthorizer::LogStatisticsStatus, GetLogStatisticsStatus, SetLogStatisticsStatus,
                     AAuthorizer::kLogStatisticsDisable, kLogStatisticsStatusWords)
    QX_LINK(APrivilegePackage, GetPrivilegePackage, SetPrivilegePackage)
    QX_RELATION(ASecurityRole, GetChildGroups)
};

// A user's credentials for one database.
class AUserDatabaseSignon : public ARpObject {
    QX_CLASS(AUserDatabaseSignon)
    QX_PROPERTY(VxString, GetUser, SetUser, {})
    QX_OUT_PROPERTY(ByteVector, GetPassword, SetPassword)  // the protected form, never readable text
};

// The package's object privilege of one access level. A script carries it as the
// privilege alone, whose type names the level: a privilege of another type is refused, and
// one whose type has changed since it was set reads as none.
#define QX_PRIVILEGE_LEVEL(Level, Getter, Setter)                                                     \
    QX_DESCRIBE_(kLink, Getter, &QxSelf::Setter)                                                      \
public:                                                                                               \
    Ref<AObjectPrivilege> Getter() const { return PrivilegeAtLevel(ResolveLink(m_##Getter), Level); } \
    void Setter(const Ref<AObjectPrivilege>& privilege) {                                             \
        CheckPrivilegeLevel(privilege, Level);                                                        \
        ChangeValue(m_##Getter, LinkTo(privilege.GetObjectPointer()));                                \
    }                                                                                                 \
                                                                                                      \
private:                                                                                              \
    ObjectLink m_##Getter;

// What a user or group may do: an object privilege per access level, a type privilege,
// query limits per database and by default, and row filters.
class APrivilegePackage : public ARpObject {
    QX_CLASS(APrivilegePackage)
public:
    // Makes privilege the package's query privilege for the database, in place of the
    // one it had there; a null privilege removes the database's pair. Raises for a null
    // database.
    void SetQueryPrivilege(const Ref<ADatabase>& database, const Ref<AQueryPrivilege>& privilege);
    // The filters, in order. A filter names the object that held its identifier when the
    // filters were set (and so do their expressions): once that object is deleted the
    // filter reads with the null identifier, also after another object takes it.
    std::vector<FilterMapEntry> GetFilters() const;
    void SetFilters(const std::vector<FilterMapEntry>& filters);

private:
    static Ref<AObjectPrivilege> PrivilegeAtLevel(ARpObject* privilege, PrivilegeType level);
    static void CheckPrivilegeLevel(const Ref<AObjectPrivilege>& privilege, PrivilegeType level);

    QX_VALUE(kData, GetFilters, SetFilters)
    std::vector<FilterMapEntry> m_filters;
    std::vector<ObjectLink> m_filterObjects;  // the i-th filter's object

    // Instances (package, database, query privilege); at most one per database.
    QX_TERNARY_RELATION(GetQueryPrivileges)
    QX_LINK(AQueryPrivilege, GetDefaultQueryPrivilege, SetDefaultQueryPrivilege)
    QX_LINK(ATypePrivilege, GetTypePrivilege, SetTypePrivilege)
    QX_PRIVILEGE_LEVEL(kPrivilegeNone, GetNonePrivilege, SetNonePrivilege)
    QX_PRIVILEGE_LEVEL(kPrivilegeRead, GetReadPrivilege, SetReadPrivilege)
    QX_PRIVILEGE_LEVEL(kPrivilegeWrite, GetWritePrivilege, SetWritePrivilege)
    QX_PRIVILEGE_LEVEL(kPrivilegeDelete, GetDeletePrivilege, SetDeletePrivilege)
    QX_PRIVILEGE_LEVEL(kPrivilegeGrant, GetGrantPrivilege, SetGrantPrivilege)
    QX_PRIVILEGE_LEVEL(kPrivilegeAll, GetAllPrivilege, SetAllPrivilege)
};
#undef QX_PRIVILEGE_LEVEL

// One access level and the objects, of any class, that it covers.
class AObjectPrivilege : public ARpObject {
    QX_CLASS(AObjectPrivilege)
    QX_WORD_PROPERTY(PrivilegeType, GetPrivilegeType, SetPrivilegeType, kPrivilegeNone, kPrivilegeTypeWords)
    // Only objects of a class that has an element of its own: a script names the objects
    // by their elements, and one of another class (a join's role) would be lost.
    static void CheckObjectMember(const ARpObject& member);
    QX_CHECKED_RELATION(ARpObject, GetObjects, CheckObjectMember)
};

// A list of object types, each refused unless ATypePrivilege::IsObjectType.
#define QX_OBJECT_TYPE_LIST(Getter, Setter)                            \
    QX_DESCRIBE_(kData, Getter, &QxSelf::Setter)                       \
public:                                                                \
    void Getter(std::vector<int32_t>& out) const { out = m_##Getter; } \
    void Setter(const std::vector<int32_t>& types) {                   \
        CheckObjectTypes(types);                                       \
        ChangeValue(m_##Getter, types);                                \
    }                                                                  \
                                                                       \
private:                                                               \
    std::vector<int32_t> m_##Getter;

// The object types of each access level, by type identifier.
class ATypePrivilege : public ARpObject {
    QX_CLASS(ATypePrivilege)
public:
    // The type identifiers a list may hold, those that scripts name by an element name: of
    // every class but sampling levels, and 1, under which they name column mappings.
    static bool IsObjectType(int32_t type);

private:
    static void CheckObjectTypes(const std::vector<int32_t>& types);

    QX_OBJECT_TYPE_LIST(GetNoAccessTypes, SetNoAccessTypes)
    QX_OBJECT_TYPE_LIST(GetReadTypes, SetReadTypes)
    QX_OBJECT_TYPE_LIST(GetWriteTypes, SetWriteTypes)
    QX_OBJECT_TYPE_LIST(GetDeleteTypes, SetDeleteTypes)
    QX_OBJECT_TYPE_LIST(GetGrantTypes, SetGrantTypes)
};
#undef QX_OBJECT_TYPE_LIST

// Query limits, each with the status that says how it is enforced, and the times at
// which queries may run.
class AQueryPrivilege : public ARpObject {
    QX_CLASS(AQueryPrivilege)
public:
    AAuthorizer::PrivilegeStatus GetMaxExecTime(int32_t& limit) const { return m_maxExecTime.Get(limit); }
    void SetMaxExecTime(AAuthorizer::PrivilegeStatus status, int32_t limit) {
        kPrivilegeStatusWords.Check(status);
        ChangeValue(m_maxExecTime, Limit{status, limit});
    }
    AAuthorizer::PrivilegeStatus GetMaxRows(int32_t& limit) const { return m_maxRows.Get(limit); }
    void SetMaxRows(AAuthorizer::PrivilegeStatus status, int32_t limit) {
        kPrivilegeStatusWords.Check(status);
        ChangeValue(m_maxRows, Limit{status, limit});
    }

private:
    struct Limit {
        AAuthorizer::PrivilegeStatus status = AAuthorizer::kStatusOther;
        int32_t value = 0;
        AAuthorizer::PrivilegeStatus Get(int32_t& limit) const {
            limit = value;
            return status;
        }
        bool operator==(const Limit&) const = default;
    };
    Limit m_maxExecTime, m_maxRows;
    QX_VALUE(kData, GetMaxExecTime, SetMaxExecTime)
    QX_VALUE(kData, GetMaxRows, SetMaxRows)
    QX_WORD_PROPERTY(AAuthorizer::PrivilegeStatus, GetPopulatePrivilege, SetPopulatePrivilege,
                     AAuthorizer::kStatusOther, kPrivilegeStatusWords)
    QX_WORD_PROPERTY(AAuthorizer::PrivilegeStatus, GetExecPhysicalPrivilege, SetExecPhysicalPrivilege,
                     AAuthorizer::kStatusOther, kPrivilegeStatusWords)
    QX_OUT_PROPERTY(QueryExecutionTimeTable, GetExecutionTimeTable, SetExecutionTimeTable)
};

// A piece of the repository that is worked on apart from the rest: the catalogs, fact
// tables, users, groups, variables, initialisation blocks and list catalogs it takes in,
// each list in the order the project shows it.
class AProject : public ARpObject {
    QX_CLASS(AProject)
    QX_RELATION(ACatalogFolder, GetCatalogs)
    QX_RELATION(ALogicalTable, GetFactTables)
    QX_RELATION(ASecurityRole, GetGroups)
    QX_RELATION(AUser, GetUsers)
    QX_RELATION(ARpVariable, GetVariables)
    QX_RELATION(ASessionVariableBlock, GetInitBlocks)
    QX_RELATION(AMktg_ListCatalog, GetListCatalogs)
};

// A saved query: its text, as the user wrote it.
class AQueryObject : public ARpObject {
    QX_CLASS(AQueryObject)
    QX_PROPERTY(VxString, GetQueryString, SetQueryString, {})
};
