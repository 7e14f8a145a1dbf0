#include "Src/elements/ElementSpec.h"

RefFilter OnlyRefsTo(std::initializer_list<long> types) {
    RefFilter filter;
    for (long type : types) filter.names.emplace_back(Vocab::kElemRef + QuorvexGenerator::GetTagName(type), type);
    return filter;
}
