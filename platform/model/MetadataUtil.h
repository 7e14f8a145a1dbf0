#pragma once
// Qualified names and containment of repository objects.
#include <vector>

#include "platform/core/VxString.h"
#include "platform/model/Ref.h"

class MetadataUtil {
public:
    // The name parts from the outermost container inward; none for a null handle.
    static void GenerateQualifiedName(const VoidRef& object, std::vector<VxString>& parts);
    // The same as qualified-name text.
    static VxString GenerateQualifiedName(const VoidRef& object);
    // Each part in double quotes, the parts joined by dots; empty parts are kept.
    static VxString ToQualifiedName(const std::vector<VxString>& parts);
    // Makes parent the container of child (null: none) through the child's class's own
    // setter, keeping whatever rule that setter keeps.
    static void SetParent(const VoidRef& child, const VoidRef& parent);
};
