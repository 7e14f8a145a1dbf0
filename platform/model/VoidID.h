#pragma once
// Identifier of a repository object. It carries the type identifier of the object's
// class and a serial number; the pair is unique within the repository (the repository
// numbers its own objects apart, but an identifier given from elsewhere may share a
// serial with an object of another type). Serial 0 is the null identifier. Text form:
// type, a colon, serial ("3001:17").
#include <compare>
#include <cstdint>
#include <functional>

#include "platform/core/VxString.h"

class VoidID {
public:
    // The largest serial that an identifier's text in a script carries (19 digits). A
    // repository holds no identifier above it.
    static constexpr uint64_t kMaxSerial = 9'999'999'999'999'999'999ull;

    VoidID() = default;
    VoidID(long typeID, uint64_t serial) : m_type(serial ? typeID : 0), m_serial(serial) {}

    static VoidID NullID() { return VoidID(); }
    bool IsNull() const { return m_serial == 0; }
    long GetTypeID() const { return m_type; }
    uint64_t GetSerial() const { return m_serial; }

    // The empty text for the null identifier.
    VxString ToString() const;
    // The null identifier for a text that is not of the form above.
    static VoidID StringToVoidID(VxStringView text);

    auto operator<=>(const VoidID&) const = default;

private:
    long m_type = 0;
    uint64_t m_serial = 0;
};

template <>
struct std::hash<VoidID> {
    size_t operator()(const VoidID& id) const noexcept {
        return std::hash<uint64_t>()(id.GetSerial() * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(id.GetTypeID()));
    }
};

// Unique numbers of repository objects (the script's uid).
struct UniqueNum {
    static constexpr uint32_t kUndefined = 0;
};
