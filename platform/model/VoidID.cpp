/*
 * Converts identifiers to and from the "type:serial" text, and rejects a number too large rather
 * than letting it wrap.
 */
#include "platform/model/VoidID.h"

#include "platform/core/BaseStringUtil.h"

VxString VoidID::ToString() const {
    if (IsNull()) return VxString();
    return BaseStringUtil::StringFrom(m_type) + u":" + BaseStringUtil::StringFrom(m_serial);
}

VoidID VoidID::StringToVoidID(VxStringView text) {
    // Plain ASCII digits only, checked for overflow before any sign is applied.
    auto digits = [&text](size_t b, size_t e, uint64_t limit, uint64_t& out) {
        if (b >= e) return false;
        uint64_t v = 0;
        for (size_t i = b; i < e; ++i) {
            if (text[i] < u'0' || text[i] > u'9') return false;
            const unsigned d = text[i] - u'0';
            // Overflow is tested before multiplying. With limit INT32_MAX and v 214748364, digit 7
            // passes because (2147483647 − 7) / 10 = 214748364, but digit 8 fails.
            if (v > (limit - d) / 10) return false;
            v = v * 10 + d;
        }
        out = v;
        return true;
    };
    const size_t colon = text.find(u':');
    if (colon == VxString::npos) return VoidID();
    const bool negative = colon > 0 && text[0] == u'-';
    uint64_t type = 0, serial = 0;
    // A negative type may reach 2^31, one more than a positive type, so -2147483648 parses.
    const uint64_t typeLimit = negative ? uint64_t{1} << 31 : INT32_MAX;
    // Serial 0 would give the null identifier, so it fails like malformed text.
    if (!digits(negative ? 1 : 0, colon, typeLimit, type) || !digits(colon + 1, text.size(), UINT64_MAX, serial) ||
        serial == 0)
        return VoidID();
    const long typeID = negative ? -static_cast<long>(type) : static_cast<long>(type);
    return VoidID(typeID, serial);
}
