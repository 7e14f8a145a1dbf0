// Writers of the business model. Objects of these classes write no element yet.
#include "Src/generator/QuorvexGenerator.h"

void QuorvexGenerator::Visit(const Ref<ASubjectArea>&) {}
void QuorvexGenerator::Visit(const Ref<ALogicalTable>&) {}
void QuorvexGenerator::Visit(const Ref<AAttribute>&) {}
void QuorvexGenerator::Visit(const Ref<AAttributeDefn>&) {}
void QuorvexGenerator::Visit(const Ref<AKey>&) {}
void QuorvexGenerator::Visit(const Ref<ALogicalForeignKey>&) {}
void QuorvexGenerator::Visit(const Ref<ALogicalSourceFolder>&) {}
void QuorvexGenerator::Visit(const Ref<ALogicalDisplayFolder>&) {}
void QuorvexGenerator::Visit(const Ref<ALogicalTableSource>&) {}
void QuorvexGenerator::Visit(const Ref<ARelationship>&) {}
void QuorvexGenerator::Visit(const Ref<ARole>&) {}
void QuorvexGenerator::Visit(const Ref<ALevelToLevel>&) {}
void QuorvexGenerator::Visit(const Ref<ADimension>&) {}
void QuorvexGenerator::Visit(const Ref<ALevel>&) {}
void QuorvexGenerator::Visit(const Ref<AMeasureDefn>&) {}
void QuorvexGenerator::Visit(const Ref<AAggrRule>&) {}
void QuorvexGenerator::Visit(const Ref<AOverrideAggrRule>&) {}
