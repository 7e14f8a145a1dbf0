#pragma once
// Column data types and their one-word names.
#include <cstdint>

#include "platform/core/VxString.h"

enum VxDataType : int32_t {
    kVxUnknown = 0,
    kVxChar,
    kVxVarChar,
    kVxLongVarChar,
    kVxBit,
    kVxTinyInt,
    kVxSmallInt,
    kVxInteger,
    kVxBigInt,
    kVxReal,
    kVxFloat,
    kVxDouble,
    kVxNumeric,
    kVxDecimal,
    kVxDate,
    kVxTime,
    kVxTimestamp,
    kVxBinary,
    kVxVarBinary,
    kVxLongVarBinary,
    kVxBoolean,
    kVxDataTypeCount
};

// A column's data type with its size and nullability.
struct VxTypeInfoBase {
    VxDataType dataType = kVxUnknown;
    int16_t scale = 0;
    int32_t precision = 0;
    bool nullable = true;
    bool operator==(const VxTypeInfoBase&) const = default;
};
struct VxTypeInfo : VxTypeInfoBase {
    bool operator==(const VxTypeInfo&) const = default;
};

class SUVxDataTypeUtility {
public:
    // "UNKNOWN", "CHAR", "VARCHAR", ...; empty for a value outside the enumeration.
    static VxString GetSingleWordVxDataTypeName(VxDataType type);
    // The type of a one-word name in any letter case; kVxUnknown for any other text.
    static VxDataType GetVxDataTypeFromSingleWordName(VxStringView name);
    // CHAR, VARCHAR and LONGVARCHAR.
    static bool IsVxTextType(VxDataType type) {
        return type == kVxChar || type == kVxVarChar || type == kVxLongVarChar;
    }
};
