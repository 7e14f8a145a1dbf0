#pragma once
// Value types of security: object privilege levels, the statuses of the authorizer, the
// execution time table of a query privilege and the filters of a privilege package.
#include <cstdint>
#include <vector>

#include "platform/expr/Expr.h"
#include "platform/model/VoidID.h"
#include "platform/types/WordList.h"

// Level of an object privilege.
enum PrivilegeType : int32_t {
    kPrivilegeNone = 1,
    kPrivilegeRead = 2,
    kPrivilegeWrite = 3,
    kPrivilegeDelete = 4,
    kPrivilegeGrant = 5,
    kPrivilegeAll = 6,
};
inline constexpr WordList kPrivilegeTypeWords{u"privilege type", [](int32_t v) { return v >= 1 && v <= 6; }};

struct AAuthorizer {
    // Status of a query privilege or of a privilege package's filter. kStatusOther is what
    // a reader gives for a word it does not know.
    enum PrivilegeStatus : int32_t { kStatusEnable = 0, kStatusDisable = 1, kStatusWarn = 2, kStatusOther = 3 };
    // Whether query statistics are logged for a user or group.
    enum LogStatisticsStatus : int32_t { kLogStatisticsEnable = 1, kLogStatisticsDisable = 2 };
};
// kStatusOther is carried by leaving the status out.
inline constexpr WordList kPrivilegeStatusWords{u"privilege status", [](int32_t v) { return v >= 0 && v <= 3; }};
inline constexpr WordList kLogStatisticsStatusWords{u"log statistics status",
                                                    [](int32_t v) { return v == 1 || v == 2; }};

// One window of a query privilege's execution time table: whether queries are allowed
// from start to end.
struct TimeTable {
    bool allow = false;
    uint32_t start = 0;
    uint32_t end = 0;
    bool operator==(const TimeTable&) const = default;
};
using ExecutionTimeTable = std::vector<TimeTable>;

// The windows of a query privilege, in the order they were added.
class QueryExecutionTimeTable {
public:
    const ExecutionTimeTable& GetExecutionTimeTable() const { return m_entries; }
    // Adds the window; refuses (false) one equal to a window the table holds already.
    bool InsertIntoTimeTable(const TimeTable& entry);
    bool operator==(const QueryExecutionTimeTable&) const = default;

private:
    ExecutionTimeTable m_entries;
};

inline bool QueryExecutionTimeTable::InsertIntoTimeTable(const TimeTable& entry) {
    for (const TimeTable& held : m_entries)
        if (held == entry) return false;
    m_entries.push_back(entry);
    return true;
}

// One filter of a privilege package: the rows of the object that the expression admits.
struct FilterMapEntry {
    VoidID objectId;
    AAuthorizer::PrivilegeStatus status = AAuthorizer::kStatusOther;
    Expr expression;
    bool operator==(const FilterMapEntry&) const = default;
};
