#pragma once
// Scalar value forms of the script: booleans, byte text and date text.
#include "platform/core/DateTime.h"
#include "platform/core/VxString.h"

// "true" or "false".
const VxString& BoolText(bool value);

// Two upper-case hexadecimal digits per byte, no prefix or separator; empty for no bytes.
VxString ByteVectorToHexVxString(const ByteVector& bytes);

// True when the text is byte text: an even number of hexadecimal digits of either case.
// The empty text is well-formed and means no bytes. Lets a caller reject a malformed
// secret instead of letting HexToBytes clear it.
bool IsWellFormedHex(VxStringView text);

// Replaces bytes with the bytes of the text. A text that is empty or not well-formed
// gives no bytes, without a message.
void HexToBytes(VxStringView text, ByteVector& bytes);

// 0 to 15 for a hexadecimal digit of either case; 0 for any other character.
int HexDigitValue(char16_t c);

// The date-time of a "yyyy-mm-dd hh:mi:ss" text. Raises ErrorMessage kMalformedDate with
// the line (decimal) and the text when the text does not fit or names no real date-time.
VxDateTime DateFromText(VxStringView text, long line);

// The "yyyy-mm-dd hh:mi:ss" text of a date-time; empty for the null date-time.
VxString DateToText(const VxDateTime& value);
