#pragma once
// Helpers shared by the platform tests.
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/model/ARpGateway.h"

namespace qxtest {

template <class T>
Ref<T> Make(ARpGateway& gateway, const VxString& name) {
    Ref<T> object(gateway.CreateObject(T::GetClassMetaClass().GetTypeID()));
    object->SetName(name);
    return object;
}

inline std::vector<VoidID> Find(const ARpGateway& gateway, const ACondition& condition) {
    std::vector<VoidID> ids;
    gateway.FindObjects(condition, ids);
    return ids;
}

inline std::vector<VoidID> FindNamed(const ARpGateway& gateway, long typeID, std::vector<VxString> parts) {
    return Find(gateway, NamedInterfaceTypeCondition(typeID, std::move(parts), false));
}

template <class... R>
std::vector<VoidID> Ids(const R&... objects) {
    return {objects->GetID()...};
}

// The members at a position of every instance of an iterator's relation, in order.
inline std::vector<ARpObject*> Column(VoidRelIter it, int position) {
    std::vector<ARpObject*> out;
    for (; !it.AtEnd(); ++it) out.push_back(it.GetArgObjRef(position).GetObjectPointer());
    return out;
}

}  // namespace qxtest
