#pragma once
// Classes of the business model. Their properties come with the business-model layer.
#include "platform/model/Property.h"

// Whatever has logical columns and keys: logical tables and levels.
class AEntity : public ARpObject {
    QX_CLASS(AEntity)
};

class ASubjectArea : public ARpObject {
    QX_CLASS(ASubjectArea)
};
class ALogicalTable : public AEntity {
    QX_CLASS(ALogicalTable)
};
class AAttribute : public ARpObject {
    QX_CLASS(AAttribute)
};
class AAttributeDefn : public ARpObject {
    QX_CLASS(AAttributeDefn)
};
class AKey : public ARpObject {
    QX_CLASS(AKey)
};
class ALogicalForeignKey : public ARpObject {
    QX_CLASS(ALogicalForeignKey)
};
class ALogicalSourceFolder : public ARpObject {
    QX_CLASS(ALogicalSourceFolder)
};
class ALogicalDisplayFolder : public ARpObject {
    QX_CLASS(ALogicalDisplayFolder)
};
class ALogicalTableSource : public ARpObject {
    QX_CLASS(ALogicalTableSource)
};
class ARelationship : public ARpObject {
    QX_CLASS(ARelationship)
};
class ARole : public ARpObject {
    QX_CLASS(ARole)
};
class ALevelToLevel : public ARpObject {
    QX_CLASS(ALevelToLevel)
};
class ADimension : public ARpObject {
    QX_CLASS(ADimension)
};
class ALevel : public AEntity {
    QX_CLASS(ALevel)
};
class AMeasureDefn : public ARpObject {
    QX_CLASS(AMeasureDefn)
};
class AAggrRule : public ARpObject {
    QX_CLASS(AAggrRule)
};
class AOverrideAggrRule : public ARpObject {
    QX_CLASS(AOverrideAggrRule)
};
