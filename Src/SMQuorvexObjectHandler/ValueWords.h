#pragma once
// Enumerated values and their script words: writers (number to word) for the generator and
// readers (word to number) for the handlers. The two sides are not mirrors of each other;
// every asymmetry below is part of the script format, so do not "fix" one side to match.
// A writer's empty text means the attribute is left out. Readers never raise and take
// views, so attribute text can be read where the parser holds it.
// Writers that return a reference return a vocabulary constant (or the empty one), valid
// for as long as the library is loaded.
#include <cstdint>

#include "Src/SMQuorvexObjectHandler/AttributeMap.h"
#include "platform/core/VxString.h"
#include "platform/types/BusinessTypes.h"
#include "platform/types/DataType.h"
#include "platform/types/PhysicalTypes.h"
#include "platform/types/SecurityTypes.h"

class QuorvexObject;

// Where a word is read: its attribute, and the handler that knows the line, which is asked
// for only when a word is told of.
struct WordSite {
    VxStringView attribute;
    const QuorvexObject& reader;
};

// An attribute's word read by fromText at its site; an absent attribute reads as the empty
// word does.
template <class FromText>
auto ReadWord(const AttributeMap& map, VxStringView attribute, const QuorvexObject& reader, FromText fromText) {
    const VxStringView* text = map.Find(attribute);
    const WordSite site{attribute, reader};
    return fromText(text ? *text : VxStringView(), &site);
}

// 0 "Inner" .. 4 "FullOuterStitch". Writer: any other number gives "Inner".
// Reader (exact): any other word gives kInner.
VxString JoinTypeToText(int32_t joinType);
SqlTableRef::JoinType JoinTypeFromText(VxStringView text, const WordSite* site = nullptr);

// 0 "ONE TO ONE" .. 8 "MANY TO MANY"; 4 is " ONE TO MANY" with its leading blank.
// Writer: 9 and any other number give the empty text. Reader (exact): any other word,
// "ONE TO MANY" without the blank included, gives kCardinalityNone.
VxString CardinalityToText(int32_t cardinality);
JoinCardinality CardinalityFromText(VxStringView text, const WordSite* site = nullptr);

// "ZERO TO ONE", "ZERO TO MANY", "ONE TO ONE", "ONE TO MANY" for those pairs of kinds,
// "<lower> TO <upper>" for kinds many/many, "UNKNOWN" for any other pair.
// Reader (exact): the four words and "UNKNOWN" (3, 3, counts 0) give their kinds with
// counts 0; any other text gives kinds many/many with the counts read from it as two
// decimal integers separated by " TO ", within the first 39 bytes of its multi-byte form.
// When the text does not hold both counts that way, both counts are 0.
VxString RoleCardinalityToText(const MultiplicityDefn& multiplicity);
MultiplicityDefn RoleCardinalityFromText(VxStringView text, const WordSite* site = nullptr);

// 1 "ODBC200" .. 16 "Fendrel". Writer: 0 and any other number give "Default".
// Reader (exact): any other word, "Default" included, gives 0.
VxString CallInterfaceToText(int32_t callInterface);
CallInterface CallInterfaceFromText(VxStringView text, const WordSite* site = nullptr);

// Writer: raises LogicError(".\Src\SMQuorvexObjectHandler", 992) for a number without a
// word (34, 37, anything outside 0..54 but 4096). Reader (case-insensitive): also takes
// "ODBC300", "Velmor 9i", "Velmor10g", "VxSXML" and "SAPBW"; sets unrecognised to whether
// the word was none of them, and gives kUnknown for such a word.
VxString DatabaseTypeToText(int32_t targetType);
ServerInfo::TargetType DatabaseTypeFromText(VxStringView text, bool& unrecognised, const WordSite* site = nullptr);

// 1 "alias", 2 "sp", 3 "select"; writer: any other number gives "none".
// Reader (exact): any other word, "none" included, gives kTableTypeNone.
VxString TableTypeToText(int32_t tableType);
TableType TableTypeFromText(VxStringView text, const WordSite* site = nullptr);

// 1 "delimited", 2 "xml", 3 "fixed"; writer: otherwise empty. Reader (exact): otherwise 0.
const VxString& OutputTypeToText(int32_t outputType);
OutputType OutputTypeFromText(VxStringView text, const WordSite* site = nullptr);

// 1 "readUncommitted" .. 4 "serializeable" (the format's spelling); writer: otherwise
// empty. Reader (exact): otherwise 0, "serializable" included.
VxString IsolationLevelToText(int32_t isolationLevel);
IsolationLevel IsolationLevelFromText(VxStringView text, const WordSite* site = nullptr);

// The writer is KpXMLAHierarchy::StringFromHierarchyType. Reader (case-insensitive):
// "UNKNOWN", "FULLY BALANCED", "UNBALANCED", "RAGGED BALANCED", "NETWORK"; otherwise kUnknown.
KpXMLAHierarchy::HierarchyType HierarchyTypeFromText(VxStringView text, const WordSite* site = nullptr);

// 1 "regular", 2 "all", 3 "formula", 4 "measure"; writer: otherwise empty.
// Reader (case-insensitive): otherwise 0.
const VxString& MemberTypeToText(int32_t memberType);
MemberType MemberTypeFromText(VxStringView text, const WordSite* site = nullptr);

// 1 "sum", 2 "count", 3 "min", 4 "max", 9 "external"; writer: otherwise empty (the
// generator then prints no attribute). Reader (case-insensitive): otherwise kNone.
const VxString& AggrTypeToText(int32_t aggrType);
KpXMLAUnit::AggrType AggrTypeFromText(VxStringView text, const WordSite* site = nullptr);

// 1 "none" .. 6 "all"; writer: otherwise empty. Reader (case-insensitive): otherwise
// kPrivilegeNone.
const VxString& GetPrivilegeTypeString(int32_t privilegeType);
PrivilegeType PrivilegeTypeFromText(VxStringView text, const WordSite* site = nullptr);

// 0 "enable", 1 "disable", 2 "warn"; writer: otherwise empty (no attribute).
// Reader (case-insensitive): otherwise kStatusOther.
const VxString& PrivilegeStatusToText(int32_t status);
AAuthorizer::PrivilegeStatus PrivilegeStatusFromText(VxStringView text, const WordSite* site = nullptr);

// 1 "enable", 2 "disable"; writer: otherwise empty (no attribute).
// Reader (case-insensitive): "enable" gives 1, every other word 2.
const VxString& LogStatisticsStatusToText(int32_t status);
AAuthorizer::LogStatisticsStatus LogStatisticsStatusFromText(VxStringView text, const WordSite* site = nullptr);

// The platform's single-word data type names (SUVxDataTypeUtility), in any letter case;
// any other word gives kVxUnknown.
VxDataType DataTypeFromText(VxStringView text, const WordSite* site = nullptr);
