/*
 * Setters run these checks before storing a value. Each check throws an ErrorMessage naming the
 * value that no script can carry. The file also lists the identifiers that a relation's instances
 * hold besides the owner.
 */
#include "platform/model/Property.h"

#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"

void qx_detail::CheckValue(const std::vector<VxStringBoolean>& value) {
    for (const VxStringBoolean& statement : value) CheckText(statement.text);
}

void qx_detail::CheckValue(const DbSpecificStrings& value) {
    for (const auto& [type, text] : value) {
        kDatabaseTypeWords.Check(type);
        CheckText(text);
    }
}

// A script carries a text feature by its name: a text at an identifier that names no
// text feature would be lost.
void qx_detail::CheckValue(const DatabaseFeaturesTable& value) {
    for (const auto& [id, text] : value.GetStringFeatures()) {
        // Only identifiers from kFirstString to kLastString are text features; any other is
        // refused before its text is checked.
        if (id < SUFeaturesTable::kFirstString || id > SUFeaturesTable::kLastString)
            throw ErrorMessage(u"The database feature " + BaseStringUtil::StringFrom(static_cast<int64_t>(id)) +
                               u" names no text feature that a script can carry");
        CheckText(text);
    }
}

namespace {
// Accepts a data type number from 0 up to one below kVxDataTypeCount.
constexpr WordList kDataTypeWords{u"data type", [](int32_t v) { return v >= 0 && v < kVxDataTypeCount; }};
}

void qx_detail::CheckValue(const VxTypeInfo& value) { kDataTypeWords.Check(value.dataType); }

// A role's multiplicity is carried as one word: one of four pairs of kinds, undetermined
// at both ends, or many at both ends with the two counts. Counts go only with the last.
void qx_detail::CheckValue(const Multiplicity& value) {
    using M = MultiplicityDefn;
    const M m = value.ToMultiplicityDefn();
    const bool counted = m.lowerKind == M::kMany && m.upperKind == M::kMany;
    const bool named =
        (m.lowerKind == M::kZero || m.lowerKind == M::kOne) && (m.upperKind == M::kOne || m.upperKind == M::kMany);
    const bool undetermined = m.lowerKind == M::kUndetermined && m.upperKind == M::kUndetermined;
    // Many-to-many kinds pass with any counts. Zero or one to one or many, or undetermined to
    // undetermined, pass only when both counts are 0. So one-to-many with counts 1 to 3 is
    // refused.
    if (counted || ((named || undetermined) && m.lowerCount == 0 && m.upperCount == 0)) return;
    const auto number = [](int32_t n) { return BaseStringUtil::StringFrom(static_cast<int64_t>(n)); };
    throw ErrorMessage(u"The multiplicity of kinds " + number(m.lowerKind) + u" to " + number(m.upperKind) +
                       u" with counts " + number(m.lowerCount) + u" to " + number(m.upperCount) +
                       u" has no word that a script can carry");
}

// A typed value (a level constant) is carried by its literal, which must give it back.
void qx_detail::CheckValue(const PrimitiveValue& value) {
    kDataTypeWords.Check(value.GetVxDataType());
    CheckText(value.ToString());
    // When IsCarriedByLiteral holds, the value is accepted. Otherwise the message shows the value
    // and what its literal reads back as, or no value for an empty literal.
    if (value.IsCarriedByLiteral()) return;
    const auto shown = [](const PrimitiveValue& v) {
        if (v.IsNull()) return u"null of type " + SUVxDataTypeUtility::GetSingleWordVxDataTypeName(v.GetVxDataType());
        return SUVxDataTypeUtility::GetSingleWordVxDataTypeName(v.GetVxDataType()) + u" " +
               BaseStringUtil::VisibleText(v.ToString());
    };
    const VxString literal = value.ToLiteral();
    throw ErrorMessage(
        u"The value " + shown(value) + u" reads back from a script as " +
        (literal.empty() ? VxString(u"no value") : shown(PrimitiveValue::VxStringToPrimitiveValue(literal))) +
        u", so no script carries it");
}

void qx_detail::CheckRowCount(double value) {
    // -0.4 and 0 pass, and -1 passes as the unknown count. -0.7, -2 and -INF fail, and so does
    // NaN, since every comparison with NaN is false.
    if (value > -0.5 || value == -1.0) return;
    throw ErrorMessage(u"The row count " + BaseStringUtil::StringFrom(value) +
                       u" is neither greater than -0.5 nor -1, the unknown count, which is all a script carries");
}

void qx_detail::CheckBaseTime(const VxDateTime& value) {
    if (value.IsNull()) throw ErrorMessage(u"The base time cannot be the null date-time: a script carries none");
}

std::vector<VoidID> qx_detail::RelationIds(const VoidRelIter& relation) {
    std::vector<VoidID> ids;
    // Arity comes from the relation's definition. Each instance adds one identifier per position
    // other than the owner's, so a ternary relation with two instances gives four. A null object
    // adds an empty VoidID.
    const int arity = relation.GetRelID()->arity;
    for (VoidRelIter it = relation; !it.AtEnd(); ++it)
        for (int position = 0; position < arity; ++position)
            if (position != it.GetOwnerPosition())
                ids.push_back(IdOfObject(it.GetArgObjRef(position).GetObjectPointer()));
    return ids;
}
