#pragma once
// Value types of security: object privilege levels and the statuses of the authorizer.
#include <cstdint>

// Level of an object privilege. Any 32-bit value can be held.
enum PrivilegeType : int32_t {
    kPrivilegeNone = 1,
    kPrivilegeRead = 2,
    kPrivilegeWrite = 3,
    kPrivilegeDelete = 4,
    kPrivilegeGrant = 5,
    kPrivilegeAll = 6,
};

struct AAuthorizer {
    // Status of a query privilege or of a privilege package's filter. kStatusOther is what
    // a reader gives for a word it does not know.
    enum PrivilegeStatus : int32_t { kStatusEnable = 0, kStatusDisable = 1, kStatusWarn = 2, kStatusOther = 3 };
    // Whether query statistics are logged for a user or group.
    enum LogStatisticsStatus : int32_t { kLogStatisticsEnable = 1, kLogStatisticsDisable = 2 };
};
