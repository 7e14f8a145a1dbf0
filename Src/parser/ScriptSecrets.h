#pragma once
// No message may show a secret of the script (a password, a hidden parameter), and none
// needs to be filtered for one: the validator is never given a secret to quote, and the
// reader's own messages never quote what stands inside an attribute value.
#include <xercesc/framework/XMLGrammarPool.hpp>

#include "platform/core/VxString.h"

// Makes every secret attribute that the compiled schema declares plain text, whatever type
// the schema gives it: the library checks its byte text itself, and its message names only
// the attribute and the line.
void SecretsAsPlainText(xercesc::XMLGrammarPool& pool);

// Whether the reader's message tells of bytes that the script's encoding cannot decode.
bool IsDecodingError(unsigned int code, const XMLCh* domain);

// The reader's message with nothing in it that the script holds inside an attribute value:
// a character, an entity's name, a digit or a byte, any of which may be a part of a secret.
// Other messages come back as they are. The encoding is the script's, for a message about
// bytes it cannot decode.
VxString MessageWithoutValues(unsigned int code, const XMLCh* domain, VxStringView text, VxStringView encoding);
