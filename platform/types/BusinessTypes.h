#pragma once
// Value types of the business model: join types, relationship cardinalities and role
// multiplicities.
#include <cstdint>

#include "platform/types/WordList.h"

struct SqlTableRef {
    enum JoinType : int32_t { kInner = 0, kLeftOuter = 1, kRightOuter = 2, kFullOuter = 3, kFullOuterStitch = 4 };
};
// The join types of logical joins and foreign keys.
inline constexpr WordList kJoinTypeWords{u"join type", [](int32_t v) { return v >= 0 && v <= 4; }};

// Cardinality of a join between two tables; kCardinalityNone means none is known.
enum JoinCardinality : int32_t {
    kCardinalityOneToOne = 0,
    kCardinalityZeroOrOneToOne = 1,
    kCardinalityOneToZeroOrOne = 2,
    kCardinalityZeroOrOneToZeroOrOne = 3,
    kCardinalityOneToMany = 4,
    kCardinalityZeroOrOneToMany = 5,
    kCardinalityManyToOne = 6,
    kCardinalityManyToZeroOrOne = 7,
    kCardinalityManyToMany = 8,
    kCardinalityNone = 9,
};

// The four fields of a role's multiplicity: the kind of each bound and, for counted
// bounds, the counts.
struct MultiplicityDefn {
    enum Kind : int32_t { kZero = 0, kOne = 1, kMany = 2, kUndetermined = 3 };

    int32_t lowerKind = kUndetermined;
    int32_t upperKind = kUndetermined;
    int32_t lowerCount = 0;
    int32_t upperCount = 0;

    bool operator==(const MultiplicityDefn&) const = default;
};

// A role's multiplicity as the relation library holds it.
class Multiplicity {
public:
    Multiplicity() = default;
    explicit Multiplicity(const MultiplicityDefn& defn) : m_defn(defn) {}

    MultiplicityDefn ToMultiplicityDefn() const { return m_defn; }
    bool operator==(const Multiplicity&) const = default;

private:
    MultiplicityDefn m_defn;
};
