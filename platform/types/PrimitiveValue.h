#pragma once
// Typed values of the platform: a data type and a value of that type, or null. A value is
// held in its own text form (a number in decimal, a text as it is), which is what it
// shows and how two values compare.
#include <cstdint>
#include <utility>

#include "platform/core/VxString.h"
#include "platform/types/DataType.h"

class TypedFieldValue {
public:
    VxDataType GetVxDataType() const { return m_type; }
    bool IsNull() const { return m_null; }
    // The value's own text form; empty for null.
    const VxString& ToString() const { return m_text; }

    bool operator==(const TypedFieldValue&) const = default;

protected:
    TypedFieldValue() = default;
    TypedFieldValue(VxDataType type, bool null, VxString text) : m_type(type), m_null(null), m_text(std::move(text)) {}

private:
    VxDataType m_type = kVxUnknown;
    bool m_null = true;
    VxString m_text;
};

class PrimitiveValue : public TypedFieldValue {
public:
    // Null, of unknown type.
    PrimitiveValue() = default;
    // A value of the type whose text form is text.
    PrimitiveValue(VxDataType type, VxString text) : TypedFieldValue(type, false, std::move(text)) {}

    static PrimitiveValue Null(VxDataType type) { return PrimitiveValue(type); }
    // INTEGER when the value fits 32 bits, else BIGINT.
    static PrimitiveValue FromInteger(int64_t value);
    // DOUBLE; its text always shows a fraction or an exponent.
    static PrimitiveValue FromDouble(double value);
    static PrimitiveValue FromBool(bool value) { return PrimitiveValue(kVxBoolean, value ? u"true" : u"false"); }

    // The value a literal stands for: text between single quotes is a VARCHAR of the text
    // between them; a decimal integer an INTEGER or BIGINT; a decimal number a DOUBLE;
    // true or false a BOOLEAN; any other text a value of unknown type with that text.
    static PrimitiveValue VxStringToPrimitiveValue(const VxString& text);
    // The literal that stands for the value: a text type's text between single quotes, any
    // other type's text as it is; empty for null.
    VxString ToLiteral() const;
    // Whether the literal gives the value back (null of unknown type counts): not a CHAR
    // (which reads back VARCHAR), a SMALLINT (INTEGER), a DECIMAL (DOUBLE), a typed null,
    // a value of unknown type with no text (its empty literal reads back as null).
    bool IsCarriedByLiteral() const;

    bool operator==(const PrimitiveValue&) const = default;

private:
    explicit PrimitiveValue(VxDataType nullOfType) : TypedFieldValue(nullOfType, true, VxString()) {}
};
