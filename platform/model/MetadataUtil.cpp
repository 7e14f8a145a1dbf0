/*
 * Builds qualified-name text from the name parts an object gives, and places an object in a
 * container through that object's own placement override.
 */
#include "platform/model/MetadataUtil.h"

#include "platform/model/ARpObject.h"

void MetadataUtil::GenerateQualifiedName(const VoidRef& object, std::vector<VxString>& parts) {
    if (object)
        parts = object->GetQualifiedNameParts();
    else
        parts.clear();
}

VxString MetadataUtil::GenerateQualifiedName(const VoidRef& object) {
    return object ? ToQualifiedName(object->GetQualifiedNameParts()) : VxString();
}

VxString MetadataUtil::ToQualifiedName(const std::vector<VxString>& parts) {
    VxString text;
    // Reserves two quotes and one dot per part plus the part texts: for parts a and bc that is
    // 3*2+3 = 9, one more than the 8 characters written.
    size_t size = parts.size() * 3;
    for (const VxString& p : parts) size += p.size();
    text.reserve(size);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) text.push_back(u'.');
        text.push_back(u'"');
        text += parts[i];
        text.push_back(u'"');
    }
    return text;
}

void MetadataUtil::SetParent(const VoidRef& child, const VoidRef& parent) {
    if (child) child->PlaceIn(parent.GetObjectPointer());
}
