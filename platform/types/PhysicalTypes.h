#pragma once
// Value types of the physical layer.
#include <cstdint>

#include "platform/core/VxString.h"

struct ServerInfo {
    // Database types. Any 32-bit value can be held; the named ones are those the
    // platform knows.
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

// Kinds of physical tables.
enum TableType : int32_t {
    kTableTypeNone = 0,
    kTableTypeAlias = 1,
    kTableTypeStoredProcedure = 2,
    kTableTypeSelect = 3
};

// Call interface of a connection pool (1 to 16 name a driver; 0 is the default).
using CallInterface = int32_t;
// Output form of an XML connection pool: 1 delimited, 2 xml, 3 fixed.
using OutputType = int32_t;
// Transaction isolation of a connection pool: 1 read uncommitted to 4 serialisable.
using IsolationLevel = int32_t;
// Members of a cube hierarchy: 1 regular, 2 all, 3 formula, 4 measure.
using MemberType = int32_t;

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

struct KpXMLAUnit {
    enum AggrType : int32_t { kNone = 0, kSum = 1, kCount = 2, kMin = 3, kMax = 4, kExternal = 9 };
};

// A statement text with its flag (connection pool statement lists).
struct VxStringBoolean {
    VxString text;
    bool flag = false;
    bool operator==(const VxStringBoolean&) const = default;
};
