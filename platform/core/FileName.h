#pragma once
// File names as the system gives them: bytes, in no particular encoding. A name held as
// VxString carries its bytes whole: each UTF-8 sequence as its character, and any other
// byte b (from 0x80) as the lone surrogate U+DC00 + b, which no well-formed text holds.
// Names that are UTF-8 so read as their text; any other name still names its own file.
#include <string>
#include <string_view>

#include "platform/core/VxString.h"

VxString VxFromFileName(std::string_view bytes);

// The bytes of the file the name names; false when it names none: a character NUL, or
// half of a surrogate pair that stands for no byte.
bool VxToFileName(VxStringView name, std::string& bytes);
