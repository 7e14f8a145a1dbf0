/*
 * Stores one database's feature values and maps feature identifiers to and from their fixed names.
 * Three static name tables, indexed by identifier minus the first identifier of their range,
 * answer name lookups directly and also seed a hash index that answers identifier lookups.
 * Booleans and numbers live in fixed arrays sized exactly to their ranges, so every getter and
 * setter tests the range first, while texts live in a map that accepts any identifier. The
 * constructor writes the non-zero defaults over the zeroed arrays.
 */
#include "platform/types/DatabaseFeatures.h"

#include <unordered_map>

namespace {
// Names of identifiers 0 to 195 in order; a name's position is its identifier, so inserting or
// removing an entry renumbers every later feature.
const char16_t* const kBooleanNames[] = {
    u"LEFT_OUTER_JOIN_SUPPORTED",
    u"RIGHT_OUTER_JOIN_SUPPORTED",
    u"FULL_OUTER_JOIN_SUPPORTED",
    u"INNER_JOIN_SUPPORTED",
    u"CROSS_JOIN_SUPPORTED",
    u"NATURAL_JOIN_SUPPORTED",
    u"DERIVED_TABLES_SUPPORTED",
    u"SUBQUERY_IN_SELECT_SUPPORTED",
    u"SUBQUERY_IN_WHERE_SUPPORTED",
    u"SUBQUERY_IN_FROM_SUPPORTED",
    u"CORRELATED_SUBQUERIES_SUPPORTED",
    u"EXISTS_SUPPORTED",
    u"IN_LIST_SUPPORTED",
    u"NOT_IN_SUPPORTED",
    u"BETWEEN_SUPPORTED",
    u"LIKE_SUPPORTED",
    u"LIKE_ESCAPE_SUPPORTED",
    u"IS_NULL_SUPPORTED",
    u"UNION_SUPPORTED",
    u"UNION_ALL_SUPPORTED",
    u"INTERSECT_SUPPORTED",
    u"EXCEPT_SUPPORTED",
    u"GROUP_BY_SUPPORTED",
    u"HAVING_SUPPORTED",
    u"ORDER_BY_SUPPORTED",
    u"ORDER_BY_EXPRESSION_SUPPORTED",
    u"ORDER_BY_ORDINAL_SUPPORTED",
    u"GROUP_BY_EXPRESSION_SUPPORTED",
    u"GROUP_BY_ROLLUP_SUPPORTED",
    u"GROUP_BY_CUBE_SUPPORTED",
    u"GROUPING_SETS_SUPPORTED",
    u"DISTINCT_SUPPORTED",
    u"COUNT_SUPPORTED",
    u"COUNT_DISTINCT_SUPPORTED",
    u"COUNT_STAR_SUPPORTED",
    u"SUM_SUPPORTED",
    u"SUM_DISTINCT_SUPPORTED",
    u"AVG_SUPPORTED",
    u"AVG_DISTINCT_SUPPORTED",
    u"MIN_SUPPORTED",
    u"MAX_SUPPORTED",
    u"STDDEV_SUPPORTED",
    u"STDDEV_POP_SUPPORTED",
    u"VARIANCE_SUPPORTED",
    u"VAR_POP_SUPPORTED",
    u"MEDIAN_SUPPORTED",
    u"FIRST_VALUE_SUPPORTED",
    u"LAST_VALUE_SUPPORTED",
    u"RANK_SUPPORTED",
    u"DENSE_RANK_SUPPORTED",
    u"ROW_NUMBER_SUPPORTED",
    u"NTILE_SUPPORTED",
    u"PERCENT_RANK_SUPPORTED",
    u"CUME_DIST_SUPPORTED",
    u"LAG_SUPPORTED",
    u"LEAD_SUPPORTED",
    u"WINDOW_FUNCTIONS_SUPPORTED",
    u"WINDOW_FRAMES_SUPPORTED",
    u"ABS_SUPPORTED",
    u"ACOS_SUPPORTED",
    u"ASIN_SUPPORTED",
    u"ATAN_SUPPORTED",
    u"ATAN2_SUPPORTED",
    u"CEILING_SUPPORTED",
    u"COS_SUPPORTED",
    u"COT_SUPPORTED",
    u"DEGREES_SUPPORTED",
    u"EXP_SUPPORTED",
    u"FLOOR_SUPPORTED",
    u"LOG_SUPPORTED",
    u"LOG10_SUPPORTED",
    u"MOD_SUPPORTED",
    u"PI_SUPPORTED",
    u"POWER_SUPPORTED",
    u"RADIANS_SUPPORTED",
    u"RAND_SUPPORTED",
    u"ROUND_SUPPORTED",
    u"SIGN_SUPPORTED",
    u"SIN_SUPPORTED",
    u"SQRT_SUPPORTED",
    u"TAN_SUPPORTED",
    u"TRUNCATE_SUPPORTED",
    u"ASCII_SUPPORTED",
    u"CHAR_SUPPORTED",
    u"CHAR_LENGTH_SUPPORTED",
    u"OCTET_LENGTH_SUPPORTED",
    u"BIT_LENGTH_SUPPORTED",
    u"CONCAT_SUPPORTED",
    u"INSERT_SUPPORTED",
    u"LEFT_SUPPORTED",
    u"RIGHT_SUPPORTED",
    u"LOWER_SUPPORTED",
    u"UPPER_SUPPORTED",
    u"LTRIM_SUPPORTED",
    u"RTRIM_SUPPORTED",
    u"TRIM_SUPPORTED",
    u"LPAD_SUPPORTED",
    u"RPAD_SUPPORTED",
    u"LOCATE_SUPPORTED",
    u"POSITION_SUPPORTED",
    u"REPEAT_SUPPORTED",
    u"REPLACE_SUPPORTED",
    u"SPACE_SUPPORTED",
    u"SUBSTRING_SUPPORTED",
    u"REVERSE_SUPPORTED",
    u"SOUNDEX_SUPPORTED",
    u"DIFFERENCE_SUPPORTED",
    u"CURRENT_DATE_SUPPORTED",
    u"CURRENT_TIME_SUPPORTED",
    u"CURRENT_TIMESTAMP_SUPPORTED",
    u"DAYNAME_SUPPORTED",
    u"DAYOFMONTH_SUPPORTED",
    u"DAYOFWEEK_SUPPORTED",
    u"DAYOFYEAR_SUPPORTED",
    u"HOUR_SUPPORTED",
    u"MINUTE_SUPPORTED",
    u"SECOND_SUPPORTED",
    u"MONTH_SUPPORTED",
    u"MONTHNAME_SUPPORTED",
    u"QUARTER_SUPPORTED",
    u"WEEK_SUPPORTED",
    u"YEAR_SUPPORTED",
    u"TIMESTAMPADD_SUPPORTED",
    u"TIMESTAMPDIFF_SUPPORTED",
    u"EXTRACT_SUPPORTED",
    u"CAST_SUPPORTED",
    u"CAST_DATE_SUPPORTED",
    u"CAST_TIME_SUPPORTED",
    u"CAST_TIMESTAMP_SUPPORTED",
    u"CAST_NUMERIC_SUPPORTED",
    u"CAST_CHAR_SUPPORTED",
    u"CONVERT_SUPPORTED",
    u"COALESCE_SUPPORTED",
    u"NULLIF_SUPPORTED",
    u"IFNULL_SUPPORTED",
    u"CASE_SEARCHED_SUPPORTED",
    u"CASE_SIMPLE_SUPPORTED",
    u"DECODE_SUPPORTED",
    u"BIT_AND_SUPPORTED",
    u"BIT_OR_SUPPORTED",
    u"BIT_XOR_SUPPORTED",
    u"NATIONAL_CHAR_SUPPORTED",
    u"UNICODE_LITERALS_SUPPORTED",
    u"DATE_LITERALS_SUPPORTED",
    u"TIME_LITERALS_SUPPORTED",
    u"TIMESTAMP_LITERALS_SUPPORTED",
    u"INTERVAL_LITERALS_SUPPORTED",
    u"QUOTED_IDENTIFIERS_SUPPORTED",
    u"DELIMITED_IDENTIFIERS_SUPPORTED",
    u"QUALIFIED_TABLE_NAMES_SUPPORTED",
    u"CATALOG_IN_NAMES_SUPPORTED",
    u"SCHEMA_IN_NAMES_SUPPORTED",
    u"COLUMN_ALIASES_SUPPORTED",
    u"TABLE_ALIASES_SUPPORTED",
    u"ALIAS_IN_ORDER_BY_SUPPORTED",
    u"NULLS_FIRST_SUPPORTED",
    u"NULLS_LAST_SUPPORTED",
    u"TOP_N_SUPPORTED",
    u"LIMIT_OFFSET_SUPPORTED",
    u"FETCH_FIRST_SUPPORTED",
    u"WITH_CLAUSE_SUPPORTED",
    u"RECURSIVE_WITH_SUPPORTED",
    u"TEMPORARY_TABLES_SUPPORTED",
    u"GLOBAL_TEMPORARY_TABLES_SUPPORTED",
    u"CREATE_TABLE_SUPPORTED",
    u"DROP_TABLE_SUPPORTED",
    u"CREATE_INDEX_SUPPORTED",
    u"CREATE_VIEW_SUPPORTED",
    u"INSERT_SELECT_SUPPORTED",
    u"BULK_INSERT_SUPPORTED",
    u"TRUNCATE_TABLE_SUPPORTED",
    u"DELETE_SUPPORTED",
    u"UPDATE_SUPPORTED",
    u"MERGE_SUPPORTED",
    u"TRANSACTIONS_SUPPORTED",
    u"SAVEPOINTS_SUPPORTED",
    u"ISOLATION_LEVELS_SUPPORTED",
    u"STORED_PROCEDURES_SUPPORTED",
    u"PARAMETERS_SUPPORTED",
    u"ARRAY_BINDING_SUPPORTED",
    u"MULTIPLE_RESULT_SETS_SUPPORTED",
    u"SCROLLABLE_CURSORS_SUPPORTED",
    u"UPDATABLE_CURSORS_SUPPORTED",
    u"ASYNC_EXECUTION_SUPPORTED",
    u"QUERY_TIMEOUT_SUPPORTED",
    u"CANCEL_QUERY_SUPPORTED",
    u"CONNECTION_POOLING_SUPPORTED",
    u"KERBEROS_AUTHENTICATION_SUPPORTED",
    u"SSL_CONNECTIONS_SUPPORTED",
    u"UNICODE_DATA_SUPPORTED",
    u"LONG_VARCHAR_IN_WHERE_SUPPORTED",
    u"BLOB_SUPPORTED",
    u"CLOB_SUPPORTED",
    u"ORDER_BY_BLOB_SUPPORTED",
    u"EXPRESSION_IN_GROUP_BY_SUPPORTED",
    u"CONSTANT_IN_SELECT_SUPPORTED",
};
// Names of 1000 to 1032, three to a row; position i names 1000 plus i, so QUERY_TIMEOUT_SECONDS at
// position 7 is 1007.
const char16_t* const kIntegerNames[] = {
    u"MAX_COLUMNS_IN_SELECT", u"MAX_TABLES_IN_JOIN",     u"MAX_ENTRIES_IN_IN_LIST",
    u"MAX_STATEMENT_LENGTH",  u"MAX_IDENTIFIER_LENGTH",  u"MAX_QUERY_NESTING",
    u"MAX_CONNECTIONS",       u"QUERY_TIMEOUT_SECONDS",  u"CONVERT_FUNCTIONS",
    u"NUMERIC_FUNCTIONS",     u"STRING_FUNCTIONS",       u"SYSTEM_FUNCTIONS",
    u"TIMEDATE_FUNCTIONS",    u"TIMEDATE_ADD_INTERVALS", u"TIMEDATE_DIFF_INTERVALS",
    u"AGGREGATE_FUNCTIONS",   u"ALTER_TABLE_OPTIONS",    u"CATALOG_USAGE",
    u"SCHEMA_USAGE",          u"CORRELATION_NAME_KINDS", u"GROUP_BY_KINDS",
    u"IDENTIFIER_CASE",       u"QUOTED_IDENTIFIER_CASE", u"NULL_COLLATION",
    u"OUTER_JOIN_KINDS",      u"POSITIONED_STATEMENTS",  u"SUBQUERY_KINDS",
    u"UNION_KINDS",           u"TRANSACTION_CAPABLE",    u"DEFAULT_ISOLATION",
    u"TXN_ISOLATION_OPTIONS", u"GETDATA_EXTENSIONS",     u"CURSOR_SENSITIVITY",
};
// Position i names 2000 plus i, so DRIVER_NAME at position 13 is 2013.
const char16_t* const kStringNames[] = {
    u"IDENTIFIER_QUOTE_CHAR",
    u"CATALOG_SEPARATOR",
    u"CATALOG_TERM",
    u"SCHEMA_TERM",
    u"TABLE_TERM",
    u"PROCEDURE_TERM",
    u"SEARCH_PATTERN_ESCAPE",
    u"SPECIAL_CHARACTERS",
    u"KEYWORDS",
    u"DATE_FORMAT",
    u"TIME_FORMAT",
    u"TIMESTAMP_FORMAT",
    u"CONNECTION_TEST_STATEMENT",
    u"DRIVER_NAME",
    u"COLLATION",
};

// Features whose default is true, and numbers whose default is not 0.
constexpr SUFeaturesTable::FeatureId kTrueByDefault[] = {0,  1,  3,  7,  8,  12, 13, 14, 15, 18, 19,
                                                         22, 23, 24, 31, 32, 33, 34, 35, 37, 39, 40};
// Starting values for identifiers 1000 to 1007; the constructor subtracts kFirstInteger, so {1001,
// 64} puts 64 in m_integers[1]. Every number from 1008 to 1032 starts at 0.
constexpr std::pair<SUFeaturesTable::FeatureId, uint32_t> kIntegerDefaults[] = {
    {1000, 1024}, {1001, 64}, {1002, 1000}, {1003, 65536}, {1004, 128}, {1005, 8}, {1006, 10}, {1007, 300}};

// Keyed by views of the static names above, so that a lookup needs no copy of the name.
const std::unordered_map<VxStringView, SUFeaturesTable::FeatureId>& NameIndex() {
    // Built once on the first call, thread-safely as the language guarantees for a local static,
    // then shared by every lookup; its views stay valid because they point at string literals with
    // static storage.
    static const std::unordered_map<VxStringView, SUFeaturesTable::FeatureId> index = [] {
        std::unordered_map<VxStringView, SUFeaturesTable::FeatureId> m;
        // emplace keeps the first entry for a repeated name, so the index depends on names being
        // unique across all three tables.
        for (int i = 0; i <= SUFeaturesTable::kLastBoolean; ++i) m.emplace(kBooleanNames[i], i);
        for (int i = SUFeaturesTable::kFirstInteger; i <= SUFeaturesTable::kLastInteger; ++i)
            m.emplace(kIntegerNames[i - SUFeaturesTable::kFirstInteger], i);
        for (int i = SUFeaturesTable::kFirstString; i <= SUFeaturesTable::kLastString; ++i)
            m.emplace(kStringNames[i - SUFeaturesTable::kFirstString], i);
        return m;
    }();
    return index;
}
}  // namespace

// The arrays arrive zero-filled from their member initializers, so only the true and non-zero
// defaults need writing here; every text starts absent and reads as empty.
SUFeaturesTable::SUFeaturesTable() {
    for (FeatureId id : kTrueByDefault) m_booleans[static_cast<size_t>(id)] = true;
    for (const auto& [id, value] : kIntegerDefaults) m_integers[static_cast<size_t>(id - kFirstInteger)] = value;
}

// Tests each range in turn and indexes its table by the offset from the range's start, so 2 yields
// FULL_OUTER_JOIN_SUPPORTED; an identifier such as 500 or 1033 falls through every test.
VxString SUFeaturesTable::GetFeatureNameFromId(FeatureId id) {
    if (id >= kFirstBoolean && id <= kLastBoolean) return kBooleanNames[id];
    if (id >= kFirstInteger && id <= kLastInteger) return kIntegerNames[id - kFirstInteger];
    if (id >= kFirstString && id <= kLastString) return kStringNames[id - kFirstString];
    return VxString();
}

// On a miss id keeps whatever the caller put in it, so id is meaningful only after a true result.
bool SUFeaturesTable::GetFeatureIDFromName(VxStringView name, FeatureId& id) {
    const auto& index = NameIndex();
    auto it = index.find(name);
    if (it == index.end()) return false;
    id = it->second;
    return true;
}

// The range test comes first and guards the array index; any identifier outside 0 to 195,
// including number and text identifiers, reads as false.
bool SUFeaturesTable::GetBooleanFeatureValue(FeatureId id) const {
    return id >= kFirstBoolean && id <= kLastBoolean && m_booleans[static_cast<size_t>(id)];
}

// The hexadecimal range 1008 to 1032 shares this array with the decimal one; an identifier outside
// 1000 to 1032 reads as 0, which cannot be told apart from a stored 0.
uint32_t SUFeaturesTable::GetIntegerFeatureValue(FeatureId id) const {
    return id >= kFirstInteger && id <= kLastInteger ? m_integers[static_cast<size_t>(id - kFirstInteger)] : 0;
}

// Any identifier may hold a text, not only 2000 to 2014; one never set, or last set to empty,
// yields an empty text.
VxString SUFeaturesTable::GetStringFeatureValue(FeatureId id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? VxString() : it->second;
}

// An identifier outside 0 to 195 is ignored without any error.
void SUFeaturesTable::SetBooleanFeatureValue(FeatureId id, bool value) {
    if (id >= kFirstBoolean && id <= kLastBoolean) m_booleans[static_cast<size_t>(id)] = value;
}

// Outside 1000 to 1032 the value is ignored; inside, 1032 lands in slot 32, the last of the 33.
void SUFeaturesTable::SetIntegerFeatureValue(FeatureId id, uint32_t value) {
    if (id >= kFirstInteger && id <= kLastInteger) m_integers[static_cast<size_t>(id - kFirstInteger)] = value;
}

// Erasing on empty keeps the map free of empty texts, so GetStringFeatures lists none and the
// defaulted operator== treats a text set to empty the same as one never set.
void SUFeaturesTable::SetStringFeatureValue(FeatureId id, const VxString& value) {
    if (value.empty())
        m_strings.erase(id);
    else
        m_strings[id] = value;
}
