#pragma once
// The values of the repository's classes as their meta classes know them, and the few
// that no script carries, each with its reason: every other value is written and read by
// an element table (ClassValuesTest), compared by the round-trip fixtures and set by the
// random repositories. The bodies are in support/ClassValues.cpp.
#include <string>
#include <vector>

#include "platform/model/MetaClass.h"

namespace qxtest {

struct UncarriedValue {
    // A class and a getter: "ALevel::GetChildLinks". The class declares the value, and no
    // object holding it has it carried, or is the one class whose objects do not.
    const char* value;
    const char* reason;
};
// The one list of values that no script carries.
const std::vector<UncarriedValue>& UncarriedValues();

struct ClassValue {
    std::string name;  // the declaring class and the getter
    const AMetaValue* value;
};
// Every value an object of the class holds, its bases' first.
std::vector<ClassValue> ValuesOf(const AMetaClass& meta);
// The entry of the list that a value of an object of the class stands under; null when
// scripts carry it.
const UncarriedValue* Uncarried(const AMetaClass& meta, const ClassValue& value);
// The values of an object of the class that scripts carry.
std::vector<ClassValue> CarriedValuesOf(const AMetaClass& meta);

}  // namespace qxtest
