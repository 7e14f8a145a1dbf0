// Classes whose objects contribute no text to any script: abstract kinds and sampling
// levels.
#include "Src/generator/QuorvexGenerator.h"

void QuorvexGenerator::Visit(const Ref<AEntity>&) {}
void QuorvexGenerator::Visit(const Ref<AFolder>&) {}
void QuorvexGenerator::Visit(const Ref<AEntityAttr>&) {}
void QuorvexGenerator::Visit(const Ref<AMktg_SamplingLevel>&) {}
