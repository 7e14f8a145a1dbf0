#pragma once
// The metadata visitor: one Visit per repository class. An object's Accept calls the
// Visit of its own class.
#include <type_traits>

#include "platform/model/ClassList.h"
#include "platform/model/Ref.h"

template <class T>
class TypedVisitor {
public:
    virtual ~TypedVisitor() = default;
    virtual void Visit(const Ref<T>& object) = 0;
};

class MetadataVisitorBase {
public:
    virtual ~MetadataVisitorBase() = default;
};

#define QX_VISITOR_BASE(C) , public TypedVisitor<C>
class AMetadataVisitor : public MetadataVisitorBase QX_VISITED_CLASSES(QX_VISITOR_BASE) {};
#undef QX_VISITOR_BASE

namespace qx_detail {
// Classes outside the metadata visitor are reached through a visitor that also
// implements their own interface; other visitors ignore them.
template <class T>
void DispatchVisit(AMetadataVisitor* visitor, T* self) {
    if (!visitor) return;
    if constexpr (std::is_base_of_v<TypedVisitor<T>, AMetadataVisitor>) {
        static_cast<TypedVisitor<T>*>(visitor)->Visit(Ref<T>(self));
    } else if (auto* typed = dynamic_cast<TypedVisitor<T>*>(visitor)) {
        typed->Visit(Ref<T>(self));
    }
}
}  // namespace qx_detail
