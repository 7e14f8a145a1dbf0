/*
 * Raises the ErrorMessage for a value outside the list, naming its kind and the value in decimal.
 */
#include "platform/types/WordList.h"

#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"

void WordList::Refuse(int32_t value) const {
    throw ErrorMessage(u"The " + VxString(m_kind) + u" " + BaseStringUtil::StringFrom(static_cast<int64_t>(value)) +
                       u" has no word that a script can carry");
}
