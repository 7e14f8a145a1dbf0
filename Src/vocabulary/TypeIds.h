#pragma once
// The type identifiers of the repository classes that the elements name: the number before
// the colon of an "id" attribute, and what references and parents are looked up by.
namespace TypeIds {
// Security
inline constexpr long kObjectPrivilege = 1500, kUser = 1501, kTypePrivilege = 4202, kQueryPrivilege = 4204,
                      kGroup = 4206, kPackage = 4209, kSignOn = 4211;
// Business model
inline constexpr long kBusinessModel = 2000, kLogicalColumn = 2006, kLogicalKey = 2008, kRole = 2010,
                      kDimension = 2019, kLevel = 2025, kLevelToLevel = 2027, kLogicalForeignKey = 2033,
                      kLogicalTable = 2035, kTableSource = 2037, kLogicalDisplayFolder = 2052;
// Physical layer
inline constexpr long kTable = 3001, kColumn = 3003, kPhysicalForeignKey = 3006, kPhysicalKey = 3008,
                      kComplexJoin = 3012, kDatabase = 3023, kCatalog = 3025, kSchema = 3027, kConnectionPool = 3029,
                      kVariable = 3031, kInitBlock = 3033, kLdapServer = 3035, kPhysicalDisplayFolder = 3037,
                      kCubeTable = 3039, kCubeColumn = 3043, kAttributeDefn = 3900;
// Presentation and marketing
inline constexpr long kPresentationCatalog = 4004, kSchemaFolder = 4006, kPresentationTable = 4008,
                      kPresentationColumn = 4010, kListCatalog = 4016, kQualifiedListItem = 4018,
                      kQualifyingKey = 4020, kSamplingTable = 4024, kSegCatalog = 4026;
// A column mapping has no identifier of its own; where a type is wanted, it is this one.
inline constexpr long kColumnMapping = 1;
}  // namespace TypeIds
