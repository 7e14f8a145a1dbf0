/*
 * Decides which object a name in an expression stands for. ClassesOf gives the class order for
 * where the name stands. ResolveName walks that order, first through an optional name map and then
 * through the gateway, and ends with a pass over last-resort classes. ReadsBackAs repeats the
 * gateway part of that search for one object, to tell whether its name would come back to it
 * alone. QuoteNameParts and AddOnce are helpers for printing and collecting names.
 */
#include "platform/expr/ExprNames.h"

#include <algorithm>

#include "platform/expr/Expr.h"
#include "platform/model/ARpGateway.h"

namespace expr_names {

std::span<const long> ClassesOf(NamePlace place) {
    // The order decides between classes: a name borne by objects of two listed classes goes to the
    // one listed first. The arrays are static, so the returned spans stay valid after the call.
    static constexpr long kPhysicalOrder[] = {3003, 3031, 2006, 2025, 3043};
    static constexpr long kLogicalOrder[] = {2006, 2025, 3031, 3003, 3043};
    static constexpr long kLevelOrder[] = {2025};
    switch (place) {
        case NamePlace::kPhysical: return kPhysicalOrder;
        case NamePlace::kLogical: return kLogicalOrder;
        case NamePlace::kLevel: break;
    }
    return kLevelOrder;
}

// Any kind other than physical reads as logical.
NamePlace PlaceOf(ExprType kind) { return kind == kExprPhysical ? NamePlace::kPhysical : NamePlace::kLogical; }

bool IsLastResortClass(long type) { return type >= 2000 && type < 4000; }

int LevelArgumentOf(VxStringView upperName) {
    // Index 1 is the second argument, which is the level in both functions.
    if (upperName == u"AGO" || upperName == u"TODATE") return 1;
    return -1;
}

bool ResolveName(const std::vector<VxString>& parts, NamePlace place, const ARpGateway* gateway,
                 const ExprNameLookup* names, VoidID& id) {
    const std::span<const long> order = ClassesOf(place);
    if (names)
        for (long type : order)
            if (names->Find(type, parts, id)) return true;
    if (!gateway) return false;
    // Of the bearers the filter takes, the first that stays, else the first.
    auto take = [&](const std::vector<VoidID>& ids, auto&& takes) {
        const VoidID* first = nullptr;
        for (const VoidID& found : ids) {
            if (!takes(found)) continue;
            if (!first) first = &found;
            if (!names || !names->Leaves(found)) {
                first = &found;
                break;
            }
        }
        if (first) id = *first;
        return first != nullptr;
    };
    std::vector<VoidID> ids;
    // The gateway is asked class by class, so any bearer of an earlier class wins, even a leaving
    // one, over a staying bearer of a later class.
    for (long type : order) {
        gateway->FindObjects(NamedInterfaceTypeCondition(type, parts, false), ids);
        if (take(ids, [](const VoidID&) { return true; })) return true;
    }
    if (place == NamePlace::kLevel) return false;
    // This pass keeps only identifiers in the last-resort type ranges; a level argument never gets
    // it.
    gateway->FindObjects(NamedInterfaceTypeCondition(0, parts, false), ids);
    return take(ids, [](const VoidID& found) { return IsLastResortClass(found.GetTypeID()); });
}

// A name that two objects share reads back as one of them, whichever a reader finds first
// (the repository's first, a script's last): it names neither for sure.
bool ReadsBackAs(const ARpObject& object, NamePlace place, const ARpGateway& gateway,
                 const std::vector<VxStringView>& name) {
    for (long type : ClassesOf(place)) {
        // The first class in which the gateway finds a bearer decides: the name reads back only if
        // that bearer is this object and it is the only bearer counted.
        size_t bearers = 0;
        if (const ARpObject* found = gateway.FindFirstNamed(type, name, &object, &bearers))
            return found == &object && bearers == 1;
    }
    // An object outside the last-resort classes cannot be reached by the last pass, so once the
    // place's classes have all failed, its name does not read back.
    if (place == NamePlace::kLevel || !IsLastResortClass(object.GetID().GetTypeID())) return false;
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(0, std::vector<VxString>(name.begin(), name.end()), false), ids);
    size_t bearers = 0;
    bool found = false;
    // Counts every last-resort bearer. With two or more, the answer is false even when this object
    // is among them.
    for (const VoidID& id : ids) {
        if (!IsLastResortClass(id.GetTypeID())) continue;
        ++bearers;
        found = found || id == object.GetID();
    }
    return found && bearers == 1;
}

// For example, the parts ab and c"d give "ab"."c""d".
VxString QuoteNameParts(const std::vector<VxString>& parts) {
    VxString out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += u'.';
        out += u'"';
        for (char16_t c : parts[i]) {
            if (c == u'"') out += u'"';
            out += c;
        }
        out += u'"';
    }
    return out;
}

// A linear search keeps the names in first-added order.
void AddOnce(std::vector<VxString>& names, VxString name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

}  // namespace expr_names
