// Writers of the presentation layer. Objects of these classes write no element yet.
#include "Src/generator/QuorvexGenerator.h"

void QuorvexGenerator::Visit(const Ref<ACatalogFolder>&) {}
void QuorvexGenerator::Visit(const Ref<AEntityFolder>&) {}
void QuorvexGenerator::Visit(const Ref<AFolderAttr>&) {}
