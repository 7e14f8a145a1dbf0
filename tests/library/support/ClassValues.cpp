// The bodies of ClassValues.h.
#include "../ClassValues.h"

#include <algorithm>

namespace qxtest {

// Returns the class values that elements are not expected to carry, each paired with its reason.
// The vector is built on the first call and handed out by reference, so callers may hold it as
// long as the program runs.
const std::vector<UncarriedValue>& UncarriedValues() {
    // Shared reason texts. Every cube table entry points at the first string and every cube column
    // entry at the second.
    static const char kCubeTable[] = "a cube table's element has the attributes it shares with a physical table only";
    static const char kCubeColumn[] =
        "a cube column's element has the attributes it shares with a physical column only";
    // Each key is spelled "Class::Value", the way ValuesOf and Uncarried build names. Uncarried
    // scans the entries in turn, so their order has no effect.
    static const std::vector<UncarriedValue> values = {
        {"ALevel::GetChildLinks", "kept by the links whose parent the level is: each link's child level carries it"},
        {"ALevel::GetDefaultParentLevelLink",
         "a link of the level itself, which scripts name by the level above it: written as the link's "
         "isDefaultParentLevel and never read"},
        {"ALevelToLevel::GetParentRole", "the join roles of a level link are the platform's own bookkeeping"},
        {"ALevelToLevel::GetChildRole", "the join roles of a level link are the platform's own bookkeeping"},
        {"ALogicalTable::GetKeys",
         "each key's own element names its table, which lists it: a table element's list is read, never written"},
        {"ALogicalTable::GetForeignKeys",
         "each foreign key's own element names its table, which lists it: a table element's list is read, never "
         "written"},
        // A cube table's and a cube column's elements carry only what they share with
        // physical tables and columns.
        {"ACubeTable::IsDeployedView", kCubeTable},
        {"ACubeTable::GetURI", kCubeTable},
        {"ACubeTable::GetXslPath", kCubeTable},
        {"ACubeTable::GetMaxConnections", kCubeTable},
        {"ACubeTable::GetXmlRefreshInterval", kCubeTable},
        {"ACubeTable::GetHints", kCubeTable},
        {"ACubeTable::IsExtGatewayInProcess", kCubeTable},
        {"ACubeTable::GetGatewayDelimiter", kCubeTable},
        {"ACubeTable::GetSourceTable", kCubeTable},
        {"ACubeTable::GetDbSpecificStrings", kCubeTable},
        {"ACubeTable::GetAggrConnPool", kCubeTable},
        {"ACubeTable::GetDynamicName", kCubeTable},
        {"ACubeColumn::GetRowCount", kCubeColumn},
        {"ACubeColumn::GetLastUpdated", kCubeColumn},
        {"ACubeColumn::GetDynamicName", kCubeColumn},
        {"ACubeColumn::GetSourceColumn", kCubeColumn},
        {"ALogicalTableSource::GetMappingDefinitions",
         "made anew from the ColumnMapping elements, whose physical expressions they hold"},
    };
    return values;
}

// Recurses to the base class first, so inherited values come before the class's own. Each value is
// named by the class that declares it. A value declared on base B keeps the name "B::X" in every
// subclass's list.
std::vector<ClassValue> ValuesOf(const AMetaClass& meta) {
    std::vector<ClassValue> values = meta.GetBase() ? ValuesOf(*meta.GetBase()) : std::vector<ClassValue>();
    for (const AMetaValue& value : meta.GetOwnValues())
        values.push_back({std::string(meta.GetName()) + "::" + value.GetName(), &value});
    return values;
}

// Tries two spellings for each entry: the value under the class being asked about, and the name
// ValuesOf gave it. Take X declared on B and seen on subclass C: own is "C::X" and value.name is
// "B::X". An entry "C::X" therefore skips it only when meta is C, while "B::X" skips it
// everywhere. Returns nullptr when neither spelling is listed.
const UncarriedValue* Uncarried(const AMetaClass& meta, const ClassValue& value) {
    const std::string own = std::string(meta.GetName()) + "::" + value.value->GetName();
    for (const UncarriedValue& entry : UncarriedValues())
        if (entry.value == own || entry.value == value.name) return &entry;
    return nullptr;
}

// Takes ValuesOf and drops every value Uncarried finds. std::erase_if keeps the remaining values
// in their base-first order.
std::vector<ClassValue> CarriedValuesOf(const AMetaClass& meta) {
    std::vector<ClassValue> values = ValuesOf(meta);
    std::erase_if(values, [&](const ClassValue& v) { return Uncarried(meta, v) != nullptr; });
    return values;
}

}  // namespace qxtest
