/*
 * Declares the repository classes of the physical layer through the QX_ macros. Most members are
 * getter and setter pairs with a default, QX_LINK names one other object, and QX_RELATION holds a
 * set of them. Containment follows QX_LIES_IN and QX_MAY_LIE_IN: catalogs lie in a database,
 * schemas in a database or a catalog, and tables in any of the three. Columns and keys lie in
 * tables, while hierarchies and physical levels sit under cube tables. Three abstract bases let a
 * single parent setter or relation accept several classes. Classes.cpp defines each class declared
 * here with its base and, for the concrete ones, a type identifier.
 */
#pragma once
// Classes of the physical layer: databases with their connection pools, catalogs,
// schemas, tables, columns, keys, joins and display folders, cubes with their columns,
// hierarchies and levels, and the authentication servers.
#include <map>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/expr/Expr.h"
#include "platform/model/Property.h"
#include "platform/types/DataType.h"
#include "platform/types/DatabaseFeatures.h"
#include "platform/types/PhysicalTypes.h"

// Whatever can contain tables: databases, catalogs, schemas.
class APhysicalDataFolder : public ARpObject {
    // Declared abstract and defined without a type identifier, so ConcreteClasses skips it.
    // ASchema and ATable take it in SetParentFolder, which lets one setter place them in a
    // database, a catalog or, for tables, a schema.
    QX_ABSTRACT_CLASS(APhysicalDataFolder)
};

// Whatever has columns and keys: tables.
class ADataComposite : public ARpObject {
    // AForeignKey's SetTable takes this base rather than ATable, so it accepts cube tables as well
    // as plain tables.
    QX_ABSTRACT_CLASS(ADataComposite)
};

// Whatever is a column of a physical table.
class APAttribute : public ARpObject {
    // AForeignKey's column relation holds this base rather than AColumn, which lets cube columns
    // belong to it too.
    QX_ABSTRACT_CLASS(APAttribute)
};

// The target type starts at ServerInfo::kODBC200, and kDatabaseTypeWords pairs each target type
// with its word. Connection pools, catalogs, schemas, tables, cube tables and display folders may
// all lie in a database. GetDisplayFolders lists display folders, and GetPersistConnPool links a
// single connection pool.
class ADatabase : public APhysicalDataFolder {
    QX_CLASS(ADatabase)
    QX_WORD_PROPERTY(ServerInfo::TargetType, GetTargetType, SetTargetType, ServerInfo::kODBC200, kDatabaseTypeWords)
    QX_PROPERTY(int32_t, GetDbFlag, SetDbFlag, 0)
    QX_OUT_PROPERTY(DatabaseFeaturesTable, GetFeaturesTable, SetFeaturesTable)
    QX_LINK(AConnectionPool, GetPersistConnPool, SetPersistConnPool)
    QX_RELATION(APhysicalDisplayFolder, GetDisplayFolders)
};

// A pool lies in a database. A new pool starts with a timeout of 300, at most 10 connections, a
// bulk insert buffer of 32768 and a transaction boundary of 1000. Multithreading and parameter
// support start true, while all other flags start false. The password is held as bytes. Each of
// the four query-string lists holds VxStringBoolean entries.
class AConnectionPool : public ARpObject {
    QX_CLASS(AConnectionPool)
    QX_MAY_LIE_IN(ADatabase)
    QX_PARENT_SETTER(ADatabase, SetDatabase)
    QX_PROPERTY(VxString, GetUser, SetUser, {})
    QX_OUT_PROPERTY(ByteVector, GetPassword, SetPassword)
    QX_PROPERTY(uint32_t, GetTimeout, SetTimeout, 300)
    QX_PROPERTY(uint32_t, GetMaxConnDiff, SetMaxConnDiff, 0)
    QX_PROPERTY(int32_t, GetMaxConnections, SetMaxConnections, 10)
    QX_PROPERTY(VxString, GetDataSource, SetDataSource, {})
    QX_WORD_PROPERTY(CallInterface, GetCallInterface, SetCallInterface, 0, kCallInterfaceWords)
    QX_PROPERTY(bool, IsReqQualifiedTableName, SetReqQualifiedTableName, false)
    QX_PROPERTY(bool, IsSharedLogin, SetSharedLogin, false)
    QX_PROPERTY(bool, IsConcurrentQueriesInConnection, SetConcurrentQueriesInConnection, false)
    QX_PROPERTY(bool, IsCloseAfterEveryRequest, SetCloseAfterEveryRequest, false)
    QX_PROPERTY(bool, IsAsyncExecution, SetAsyncExecution, false)
    QX_PROPERTY(VxString, GetXslPath, SetXslPath, {})
    QX_PROPERTY(uint32_t, GetXmlRefreshInterval, SetXmlRefreshInterval, 0)
    QX_PROPERTY(VxString, GetScriptPath, SetScriptPath, {})
    QX_WORD_PROPERTY(OutputType, GetOutputType, SetOutputType, 0, kOutputTypeWords)
    QX_PROPERTY(VxString, GetGatewayDelimiter, SetGatewayDelimiter, {})
    QX_PROPERTY(VxString, GetXPath, SetXPath, {})
    QX_PROPERTY(VxString, GetConvertScriptPath, SetConvertScriptPath, {})
    QX_PROPERTY(uint32_t, GetBulkInsertBufferSize, SetBulkInsertBufferSize, 32768)
    QX_PROPERTY(VxString, GetTempTableOwner, SetTempTableOwner, {})
    QX_PROPERTY(VxString, GetTempTablePrefix, SetTempTablePrefix, {})
    QX_PROPERTY(uint32_t, GetTransactionBoundary, SetTransactionBoundary, 1000)
    QX_PROPERTY(VxString, GetXmlaInfo, SetXmlaInfo, {})
    QX_PROPERTY(VxString, GetXmlaCatalog, SetXmlaCatalog, {})
    QX_PROPERTY(bool, IsXmlaUseSession, SetXmlaUseSession, false)
    QX_PROPERTY(bool, IsMultiThreaded, SetMultiThreaded, true)
    QX_PROPERTY(VxString, GetXmlHeaderPath, SetXmlHeaderPath, {})
    QX_PROPERTY(VxString, GetTrailerPath, SetTrailerPath, {})
    QX_PROPERTY(bool, IsSupportParams, SetSupportParams, true)
    QX_WORD_PROPERTY(IsolationLevel, GetIsolationLevel, SetIsolationLevel, 0, kIsolationLevelWords)
    QX_PROPERTY(bool, IsUnicodeDB, SetUnicodeDB, false)
    QX_PROPERTY(bool, IsIgnoreFirstLine, SetIgnoreFirstLine, false)
    QX_PROPERTY(VxString, GetTempTableDatabase, SetTempTableDatabase, {})
    QX_PROPERTY(VxString, GetTempTableSpace, SetTempTableSpace, {})
    QX_PROPERTY(VxString, GetExecuteOnCmd, SetExecuteOnCmd, {})
    QX_OUT_PROPERTY(std::vector<VxStringBoolean>, GetAfterQueryStrings, SetAfterQueryStrings)
    QX_OUT_PROPERTY(std::vector<VxStringBoolean>, GetBeforeQueryStrings, SetBeforeQueryStrings)
    QX_OUT_PROPERTY(std::vector<VxStringBoolean>, GetPostConnectStrings, SetPostConnectStrings)
    QX_OUT_PROPERTY(std::vector<VxStringBoolean>, GetPreDisconnectStrings, SetPreDisconnectStrings)
};

// A new server starts on port 389, the standard LDAP port, with protocol version 3 and a timeout
// of 60. Cache expiry and cache entries start at 0, and the password is held as bytes.
class ALdapServer : public ARpObject {
    QX_CLASS(ALdapServer)
    QX_PROPERTY(VxString, GetHostName, SetHostName, {})
    QX_PROPERTY(int32_t, GetPort, SetPort, 389)
    QX_PROPERTY(int32_t, GetVersion, SetVersion, 3)
    QX_PROPERTY(VxString, GetBaseDN, SetBaseDN, {})
    QX_PROPERTY(VxString, GetBindDN, SetBindDN, {})
    QX_PROPERTY(VxString, GetUserNameAttrType, SetUserNameAttrType, {})
    QX_PROPERTY(VxString, GetDomainID, SetDomainID, {})
    QX_OUT_PROPERTY(ByteVector, GetPassword, SetPassword)
    QX_PROPERTY(int32_t, GetTimeout, SetTimeout, 60)
    QX_PROPERTY(int32_t, GetCacheExpiry, SetCacheExpiry, 0)
    QX_PROPERTY(int32_t, GetCacheEntries, SetCacheEntries, 0)
    QX_PROPERTY(bool, IsADSI, SetADSI, false)
    QX_PROPERTY(bool, IsUseSSL, SetUseSSL, false)
    QX_PROPERTY(VxString, GetKeyFile, SetKeyFile, {})
};

// Cache expiry and cache entries start at 0, as on ALdapServer. The hidden parameter is held as
// bytes, unlike the plain string configuration parameter.
class ACustomAuthenticator : public ARpObject {
    QX_CLASS(ACustomAuthenticator)
    QX_PROPERTY(int32_t, GetCacheExpiry, SetCacheExpiry, 0)
    QX_PROPERTY(int32_t, GetCacheEntries, SetCacheEntries, 0)
    QX_PROPERTY(VxString, GetPath, SetPath, {})
    QX_PROPERTY(VxString, GetConfigParam, SetConfigParam, {})
    QX_OUT_PROPERTY(ByteVector, GetHiddenParam, SetHiddenParam)
};

// A catalog may lie only in a database, and SetDatabase places it there. Schemas and tables may
// lie in it.
class ACatalog : public APhysicalDataFolder {
    QX_CLASS(ACatalog)
    QX_MAY_LIE_IN(ADatabase)
    QX_PARENT_SETTER(ADatabase, SetDatabase)
    QX_LINK(ARpVariable, GetDynamicName, SetDynamicName)
};

// The setter takes the common base, so the one SetParentFolder places a schema in either a
// database or a catalog.
class ASchema : public APhysicalDataFolder {
    QX_CLASS(ASchema)
    QX_LIES_IN(ADatabase, ACatalog)
    QX_PARENT_SETTER(APhysicalDataFolder, SetParentFolder)
    QX_LINK(ARpVariable, GetDynamicName, SetDynamicName)
};

class ATable : public ADataComposite {
    QX_CLASS(ATable)
public:
    // Public, so that code outside the class can compare a table's poll frequency with the default
    // it started from.
    static constexpr uint32_t kDefaultPollFrequency = 60;

    QX_POSITION()
    QX_LIES_IN(ADatabase, ACatalog, ASchema)
    QX_PARENT_SETTER(APhysicalDataFolder, SetParentFolder)
    QX_WORD_PROPERTY(TableType, GetTableType, SetTableType, kTableTypeNone, kTableTypeWords)
    QX_PROPERTY(bool, IsCacheable, SetCacheable, true)
    QX_PROPERTY(bool, IsCacheEventTable, SetCacheEventTable, false)
    QX_PROPERTY(uint32_t, GetCacheExpiry, SetCacheExpiry, 0)
    QX_PROPERTY(uint32_t, GetPollFrequency, SetPollFrequency, kDefaultPollFrequency)
    QX_CHECKED_PROPERTY(double, GetRowCount, SetRowCount, -1.0, CheckRowCount)
    QX_PROPERTY(VxDateTime, GetLastUpdated, SetLastUpdated, {})
    QX_PROPERTY(VxString, GetScriptPath, SetScriptPath, {})
    QX_PROPERTY(VxString, GetExternalName, SetExternalName, {})
    QX_PROPERTY(bool, IsSysGen, SetSysGen, false)
    QX_PROPERTY(bool, IsOverrideCacheProp, SetOverrideCacheProp, false)
    QX_PROPERTY(bool, IsDDLAggr, SetDDLAggr, false)
    QX_PROPERTY(bool, IsDeployedView, SetDeployedView, false)
    QX_PROPERTY(VxString, GetURI, SetURI, {})
    QX_PROPERTY(VxString, GetXslPath, SetXslPath, {})
    QX_PROPERTY(uint32_t, GetMaxConnections, SetMaxConnections, 10)
    QX_PROPERTY(uint32_t, GetXmlRefreshInterval, SetXmlRefreshInterval, 0)
    QX_PROPERTY(VxString, GetHints, SetHints, {})
    QX_PROPERTY(bool, IsExtGatewayInProcess, SetExtGatewayInProcess, false)
    QX_PROPERTY(VxString, GetGatewayDelimiter, SetGatewayDelimiter, {})
    QX_LINK(ATable, GetSourceTable, SetSourceTable)
    QX_OUT_PROPERTY(DbSpecificStrings, GetDbSpecificStrings, SetDbSpecificStrings)
    QX_LINK(AConnectionPool, GetAggrConnPool, SetAggrConnPool)
    QX_LINK(ARpVariable, GetDynamicName, SetDynamicName)
};

// A column may lie in a table, and SetTable places it there. Its row count, like those of tables,
// hierarchies and physical levels, starts at -1.0, which no real count can be. Every new value
// passes CheckRowCount first.
class AColumn : public APAttribute {
    QX_CLASS(AColumn)
    QX_MAY_LIE_IN(ATable)
    QX_PARENT_SETTER(ATable, SetTable)
    QX_OUT_PROPERTY(VxTypeInfo, GetTypeInfo, SetTypeInfo)
    QX_PROPERTY(VxString, GetExternalName, SetExternalName, {})
    QX_CHECKED_PROPERTY(double, GetRowCount, SetRowCount, -1.0, CheckRowCount)
    QX_PROPERTY(VxDateTime, GetLastUpdated, SetLastUpdated, {})
    QX_LINK(ARpVariable, GetDynamicName, SetDynamicName)
    QX_LINK(AColumn, GetSourceColumn, SetSourceColumn)
};

// A key lies in a table and relates a set of AColumn objects. Foreign keys point at one through
// GetCounterPartKey.
class ATableKey : public ARpObject {
    QX_CLASS(ATableKey)
    QX_MAY_LIE_IN(ATable)
    QX_PARENT_SETTER(ATable, SetTable)
    QX_RELATION(AColumn, GetColumns)
};

// The setter takes ADataComposite, so any table, cube tables included, can hold a foreign key. Its
// columns may be any APAttribute.
class AForeignKey : public ARpObject {
    QX_CLASS(AForeignKey)
    QX_MAY_LIE_IN(ATable)
    QX_PARENT_SETTER(ADataComposite, SetTable)
    QX_RELATION(APAttribute, GetColumns)
    QX_LINK(ATableKey, GetCounterPartKey, SetCounterPartKey)
    QX_PROPERTY(VxString, GetHints, SetHints, {})
};

// Declares no container, unlike keys. It relates a set of tables and holds the joining condition
// as an expression.
class AComplexJoin : public ARpObject {
    QX_CLASS(AComplexJoin)
    QX_RELATION(ATable, GetTables)
    QX_EXPR_PROPERTY(GetExpression, SetExpression)
};

// It lies in its database (MetadataUtil::SetParent), which also lists it.
class APhysicalDisplayFolder : public ARpObject {
    // Listing a table here does not move it: the table still lies in its database, catalog or
    // schema.
    QX_CLASS(APhysicalDisplayFolder)
    QX_LIES_IN(ADatabase)
    QX_RELATION(ATable, GetTables)
};

// Inherits every table property, including SetParentFolder, yet its QX_LIES_IN names only
// ADatabase. A cube table therefore sits directly in a database, never in a catalog or schema.
class ACubeTable : public ATable {
    QX_CLASS(ACubeTable)
    QX_LIES_IN(ADatabase)
};

// Narrows the container from ATable to ACubeTable, while the SetTable inherited from AColumn still
// takes an ATable. The aggregation type starts at KpXMLAUnit::kNone.
class ACubeColumn : public AColumn {
    QX_CLASS(ACubeColumn)
    QX_MAY_LIE_IN(ACubeTable)
    QX_WORD_PROPERTY(KpXMLAUnit::AggrType, GetAggrType, SetAggrType, KpXMLAUnit::kNone, kAggrTypeWords)
};

// A hierarchy lies in a cube table, relates that table's cube columns, and holds physical levels.
// The hierarchy type starts at KpXMLAHierarchy::kUnknown.
class AHierarchy : public ARpObject {
    QX_CLASS(AHierarchy)
    QX_MAY_LIE_IN(ACubeTable)
    QX_PARENT_SETTER(ACubeTable, SetCubeTable)
    QX_WORD_PROPERTY(MemberType, GetMemberType, SetMemberType, 0, kMemberTypeWords)
    QX_PROPERTY(VxString, GetExternalName, SetExternalName, {})
    QX_WORD_PROPERTY(KpXMLAHierarchy::HierarchyType, GetHierarchyType, SetHierarchyType, KpXMLAHierarchy::kUnknown,
                     kHierarchyTypeWords)
    QX_CHECKED_PROPERTY(double, GetRowCount, SetRowCount, -1.0, CheckRowCount)
    QX_PROPERTY(bool, IsTimeDim, SetTimeDim, false)
    QX_PROPERTY(VxString, GetDimUniqueName, SetDimUniqueName, {})
    QX_RELATION(ACubeColumn, GetColumns)
};

// A level lies in a hierarchy. Its number is a 16-bit value starting at 0. It relates a set of
// cube columns and links one further cube column as its level key.
class APhysicalLevel : public ARpObject {
    QX_CLASS(APhysicalLevel)
    QX_MAY_LIE_IN(AHierarchy)
    QX_PARENT_SETTER(AHierarchy, SetHierarchy)
    QX_PROPERTY(uint16_t, GetLevelNum, SetLevelNum, 0)
    QX_PROPERTY(VxString, GetExternalName, SetExternalName, {})
    QX_CHECKED_PROPERTY(double, GetRowCount, SetRowCount, -1.0, CheckRowCount)
    QX_RELATION(ACubeColumn, GetColumns)
    QX_LINK(ACubeColumn, GetLevelKey, SetLevelKey)
};
