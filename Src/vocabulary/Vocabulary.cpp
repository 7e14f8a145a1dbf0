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

const VxString kElemRepository = u"Repository";
const VxString kElemDELETE = u"DELETE";
const VxString kElemDECLARE = u"DECLARE";
const VxString kElemDeleteObjects = u"DeleteObjects";
const VxString kElemPresentationCatalog = u"PresentationCatalog";
const VxString kElemPresentationTable = u"PresentationTable";
const VxString kElemPresentationColumn = u"PresentationColumn";
const VxString kElemPresentationSchema = u"PresentationSchema";
const VxString kElemLink = u"Link";
const VxString kElemStartNode = u"StartNode";
const VxString kElemBusinessModel = u"BusinessModel";
const VxString kElemLogicalDisplayFolder = u"LogicalDisplayFolder";
const VxString kElemLogicalTable = u"LogicalTable";
const VxString kElemLogicalColumn = u"LogicalColumn";
const VxString kElemLogicalTableSource = u"LogicalTableSource";
const VxString kElemLogicalKey = u"LogicalKey";
const VxString kElemLevelKey = u"LevelKey";
const VxString kElemLogicalForeignKey = u"LogicalForeignKey";
const VxString kElemLogicalComplexJoin = u"LogicalComplexJoin";
const VxString kElemDimension = u"Dimension";
const VxString kElemLogicalLevel = u"LogicalLevel";
const VxString kElemAttrDefn = u"AttrDefn";
const VxString kElemRole = u"Role";
const VxString kElemLevelToLevel = u"LevelToLevel";
const VxString kElemLogicalSourceFolder = u"LogicalSourceFolder";
const VxString kElemAggrRule = u"AggrRule";
const VxString kElemOverrideAggrRule = u"OverrideAggrRule";
const VxString kElemMeasureDefn = u"MeasureDefn";
const VxString kElemCustomSortOrder = u"CustomSortOrder";
const VxString kElemRelationalConnPool = u"RelationalConnPool";
const VxString kElemRelationalDataFolder = u"RelationalDataFolder";
const VxString kElemSQLBypassDB = u"SQLBypassDB";
const VxString kElemPreDisconnectString = u"PreDisconnectString";
const VxString kElemPostConnectString = u"PostConnectString";
const VxString kElemBeforeQueryString = u"BeforeQueryString";
const VxString kElemAfterQueryString = u"AfterQueryString";
const VxString kElemPersistConnPool = u"PersistConnPool";
const VxString kElemDatabase = u"Database";
const VxString kElemSchema = u"Schema";
const VxString kElemPhysicalDisplayFolder = u"PhysicalDisplayFolder";
const VxString kElemPhysicalCatalog = u"PhysicalCatalog";
const VxString kElemPhysicalTable = u"PhysicalTable";
const VxString kElemCubeTable = u"CubeTable";
const VxString kElemPhysicalColumn = u"PhysicalColumn";
const VxString kElemCubeColumn = u"CubeColumn";
const VxString kElemPhysicalKey = u"PhysicalKey";
const VxString kElemPhysicalForeignKey = u"PhysicalForeignKey";
const VxString kElemComplexJoin = u"ComplexJoin";
const VxString kElemPhysicalHierarchy = u"PhysicalHierarchy";
const VxString kElemPhysicalLevel = u"PhysicalLevel";
const VxString kElemConnectionPool = u"ConnectionPool";
const VxString kElemLDAPServer = u"LDAPServer";
const VxString kElemCustomAuthenticator = u"CustomAuthenticator";
const VxString kElemPicklistColumns = u"PicklistColumns";
const VxString kElemInitBlock = u"InitBlock";
const VxString kElemVariable = u"Variable";
const VxString kElemGroup = u"Group";
const VxString kElemUser = u"User";
const VxString kElemPrivilegePackage = u"PrivilegePackage";
const VxString kElemTypePrivilege = u"TypePrivilege";
const VxString kElemObjectPrivilege = u"ObjectPrivilege";
const VxString kElemQueryPrivilege = u"QueryPrivilege";
const VxString kElemDBSignOn = u"DBSignOn";
const VxString kElemObject = u"Object";
const VxString kElemTargetLevel = u"TargetLevel";
const VxString kElemSegCatalog = u"SegCatalog";
const VxString kElemListCatalog = u"ListCatalog";
const VxString kElemQualifyingKey = u"QualifyingKey";
const VxString kElemQualifiedListItem = u"QualifiedListItem";
const VxString kElemCatalogLink = u"CatalogLink";
const VxString kElemSamplingTable = u"SamplingTable";
const VxString kElemSamplingTables = u"SamplingTables";
const VxString kElemProject = u"Project";
const VxString kElemQueryObject = u"QueryObject";
const VxString kElemDescription = u"Description";
const VxString kElemParentKey = u"ParentKey";
const VxString kElemFrom = u"From";
const VxString kElemTo = u"To";
const VxString kElemHeaderSQL = u"HeaderSQL";
const VxString kElemDelHeaderSQL = u"DelHeaderSQL";
const VxString kElemDelDataSQL = u"DelDataSQL";
const VxString kElemExpr = u"Expr";
const VxString kElemAliases = u"Aliases";
const VxString kElemAlias = u"Alias";
const VxString kElemMapping = u"Mapping";
const VxString kElemColumnMapping = u"ColumnMapping";
const VxString kElemDrivingTable = u"DrivingTable";
const VxString kElemFeature = u"Feature";
const VxString kElemFragmentContent = u"FragmentContent";
const VxString kElemGroupBy = u"GroupBy";
const VxString kElemWhereClause = u"WhereClause";
const VxString kElemJoin = u"Join";
const VxString kElemDescriptorID = u"DescriptorID";
const VxString kElemRef = u"Ref";
const VxString kElemRoles = u"Roles";
const VxString kElemColumns = u"Columns";
const VxString kElemParentLevels = u"ParentLevels";
const VxString kElemPreferredDrillDown = u"PreferredDrillDown";
const VxString kElemParentLevel = u"ParentLevel";
const VxString kElemChildLevel = u"ChildLevel";
const VxString kElemParentRole = u"ParentRole";
const VxString kElemChildRole = u"ChildRole";
const VxString kElemRootLevels = u"RootLevels";
const VxString kElemDefaultRootLevel = u"DefaultRootLevel";
const VxString kElemMemberKey = u"MemberKey";
const VxString kElemDimensions = u"Dimensions";
const VxString kElemBasedOnDimension = u"BasedOnDimension";
const VxString kElemTables = u"Tables";
const VxString kElemDisplayFolders = u"DisplayFolders";
const VxString kElemKeys = u"Keys";
const VxString kElemForeignKeys = u"ForeignKeys";
const VxString kElemTableSources = u"TableSources";
const VxString kElemLevelColumn = u"LevelColumn";
const VxString kElemCounterPartKey = u"CounterPartKey";
const VxString kElemJoins = u"Joins";
const VxString kElemRules = u"Rules";
const VxString kElemOverrideRules = u"OverrideRules";
const VxString kElemFeatures = u"Features";
const VxString kElemLDAPServers = u"LDAPServers";
const VxString kElemPredecessors = u"Predecessors";
const VxString kElemDynamicName = u"DynamicName";
const VxString kElemSourceTable = u"SourceTable";
const VxString kElemAggrConnPool = u"AggrConnPool";
const VxString kElemSourceColumn = u"SourceColumn";
const VxString kElemDefaultFactCol = u"DefaultFactCol";
const VxString kElemPrimaryQLI = u"PrimaryQLI";
const VxString kElemPrimaryPresCatalog = u"PrimaryPresCatalog";
const VxString kElemCatalogs = u"Catalogs";
const VxString kElemQualifyingKeys = u"QualifyingKeys";
const VxString kElemCacheCatalog = u"CacheCatalog";
const VxString kElemNodeColumn = u"NodeColumn";
const VxString kElemCacheConnPool = u"CacheConnPool";
const VxString kElemTargetColumn = u"TargetColumn";
const VxString kElemDeleteSQL = u"DeleteSQL";
const VxString kElemFactTables = u"FactTables";
const VxString kElemUsers = u"Users";
const VxString kElemGroups = u"Groups";
const VxString kElemVariables = u"Variables";
const VxString kElemInitBlocks = u"InitBlocks";
const VxString kElemListCatalogs = u"ListCatalogs";
const VxString kElemQueryString = u"QueryString";
const VxString kElemChildGroups = u"ChildGroups";
const VxString kElemObjects = u"Objects";
const VxString kElemDBMap = u"DBMap";
const VxString kElemItem = u"Item";
const VxString kElemObjectPrivileges = u"ObjectPrivileges";
const VxString kElemQueryPrivileges = u"QueryPrivileges";
const VxString kElemDefaultQueryPrivilege = u"DefaultQueryPrivilege";
const VxString kElemFilters = u"Filters";
const VxString kElemNoAccessTypes = u"NoAccessTypes";
const VxString kElemReadTypes = u"ReadTypes";
const VxString kElemWriteTypes = u"WriteTypes";
const VxString kElemDeleteTypes = u"DeleteTypes";
const VxString kElemGrantTypes = u"GrantTypes";
const VxString kElemType = u"Type";
const VxString kElemDBSignOnList = u"DBSignOnList";
const VxString kElemExecTimeTable = u"ExecTimeTable";
const VxString kElemValue = u"Value";
const VxString kElemInitString = u"InitString";

const VxString kAttrId = u"id";
const VxString kAttrUid = u"uid";
const VxString kAttrParentName = u"parentName";
const VxString kAttrParentId = u"parentId";
const VxString kAttrParentUid = u"parentUid";
const VxString kAttrQualifiedName = u"qualifiedName";
const VxString kAttrIconIndex = u"iconIndex";
const VxString kAttrIsDerived = u"isDerived";
const VxString kAttrIsWriteable = u"isWriteable";
const VxString kAttrIsAggregate = u"isAggregate";
const VxString kAttrMultiplicity = u"multiplicity";
const VxString kAttrIsUniqueSrcKey = u"isUniqueSrcKey";
const VxString kAttrIsGTA = u"isGTA";
const VxString kAttrIsFDUC = u"isFDUC";
const VxString kAttrMemberCount = u"memberCount";
const VxString kAttrLevelConst = u"levelConst";
const VxString kAttrIsDefaultParentLevel = u"isDefaultParentLevel";
const VxString kAttrIsTimeDim = u"isTimeDim";
const VxString kAttrIsRagged = u"isRagged";
const VxString kAttrIsSkipped = u"isSkipped";
const VxString kAttrIsClassicStar = u"isClassicStar";
const VxString kAttrIsAvailable = u"isAvailable";
const VxString kAttrIsBridgeTable = u"isBridgeTable";
const VxString kAttrIsLookupTable = u"isLookupTable";
const VxString kAttrIsSysGen = u"isSysGen";
const VxString kAttrIsDimOnly = u"isDimOnly";
const VxString kAttrX = u"x";
const VxString kAttrY = u"y";
const VxString kAttrIsPrimary = u"isPrimary";
const VxString kAttrIsChronKey = u"isChronKey";
const VxString kAttrIsForDrillDown = u"isForDrillDown";
const VxString kAttrIsDistinct = u"isDistinct";
const VxString kAttrIsCommutative = u"isCommutative";
const VxString kAttrIsDefault = u"isDefault";
const VxString kAttrType = u"type";
const VxString kAttrCardinality = u"cardinality";
const VxString kAttrIsSessionVar = u"isSessionVar";
const VxString kAttrDbFlag = u"dbFlag";
const VxString kAttrName = u"name";
const VxString kAttrValue = u"value";
const VxString kAttrSecurityMask = u"securityMask";
const VxString kAttrRefreshPeriod = u"refreshPeriod";
const VxString kAttrIsDeferredExecution = u"isDeferredExecution";
const VxString kAttrBaseTime = u"baseTime";
const VxString kAttrIsRowWiseInit = u"isRowWiseInit";
const VxString kAttrIsRowWiseCacheEnabled = u"isRowWiseCacheEnabled";
const VxString kAttrIsSuccRequired = u"isSuccRequired";
const VxString kAttrIsEnabled = u"isEnabled";
const VxString kAttrIsCacheable = u"isCacheable";
const VxString kAttrIsCacheEventTable = u"isCacheEventTable";
const VxString kAttrCacheExpiry = u"cacheExpiry";
const VxString kAttrPollFreq = u"pollFreq";
const VxString kAttrRowCount = u"rowCount";
const VxString kAttrLastUpdated = u"lastUpdated";
const VxString kAttrUri = u"uri";
const VxString kAttrXslPath = u"xslPath";
const VxString kAttrMaxConn = u"maxConn";
const VxString kAttrMaxConnDiff = u"maxConnDiff";
const VxString kAttrXmlRefreshInterval = u"xmlRefreshInterval";
const VxString kAttrScriptPath = u"scriptPath";
const VxString kAttrHints = u"hints";
const VxString kAttrExtGWInProcess = u"extGWInProcess";
const VxString kAttrGwDelim = u"gwDelim";
const VxString kAttrIsOverrideCacheProp = u"isOverrideCacheProp";
const VxString kAttrIsDDLAggr = u"isDDLAggr";
const VxString kAttrIsDeployedView = u"isDeployedView";
const VxString kAttrDataType = u"dataType";
const VxString kAttrScale = u"scale";
const VxString kAttrNullable = u"nullable";
const VxString kAttrPrecision = u"precision";
const VxString kAttrExtName = u"extName";
const VxString kAttrHostName = u"hostName";
const VxString kAttrPort = u"port";
const VxString kAttrVersion = u"version";
const VxString kAttrBaseDN = u"baseDN";
const VxString kAttrBindDN = u"bindDN";
const VxString kAttrUserNameAttrType = u"userNameAttrType";
const VxString kAttrDomainID = u"domainID";
const VxString kAttrPassword = u"password";
const VxString kAttrNoExpiry = u"noExpiry";
const VxString kAttrTimeout = u"timeout";
const VxString kAttrCacheEntries = u"cacheEntries";
const VxString kAttrIsADSI = u"isADSI";
const VxString kAttrUseSSL = u"useSSL";
const VxString kAttrKeyFile = u"keyFile";
const VxString kAttrMemberType = u"memberType";
const VxString kAttrDimUniqueName = u"dimUniqueName";
const VxString kAttrLevelNum = u"levelNum";
const VxString kAttrAggrType = u"aggrType";
const VxString kAttrIsExportKeys = u"isExportKeys";
const VxString kAttrIsAutoAggr = u"isAutoAggr";
const VxString kAttrDispName = u"dispName";
const VxString kAttrHasDispName = u"hasDispName";
const VxString kAttrDispDescription = u"dispDescription";
const VxString kAttrHasDispDescription = u"hasDispDescription";
const VxString kAttrOverrideLogicalName = u"overrideLogicalName";
const VxString kAttrIsHidden = u"isHidden";
const VxString kAttrCacheTable = u"cacheTable";
const VxString kAttrFactor = u"factor";
const VxString kAttrPath = u"path";
const VxString kAttrConfigParam = u"configParam";
const VxString kAttrHiddenParam = u"hiddenParam";
const VxString kAttrStatus = u"status";
const VxString kAttrIsActive = u"isActive";
const VxString kAttrCanCombine = u"canCombine";
const VxString kAttrUser = u"user";
const VxString kAttrFullName = u"fullName";
const VxString kAttrPeriodicity = u"periodicity";
const VxString kAttrLoggingLevel = u"loggingLevel";
const VxString kAttrLogStatisticsStatus = u"logStatisticsStatus";
const VxString kAttrMaxExecTime = u"maxExecTime";
const VxString kAttrMaxExecTimePrivilege = u"maxExecTimePrivilege";
const VxString kAttrMaxRows = u"maxRows";
const VxString kAttrMaxRowsPrivilege = u"maxRowsPrivilege";
const VxString kAttrPopulatePrivilege = u"populatePrivilege";
const VxString kAttrExecPhysicalPrivilege = u"execPhysicalPrivilege";
const VxString kAttrExecuteOnCmd = u"executeOnCmd";
const VxString kAttrAllow = u"allow";
const VxString kAttrStartTime = u"startTime";
const VxString kAttrEndTime = u"endTime";
const VxString kAttrDataSource = u"dataSource";
const VxString kAttrReqQualifedTableName = u"reqQualifedTableName";
const VxString kAttrIsSharedLogin = u"isSharedLogin";
const VxString kAttrIsConcurrentQueriesInConnection = u"isConcurrentQueriesInConnection";
const VxString kAttrIsCloseAfterEveryRequest = u"isCloseAfterEveryRequest";
const VxString kAttrIsAsyncExecution = u"isAsyncExecution";
const VxString kAttrOutputType = u"outputType";
const VxString kAttrXpath = u"xpath";
const VxString kAttrConvertScriptPath = u"convertScriptPath";
const VxString kAttrIgnoreFirstLine = u"ignoreFirstLine";
const VxString kAttrXmlHeaderPath = u"xmlHeaderPath";
const VxString kAttrTrailerPath = u"trailerPath";
const VxString kAttrSupportParams = u"supportParams";
const VxString kAttrIsolationLevel = u"isolationLevel";
const VxString kAttrXmlaInfo = u"xmlaInfo";
const VxString kAttrXmlaCatalog = u"xmlaCatalog";
const VxString kAttrXmlaUseSession = u"xmlaUseSession";
const VxString kAttrBulkInsertBufferSize = u"bulkInsertBufferSize";
const VxString kAttrTransactionBoundary = u"transactionBoundary";
const VxString kAttrUnicodeDB = u"unicodeDB";
const VxString kAttrTempTablePrefix = u"tempTablePrefix";
const VxString kAttrTempTableOwner = u"tempTableOwner";
const VxString kAttrTempTableSpace = u"tempTableSpace";
const VxString kAttrTempTableDatabase = u"tempTableDatabase";
const VxString kAttrMultiThreaded = u"multiThreaded";
const VxString kAttrAppServerName = u"appServerName";
const VxString kAttrAppServerPort = u"appServerPort";
const VxString kAttrAppID = u"appID";
const VxString kAttrAppEJBBean = u"appEJBBean";
const VxString kAttrJavaHostServiceName = u"javaHostServiceName";
const VxString kAttrIsHarnloJDBSecured = u"isHarnloJDBSecured";
const VxString kAttrIsDefaultReadable = u"isDefaultReadable";
const VxString kAttrIsDefaultReadWriteable = u"isDefaultReadWriteable";
const VxString kAttrIsDefaultDeleteable = u"isDefaultDeleteable";
const VxString kAttrIsDefaultGrantable = u"isDefaultGrantable";
const VxString kAttrIsDefaultAll = u"isDefaultAll";
const VxString kAttrFlag = u"flag";
const VxString kAttrExactLineEnds = u"exactLineEnds";
const VxString kAttrValueType = u"valueType";
const VxString kAttrMVLinkName = u"MVLinkName";
const VxString kAttrMappedColumn = u"mappedColumn";
const VxString kAttrIsValueBased = u"isValueBased";
const VxString kAttrBwnKey = u"bwnKey";

const VxString kWordTrue = u"true";
const VxString kWordFalse = u"false";
const VxString kWordNone = u"none";
const VxString kWordRead = u"read";
const VxString kWordWrite = u"write";
const VxString kWordDelete = u"delete";
const VxString kWordGrant = u"grant";
const VxString kWordAll = u"all";
const VxString kWordCount = u"count";
const VxString kWordSum = u"sum";
const VxString kWordMax = u"max";
const VxString kWordMin = u"min";
const VxString kWordExternal = u"external";
const VxString kWordWarn = u"warn";
const VxString kWordEnable = u"enable";
const VxString kWordDisable = u"disable";
const VxString kWordDelimited = u"delimited";
const VxString kWordXml = u"xml";
const VxString kWordFixed = u"fixed";
const VxString kWordUnknown = u"UNKNOWN";
const VxString kWordFullyBalanced = u"FULLY BALANCED";
const VxString kWordUnbalanced = u"UNBALANCED";
const VxString kWordRaggedBalanced = u"RAGGED BALANCED";
const VxString kWordNetwork = u"NETWORK";
const VxString kWordRegular = u"regular";
const VxString kWordFormula = u"formula";
const VxString kWordMeasure = u"measure";

const VxString kMarkupOpen = u"<";
const VxString kMarkupClose = u">";
const VxString kMarkupOpenEnd = u"</";
const VxString kMarkupEmptyClose = u"/>\n";
const VxString kMarkupQuote = u"\"";
const VxString kMarkupBlank = u" ";
const VxString kMarkupCDataOpen = u"<![CDATA[";
const VxString kMarkupCDataClose = u"]]>";
const VxString kMarkupEmpty = u"";

namespace {
constexpr const VxString* kElementList[] = {
    &kElemRepository,
    &kElemDELETE,
    &kElemDECLARE,
    &kElemDeleteObjects,
    &kElemPresentationCatalog,
    &kElemPresentationTable,
    &kElemPresentationColumn,
    &kElemPresentationSchema,
    &kElemLink,
    &kElemStartNode,
    &kElemBusinessModel,
    &kElemLogicalDisplayFolder,
    &kElemLogicalTable,
    &kElemLogicalColumn,
    &kElemLogicalTableSource,
    &kElemLogicalKey,
    &kElemLevelKey,
    &kElemLogicalForeignKey,
    &kElemLogicalComplexJoin,
    &kElemDimension,
    &kElemLogicalLevel,
    &kElemAttrDefn,
    &kElemRole,
    &kElemLevelToLevel,
    &kElemLogicalSourceFolder,
    &kElemAggrRule,
    &kElemOverrideAggrRule,
    &kElemMeasureDefn,
    &kElemCustomSortOrder,
    &kElemRelationalConnPool,
    &kElemRelationalDataFolder,
    &kElemSQLBypassDB,
    &kElemPreDisconnectString,
    &kElemPostConnectString,
    &kElemBeforeQueryString,
    &kElemAfterQueryString,
    &kElemPersistConnPool,
    &kElemDatabase,
    &kElemSchema,
    &kElemPhysicalDisplayFolder,
    &kElemPhysicalCatalog,
    &kElemPhysicalTable,
    &kElemCubeTable,
    &kElemPhysicalColumn,
    &kElemCubeColumn,
    &kElemPhysicalKey,
    &kElemPhysicalForeignKey,
    &kElemComplexJoin,
    &kElemPhysicalHierarchy,
    &kElemPhysicalLevel,
    &kElemConnectionPool,
    &kElemLDAPServer,
    &kElemCustomAuthenticator,
    &kElemPicklistColumns,
    &kElemInitBlock,
    &kElemVariable,
    &kElemGroup,
    &kElemUser,
    &kElemPrivilegePackage,
    &kElemTypePrivilege,
    &kElemObjectPrivilege,
    &kElemQueryPrivilege,
    &kElemDBSignOn,
    &kElemObject,
    &kElemTargetLevel,
    &kElemSegCatalog,
    &kElemListCatalog,
    &kElemQualifyingKey,
    &kElemQualifiedListItem,
    &kElemCatalogLink,
    &kElemSamplingTable,
    &kElemSamplingTables,
    &kElemProject,
    &kElemQueryObject,
    &kElemDescription,
    &kElemParentKey,
    &kElemFrom,
    &kElemTo,
    &kElemHeaderSQL,
    &kElemDelHeaderSQL,
    &kElemDelDataSQL,
    &kElemExpr,
    &kElemAliases,
    &kElemAlias,
    &kElemMapping,
    &kElemColumnMapping,
    &kElemDrivingTable,
    &kElemFeature,
    &kElemFragmentContent,
    &kElemGroupBy,
    &kElemWhereClause,
    &kElemJoin,
    &kElemDescriptorID,
    &kElemRef,
    &kElemRoles,
    &kElemColumns,
    &kElemParentLevels,
    &kElemPreferredDrillDown,
    &kElemParentLevel,
    &kElemChildLevel,
    &kElemParentRole,
    &kElemChildRole,
    &kElemRootLevels,
    &kElemDefaultRootLevel,
    &kElemMemberKey,
    &kElemDimensions,
    &kElemBasedOnDimension,
    &kElemTables,
    &kElemDisplayFolders,
    &kElemKeys,
    &kElemForeignKeys,
    &kElemTableSources,
    &kElemLevelColumn,
    &kElemCounterPartKey,
    &kElemJoins,
    &kElemRules,
    &kElemOverrideRules,
    &kElemFeatures,
    &kElemLDAPServers,
    &kElemPredecessors,
    &kElemDynamicName,
    &kElemSourceTable,
    &kElemAggrConnPool,
    &kElemSourceColumn,
    &kElemDefaultFactCol,
    &kElemPrimaryQLI,
    &kElemPrimaryPresCatalog,
    &kElemCatalogs,
    &kElemQualifyingKeys,
    &kElemCacheCatalog,
    &kElemNodeColumn,
    &kElemCacheConnPool,
    &kElemTargetColumn,
    &kElemDeleteSQL,
    &kElemFactTables,
    &kElemUsers,
    &kElemGroups,
    &kElemVariables,
    &kElemInitBlocks,
    &kElemListCatalogs,
    &kElemQueryString,
    &kElemChildGroups,
    &kElemObjects,
    &kElemDBMap,
    &kElemItem,
    &kElemObjectPrivileges,
    &kElemQueryPrivileges,
    &kElemDefaultQueryPrivilege,
    &kElemFilters,
    &kElemNoAccessTypes,
    &kElemReadTypes,
    &kElemWriteTypes,
    &kElemDeleteTypes,
    &kElemGrantTypes,
    &kElemType,
    &kElemDBSignOnList,
    &kElemExecTimeTable,
    &kElemValue,
    &kElemInitString,
};
static_assert(std::size(kElementList) == 159);
constexpr const VxString* kAttributeList[] = {
    &kAttrId,
    &kAttrUid,
    &kAttrParentName,
    &kAttrParentId,
    &kAttrParentUid,
    &kAttrQualifiedName,
    &kAttrIconIndex,
    &kAttrIsDerived,
    &kAttrIsWriteable,
    &kAttrIsAggregate,
    &kAttrMultiplicity,
    &kAttrIsUniqueSrcKey,
    &kAttrIsGTA,
    &kAttrIsFDUC,
    &kAttrMemberCount,
    &kAttrLevelConst,
    &kAttrIsDefaultParentLevel,
    &kAttrIsTimeDim,
    &kAttrIsRagged,
    &kAttrIsSkipped,
    &kAttrIsClassicStar,
    &kAttrIsAvailable,
    &kAttrIsBridgeTable,
    &kAttrIsLookupTable,
    &kAttrIsSysGen,
    &kAttrIsDimOnly,
    &kAttrX,
    &kAttrY,
    &kAttrIsPrimary,
    &kAttrIsChronKey,
    &kAttrIsForDrillDown,
    &kAttrIsDistinct,
    &kAttrIsCommutative,
    &kAttrIsDefault,
    &kAttrType,
    &kAttrCardinality,
    &kAttrIsSessionVar,
    &kAttrDbFlag,
    &kAttrName,
    &kAttrValue,
    &kAttrSecurityMask,
    &kAttrRefreshPeriod,
    &kAttrIsDeferredExecution,
    &kAttrBaseTime,
    &kAttrIsRowWiseInit,
    &kAttrIsRowWiseCacheEnabled,
    &kAttrIsSuccRequired,
    &kAttrIsEnabled,
    &kAttrIsCacheable,
    &kAttrIsCacheEventTable,
    &kAttrCacheExpiry,
    &kAttrPollFreq,
    &kAttrRowCount,
    &kAttrLastUpdated,
    &kAttrUri,
    &kAttrXslPath,
    &kAttrMaxConn,
    &kAttrMaxConnDiff,
    &kAttrXmlRefreshInterval,
    &kAttrScriptPath,
    &kAttrHints,
    &kAttrExtGWInProcess,
    &kAttrGwDelim,
    &kAttrIsOverrideCacheProp,
    &kAttrIsDDLAggr,
    &kAttrIsDeployedView,
    &kAttrDataType,
    &kAttrScale,
    &kAttrNullable,
    &kAttrPrecision,
    &kAttrExtName,
    &kAttrHostName,
    &kAttrPort,
    &kAttrVersion,
    &kAttrBaseDN,
    &kAttrBindDN,
    &kAttrUserNameAttrType,
    &kAttrDomainID,
    &kAttrPassword,
    &kAttrNoExpiry,
    &kAttrTimeout,
    &kAttrCacheEntries,
    &kAttrIsADSI,
    &kAttrUseSSL,
    &kAttrKeyFile,
    &kAttrMemberType,
    &kAttrDimUniqueName,
    &kAttrLevelNum,
    &kAttrAggrType,
    &kAttrIsExportKeys,
    &kAttrIsAutoAggr,
    &kAttrDispName,
    &kAttrHasDispName,
    &kAttrDispDescription,
    &kAttrHasDispDescription,
    &kAttrOverrideLogicalName,
    &kAttrIsHidden,
    &kAttrCacheTable,
    &kAttrFactor,
    &kAttrPath,
    &kAttrConfigParam,
    &kAttrHiddenParam,
    &kAttrStatus,
    &kAttrIsActive,
    &kAttrCanCombine,
    &kAttrUser,
    &kAttrFullName,
    &kAttrPeriodicity,
    &kAttrLoggingLevel,
    &kAttrLogStatisticsStatus,
    &kAttrMaxExecTime,
    &kAttrMaxExecTimePrivilege,
    &kAttrMaxRows,
    &kAttrMaxRowsPrivilege,
    &kAttrPopulatePrivilege,
    &kAttrExecPhysicalPrivilege,
    &kAttrExecuteOnCmd,
    &kAttrAllow,
    &kAttrStartTime,
    &kAttrEndTime,
    &kAttrDataSource,
    &kAttrReqQualifedTableName,
    &kAttrIsSharedLogin,
    &kAttrIsConcurrentQueriesInConnection,
    &kAttrIsCloseAfterEveryRequest,
    &kAttrIsAsyncExecution,
    &kAttrOutputType,
    &kAttrXpath,
    &kAttrConvertScriptPath,
    &kAttrIgnoreFirstLine,
    &kAttrXmlHeaderPath,
    &kAttrTrailerPath,
    &kAttrSupportParams,
    &kAttrIsolationLevel,
    &kAttrXmlaInfo,
    &kAttrXmlaCatalog,
    &kAttrXmlaUseSession,
    &kAttrBulkInsertBufferSize,
    &kAttrTransactionBoundary,
    &kAttrUnicodeDB,
    &kAttrTempTablePrefix,
    &kAttrTempTableOwner,
    &kAttrTempTableSpace,
    &kAttrTempTableDatabase,
    &kAttrMultiThreaded,
    &kAttrAppServerName,
    &kAttrAppServerPort,
    &kAttrAppID,
    &kAttrAppEJBBean,
    &kAttrJavaHostServiceName,
    &kAttrIsHarnloJDBSecured,
    &kAttrIsDefaultReadable,
    &kAttrIsDefaultReadWriteable,
    &kAttrIsDefaultDeleteable,
    &kAttrIsDefaultGrantable,
    &kAttrIsDefaultAll,
    &kAttrFlag,
    &kAttrExactLineEnds,
    &kAttrValueType,
    &kAttrMVLinkName,
    &kAttrMappedColumn,
    &kAttrIsValueBased,
    &kAttrBwnKey,
};
static_assert(std::size(kAttributeList) == 163);
constexpr const VxString* kWordList[] = {
    &kWordTrue,
    &kWordFalse,
    &kWordNone,
    &kWordRead,
    &kWordWrite,
    &kWordDelete,
    &kWordGrant,
    &kWordAll,
    &kWordCount,
    &kWordSum,
    &kWordMax,
    &kWordMin,
    &kWordExternal,
    &kWordWarn,
    &kWordEnable,
    &kWordDisable,
    &kWordDelimited,
    &kWordXml,
    &kWordFixed,
    &kWordUnknown,
    &kWordFullyBalanced,
    &kWordUnbalanced,
    &kWordRaggedBalanced,
    &kWordNetwork,
    &kWordRegular,
    &kWordFormula,
    &kWordMeasure,
};
static_assert(std::size(kWordList) == 27);
constexpr const VxString* kMarkupList[] = {
    &kMarkupOpen,  &kMarkupClose,     &kMarkupOpenEnd,    &kMarkupEmptyClose, &kMarkupQuote,
    &kMarkupBlank, &kMarkupCDataOpen, &kMarkupCDataClose, &kMarkupEmpty,
};
static_assert(std::size(kMarkupList) == 9);
constexpr const VxString* kSecretAttributeList[] = {&kAttrPassword, &kAttrHiddenParam};
}  // namespace

std::span<const VxString* const> ElementNames() { return kElementList; }
std::span<const VxString* const> AttributeNames() { return kAttributeList; }
std::span<const VxString* const> ValueWords() { return kWordList; }
std::span<const VxString* const> MarkupPieces() { return kMarkupList; }
std::span<const VxString* const> SecretAttributeNames() { return kSecretAttributeList; }

}  // namespace Vocab

namespace {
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
    std::map<VxString, long, std::less<>> map;
    for (const TypeTagPair* row = m_typeTagMap; row->m_typeID != 0; ++row) map.emplace(row->m_tag, row->m_typeID);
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
    const TypeTagPair* row = m_typeTagMap;
    while (row->m_typeID != typeID && row->m_typeID != 0) ++row;
    return row->m_tag;
}

const VxString& QuorvexGenerator::GetTagName(const Ref<ARpObject>& object) {
    return GetTagName(object->GetMetaClass()->GetTypeID());
}

long QuorvexGenerator::GetTypeID(VxStringView tag) {
    auto it = m_TagTypeMap.find(tag);
    return it == m_TagTypeMap.end() ? 0 : it->second;
}

const DateTimeMetaData& QuorvexGenerator::DateFormat() { return g_dateFormat; }
const VxDateTime& QuorvexGenerator::DefaultDate() { return g_defaultDate; }
