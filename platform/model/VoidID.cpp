#include "platform/model/VoidID.h"

#include "platform/core/BaseStringUtil.h"

VxString VoidID::ToString() const {
    if (IsNull()) return VxString();
    return BaseStringUtil::StringFrom(m_type) + u":" + BaseStringUtil::StringFrom(m_serial);
}

VoidID VoidID::StringToVoidID(const VxString& text) {
    const size_t colon = text.find(u':');
    if (colon == VxString::npos || colon == 0 || colon + 1 >= text.size()) return VoidID();
    auto digits = [](const VxString& s, size_t b, size_t e, bool allowMinus, long long& out) {
        bool neg = false;
        if (allowMinus && b < e && s[b] == u'-') { neg = true; ++b; }
        if (b >= e || e - b > 19) return false;
        unsigned long long v = 0;
        for (size_t i = b; i < e; ++i) {
            if (s[i] < u'0' || s[i] > u'9') return false;
            v = v * 10 + (s[i] - u'0');
        }
        out = neg ? -static_cast<long long>(v) : static_cast<long long>(v);
        return true;
    };
    long long type = 0, serial = 0;
    if (!digits(text, 0, colon, true, type) || !digits(text, colon + 1, text.size(), false, serial)) return VoidID();
    if (type < INT32_MIN || type > INT32_MAX || serial <= 0) return VoidID();
    return VoidID(static_cast<long>(type), static_cast<uint64_t>(serial));
}
