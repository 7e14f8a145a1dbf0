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

void qx_detail::CheckValue(const DatabaseFeaturesTable& value) {
    for (SUFeaturesTable::FeatureId id = SUFeaturesTable::kFirstString; id <= SUFeaturesTable::kLastString; ++id)
        CheckText(value.GetStringFeatureValue(id));
}

void qx_detail::CheckValue(const VxTypeInfo& value) {
    static constexpr WordList kDataTypeWords{u"data type", [](int32_t v) { return v >= 0 && v < kVxDataTypeCount; }};
    kDataTypeWords.Check(value.dataType);
}

// A role's multiplicity is carried as one word: one of four pairs of kinds, undetermined
// at both ends, or many at both ends with the two counts. Counts go only with the last.
void qx_detail::CheckValue(const Multiplicity& value) {
    using M = MultiplicityDefn;
    const M m = value.ToMultiplicityDefn();
    const bool counted = m.lowerKind == M::kMany && m.upperKind == M::kMany;
    const bool named =
        (m.lowerKind == M::kZero || m.lowerKind == M::kOne) && (m.upperKind == M::kOne || m.upperKind == M::kMany);
    const bool undetermined = m.lowerKind == M::kUndetermined && m.upperKind == M::kUndetermined;
    if (counted || ((named || undetermined) && m.lowerCount == 0 && m.upperCount == 0)) return;
    const auto number = [](int32_t n) { return BaseStringUtil::StringFrom(static_cast<int64_t>(n)); };
    throw ErrorMessage(u"The multiplicity of kinds " + number(m.lowerKind) + u" to " + number(m.upperKind) +
                       u" with counts " + number(m.lowerCount) + u" to " + number(m.upperCount) +
                       u" has no word that a script can carry");
}

void qx_detail::CheckValue(const PrimitiveValue& value) { CheckText(value.ToString()); }
