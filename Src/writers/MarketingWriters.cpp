// Writers of the marketing objects. Objects of these classes write no element yet.
#include "Src/generator/QuorvexGenerator.h"

void QuorvexGenerator::Visit(const Ref<AMktg_CatalogLink>&) {}
void QuorvexGenerator::Visit(const Ref<AMktg_CustomerType>&) {}
void QuorvexGenerator::Visit(const Ref<AMktg_ListCatalog>&) {}
void QuorvexGenerator::Visit(const Ref<AMktg_SegmentationCatalog>&) {}
void QuorvexGenerator::Visit(const Ref<AMktg_QualifiedItem>&) {}
void QuorvexGenerator::Visit(const Ref<AMktg_QualifyingKey>&) {}
void QuorvexGenerator::Visit(const Ref<AMktg_SamplingTable>&) {}
