/*
 * Maps data types to their one-word names and back through one table indexed by enum value, so the
 * table's order must follow VxDataType.
 */
#include "platform/types/DataType.h"

#include "platform/core/BaseStringUtil.h"

namespace {
const char16_t* const kNames[kVxDataTypeCount] = {
    u"UNKNOWN", u"CHAR",   u"VARCHAR",   u"LONGVARCHAR", u"BIT",       u"TINYINT",       u"SMALLINT",
    u"INTEGER", u"BIGINT", u"REAL",      u"FLOAT",       u"DOUBLE",    u"NUMERIC",       u"DECIMAL",
    u"DATE",    u"TIME",   u"TIMESTAMP", u"BINARY",      u"VARBINARY", u"LONGVARBINARY", u"BOOLEAN",
};
}  // namespace

VxString SUVxDataTypeUtility::GetSingleWordVxDataTypeName(VxDataType type) {
    return type >= 0 && type < kVxDataTypeCount ? VxString(kNames[type]) : VxString();
}

VxDataType SUVxDataTypeUtility::GetVxDataTypeFromSingleWordName(VxStringView name) {
    // A linear scan. Both "unknown" and unmatched text give kVxUnknown, since it is entry 0.
    for (int i = 0; i < kVxDataTypeCount; ++i)
        if (BaseStringUtil::IsCaseInsensitiveMatch(name, kNames[i])) return static_cast<VxDataType>(i);
    return kVxUnknown;
}
