// Meta classes of every repository class: type identifier, base, and how a container's
// qualified name carries over to its contents.
#include "platform/classes/Classes.h"

#include <unordered_map>

// Physical layer. Schemas show a catalog part and tables a catalog and a schema part,
// empty when they lie directly in a database or catalog.
QX_DEFINE_ABSTRACT_CLASS(APhysicalDataFolder, ARpObject)
QX_DEFINE_ABSTRACT_CLASS(ADataComposite, ARpObject)
QX_DEFINE_ABSTRACT_CLASS(APAttribute, ARpObject)
QX_DEFINE_CLASS(ADatabase, APhysicalDataFolder, 3023, 0)
QX_DEFINE_CLASS(AConnectionPool, ARpObject, 3029, 0)
QX_DEFINE_CLASS(ALdapServer, ARpObject, 3035, 0)
QX_DEFINE_CLASS(ACustomAuthenticator, ARpObject, 3047, 0)
QX_DEFINE_CLASS(ACatalog, APhysicalDataFolder, 3025, 0)
QX_DEFINE_CLASS(ASchema, APhysicalDataFolder, 3027, 2)
QX_DEFINE_CLASS(ATable, ADataComposite, 3001, 3)
QX_DEFINE_CLASS(AColumn, APAttribute, 3003, 0)
QX_DEFINE_CLASS(ATableKey, ARpObject, 3008, 0)
QX_DEFINE_CLASS(AForeignKey, ARpObject, 3006, 0)
QX_DEFINE_CLASS(AComplexJoin, ARpObject, 3012, 0)
QX_DEFINE_CLASS(APhysicalDisplayFolder, ARpObject, 3037, 0)
QX_DEFINE_CLASS(ACubeTable, ATable, 3039, 3)
QX_DEFINE_CLASS(ACubeColumn, AColumn, 3043, 0)
QX_DEFINE_CLASS(AHierarchy, ARpObject, 3041, 0)
QX_DEFINE_CLASS(APhysicalLevel, ARpObject, 3045, 0)

// Business model.
QX_DEFINE_VISITED_ABSTRACT_CLASS(AEntity, ARpObject)
QX_DEFINE_CLASS(ASubjectArea, ARpObject, 2000, 0)
QX_DEFINE_CLASS(ALogicalTable, AEntity, 2035, 0)
QX_DEFINE_CLASS(AAttribute, ARpObject, 2006, 0)
QX_DEFINE_CLASS_CARRIED(AAttributeDefn, ARpObject, 3900, 0, AMetaClass::ScriptForm::kNested)
QX_DEFINE_CLASS(AKey, ARpObject, 2008, 0)
QX_DEFINE_CLASS(ALogicalForeignKey, ARpObject, 2033, 0)
QX_DEFINE_CLASS(ALogicalSourceFolder, ARpObject, 2046, 0)
QX_DEFINE_CLASS(ALogicalDisplayFolder, ARpObject, 2052, 0)
QX_DEFINE_CLASS(ALogicalTableSource, ARpObject, 2037, 0)
QX_DEFINE_CLASS(ARelationship, ARpObject, 2004, 0)
QX_DEFINE_CLASS_CARRIED(ARole, ARpObject, 2010, 0, AMetaClass::ScriptForm::kNested)
QX_DEFINE_CLASS_CARRIED(ALevelToLevel, ARpObject, 2027, 0, AMetaClass::ScriptForm::kNested)
QX_DEFINE_CLASS(ADimension, ARpObject, 2019, 0)
QX_DEFINE_CLASS(ALevel, AEntity, 2025, 0)
QX_DEFINE_CLASS(AMeasureDefn, ARpObject, 2048, 0)
QX_DEFINE_CLASS(AAggrRule, ARpObject, 2050, 0)
QX_DEFINE_CLASS(AOverrideAggrRule, ARpObject, 2054, 0)

// Variables.
QX_DEFINE_CLASS(ARpVariable, ARpObject, 3031, 0)
QX_DEFINE_CLASS(ASessionVariableBlock, ARpObject, 3033, 0)

// Security and projects.
QX_DEFINE_CLASS(AUser, ARpObject, 1501, 0)
QX_DEFINE_CLASS(ASecurityRole, ARpObject, 4206, 0)
QX_DEFINE_CLASS(AUserDatabaseSignon, ARpObject, 4211, 0)
QX_DEFINE_CLASS(APrivilegePackage, ARpObject, 4209, 0)
QX_DEFINE_CLASS(AObjectPrivilege, ARpObject, 1500, 0)
QX_DEFINE_CLASS(ATypePrivilege, ARpObject, 4202, 0)
QX_DEFINE_CLASS(AQueryPrivilege, ARpObject, 4204, 0)
QX_DEFINE_CLASS(AProject, ARpObject, 4213, 0)
QX_DEFINE_CLASS(AQueryObject, ARpObject, 4217, 0)

// Presentation.
QX_DEFINE_VISITED_ABSTRACT_CLASS(AFolder, ARpObject)
QX_DEFINE_CLASS(ACatalogFolder, AFolder, 4004, 0)
QX_DEFINE_CLASS(AEntityFolder, AFolder, 4008, 0)
QX_DEFINE_CLASS(ASchemaFolder, AFolder, 4006, 0)
QX_DEFINE_CLASS(AFolderAttr, ARpObject, 4010, 0)
QX_DEFINE_VISITED_ABSTRACT_CLASS(AEntityAttr, ARpObject)

// Marketing.
QX_DEFINE_CLASS(AMktg_CatalogLink, ARpObject, 4012, 0)
QX_DEFINE_CLASS(AMktg_CustomerType, ARpObject, 4014, 0)
QX_DEFINE_CLASS(AMktg_ListCatalog, ARpObject, 4016, 0)
QX_DEFINE_CLASS(AMktg_SegmentationCatalog, ARpObject, 4026, 0)
QX_DEFINE_CLASS(AMktg_QualifiedItem, ARpObject, 4018, 0)
QX_DEFINE_CLASS(AMktg_QualifyingKey, ARpObject, 4020, 0)
QX_DEFINE_CLASS(AMktg_SamplingTable, ARpObject, 4024, 0)
QX_DEFINE_CLASS_CARRIED(AMktg_SamplingLevel, ARpObject, 4022, 0, AMetaClass::ScriptForm::kNone)

const std::vector<const AMetaClass*>& AMetaClass::ConcreteClasses() {
    // The list is built by the lambda on the first call only, and function-local static
    // initialisation runs once even when threads race. Every later call returns the same vector by
    // reference, and it lives until the program exits. The order of the list is the order in which
    // QX_ALL_CLASSES names the classes.
    static const std::vector<const AMetaClass*> classes = [] {
        std::vector<const AMetaClass*> all;
// QX_ALL_CLASSES applies this macro to each class it names. The IsAbstract test drops the bases
// declared through QX_DEFINE_ABSTRACT_CLASS or QX_DEFINE_VISITED_ABSTRACT_CLASS, such as
// APhysicalDataFolder or AEntity, so only classes that carry a type identifier are listed.
#define QX_ADD_CONCRETE(C) \
    if (!C::GetClassMetaClass().IsAbstract()) all.push_back(&C::GetClassMetaClass());
        // Expands to one guarded push_back per named class. A class that QX_ALL_CLASSES leaves out
        // never reaches the list, even when it is defined above, so FromTypeID cannot find it
        // either.
        QX_ALL_CLASSES(QX_ADD_CONCRETE)
#undef QX_ADD_CONCRETE
        return all;
    }();
    return classes;
}

// Turns a stored type identifier back into its meta class, or returns nullptr when no listed
// concrete class carries that identifier. For example, with ATable defined above with 3001,
// FromTypeID(3001) yields ATable's meta class. An identifier of 0 or a negative value yields
// nullptr unless some class was defined with it.
const AMetaClass* AMetaClass::FromTypeID(long typeID) {
    // The map is built once, on the first lookup, from ConcreteClasses. It therefore covers
    // exactly the classes in that list and is never rebuilt afterwards.
    static const std::unordered_map<long, const AMetaClass*> byType = [] {
        std::unordered_map<long, const AMetaClass*> m;
        // emplace keeps the first entry for a key. If two concrete classes shared an identifier,
        // only the one that comes earlier in ConcreteClasses would be found, and the later one
        // would be skipped without notice.
        for (const AMetaClass* c : ConcreteClasses()) m.emplace(c->GetTypeID(), c);
        return m;
    }();
    // A single hash lookup, so a lookup costs the same whatever the number of classes.
    auto it = byType.find(typeID);
    return it == byType.end() ? nullptr : it->second;
}
