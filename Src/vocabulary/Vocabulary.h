#pragma once
// The script's vocabulary: every element name, attribute name, enumerated value word and
// markup piece, spelled once here so that the generator and the parser can never disagree.
// Texts are case-sensitive. One constant per text, also where two roles share a text.
#include <span>

#include "platform/core/VxString.h"

namespace Vocab {

// --- Element names ---
// "Ref" prefixes every reference element's name and "Object" completes the inline
// reference's, so "RefObject" is built from the two rather than spelled here.
extern const VxString kElemRepository;
// This constant is distinct from kWordDelete, whose text is "delete", and from kElemDeleteObjects.
// Matching is case-sensitive, so a text that differs from one of them only in case is still a
// different name.
extern const VxString kElemDELETE;
extern const VxString kElemDECLARE;
extern const VxString kElemDeleteObjects;
extern const VxString kElemPresentationCatalog;
extern const VxString kElemPresentationTable;
extern const VxString kElemPresentationColumn;
extern const VxString kElemPresentationSchema;
extern const VxString kElemLink;
extern const VxString kElemStartNode;
extern const VxString kElemBusinessModel;
extern const VxString kElemLogicalDisplayFolder;
extern const VxString kElemLogicalTable;
extern const VxString kElemLogicalColumn;
extern const VxString kElemLogicalTableSource;
extern const VxString kElemLogicalKey;
extern const VxString kElemLevelKey;
extern const VxString kElemLogicalForeignKey;
extern const VxString kElemLogicalComplexJoin;
extern const VxString kElemDimension;
extern const VxString kElemLogicalLevel;
extern const VxString kElemAttrDefn;
extern const VxString kElemRole;
extern const VxString kElemLevelToLevel;
extern const VxString kElemLogicalSourceFolder;
extern const VxString kElemAggrRule;
extern const VxString kElemOverrideAggrRule;
extern const VxString kElemMeasureDefn;
extern const VxString kElemCustomSortOrder;
// kElemRelationalConnPool, kElemPersistConnPool, kElemConnectionPool, kElemAggrConnPool and
// kElemCacheConnPool are five separate constants. Under the one-constant-per-text rule, no two of
// them share a text, and a comparison against one never matches another.
extern const VxString kElemRelationalConnPool;
extern const VxString kElemRelationalDataFolder;
extern const VxString kElemSQLBypassDB;
extern const VxString kElemPreDisconnectString;
extern const VxString kElemPostConnectString;
extern const VxString kElemBeforeQueryString;
extern const VxString kElemAfterQueryString;
extern const VxString kElemPersistConnPool;
extern const VxString kElemDatabase;
extern const VxString kElemSchema;
extern const VxString kElemPhysicalDisplayFolder;
extern const VxString kElemPhysicalCatalog;
extern const VxString kElemPhysicalTable;
extern const VxString kElemCubeTable;
extern const VxString kElemPhysicalColumn;
extern const VxString kElemCubeColumn;
extern const VxString kElemPhysicalKey;
extern const VxString kElemPhysicalForeignKey;
extern const VxString kElemComplexJoin;
extern const VxString kElemPhysicalHierarchy;
extern const VxString kElemPhysicalLevel;
extern const VxString kElemConnectionPool;
extern const VxString kElemLDAPServer;
extern const VxString kElemCustomAuthenticator;
extern const VxString kElemPicklistColumns;
extern const VxString kElemInitBlock;
extern const VxString kElemVariable;
extern const VxString kElemGroup;
extern const VxString kElemUser;
extern const VxString kElemPrivilegePackage;
extern const VxString kElemTypePrivilege;
extern const VxString kElemObjectPrivilege;
extern const VxString kElemQueryPrivilege;
extern const VxString kElemDBSignOn;
extern const VxString kElemObject;
extern const VxString kElemTargetLevel;
extern const VxString kElemSegCatalog;
extern const VxString kElemListCatalog;
extern const VxString kElemQualifyingKey;
extern const VxString kElemQualifiedListItem;
extern const VxString kElemCatalogLink;
extern const VxString kElemSamplingTable;
// Singular and plural names such as kElemSamplingTable and kElemSamplingTables are separate
// constants with separate texts. Comparisons see no relation between them, so choosing the wrong
// one writes or expects a different element.
extern const VxString kElemSamplingTables;
extern const VxString kElemProject;
extern const VxString kElemQueryObject;
extern const VxString kElemDescription;
extern const VxString kElemParentKey;
extern const VxString kElemFrom;
extern const VxString kElemTo;
extern const VxString kElemHeaderSQL;
extern const VxString kElemDelHeaderSQL;
extern const VxString kElemDelDataSQL;
extern const VxString kElemExpr;
extern const VxString kElemAliases;
extern const VxString kElemAlias;
extern const VxString kElemMapping;
extern const VxString kElemColumnMapping;
extern const VxString kElemDrivingTable;
extern const VxString kElemFeature;
extern const VxString kElemFragmentContent;
extern const VxString kElemGroupBy;
extern const VxString kElemWhereClause;
extern const VxString kElemJoin;
extern const VxString kElemDescriptorID;
// The reference-element names are joined from this text. Changing it renames every reference
// element at once, including the joined inline-reference name, while no single constant spells any
// of those names out.
extern const VxString kElemRef;
extern const VxString kElemRoles;
extern const VxString kElemColumns;
extern const VxString kElemParentLevels;
extern const VxString kElemPreferredDrillDown;
extern const VxString kElemParentLevel;
extern const VxString kElemChildLevel;
extern const VxString kElemParentRole;
extern const VxString kElemChildRole;
extern const VxString kElemRootLevels;
extern const VxString kElemDefaultRootLevel;
extern const VxString kElemMemberKey;
extern const VxString kElemDimensions;
extern const VxString kElemBasedOnDimension;
extern const VxString kElemTables;
extern const VxString kElemDisplayFolders;
extern const VxString kElemKeys;
extern const VxString kElemForeignKeys;
extern const VxString kElemTableSources;
extern const VxString kElemLevelColumn;
extern const VxString kElemCounterPartKey;
extern const VxString kElemJoins;
extern const VxString kElemRules;
extern const VxString kElemOverrideRules;
extern const VxString kElemFeatures;
extern const VxString kElemLDAPServers;
extern const VxString kElemPredecessors;
extern const VxString kElemDynamicName;
extern const VxString kElemSourceTable;
extern const VxString kElemAggrConnPool;
extern const VxString kElemSourceColumn;
extern const VxString kElemDefaultFactCol;
extern const VxString kElemPrimaryQLI;
extern const VxString kElemPrimaryPresCatalog;
extern const VxString kElemCatalogs;
extern const VxString kElemQualifyingKeys;
extern const VxString kElemCacheCatalog;
extern const VxString kElemNodeColumn;
extern const VxString kElemCacheConnPool;
extern const VxString kElemTargetColumn;
extern const VxString kElemDeleteSQL;
extern const VxString kElemFactTables;
extern const VxString kElemUsers;
extern const VxString kElemGroups;
extern const VxString kElemVariables;
extern const VxString kElemInitBlocks;
extern const VxString kElemListCatalogs;
extern const VxString kElemQueryString;
extern const VxString kElemChildGroups;
extern const VxString kElemObjects;
extern const VxString kElemDBMap;
extern const VxString kElemItem;
extern const VxString kElemObjectPrivileges;
extern const VxString kElemQueryPrivileges;
extern const VxString kElemDefaultQueryPrivilege;
extern const VxString kElemFilters;
extern const VxString kElemNoAccessTypes;
extern const VxString kElemReadTypes;
extern const VxString kElemWriteTypes;
extern const VxString kElemDeleteTypes;
extern const VxString kElemGrantTypes;
extern const VxString kElemType;
extern const VxString kElemDBSignOnList;
extern const VxString kElemExecTimeTable;
extern const VxString kElemValue;
// This is the last element name. ElementNames lists its group in declaration order, so a constant
// added after this line must also be added at the end of that list, or whole-vocabulary checks
// will not see it.
extern const VxString kElemInitString;

// --- Attribute names ---
// kAttrReqQualifedTableName keeps the format's own spelling; kAttrMVLinkName is the one
// name that starts upper case.
extern const VxString kAttrId;
extern const VxString kAttrUid;
extern const VxString kAttrParentName;
extern const VxString kAttrParentId;
extern const VxString kAttrParentUid;
extern const VxString kAttrQualifiedName;
extern const VxString kAttrIconIndex;
extern const VxString kAttrIsDerived;
extern const VxString kAttrIsWriteable;
extern const VxString kAttrIsAggregate;
extern const VxString kAttrMultiplicity;
extern const VxString kAttrIsUniqueSrcKey;
extern const VxString kAttrIsGTA;
extern const VxString kAttrIsFDUC;
extern const VxString kAttrMemberCount;
extern const VxString kAttrLevelConst;
extern const VxString kAttrIsDefaultParentLevel;
extern const VxString kAttrIsTimeDim;
extern const VxString kAttrIsRagged;
extern const VxString kAttrIsSkipped;
extern const VxString kAttrIsClassicStar;
extern const VxString kAttrIsAvailable;
extern const VxString kAttrIsBridgeTable;
extern const VxString kAttrIsLookupTable;
extern const VxString kAttrIsSysGen;
extern const VxString kAttrIsDimOnly;
extern const VxString kAttrX;
extern const VxString kAttrY;
extern const VxString kAttrIsPrimary;
extern const VxString kAttrIsChronKey;
extern const VxString kAttrIsForDrillDown;
extern const VxString kAttrIsDistinct;
extern const VxString kAttrIsCommutative;
extern const VxString kAttrIsDefault;
extern const VxString kAttrType;
extern const VxString kAttrCardinality;
extern const VxString kAttrIsSessionVar;
extern const VxString kAttrDbFlag;
extern const VxString kAttrName;
extern const VxString kAttrValue;
extern const VxString kAttrSecurityMask;
extern const VxString kAttrRefreshPeriod;
extern const VxString kAttrIsDeferredExecution;
extern const VxString kAttrBaseTime;
extern const VxString kAttrIsRowWiseInit;
extern const VxString kAttrIsRowWiseCacheEnabled;
extern const VxString kAttrIsSuccRequired;
extern const VxString kAttrIsEnabled;
extern const VxString kAttrIsCacheable;
extern const VxString kAttrIsCacheEventTable;
extern const VxString kAttrCacheExpiry;
extern const VxString kAttrPollFreq;
extern const VxString kAttrRowCount;
extern const VxString kAttrLastUpdated;
extern const VxString kAttrUri;
extern const VxString kAttrXslPath;
extern const VxString kAttrMaxConn;
extern const VxString kAttrMaxConnDiff;
extern const VxString kAttrXmlRefreshInterval;
extern const VxString kAttrScriptPath;
extern const VxString kAttrHints;
extern const VxString kAttrExtGWInProcess;
extern const VxString kAttrGwDelim;
extern const VxString kAttrIsOverrideCacheProp;
extern const VxString kAttrIsDDLAggr;
extern const VxString kAttrIsDeployedView;
extern const VxString kAttrDataType;
extern const VxString kAttrScale;
extern const VxString kAttrNullable;
extern const VxString kAttrPrecision;
extern const VxString kAttrExtName;
extern const VxString kAttrHostName;
extern const VxString kAttrPort;
extern const VxString kAttrVersion;
extern const VxString kAttrBaseDN;
extern const VxString kAttrBindDN;
extern const VxString kAttrUserNameAttrType;
extern const VxString kAttrDomainID;
// An attribute whose values are secrets must also be returned by SecretAttributeNames. That list
// is the stated set of attributes that messages may not show, and being declared here does not put
// an attribute on it.
extern const VxString kAttrPassword;
extern const VxString kAttrNoExpiry;
extern const VxString kAttrTimeout;
extern const VxString kAttrCacheEntries;
extern const VxString kAttrIsADSI;
extern const VxString kAttrUseSSL;
extern const VxString kAttrKeyFile;
extern const VxString kAttrMemberType;
extern const VxString kAttrDimUniqueName;
extern const VxString kAttrLevelNum;
extern const VxString kAttrAggrType;
extern const VxString kAttrIsExportKeys;
extern const VxString kAttrIsAutoAggr;
extern const VxString kAttrDispName;
extern const VxString kAttrHasDispName;
extern const VxString kAttrDispDescription;
extern const VxString kAttrHasDispDescription;
extern const VxString kAttrOverrideLogicalName;
extern const VxString kAttrIsHidden;
extern const VxString kAttrCacheTable;
extern const VxString kAttrFactor;
extern const VxString kAttrPath;
extern const VxString kAttrConfigParam;
extern const VxString kAttrHiddenParam;
extern const VxString kAttrStatus;
extern const VxString kAttrIsActive;
extern const VxString kAttrCanCombine;
extern const VxString kAttrUser;
extern const VxString kAttrFullName;
extern const VxString kAttrPeriodicity;
extern const VxString kAttrLoggingLevel;
extern const VxString kAttrLogStatisticsStatus;
extern const VxString kAttrMaxExecTime;
extern const VxString kAttrMaxExecTimePrivilege;
extern const VxString kAttrMaxRows;
extern const VxString kAttrMaxRowsPrivilege;
extern const VxString kAttrPopulatePrivilege;
extern const VxString kAttrExecPhysicalPrivilege;
extern const VxString kAttrExecuteOnCmd;
extern const VxString kAttrAllow;
extern const VxString kAttrStartTime;
extern const VxString kAttrEndTime;
extern const VxString kAttrDataSource;
extern const VxString kAttrReqQualifedTableName;
extern const VxString kAttrIsSharedLogin;
extern const VxString kAttrIsConcurrentQueriesInConnection;
extern const VxString kAttrIsCloseAfterEveryRequest;
extern const VxString kAttrIsAsyncExecution;
extern const VxString kAttrOutputType;
extern const VxString kAttrXpath;
extern const VxString kAttrConvertScriptPath;
extern const VxString kAttrIgnoreFirstLine;
extern const VxString kAttrXmlHeaderPath;
extern const VxString kAttrTrailerPath;
extern const VxString kAttrSupportParams;
extern const VxString kAttrIsolationLevel;
extern const VxString kAttrXmlaInfo;
extern const VxString kAttrXmlaCatalog;
extern const VxString kAttrXmlaUseSession;
extern const VxString kAttrBulkInsertBufferSize;
extern const VxString kAttrTransactionBoundary;
extern const VxString kAttrUnicodeDB;
extern const VxString kAttrTempTablePrefix;
extern const VxString kAttrTempTableOwner;
extern const VxString kAttrTempTableSpace;
extern const VxString kAttrTempTableDatabase;
extern const VxString kAttrMultiThreaded;
extern const VxString kAttrAppServerName;
extern const VxString kAttrAppServerPort;
extern const VxString kAttrAppID;
extern const VxString kAttrAppEJBBean;
extern const VxString kAttrJavaHostServiceName;
extern const VxString kAttrIsHarnloJDBSecured;
extern const VxString kAttrIsDefaultReadable;
extern const VxString kAttrIsDefaultReadWriteable;
extern const VxString kAttrIsDefaultDeleteable;
extern const VxString kAttrIsDefaultGrantable;
extern const VxString kAttrIsDefaultAll;
extern const VxString kAttrFlag;
extern const VxString kAttrExactLineEnds;
extern const VxString kAttrValueType;
extern const VxString kAttrMVLinkName;
extern const VxString kAttrMappedColumn;
extern const VxString kAttrIsValueBased;
// This is the last attribute name. AttributeNames keeps declaration order, so a new attribute
// appended here belongs at the end of that list too. A secret attribute then appears both there
// and in SecretAttributeNames.
extern const VxString kAttrBwnKey;

// --- Enumerated value words (which number means which word: ValueWords.h) ---
// A word serves every vocabulary that spells it alike: "all" (privileges, member types),
// "none" (privileges, table types), "UNKNOWN" (hierarchy types, role multiplicities).
extern const VxString kWordTrue;            // "true"
extern const VxString kWordFalse;           // "false"
extern const VxString kWordNone;            // "none"
extern const VxString kWordRead;            // "read"
extern const VxString kWordWrite;           // "write"
extern const VxString kWordDelete;          // "delete"
extern const VxString kWordGrant;           // "grant"
extern const VxString kWordAll;             // "all"
extern const VxString kWordCount;           // "count"
extern const VxString kWordSum;             // "sum"
extern const VxString kWordMax;             // "max"
extern const VxString kWordMin;             // "min"
extern const VxString kWordExternal;        // "external"
extern const VxString kWordWarn;            // "warn"
extern const VxString kWordEnable;          // "enable"
extern const VxString kWordDisable;         // "disable"
extern const VxString kWordDelimited;       // "delimited"
extern const VxString kWordXml;             // "xml"
extern const VxString kWordFixed;           // "fixed"
// This word and the hierarchy words after it are upper case, while the privilege, aggregation and
// format words are lower case. A script value of "unknown" therefore does not match this constant.
extern const VxString kWordUnknown;         // "UNKNOWN"
// The text holds a blank, as do "RAGGED BALANCED" below. A comparison must take the whole
// attribute value: a value split at kMarkupBlank, for example into "FULLY" and "BALANCED", matches
// no word.
extern const VxString kWordFullyBalanced;   // "FULLY BALANCED"
extern const VxString kWordUnbalanced;      // "UNBALANCED"
extern const VxString kWordRaggedBalanced;  // "RAGGED BALANCED"
extern const VxString kWordNetwork;         // "NETWORK"
extern const VxString kWordRegular;         // "regular"
extern const VxString kWordFormula;         // "formula"
extern const VxString kWordMeasure;         // "measure"

// --- Markup pieces ---
extern const VxString kMarkupOpen;        // "<"
extern const VxString kMarkupClose;       // ">"
extern const VxString kMarkupOpenEnd;     // "</"
// The line feed is part of the text, so writing this piece also ends the output line. Comparing
// input against it requires the line feed as well: a bare "/>" with nothing after it does not
// match.
extern const VxString kMarkupEmptyClose;  // "/>" and a line feed
extern const VxString kMarkupQuote;       // double quote
extern const VxString kMarkupBlank;       // one blank
// XML ends a CDATA section at the first "]]>". Text wrapped between this piece and
// kMarkupCDataClose must therefore not itself contain "]]>", or the section closes early.
extern const VxString kMarkupCDataOpen;   // "<![CDATA["
extern const VxString kMarkupCDataClose;  // "]]>"
// The empty text is a named piece, so code can produce or test for no text through the vocabulary
// rather than a literal. MarkupPieces includes it with the other eight.
extern const VxString kMarkupEmpty;       // the empty text

// Every constant of a group, in the order above; for checks over the whole vocabulary
// (uniqueness, schema coverage).
std::span<const VxString* const> ElementNames();
// Attribute names and element names are separate groups. A check for duplicates within this span
// alone does not compare attribute texts with element texts.
std::span<const VxString* const> AttributeNames();
// A word shared by several vocabularies is one constant, so it appears here once. A uniqueness
// check over this span does not flag "all", "none" or "UNKNOWN" as duplicates.
std::span<const VxString* const> ValueWords();
// This holds the nine markup pieces in declaration order, kMarkupEmpty last. A caller that matches
// input by prefix has to reorder them, since "<" comes before "</".
std::span<const VxString* const> MarkupPieces();
// The attributes whose values are secrets (passwords, hidden parameters): no message may
// show them.
std::span<const VxString* const> SecretAttributeNames();

}  // namespace Vocab
