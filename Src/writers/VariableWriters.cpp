// Writers of the variables and initialisation blocks. Objects of these classes write no element yet.
#include "Src/generator/QuorvexGenerator.h"

void QuorvexGenerator::Visit(const Ref<ARpVariable>&) {}
void QuorvexGenerator::Visit(const Ref<ASessionVariableBlock>&) {}
