// Everything the library builds at load lives in this one translation unit, so that the
// order of construction is the order of definition: the vocabulary constants, the date
// statics, the type/tag table (whose tags copy the constants) and its reverse map.
// Unload destroys them in reverse. Do not move any of them to another file.
#include "Src/vocabulary/Vocabulary.h"

#include <iterator>
#include <map>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/vocabulary/TypeIds.h"

using namespace TypeIds;

namespace Vocab {

// Every text of the format, once: E an element name, A an attribute name, W a value word,
// M a piece of markup. The constants and the list of each kind are made from these rows,
// so that no constant is missing from its list.
#define QX_VOCABULARY(E, A, W, M)                                               \
    E(kElemRepository, u"Repository")                                           \
    E(kElemDELETE, u"DELETE")                                                   \
    E(kElemDECLARE, u"DECLARE")                                                 \
    E(kElemDeleteObjects, u"DeleteObjects")                                     \
    E(kElemPresentationCatalog, u"PresentationCatalog")                         \
    E(kElemPresentationTable, u"PresentationTable")                             \
    E(kElemPresentationColumn, u"PresentationColumn")                           \
    E(kElemPresentationSchema, u"PresentationSchema")                           \
    E(kElemLink, u"Link")                                                       \
    E(kElemStartNode, u"StartNode")                                             \
    E(kElemBusinessModel, u"BusinessModel")                                     \
    E(kElemLogicalDisplayFolder, u"LogicalDisplayFolder")                       \
    E(kElemLogicalTable, u"LogicalTable")                                       \
    E(kElemLogicalColumn, u"LogicalColumn")                                     \
    E(kElemLogicalTableSource, u"LogicalTableSource")                           \
    E(kElemLogicalKey, u"LogicalKey")                                           \
    E(kElemLevelKey, u"LevelKey")                                               \
    E(kElemLogicalForeignKey, u"LogicalForeignKey")                             \
    E(kElemLogicalComplexJoin, u"LogicalComplexJoin")                           \
    E(kElemDimension, u"Dimension")                                             \
    E(kElemLogicalLevel, u"LogicalLevel")                                       \
    E(kElemAttrDefn, u"AttrDefn")                                               \
    E(kElemRole, u"Role")                                                       \
    E(kElemLevelToLevel, u"LevelToLevel")                                       \
    E(kElemLogicalSourceFolder, u"LogicalSourceFolder")                         \
    E(kElemAggrRule, u"AggrRule")                                               \
    E(kElemOverrideAggrRule, u"OverrideAggrRule")                               \
    E(kElemMeasureDefn, u"MeasureDefn")                                         \
    E(kElemCustomSortOrder, u"CustomSortOrder")                                 \
    E(kElemRelationalConnPool, u"RelationalConnPool")                           \
    E(kElemRelationalDataFolder, u"RelationalDataFolder")                       \
    E(kElemSQLBypassDB, u"SQLBypassDB")                                         \
    E(kElemPreDisconnectString, u"PreDisconnectString")                         \
    E(kElemPostConnectString, u"PostConnectString")                             \
    E(kElemBeforeQueryString, u"BeforeQueryString")                             \
    E(kElemAfterQueryString, u"AfterQueryString")                               \
    E(kElemPersistConnPool, u"PersistConnPool")                                 \
    E(kElemDatabase, u"Database")                                               \
    E(kElemSchema, u"Schema")                                                   \
    E(kElemPhysicalDisplayFolder, u"PhysicalDisplayFolder")                     \
    E(kElemPhysicalCatalog, u"PhysicalCatalog")                                 \
    E(kElemPhysicalTable, u"PhysicalTable")                                     \
    E(kElemCubeTable, u"CubeTable")                                             \
    E(kElemPhysicalColumn, u"PhysicalColumn")                                   \
    E(kElemCubeColumn, u"CubeColumn")                                           \
    E(kElemPhysicalKey, u"PhysicalKey")                                         \
    E(kElemPhysicalForeignKey, u"PhysicalForeignKey")                           \
    E(kElemComplexJoin, u"ComplexJoin")                                         \
    E(kElemPhysicalHierarchy, u"PhysicalHierarchy")                             \
    E(kElemPhysicalLevel, u"PhysicalLevel")                                     \
    E(kElemConnectionPool, u"ConnectionPool")                                   \
    E(kElemLDAPServer, u"LDAPServer")                                           \
    E(kElemCustomAuthenticator, u"CustomAuthenticator")                         \
    E(kElemPicklistColumns, u"PicklistColumns")                                 \
    E(kElemInitBlock, u"InitBlock")                                             \
    E(kElemVariable, u"Variable")                                               \
    E(kElemGroup, u"Group")                                                     \
    E(kElemUser, u"User")                                                       \
    E(kElemPrivilegePackage, u"PrivilegePackage")                               \
    E(kElemTypePrivilege, u"TypePrivilege")                                     \
    E(kElemObjectPrivilege, u"ObjectPrivilege")                                 \
    E(kElemQueryPrivilege, u"QueryPrivilege")                                   \
    E(kElemDBSignOn, u"DBSignOn")                                               \
    E(kElemObject, u"Object")                                                   \
    E(kElemTargetLevel, u"TargetLevel")                                         \
    E(kElemSegCatalog, u"SegCatalog")                                           \
    E(kElemListCatalog, u"ListCatalog")                                         \
    E(kElemQualifyingKey, u"QualifyingKey")                                     \
    E(kElemQualifiedListItem, u"QualifiedListItem")                             \
    E(kElemCatalogLink, u"CatalogLink")                                         \
    E(kElemSamplingTable, u"SamplingTable")                                     \
    E(kElemSamplingTables, u"SamplingTables")                                   \
    E(kElemProject, u"Project")                                                 \
    E(kElemQueryObject, u"QueryObject")                                         \
    E(kElemDescription, u"Description")                                         \
    E(kElemParentKey, u"ParentKey")                                             \
    E(kElemFrom, u"From")                                                       \
    E(kElemTo, u"To")                                                           \
    E(kElemHeaderSQL, u"HeaderSQL")                                             \
    E(kElemDelHeaderSQL, u"DelHeaderSQL")                                       \
    E(kElemDelDataSQL, u"DelDataSQL")                                           \
    E(kElemExpr, u"Expr")                                                       \
    E(kElemAliases, u"Aliases")                                                 \
    E(kElemAlias, u"Alias")                                                     \
    E(kElemMapping, u"Mapping")                                                 \
    E(kElemColumnMapping, u"ColumnMapping")                                     \
    E(kElemDrivingTable, u"DrivingTable")                                       \
    E(kElemFeature, u"Feature")                                                 \
    E(kElemFragmentContent, u"FragmentContent")                                 \
    E(kElemGroupBy, u"GroupBy")                                                 \
    E(kElemWhereClause, u"WhereClause")                                         \
    E(kElemJoin, u"Join")                                                       \
    E(kElemDescriptorID, u"DescriptorID")                                       \
    E(kElemRef, u"Ref")                                                         \
    E(kElemRoles, u"Roles")                                                     \
    E(kElemColumns, u"Columns")                                                 \
    E(kElemParentLevels, u"ParentLevels")                                       \
    E(kElemPreferredDrillDown, u"PreferredDrillDown")                           \
    E(kElemParentLevel, u"ParentLevel")                                         \
    E(kElemChildLevel, u"ChildLevel")                                           \
    E(kElemParentRole, u"ParentRole")                                           \
    E(kElemChildRole, u"ChildRole")                                             \
    E(kElemRootLevels, u"RootLevels")                                           \
    E(kElemDefaultRootLevel, u"DefaultRootLevel")                               \
    E(kElemMemberKey, u"MemberKey")                                             \
    E(kElemDimensions, u"Dimensions")                                           \
    E(kElemBasedOnDimension, u"BasedOnDimension")                               \
    E(kElemTables, u"Tables")                                                   \
    E(kElemDisplayFolders, u"DisplayFolders")                                   \
    E(kElemKeys, u"Keys")                                                       \
    E(kElemForeignKeys, u"ForeignKeys")                                         \
    E(kElemTableSources, u"TableSources")                                       \
    E(kElemLevelColumn, u"LevelColumn")                                         \
    E(kElemCounterPartKey, u"CounterPartKey")                                   \
    E(kElemJoins, u"Joins")                                                     \
    E(kElemRules, u"Rules")                                                     \
    E(kElemOverrideRules, u"OverrideRules")                                     \
    E(kElemFeatures, u"Features")                                               \
    E(kElemLDAPServers, u"LDAPServers")                                         \
    E(kElemPredecessors, u"Predecessors")                                       \
    E(kElemDynamicName, u"DynamicName")                                         \
    E(kElemSourceTable, u"SourceTable")                                         \
    E(kElemAggrConnPool, u"AggrConnPool")                                       \
    E(kElemSourceColumn, u"SourceColumn")                                       \
    E(kElemDefaultFactCol, u"DefaultFactCol")                                   \
    E(kElemPrimaryQLI, u"PrimaryQLI")                                           \
    E(kElemPrimaryPresCatalog, u"PrimaryPresCatalog")                           \
    E(kElemCatalogs, u"Catalogs")                                               \
    E(kElemQualifyingKeys, u"QualifyingKeys")                                   \
    E(kElemCacheCatalog, u"CacheCatalog")                                       \
    E(kElemNodeColumn, u"NodeColumn")                                           \
    E(kElemCacheConnPool, u"CacheConnPool")                                     \
    E(kElemTargetColumn, u"TargetColumn")                                       \
    E(kElemDeleteSQL, u"DeleteSQL")                                             \
    E(kElemFactTables, u"FactTables")                                           \
    E(kElemUsers, u"Users")                                                     \
    E(kElemGroups, u"Groups")                                                   \
    E(kElemVariables, u"Variables")                                             \
    E(kElemInitBlocks, u"InitBlocks")                                           \
    E(kElemListCatalogs, u"ListCatalogs")                                       \
    E(kElemQueryString, u"QueryString")                                         \
    E(kElemChildGroups, u"ChildGroups")                                         \
    E(kElemObjects, u"Objects")                                                 \
    E(kElemDBMap, u"DBMap")                                                     \
    E(kElemItem, u"Item")                                                       \
    E(kElemObjectPrivileges, u"ObjectPrivileges")                               \
    E(kElemQueryPrivileges, u"QueryPrivileges")                                 \
    E(kElemDefaultQueryPrivilege, u"DefaultQueryPrivilege")                     \
    E(kElemFilters, u"Filters")                                                 \
    E(kElemNoAccessTypes, u"NoAccessTypes")                                     \
    E(kElemReadTypes, u"ReadTypes")                                             \
    E(kElemWriteTypes, u"WriteTypes")                                           \
    E(kElemDeleteTypes, u"DeleteTypes")                                         \
    E(kElemGrantTypes, u"GrantTypes")                                           \
    E(kElemType, u"Type")                                                       \
    E(kElemDBSignOnList, u"DBSignOnList")                                       \
    E(kElemExecTimeTable, u"ExecTimeTable")                                     \
    E(kElemValue, u"Value")                                                     \
    E(kElemInitString, u"InitString")                                           \
    A(kAttrId, u"id")                                                           \
    A(kAttrUid, u"uid")                                                         \
    A(kAttrParentName, u"parentName")                                           \
    A(kAttrParentId, u"parentId")                                               \
    A(kAttrParentUid, u"parentUid")                                             \
    A(kAttrQualifiedName, u"qualifiedName")                                     \
    A(kAttrIconIndex, u"iconIndex")                                             \
    A(kAttrIsDerived, u"isDerived")                                             \
    A(kAttrIsWriteable, u"isWriteable")                                         \
    A(kAttrIsAggregate, u"isAggregate")                                         \
    A(kAttrMultiplicity, u"multiplicity")                                       \
    A(kAttrIsUniqueSrcKey, u"isUniqueSrcKey")                                   \
    A(kAttrIsGTA, u"isGTA")                                                     \
    A(kAttrIsFDUC, u"isFDUC")                                                   \
    A(kAttrMemberCount, u"memberCount")                                         \
    A(kAttrLevelConst, u"levelConst")                                           \
    A(kAttrIsDefaultParentLevel, u"isDefaultParentLevel")                       \
    A(kAttrIsTimeDim, u"isTimeDim")                                             \
    A(kAttrIsRagged, u"isRagged")                                               \
    A(kAttrIsSkipped, u"isSkipped")                                             \
    A(kAttrIsClassicStar, u"isClassicStar")                                     \
    A(kAttrIsAvailable, u"isAvailable")                                         \
    A(kAttrIsBridgeTable, u"isBridgeTable")                                     \
    A(kAttrIsLookupTable, u"isLookupTable")                                     \
    A(kAttrIsSysGen, u"isSysGen")                                               \
    A(kAttrIsDimOnly, u"isDimOnly")                                             \
    A(kAttrX, u"x")                                                             \
    A(kAttrY, u"y")                                                             \
    A(kAttrIsPrimary, u"isPrimary")                                             \
    A(kAttrIsChronKey, u"isChronKey")                                           \
    A(kAttrIsForDrillDown, u"isForDrillDown")                                   \
    A(kAttrIsDistinct, u"isDistinct")                                           \
    A(kAttrIsCommutative, u"isCommutative")                                     \
    A(kAttrIsDefault, u"isDefault")                                             \
    A(kAttrType, u"type")                                                       \
    A(kAttrCardinality, u"cardinality")                                         \
    A(kAttrIsSessionVar, u"isSessionVar")                                       \
    A(kAttrDbFlag, u"dbFlag")                                                   \
    A(kAttrName, u"name")                                                       \
    A(kAttrValue, u"value")                                                     \
    A(kAttrSecurityMask, u"securityMask")                                       \
    A(kAttrRefreshPeriod, u"refreshPeriod")                                     \
    A(kAttrIsDeferredExecution, u"isDeferredExecution")                         \
    A(kAttrBaseTime, u"baseTime")                                               \
    A(kAttrIsRowWiseInit, u"isRowWiseInit")                                     \
    A(kAttrIsRowWiseCacheEnabled, u"isRowWiseCacheEnabled")                     \
    A(kAttrIsSuccRequired, u"isSuccRequired")                                   \
    A(kAttrIsEnabled, u"isEnabled")                                             \
    A(kAttrIsCacheable, u"isCacheable")                                         \
    A(kAttrIsCacheEventTable, u"isCacheEventTable")                             \
    A(kAttrCacheExpiry, u"cacheExpiry")                                         \
    A(kAttrPollFreq, u"pollFreq")                                               \
    A(kAttrRowCount, u"rowCount")                                               \
    A(kAttrLastUpdated, u"lastUpdated")                                         \
    A(kAttrUri, u"uri")                                                         \
    A(kAttrXslPath, u"xslPath")                                                 \
    A(kAttrMaxConn, u"maxConn")                                                 \
    A(kAttrMaxConnDiff, u"maxConnDiff")                                         \
    A(kAttrXmlRefreshInterval, u"xmlRefreshInterval")                           \
    A(kAttrScriptPath, u"scriptPath")                                           \
    A(kAttrHints, u"hints")                                                     \
    A(kAttrExtGWInProcess, u"extGWInProcess")                                   \
    A(kAttrGwDelim, u"gwDelim")                                                 \
    A(kAttrIsOverrideCacheProp, u"isOverrideCacheProp")                         \
    A(kAttrIsDDLAggr, u"isDDLAggr")                                             \
    A(kAttrIsDeployedView, u"isDeployedView")                                   \
    A(kAttrDataType, u"dataType")                                               \
    A(kAttrScale, u"scale")                                                     \
    A(kAttrNullable, u"nullable")                                               \
    A(kAttrPrecision, u"precision")                                             \
    A(kAttrExtName, u"extName")                                                 \
    A(kAttrHostName, u"hostName")                                               \
    A(kAttrPort, u"port")                                                       \
    A(kAttrVersion, u"version")                                                 \
    A(kAttrBaseDN, u"baseDN")                                                   \
    A(kAttrBindDN, u"bindDN")                                                   \
    A(kAttrUserNameAttrType, u"userNameAttrType")                               \
    A(kAttrDomainID, u"domainID")                                               \
    A(kAttrPassword, u"password")                                               \
    A(kAttrNoExpiry, u"noExpiry")                                               \
    A(kAttrTimeout, u"timeout")                                                 \
    A(kAttrCacheEntries, u"cacheEntries")                                       \
    A(kAttrIsADSI, u"isADSI")                                                   \
    A(kAttrUseSSL, u"useSSL")                                                   \
    A(kAttrKeyFile, u"keyFile")                                                 \
    A(kAttrMemberType, u"memberType")                                           \
    A(kAttrDimUniqueName, u"dimUniqueName")                                     \
    A(kAttrLevelNum, u"levelNum")                                               \
    A(kAttrAggrType, u"aggrType")                                               \
    A(kAttrIsExportKeys, u"isExportKeys")                                       \
    A(kAttrIsAutoAggr, u"isAutoAggr")                                           \
    A(kAttrDispName, u"dispName")                                               \
    A(kAttrHasDispName, u"hasDispName")                                         \
    A(kAttrDispDescription, u"dispDescription")                                 \
    A(kAttrHasDispDescription, u"hasDispDescription")                           \
    A(kAttrOverrideLogicalName, u"overrideLogicalName")                         \
    A(kAttrIsHidden, u"isHidden")                                               \
    A(kAttrCacheTable, u"cacheTable")                                           \
    A(kAttrFactor, u"factor")                                                   \
    A(kAttrPath, u"path")                                                       \
    A(kAttrConfigParam, u"configParam")                                         \
    A(kAttrHiddenParam, u"hiddenParam")                                         \
    A(kAttrStatus, u"status")                                                   \
    A(kAttrIsActive, u"isActive")                                               \
    A(kAttrCanCombine, u"canCombine")                                           \
    A(kAttrUser, u"user")                                                       \
    A(kAttrFullName, u"fullName")                                               \
    A(kAttrPeriodicity, u"periodicity")                                         \
    A(kAttrLoggingLevel, u"loggingLevel")                                       \
    A(kAttrLogStatisticsStatus, u"logStatisticsStatus")                         \
    A(kAttrMaxExecTime, u"maxExecTime")                                         \
    A(kAttrMaxExecTimePrivilege, u"maxExecTimePrivilege")                       \
    A(kAttrMaxRows, u"maxRows")                                                 \
    A(kAttrMaxRowsPrivilege, u"maxRowsPrivilege")                               \
    A(kAttrPopulatePrivilege, u"populatePrivilege")                             \
    A(kAttrExecPhysicalPrivilege, u"execPhysicalPrivilege")                     \
    A(kAttrExecuteOnCmd, u"executeOnCmd")                                       \
    A(kAttrAllow, u"allow")                                                     \
    A(kAttrStartTime, u"startTime")                                             \
    A(kAttrEndTime, u"endTime")                                                 \
    A(kAttrDataSource, u"dataSource")                                           \
    A(kAttrReqQualifedTableName, u"reqQualifedTableName")                       \
    A(kAttrIsSharedLogin, u"isSharedLogin")                                     \
    A(kAttrIsConcurrentQueriesInConnection, u"isConcurrentQueriesInConnection") \
    A(kAttrIsCloseAfterEveryRequest, u"isCloseAfterEveryRequest")               \
    A(kAttrIsAsyncExecution, u"isAsyncExecution")                               \
    A(kAttrOutputType, u"outputType")                                           \
    A(kAttrXpath, u"xpath")                                                     \
    A(kAttrConvertScriptPath, u"convertScriptPath")                             \
    A(kAttrIgnoreFirstLine, u"ignoreFirstLine")                                 \
    A(kAttrXmlHeaderPath, u"xmlHeaderPath")                                     \
    A(kAttrTrailerPath, u"trailerPath")                                         \
    A(kAttrSupportParams, u"supportParams")                                     \
    A(kAttrIsolationLevel, u"isolationLevel")                                   \
    A(kAttrXmlaInfo, u"xmlaInfo")                                               \
    A(kAttrXmlaCatalog, u"xmlaCatalog")                                         \
    A(kAttrXmlaUseSession, u"xmlaUseSession")                                   \
    A(kAttrBulkInsertBufferSize, u"bulkInsertBufferSize")                       \
    A(kAttrTransactionBoundary, u"transactionBoundary")                         \
    A(kAttrUnicodeDB, u"unicodeDB")                                             \
    A(kAttrTempTablePrefix, u"tempTablePrefix")                                 \
    A(kAttrTempTableOwner, u"tempTableOwner")                                   \
    A(kAttrTempTableSpace, u"tempTableSpace")                                   \
    A(kAttrTempTableDatabase, u"tempTableDatabase")                             \
    A(kAttrMultiThreaded, u"multiThreaded")                                     \
    A(kAttrAppServerName, u"appServerName")                                     \
    A(kAttrAppServerPort, u"appServerPort")                                     \
    A(kAttrAppID, u"appID")                                                     \
    A(kAttrAppEJBBean, u"appEJBBean")                                           \
    A(kAttrJavaHostServiceName, u"javaHostServiceName")                         \
    A(kAttrIsHarnloJDBSecured, u"isHarnloJDBSecured")                           \
    A(kAttrIsDefaultReadable, u"isDefaultReadable")                             \
    A(kAttrIsDefaultReadWriteable, u"isDefaultReadWriteable")                   \
    A(kAttrIsDefaultDeleteable, u"isDefaultDeleteable")                         \
    A(kAttrIsDefaultGrantable, u"isDefaultGrantable")                           \
    A(kAttrIsDefaultAll, u"isDefaultAll")                                       \
    A(kAttrFlag, u"flag")                                                       \
    A(kAttrExactLineEnds, u"exactLineEnds")                                     \
    A(kAttrValueType, u"valueType")                                             \
    A(kAttrMVLinkName, u"MVLinkName")                                           \
    A(kAttrMappedColumn, u"mappedColumn")                                       \
    A(kAttrIsValueBased, u"isValueBased")                                       \
    A(kAttrBwnKey, u"bwnKey")                                                   \
    W(kWordTrue, u"true")                                                       \
    W(kWordFalse, u"false")                                                     \
    W(kWordNone, u"none")                                                       \
    W(kWordRead, u"read")                                                       \
    W(kWordWrite, u"write")                                                     \
    W(kWordDelete, u"delete")                                                   \
    W(kWordGrant, u"grant")                                                     \
    W(kWordAll, u"all")                                                         \
    W(kWordCount, u"count")                                                     \
    W(kWordSum, u"sum")                                                         \
    W(kWordMax, u"max")                                                         \
    W(kWordMin, u"min")                                                         \
    W(kWordExternal, u"external")                                               \
    W(kWordWarn, u"warn")                                                       \
    W(kWordEnable, u"enable")                                                   \
    W(kWordDisable, u"disable")                                                 \
    W(kWordDelimited, u"delimited")                                             \
    W(kWordXml, u"xml")                                                         \
    W(kWordFixed, u"fixed")                                                     \
    W(kWordUnknown, u"UNKNOWN")                                                 \
    W(kWordFullyBalanced, u"FULLY BALANCED")                                    \
    W(kWordUnbalanced, u"UNBALANCED")                                           \
    W(kWordRaggedBalanced, u"RAGGED BALANCED")                                  \
    W(kWordNetwork, u"NETWORK")                                                 \
    W(kWordRegular, u"regular")                                                 \
    W(kWordFormula, u"formula")                                                 \
    W(kWordMeasure, u"measure")                                                 \
    M(kMarkupOpen, u"<")                                                        \
    M(kMarkupClose, u">")                                                       \
    M(kMarkupOpenEnd, u"</")                                                    \
    M(kMarkupEmptyClose, u"/>\n")                                               \
    M(kMarkupQuote, u"\"")                                                      \
    M(kMarkupBlank, u" ")                                                       \
    M(kMarkupCDataOpen, u"<![CDATA[")                                           \
    M(kMarkupCDataClose, u"]]>")                                                \
    M(kMarkupEmpty, u"")

// Each row, whatever its kind, becomes one namespace-scope VxString constant built from its text.
// Because all four kinds pass through this same macro at the next line, the constants are defined,
// and so constructed at load, in exactly the order of the rows.
#define QX_DEFINE_TEXT(constant, text) const VxString constant = text;
// Turns a row into the address of its constant followed by a comma, so a run of rows becomes the
// body of a braced array initializer. The comma after the last entry is allowed inside braces.
// Taking an address needs no constructed object, so these entries do not depend on construction
// order.
#define QX_TEXT_ADDRESS(constant, text) &constant,
// Expands to nothing, so a row of a kind that a list does not want leaves no trace in that list's
// initializer.
#define QX_NO_TEXT(constant, text)
// Defines every constant of the vocabulary in row order: elements, then attributes, then value
// words, then markup. The type/tag table further down copies element constants, so it must stay
// after this line. Adding a row here is enough to give the text both a constant and a place in its
// kind's list.
QX_VOCABULARY(QX_DEFINE_TEXT, QX_DEFINE_TEXT, QX_DEFINE_TEXT, QX_DEFINE_TEXT)

namespace {
// Only E rows contribute an address, so the array holds exactly the element constants in row
// order, starting with &kElemRepository. Its length is deduced from the initializer, so it grows
// with the rows. The array is constant-initialized because the addresses of static objects are
// constant expressions. It is usable before the strings are built, but the strings it points at
// may be read only after this unit's dynamic initialization.
constexpr const VxString* kElementList[] = {QX_VOCABULARY(QX_TEXT_ADDRESS, QX_NO_TEXT, QX_NO_TEXT, QX_NO_TEXT)};
// Collects the A rows alone, from &kAttrId through &kAttrBwnKey. The two secret attributes sit in
// this list too, like any other attribute.
constexpr const VxString* kAttributeList[] = {QX_VOCABULARY(QX_NO_TEXT, QX_TEXT_ADDRESS, QX_NO_TEXT, QX_NO_TEXT)};
// Collects the W rows alone, in row order, with kWordTrue first.
constexpr const VxString* kWordList[] = {QX_VOCABULARY(QX_NO_TEXT, QX_NO_TEXT, QX_TEXT_ADDRESS, QX_NO_TEXT)};
// Collects the M rows alone, in row order. It includes kMarkupEmpty, which the type/tag table also
// uses as its terminator tag.
constexpr const VxString* kMarkupList[] = {QX_VOCABULARY(QX_NO_TEXT, QX_NO_TEXT, QX_NO_TEXT, QX_TEXT_ADDRESS)};
#undef QX_DEFINE_TEXT
#undef QX_TEXT_ADDRESS
#undef QX_NO_TEXT
#undef QX_VOCABULARY
// Written by hand rather than made from the rows, so a new secret attribute needs both an A row
// and an entry here. IsSecretName in ScriptSecrets.cpp compares an attribute's local part (the
// text after any colon) with each entry here. For example, "x:password" and "hiddenParam" both
// count as secret, while "passwords" does not. That decides which attributes SecretsAsPlainText
// retypes as plain text, and which attribute names MessageWithoutValues keeps in its message.
constexpr const VxString* kSecretAttributeList[] = {&kAttrPassword, &kAttrHiddenParam};
}  // namespace

// Each call makes a new span over the same static array, so its size always equals the number of E
// rows and it never dangles while the library is loaded. Callers must not read through the
// pointers before this unit's load initialization has run.
std::span<const VxString* const> ElementNames() { return kElementList; }
// Span over the attribute constants in row order; its length follows the A rows.
std::span<const VxString* const> AttributeNames() { return kAttributeList; }
// Span over the value-word constants in row order; its length follows the W rows.
std::span<const VxString* const> ValueWords() { return kWordList; }
// Span over the markup constants in row order; its length follows the M rows.
std::span<const VxString* const> MarkupPieces() { return kMarkupList; }
// Span of exactly the two secret-attribute entries. IsSecretName scans it in full for each name it
// is asked about, so its cost grows with this list.
std::span<const VxString* const> SecretAttributeNames() { return kSecretAttributeList; }

}  // namespace Vocab

namespace {
// Defined after the vocabulary constants and before the type/tag table, so at load it is
// constructed between them and at unload destroyed between them. DateFormat hands out a reference
// to this one object rather than a copy.
const DateTimeMetaData g_dateFormat(u"yyyy-mm-dd hh:mi:ss");
// Initialisation blocks whose base time equals this date omit it.
const VxDateTime g_defaultDate(2001, 1, 1, 0, 0, 0, 0);
}  // namespace

// clang-format off
const TypeTagPair QuorvexGenerator::m_typeTagMap[] = {
#define QX_TYPE_TAG_ROW(constant, typeID, element) {TypeIds::constant, Vocab::kElem##element},
    QX_OBJECT_KINDS(QX_TYPE_TAG_ROW)
#undef QX_TYPE_TAG_ROW
    {0, Vocab::kMarkupEmpty},  // terminator: its empty tag answers every unknown identifier
};
// clang-format on

const std::map<VxString, long, std::less<>> QuorvexGenerator::m_TagTypeMap = [] {
    // The std::less<> comparator is transparent, which lets GetTypeID look up a VxStringView
    // directly without first building a VxString key.
    std::map<VxString, long, std::less<>> map;
    // The loop stops at the first row whose identifier is 0, so the terminator row never enters
    // the map, and no kind row may use 0 or later rows would be lost. Every key is a copy of a
    // row's tag. emplace keeps the first entry for a repeated tag, so two kinds sharing one
    // element name would make the later kind unreachable by tag. This runs after m_typeTagMap is
    // filled, because it is defined later in this unit.
    for (const TypeTagPair* row = m_typeTagMap; row->m_typeID != 0; ++row) map.emplace(row->m_tag, row->m_typeID);
    // Calling the lambda on the spot lets the map be const yet filled by a loop. It runs once,
    // during this unit's load initialization.
    return map;
}();

// ColumnMapping, Role, LevelToLevel and AttrDefn are left out: they are written inside
// other elements or on the fragment road, never at the top level of a section. Schema
// folders stand between the catalogs and the tables they hold.
// clang-format off
const long QuorvexGenerator::m_generationSequence[] = {
    kDatabase, kTable, kColumn, kPhysicalKey, kConnectionPool, kVariable, kCatalog, kPhysicalDisplayFolder, kSchema,
    kCubeTable, kCubeColumn, kPhysicalForeignKey, kComplexJoin, kPhysicalHierarchy, kPhysicalLevel, kInitBlock,
    kBusinessModel, kLogicalTable, kDimension, kLogicalColumn, kLevel, kLogicalSourceFolder, kTableSource, kLogicalKey,
    kLogicalForeignKey, kLogicalDisplayFolder, kMeasureDefn, kAggrRule, kOverrideAggrRule, kLogicalJoin,
    kPresentationCatalog, kSchemaFolder, kPresentationTable, kPresentationColumn, kCatalogLink, kTargetLevel,
    kListCatalog, kSegCatalog, kQualifiedListItem, kQualifyingKey, kSamplingTable, kPackage, kTypePrivilege,
    kObjectPrivilege, kQueryPrivilege, kUser, kGroup, kSignOn, kProject, kQueryObject, kLdapServer,
    kCustomAuthenticator, 0,
};
// clang-format on

const VxString& QuorvexGenerator::GetTagName(long typeID) {
    // A linear scan from the first row. It stops at the matching row or at the terminator,
    // whichever comes first, so it never runs past the table's end.
    const TypeTagPair* row = m_typeTagMap;
    while (row->m_typeID != typeID && row->m_typeID != 0) ++row;
    // For example, 3001 stops at the kTable row and returns the PhysicalTable tag. An identifier
    // that matches no kind, including 0 itself, ends on the terminator and returns kMarkupEmpty's
    // copy. The returned reference points into the static table, so it stays valid for the life of
    // the library.
    return row->m_tag;
}

// Convenience form that looks up an object's tag through its meta class's type identifier. The
// object and its meta class are dereferenced unchecked, so the caller must supply both.
const VxString& QuorvexGenerator::GetTagName(const Ref<ARpObject>& object) {
    // The lookup itself is the linear scan above, so an object whose class has no row gets the
    // terminator's tag, just as an unknown number does.
    return GetTagName(object->GetMetaClass()->GetTypeID());
}

// Reverse of GetTagName: from an element name back to a kind's type identifier. For example,
// "PhysicalTable" gives 3001, while "Repository", which names no kind, gives 0.
long QuorvexGenerator::GetTypeID(VxStringView tag) {
    // Exact lookup of the whole tag in the map built at load. Only the tags of kind rows are keys,
    // so the terminator's tag is never found.
    auto it = m_TagTypeMap.find(tag);
    // 0 is the terminator's identifier and no kind row uses it, so callers can test for 0 to tell
    // "not a kind" apart from every real identifier.
    return it == m_TagTypeMap.end() ? 0 : it->second;
}

// Returns a reference to the static built at load, never a copy. Holding it is fine until unload,
// when this unit destroys its statics in reverse order.
const DateTimeMetaData& QuorvexGenerator::DateFormat() { return g_dateFormat; }
// Returns a reference to the static date. The comparison against it for initialisation blocks is
// made by the caller, not here.
const VxDateTime& QuorvexGenerator::DefaultDate() { return g_defaultDate; }
