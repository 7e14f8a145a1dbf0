#pragma once
// Value types of the physical layer.
#include <cstdint>

#include "platform/core/VxString.h"
#include "platform/types/WordList.h"

struct ServerInfo {
    // Database types: 0 to 54 but 34 and 37, and 4096. The named ones are those the
    // platform treats apart.
    enum TargetType : int32_t {
        kBuiltIn = 0,
        kUnknown = 1,
        kODBC200 = 2,
        kODBC350 = 4,
        kSQLServer2005 = 42,
        kDunvik = 54,
        kDefaultMulDB = 4096,
    };
};

inline constexpr WordList kDatabaseTypeWords{
    u"database type",
    [](int32_t v) { return (v >= 0 && v <= 54 && v != 34 && v != 37) || v == ServerInfo::kDefaultMulDB; }};

// Kinds of physical tables.
enum TableType : int32_t {
    kTableTypeNone = 0,
    kTableTypeAlias = 1,
    kTableTypeStoredProcedure = 2,
    kTableTypeSelect = 3
};
inline constexpr WordList kTableTypeWords{u"table type", [](int32_t v) { return v >= 0 && v <= 3; }};

// Call interface of a connection pool (1 to 16 name a driver; 0 is the default).
using CallInterface = int32_t;
inline constexpr WordList kCallInterfaceWords{u"call interface", [](int32_t v) { return v >= 0 && v <= 16; }};
// Output form of an XML connection pool: 1 delimited, 2 xml, 3 fixed (0: none).
using OutputType = int32_t;
inline constexpr WordList kOutputTypeWords{u"output type", [](int32_t v) { return v >= 0 && v <= 3; }};
// Transaction isolation of a connection pool: 1 read uncommitted to 4 serialisable (0: the
// database's).
using IsolationLevel = int32_t;
inline constexpr WordList kIsolationLevelWords{u"isolation level", [](int32_t v) { return v >= 0 && v <= 4; }};
// Members of a cube hierarchy: 1 regular, 2 all, 3 formula, 4 measure (0: none).
using MemberType = int32_t;
inline constexpr WordList kMemberTypeWords{u"member type", [](int32_t v) { return v >= 0 && v <= 4; }};

struct KpXMLAHierarchy {
    enum HierarchyType : int32_t {
        kUnknown = 0,
        kFullyBalanced = 1,
        kUnbalanced = 2,
        kRaggedBalanced = 3,
        kNetwork = 4
    };
    // "UNKNOWN", "FULLY BALANCED", "UNBALANCED", "RAGGED BALANCED", "NETWORK"; empty for
    // any other value.
    static VxString StringFromHierarchyType(HierarchyType type);
};
inline constexpr WordList kHierarchyTypeWords{u"hierarchy type", [](int32_t v) { return v >= 0 && v <= 4; }};

struct KpXMLAUnit {
    enum AggrType : int32_t { kNone = 0, kSum = 1, kCount = 2, kMin = 3, kMax = 4, kExternal = 9 };
};
inline constexpr WordList kAggrTypeWords{u"aggregation type",
                                         [](int32_t v) { return (v >= 0 && v <= 4) || v == KpXMLAUnit::kExternal; }};

// A statement text with its flag (connection pool statement lists).
struct VxStringBoolean {
    VxString text;
    bool flag = false;
    bool operator==(const VxStringBoolean&) const = default;
};
