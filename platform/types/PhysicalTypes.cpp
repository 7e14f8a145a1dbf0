/*
 * Gives each hierarchy type its upper-case name; a value outside the five cases leaves the switch
 * and gets an empty text.
 */
#include "platform/types/PhysicalTypes.h"

VxString KpXMLAHierarchy::StringFromHierarchyType(HierarchyType type) {
    switch (type) {
        case kUnknown: return u"UNKNOWN";
        case kFullyBalanced: return u"FULLY BALANCED";
        case kUnbalanced: return u"UNBALANCED";
        case kRaggedBalanced: return u"RAGGED BALANCED";
        case kNetwork: return u"NETWORK";
    }
    return VxString();
}
