#pragma once
// Every repository class, so that handles and visitors can name a class before its
// definition is seen. A new class is added here, in its layer's header and in the
// registry of concrete classes.
class AMetaClass;

// Classes visited through the metadata visitor, in layer order.
#define QX_VISITED_CLASSES(X)                                                                                        \
    /* physical layer */                                                                                             \
    X(ADatabase)                                                                                                     \
    X(AConnectionPool)                                                                                               \
    X(ALdapServer) X(ACustomAuthenticator) X(ACatalog) X(ASchema) X(ATable) X(AColumn) X(ATableKey) X(AForeignKey)   \
        X(AComplexJoin) X(APhysicalDisplayFolder) X(ACubeTable) X(ACubeColumn) X(AHierarchy)                         \
            X(APhysicalLevel) /* business model */                                                                   \
        X(AEntity) X(ASubjectArea) X(ALogicalTable) X(AAttribute) X(AKey) X(ALogicalForeignKey)                      \
            X(ALogicalSourceFolder) X(ALogicalDisplayFolder) X(ALogicalTableSource) X(ARelationship) X(ARole)        \
                X(ALevelToLevel) X(ADimension) X(ALevel) X(AMeasureDefn) X(AAggrRule)                                \
                    X(AOverrideAggrRule)        /* variables */                                                      \
        X(ARpVariable) X(ASessionVariableBlock) /* security and projects */                                          \
        X(AUser) X(ASecurityRole) X(AUserDatabaseSignon) X(APrivilegePackage) X(AObjectPrivilege) X(ATypePrivilege)  \
            X(AQueryPrivilege) X(AProject) /* presentation */                                                        \
        X(AFolder) X(ACatalogFolder) X(AEntityFolder) X(AFolderAttr) X(ASchemaFolder) X(AEntityAttr) /* marketing */ \
        X(AMktg_CatalogLink) X(AMktg_CustomerType) X(AMktg_ListCatalog) X(AMktg_SegmentationCatalog)                 \
            X(AMktg_QualifiedItem) X(AMktg_QualifyingKey) X(AMktg_SamplingTable) X(AMktg_SamplingLevel)

// Classes that have their own visitor interface outside the metadata visitor.
#define QX_SEPARATELY_VISITED_CLASSES(X) X(AAttributeDefn) X(AQueryObject)

// Abstract bases that are never visited.
#define QX_UNVISITED_CLASSES(X) X(ARpObject) X(APhysicalDataFolder) X(ADataComposite) X(APAttribute)

#define QX_ALL_CLASSES(X) QX_VISITED_CLASSES(X) QX_SEPARATELY_VISITED_CLASSES(X) QX_UNVISITED_CLASSES(X)

#define QX_FORWARD_DECLARE(C) class C;
QX_ALL_CLASSES(QX_FORWARD_DECLARE)
#undef QX_FORWARD_DECLARE

// The meta class of each class, found by overload on a (null) pointer of the class, so
// that a handle can check its class where the class is not yet complete.
#define QX_DECLARE_META_OF(C) const AMetaClass& MetaClassOf(const C*);
QX_ALL_CLASSES(QX_DECLARE_META_OF)
#undef QX_DECLARE_META_OF
