#pragma once
// No message may show a secret of the script (a password, a hidden parameter): the
// reader's own messages quote a value it refuses, or a piece of one, so a message about a
// line is checked against the secrets that the script holds there before it is printed.
#include "platform/core/VxString.h"

// The reader's message about a line of the script file, with no part of a secret in it.
// The value of a secret attribute quoted whole gives way to the attribute's name; a
// message that shows any other part of a secret is replaced by one that names the
// attribute. A message about a line that holds no secret comes back unchanged.
VxString WithoutSecrets(const VxString& scriptPath, long line, VxStringView message);
