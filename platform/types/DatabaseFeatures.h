#pragma once
// The feature table of a database: what the database can do and how to talk to it.
// Feature identifiers fall in four ranges: booleans 0-195, unsigned numbers 1000-1007,
// unsigned numbers usually given in hexadecimal 1008-1032, texts 2000-2014. Every
// identifier of these ranges has a unique name. Any other identifier holds a text.
#include <array>
#include <cstdint>
#include <map>

#include "platform/core/VxString.h"

class SUFeaturesTable {
public:
    using FeatureId = int32_t;
    static constexpr FeatureId kFirstBoolean = 0, kLastBoolean = 195;
    static constexpr FeatureId kFirstInteger = 1000, kLastDecimal = 1007, kFirstHex = 1008, kLastInteger = 1032;
    static constexpr FeatureId kFirstString = 2000, kLastString = 2014;

    // A table with every feature at its default value.
    SUFeaturesTable();

    // The feature's name; empty for an identifier that names no feature.
    static VxString GetFeatureNameFromId(FeatureId id);
    // The identifier of a feature name (exact match); false when no feature has it.
    static bool GetFeatureIDFromName(VxStringView name, FeatureId& id);

    bool GetBooleanFeatureValue(FeatureId id) const;
    uint32_t GetIntegerFeatureValue(FeatureId id) const;
    VxString GetStringFeatureValue(FeatureId id) const;
    void SetBooleanFeatureValue(FeatureId id, bool value);
    void SetIntegerFeatureValue(FeatureId id, uint32_t value);
    void SetStringFeatureValue(FeatureId id, const VxString& value);
    // Every text the table holds that is not empty, by identifier.
    const std::map<FeatureId, VxString>& GetStringFeatures() const { return m_strings; }

    bool operator==(const SUFeaturesTable&) const = default;

private:
    std::array<bool, kLastBoolean + 1> m_booleans{};
    std::array<uint32_t, kLastInteger - kFirstInteger + 1> m_integers{};
    std::map<FeatureId, VxString> m_strings;
};

class DatabaseFeaturesTable : public SUFeaturesTable {
public:
    bool operator==(const DatabaseFeaturesTable&) const = default;
};
