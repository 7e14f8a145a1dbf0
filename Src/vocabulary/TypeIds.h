#pragma once
// The kinds of object that scripts name, one row each: the constant that every list of
// kinds in the library names, the type identifier of the repository class (the number
// before the colon of an "id" attribute, and what references and parents are looked up
// by), and the element name (Vocab::kElem followed by it) that is the kind's tag. The
// type/tag table is made from these rows, in their order. Where a kind must stand in the
// other lists (generation order, commit order, handler factory, writers) is checked
// against the repository's classes by the test ObjectKinds.EveryListHoldsEveryKindOnce.
#define QX_OBJECT_KINDS(X)                                                             \
    X(kColumnMapping, 1, ColumnMapping) /* a column mapping has no class of its own */ \
    X(kProject, 4213, Project)                                                         \
    X(kGroup, 4206, Group)                                                             \
    X(kUser, 1501, User)                                                               \
    X(kPackage, 4209, PrivilegePackage)                                                \
    X(kTypePrivilege, 4202, TypePrivilege)                                             \
    X(kQueryPrivilege, 4204, QueryPrivilege)                                           \
    X(kObjectPrivilege, 1500, ObjectPrivilege)                                         \
    X(kSignOn, 4211, DBSignOn)                                                         \
    X(kTargetLevel, 4014, TargetLevel)                                                 \
    X(kSegCatalog, 4026, SegCatalog)                                                   \
    X(kListCatalog, 4016, ListCatalog)                                                 \
    X(kQualifyingKey, 4020, QualifyingKey)                                             \
    X(kSamplingTable, 4024, SamplingTable)                                             \
    X(kQualifiedListItem, 4018, QualifiedListItem)                                     \
    X(kCatalogLink, 4012, CatalogLink)                                                 \
    X(kPresentationCatalog, 4004, PresentationCatalog)                                 \
    X(kPresentationTable, 4008, PresentationTable)                                     \
    X(kPresentationColumn, 4010, PresentationColumn)                                   \
    X(kSchemaFolder, 4006, PresentationSchema)                                         \
    X(kLogicalJoin, 2004, LogicalComplexJoin)                                          \
    X(kTableSource, 2037, LogicalTableSource)                                          \
    X(kBusinessModel, 2000, BusinessModel)                                             \
    X(kLogicalDisplayFolder, 2052, LogicalDisplayFolder)                               \
    X(kLogicalTable, 2035, LogicalTable)                                               \
    X(kLogicalColumn, 2006, LogicalColumn)                                             \
    X(kLogicalKey, 2008, LogicalKey)                                                   \
    X(kLogicalForeignKey, 2033, LogicalForeignKey)                                     \
    X(kDimension, 2019, Dimension)                                                     \
    X(kLevel, 2025, LogicalLevel)                                                      \
    X(kAttributeDefn, 3900, AttrDefn)                                                  \
    X(kRole, 2010, Role)                                                               \
    X(kLevelToLevel, 2027, LevelToLevel)                                               \
    X(kLogicalSourceFolder, 2046, LogicalSourceFolder)                                 \
    X(kAggrRule, 2050, AggrRule)                                                       \
    X(kOverrideAggrRule, 2054, OverrideAggrRule)                                       \
    X(kMeasureDefn, 2048, MeasureDefn)                                                 \
    X(kDatabase, 3023, Database)                                                       \
    X(kSchema, 3027, Schema)                                                           \
    X(kPhysicalDisplayFolder, 3037, PhysicalDisplayFolder)                             \
    X(kCatalog, 3025, PhysicalCatalog)                                                 \
    X(kTable, 3001, PhysicalTable)                                                     \
    X(kCubeTable, 3039, CubeTable)                                                     \
    X(kColumn, 3003, PhysicalColumn)                                                   \
    X(kCubeColumn, 3043, CubeColumn)                                                   \
    X(kPhysicalKey, 3008, PhysicalKey)                                                 \
    X(kPhysicalForeignKey, 3006, PhysicalForeignKey)                                   \
    X(kComplexJoin, 3012, ComplexJoin)                                                 \
    X(kPhysicalHierarchy, 3041, PhysicalHierarchy)                                     \
    X(kPhysicalLevel, 3045, PhysicalLevel)                                             \
    X(kConnectionPool, 3029, ConnectionPool)                                           \
    X(kLdapServer, 3035, LDAPServer)                                                   \
    X(kCustomAuthenticator, 3047, CustomAuthenticator)                                 \
    X(kInitBlock, 3033, InitBlock)                                                     \
    X(kVariable, 3031, Variable)                                                       \
    X(kQueryObject, 4217, QueryObject)

namespace TypeIds {
#define QX_KIND_CONSTANT(constant, typeID, element) inline constexpr long constant = typeID;
QX_OBJECT_KINDS(QX_KIND_CONSTANT)
#undef QX_KIND_CONSTANT
}  // namespace TypeIds
