/*
 * Maps the script's enumerated attribute values to and from their words through constant tables.
 * Each writer looks up a value and falls back to a fixed text (a table's first word, "none" or
 * empty) when none matches. Each reader looks up a word, exactly or ignoring ASCII case, and on a
 * miss returns a default and, when given a WordSite, warns at the reader's current line naming the
 * word that default is written as. Role cardinalities also have a counted "n TO m" form, read from
 * a multi-byte copy of the text, and an unknown database type number throws instead of falling
 * back.
 */
#include "Src/SMQuorvexObjectHandler/ValueWords.h"

#include <charconv>
#include <span>
#include <string>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/core/SystemUtility.h"

// The tables hold views and pointers only: they are constant data with no construction at
// load, and readers compare against them without building a string per call. Every reader
// tests its table in order and stops at the first match.

namespace {

// A word that is not a vocabulary constant.
struct TextWord {
    // The number the word stands for; several tables share this lookup code through it.
    int32_t value;
    VxStringView text;
};
// A word that is a vocabulary constant.
struct VocabWord {
    int32_t value;
    // Vocabulary words are VxString objects, not constant views, so the table keeps their
    // addresses.
    const VxString* text;
};

// The two overloads let FindText and DefaultWord treat both kinds of table alike.
VxStringView TextOf(const TextWord& w) { return w.text; }
VxStringView TextOf(const VocabWord& w) { return *w.text; }

// Folds ASCII letters only, as BaseStringUtil::IsCaseInsensitiveMatch does.
char16_t Fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }
// Lengths are compared first, so texts of different lengths never reach the per-character loop.
bool SameIgnoringCase(VxStringView a, VxStringView b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

enum class Compare { kExact, kIgnoreCase };

template <class Word>
const Word* FindValue(std::span<const Word> table, int32_t value) {
    // Only the first entry with the value is returned, so a table that repeated a value would
    // always write its earlier word.
    for (const Word& w : table)
        if (w.value == value) return &w;
    return nullptr;
}

template <class Word>
const Word* FindText(std::span<const Word> table, VxStringView text, Compare compare) {
    // Exact comparison is per code unit; the other folds only ASCII letters, so non-ASCII letters
    // must still match exactly.
    for (const Word& w : table)
        if (compare == Compare::kExact ? TextOf(w) == text : SameIgnoringCase(TextOf(w), text)) return &w;
    return nullptr;
}

void TellUnknownWord(const WordSite* site, VxStringView word, VxStringView readsAs) {
    // A missing site or an empty word gives no warning, so an empty attribute quietly reads as the
    // default.
    if (!site || word.empty()) return;
    // Words longer than 40 code units are shown cut to 40 with "..." before the closing quote.
    constexpr size_t kShown = 40;
    QuorvexObject::Warn(site->reader.CurrentLine(),
                        u"The word \"" + BaseStringUtil::VisibleText(BaseStringUtil::Truncated(word, kShown)) +
                            (word.size() > kShown ? u"...\"" : u"\"") + u" of attribute " + VxString(site->attribute) +
                            u" is not known and reads as " + VxString(readsAs));
}

// The table's word for the default, which the writer writes for it; "none" where it has
// none. A word the writer writes for its default is known.
template <class Word>
VxStringView DefaultWord(std::span<const Word> table, int32_t otherwise) {
    // For example, with kDatabaseTypes and ServerInfo::kUnknown this finds "Unknown"; a default
    // with no entry is named as "none".
    const Word* w = FindValue(table, otherwise);
    return w ? TextOf(*w) : VxStringView(Vocab::kWordNone);
}

template <class Word>
int32_t ValueOr(std::span<const Word> table, VxStringView text, Compare compare, int32_t otherwise,
                const WordSite* site) {
    // A match returns its value without any warning; only a miss reaches the warning and the
    // default.
    if (const Word* w = FindText(table, text, compare)) return w->value;
    TellUnknownWord(site, text, DefaultWord(table, otherwise));
    return otherwise;
}

VxString TextOr(std::span<const TextWord> table, int32_t value, VxStringView otherwise) {
    const TextWord* w = FindValue(table, value);
    // The fallback is copied into a new string just as a found word is.
    return VxString(w ? w->text : otherwise);
}

const VxString& TextOrEmpty(std::span<const VocabWord> table, int32_t value) {
    const VocabWord* w = FindValue(table, value);
    // The result is a reference to a table's vocabulary constant or to the empty markup constant,
    // so it stays valid after the call.
    return w ? *w->text : Vocab::kMarkupEmpty;
}

// The writer falls back to this table's first word, so any unknown join number is written as
// "Inner".
constexpr TextWord kJoinTypes[] = {
    {SqlTableRef::kInner, u"Inner"},
    {SqlTableRef::kLeftOuter, u"LeftOuter"},
    {SqlTableRef::kRightOuter, u"RightOuter"},
    {SqlTableRef::kFullOuter, u"FullOuter"},
    {SqlTableRef::kFullOuterStitch, u"FullOuterStitch"},
};

// Words are matched exactly, so reading kCardinalityOneToMany needs the leading blank in the text
// as well.
constexpr TextWord kCardinalities[] = {
    {kCardinalityOneToOne, u"ONE TO ONE"},
    {kCardinalityZeroOrOneToOne, u"ZERO OR ONE TO ONE"},
    {kCardinalityOneToZeroOrOne, u"ONE TO ZERO OR ONE"},
    {kCardinalityZeroOrOneToZeroOrOne, u"ZERO OR ONE TO ZERO OR ONE"},
    {kCardinalityOneToMany, u" ONE TO MANY"},  // the leading blank is the format's
    {kCardinalityZeroOrOneToMany, u"ZERO OR ONE TO MANY"},
    {kCardinalityManyToOne, u"MANY TO ONE"},
    {kCardinalityManyToZeroOrOne, u"MANY TO ZERO OR ONE"},
    {kCardinalityManyToMany, u"MANY TO MANY"},
};

// Matches only when both kinds agree; any other pair of kinds has no word here.
struct MultiplicityWord {
    int32_t lowerKind;
    int32_t upperKind;
    VxStringView text;
};
constexpr MultiplicityWord kMultiplicities[] = {
    {MultiplicityDefn::kZero, MultiplicityDefn::kOne, u"ZERO TO ONE"},
    {MultiplicityDefn::kZero, MultiplicityDefn::kMany, u"ZERO TO MANY"},
    {MultiplicityDefn::kOne, MultiplicityDefn::kOne, u"ONE TO ONE"},
    {MultiplicityDefn::kOne, MultiplicityDefn::kMany, u"ONE TO MANY"},
};
// The blanks on both sides belong to the separator, so "2  TO 5", with two blanks, does not read
// as counts.
constexpr std::string_view kCountSeparator = " TO ";

// The first is also the writer's word for any number without a word.
constexpr TextWord kCallInterfaces[] = {
    {0, u"Default"}, {1, u"ODBC200"},    {2, u"ODBC201"}, {3, u"ODBC350"},    {4, u"WMX7"},     {5, u"WMX8"},
    {6, u"DBLIB"},   {7, u"DB2"},        {8, u"VxSXML"},  {9, u"WMX8i"},      {10, u"DB235"},   {11, u"XMLA"},
    {12, u"WMX10G"}, {13, u"VELMORRQL"}, {14, u"Hb"},     {15, u"Harnlo OM"}, {16, u"Fendrel"},
};

// 34 and 37 have no word.
constexpr TextWord kDatabaseTypes[] = {
    {0, u"BuiltIn"},        {1, u"Unknown"},
    {2, u"ODBC200"},        {3, u"ODBC201"},
    {4, u"ODBC350"},        {5, u"Velmor73"},
    {6, u"Velmor80"},       {7, u"SQLServer65"},
    {8, u"Access97"},       {9, u"InternalRawDataStorage"},
    {10, u"SQLServer70"},   {11, u"DB2V5"},
    {12, u"DB2OS390"},      {13, u"TeradataV2R2"},
    {14, u"RedBrickV5"},    {15, u"NonStopSQL"},
    {16, u"Informix2000"},  {17, u"Sybase11"},
    {18, u"DB2AS400"},      {19, u"DB2OS390V6"},
    {20, u"XMLODBC"},       {21, u"XMLDirect"},
    {22, u"IMS"},           {23, u"VSAM"},
    {24, u"IDMS"},          {25, u"ADABASE"},
    {26, u"XMLServer"},     {27, u"Velmor81"},
    {28, u"DB2V6"},         {29, u"DB2V7"},
    {30, u"DB2OS390V7"},    {31, u"Velmor9i"},
    {32, u"SQLAnywhere"},   {33, u"AnalysisServices2000"},
    {35, u"DB2V8"},         {36, u"TeradataV2R5"},
    {38, u"TeradataV2R4"},  {39, u"DB2OS390V8"},
    {40, u"TeradataV2R6"},  {41, u"AnalysisServices2005"},
    {42, u"SQLServer2005"}, {43, u"SAPBW35"},
    {44, u"Velmor10gR1"},   {45, u"SQLAnywhere9"},
    {46, u"Velmor10gR2"},   {47, u"Netezza"},
    {48, u"Quilmar"},       {49, u"InformixIDS"},
    {50, u"Sybase_ASE"},    {51, u"Sybase_IQ"},
    {52, u"Zorbik"},        {53, u"VelmorXE"},
    {54, u"Dunvik"},        {ServerInfo::kDefaultMulDB, u"DefaultMulDB"},
};
// Words that only the reader knows, tried after the table above.
constexpr TextWord kReaderOnlyDatabaseTypes[] = {
    {4, u"ODBC300"}, {31, u"Velmor 9i"}, {44, u"Velmor10g"}, {21, u"VxSXML"}, {43, u"SAPBW"},
};

// Reading is exact, so "Alias" is not known and reads as kTableTypeNone.
constexpr TextWord kTableTypes[] = {
    {kTableTypeAlias, u"alias"},
    {kTableTypeStoredProcedure, u"sp"},
    {kTableTypeSelect, u"select"},
    {kTableTypeNone, u"none"},  // also the writer's word for any number without a word
};

// No entry holds 0, so an unknown word reads as 0 and the warning names it "none".
constexpr VocabWord kOutputTypes[] = {
    {1, &Vocab::kWordDelimited},
    {2, &Vocab::kWordXml},
    {3, &Vocab::kWordFixed},
};

// Reading is exact and case-sensitive, unlike the vocabulary tables read below.
constexpr TextWord kIsolationLevels[] = {
    {1, u"readUncommitted"},
    {2, u"readCommitted"},
    {3, u"repeatableRead"},
    {4, u"serializeable"},  // the format's spelling
};

// Read ignoring case, with kUnknown as the default for an unknown word.
constexpr VocabWord kHierarchyTypes[] = {
    {KpXMLAHierarchy::kUnknown, &Vocab::kWordUnknown},
    {KpXMLAHierarchy::kFullyBalanced, &Vocab::kWordFullyBalanced},
    {KpXMLAHierarchy::kUnbalanced, &Vocab::kWordUnbalanced},
    {KpXMLAHierarchy::kRaggedBalanced, &Vocab::kWordRaggedBalanced},
    {KpXMLAHierarchy::kNetwork, &Vocab::kWordNetwork},
};

constexpr VocabWord kMemberTypes[] = {
    {1, &Vocab::kWordRegular},
    {2, &Vocab::kWordAll},
    {3, &Vocab::kWordFormula},
    {4, &Vocab::kWordMeasure},
};

constexpr VocabWord kAggrTypes[] = {
    {KpXMLAUnit::kSum, &Vocab::kWordSum},           {KpXMLAUnit::kCount, &Vocab::kWordCount},
    {KpXMLAUnit::kMin, &Vocab::kWordMin},           {KpXMLAUnit::kMax, &Vocab::kWordMax},
    {KpXMLAUnit::kExternal, &Vocab::kWordExternal},
};

// The same vocabulary word as in kMemberTypes; each table is searched on its own, so there is no
// clash.
constexpr VocabWord kPrivilegeTypes[] = {
    {kPrivilegeNone, &Vocab::kWordNone},   {kPrivilegeRead, &Vocab::kWordRead},
    {kPrivilegeWrite, &Vocab::kWordWrite}, {kPrivilegeDelete, &Vocab::kWordDelete},
    {kPrivilegeGrant, &Vocab::kWordGrant}, {kPrivilegeAll, &Vocab::kWordAll},
};

constexpr VocabWord kPrivilegeStatuses[] = {
    {AAuthorizer::kStatusEnable, &Vocab::kWordEnable},
    {AAuthorizer::kStatusDisable, &Vocab::kWordDisable},
    {AAuthorizer::kStatusWarn, &Vocab::kWordWarn},
};

// An unknown word reads as kLogStatisticsDisable, so its warning names the disable word.
constexpr VocabWord kLogStatisticsStatuses[] = {
    {AAuthorizer::kLogStatisticsEnable, &Vocab::kWordEnable},
    {AAuthorizer::kLogStatisticsDisable, &Vocab::kWordDisable},
};

// One decimal count, blanks before it allowed, as "%d" scans it; false when none is there
// or it does not fit 32 bits.
bool ScanCount(const char*& p, const char* end, int32_t& count) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // A leading plus is skipped by hand, because from_chars does not accept one.
    const char* first = p;
    if (first < end && *first == '+') ++first;
    // After a plus, a minus would be taken by from_chars as a sign, so it is rejected here; a lone
    // minus is still read, so "-3" gives -3.
    if (first < end && *first == '-' && first != p) return false;  // "+-" is no number
    // A value too large for 32 bits gives result_out_of_range and so fails here.
    auto result = std::from_chars(first, end, count);
    if (result.ec != std::errc()) return false;
    // The position advances only on success, just past the last digit read.
    p = result.ptr;
    return true;
}

// Reads "<lower> TO <upper>" from the start of what a 40-byte multi-byte buffer holds of
// the text (39 bytes and the terminator); anything after the upper count is ignored.
bool ScanCounts(VxStringView text, int32_t& lower, int32_t& upper) {
    constexpr size_t kBufferBytes = 40;
    // Every code unit gives at least one byte, so a longer prefix can add nothing.
    VxString prefix(text.substr(0, 2 * kBufferBytes));
    // The bytes are in the system's multi-byte code page, as the fixed buffer would hold them.
    std::string bytes = BaseStringUtil::StringToStdString(prefix, SystemUtility::GetMultiByteCodePage());
    // A counted form whose bytes run past 39 is cut there, so a count reaching beyond that point
    // is read only up to it.
    if (bytes.size() > kBufferBytes - 1) bytes.resize(kBufferBytes - 1);

    const char* p = bytes.data();
    const char* end = p + bytes.size();
    int32_t first = 0, second = 0;
    // Blanks may come before the first count, but the separator must follow its last digit
    // directly.
    if (!ScanCount(p, end, first)) return false;
    if (std::string_view(p, static_cast<size_t>(end - p)).substr(0, kCountSeparator.size()) != kCountSeparator)
        return false;
    p += kCountSeparator.size();
    // The upper count may have its own leading blanks after the separator.
    if (!ScanCount(p, end, second)) return false;
    // Both outputs are written only when the whole form reads, so a failure leaves the caller's
    // values untouched.
    lower = first;
    upper = second;
    return true;
}

}  // namespace

VxString JoinTypeToText(int32_t joinType) { return TextOr(kJoinTypes, joinType, kJoinTypes[0].text); }

SqlTableRef::JoinType JoinTypeFromText(VxStringView text, const WordSite* site) {
    return static_cast<SqlTableRef::JoinType>(
        ValueOr<TextWord>(kJoinTypes, text, Compare::kExact, SqlTableRef::kInner, site));
}

// An unknown number is written as empty text, not as a word.
VxString CardinalityToText(int32_t cardinality) { return TextOr(kCardinalities, cardinality, VxStringView()); }

JoinCardinality CardinalityFromText(VxStringView text, const WordSite* site) {
    // A miss reads as kCardinalityNone, and its warning names the word the table holds for that
    // value, or "none".
    return static_cast<JoinCardinality>(
        ValueOr<TextWord>(kCardinalities, text, Compare::kExact, kCardinalityNone, site));
}

// The four fixed words come first; a Many/Many pair is then written as its counts, so lower 2 and
// upper 5 give "2 TO 5".
VxString RoleCardinalityToText(const MultiplicityDefn& m) {
    for (const MultiplicityWord& w : kMultiplicities)
        if (w.lowerKind == m.lowerKind && w.upperKind == m.upperKind) return VxString(w.text);
    // Any pair with neither a fixed word nor both kinds Many is written as the unknown word.
    if (m.lowerKind == MultiplicityDefn::kMany && m.upperKind == MultiplicityDefn::kMany)
        return BaseStringUtil::StringFrom(m.lowerCount) + VxAscii(kCountSeparator) +
               BaseStringUtil::StringFrom(m.upperCount);
    return Vocab::kWordUnknown;
}

MultiplicityDefn RoleCardinalityFromText(VxStringView text, const WordSite* site) {
    for (const MultiplicityWord& w : kMultiplicities)
        if (w.text == text) return {w.lowerKind, w.upperKind, 0, 0};
    if (text == Vocab::kWordUnknown) return {MultiplicityDefn::kUndetermined, MultiplicityDefn::kUndetermined, 0, 0};
    // When the counts fail to read, this stays Many/Many with counts 0, and the warning says the
    // word reads as "0 TO 0".
    MultiplicityDefn counted{MultiplicityDefn::kMany, MultiplicityDefn::kMany, 0, 0};
    if (!ScanCounts(text, counted.lowerCount, counted.upperCount))
        TellUnknownWord(site, text, RoleCardinalityToText(counted));
    return counted;
}

VxString CallInterfaceToText(int32_t callInterface) {
    return TextOr(kCallInterfaces, callInterface, kCallInterfaces[0].text);
}

// A miss reads as 0, the number whose word is "Default".
CallInterface CallInterfaceFromText(VxStringView text, const WordSite* site) {
    return ValueOr<TextWord>(kCallInterfaces, text, Compare::kExact, 0, site);
}

VxString DatabaseTypeToText(int32_t targetType) {
    // Unlike the other writers, an unknown number has no fallback word and throws.
    if (const TextWord* w = FindValue<TextWord>(kDatabaseTypes, targetType)) return VxString(w->text);
    // A fixed path and line: they name this fault in the messages that callers see.
    throw LogicError(".\\Src\\SMQuorvexObjectHandler", 992);
}

ServerInfo::TargetType DatabaseTypeFromText(VxStringView text, bool& unrecognised, const WordSite* site) {
    // The writer's words are tried first, so a word in both tables gets the main table's value.
    const TextWord* w = FindText<TextWord>(kDatabaseTypes, text, Compare::kIgnoreCase);
    // Reader-only words let older spellings load: "velmor 9i" in any ASCII case reads as 31.
    if (!w) w = FindText<TextWord>(kReaderOnlyDatabaseTypes, text, Compare::kIgnoreCase);
    unrecognised = w == nullptr;
    // The caller learns of a miss through the flag even when no site was given and so no warning
    // appeared.
    if (unrecognised) TellUnknownWord(site, text, DefaultWord<TextWord>(kDatabaseTypes, ServerInfo::kUnknown));
    return static_cast<ServerInfo::TargetType>(w ? w->value : ServerInfo::kUnknown);
}

// An unknown number is written as "none", the word of kTableTypeNone.
VxString TableTypeToText(int32_t tableType) { return TextOr(kTableTypes, tableType, Vocab::kWordNone); }

TableType TableTypeFromText(VxStringView text, const WordSite* site) {
    return static_cast<TableType>(ValueOr<TextWord>(kTableTypes, text, Compare::kExact, kTableTypeNone, site));
}

// Numbers with no word are written as the empty markup constant.
const VxString& OutputTypeToText(int32_t outputType) { return TextOrEmpty(kOutputTypes, outputType); }

OutputType OutputTypeFromText(VxStringView text, const WordSite* site) {
    return ValueOr<VocabWord>(kOutputTypes, text, Compare::kExact, 0, site);
}

// An unknown number is written as empty text; reading an unknown word gives 0, which no entry
// holds.
VxString IsolationLevelToText(int32_t isolationLevel) {
    return TextOr(kIsolationLevels, isolationLevel, VxStringView());
}

IsolationLevel IsolationLevelFromText(VxStringView text, const WordSite* site) {
    return ValueOr<TextWord>(kIsolationLevels, text, Compare::kExact, 0, site);
}

// Read ignoring case, so "fullybalanced" matches like the vocabulary word.
KpXMLAHierarchy::HierarchyType HierarchyTypeFromText(VxStringView text, const WordSite* site) {
    return static_cast<KpXMLAHierarchy::HierarchyType>(
        ValueOr<VocabWord>(kHierarchyTypes, text, Compare::kIgnoreCase, KpXMLAHierarchy::kUnknown, site));
}

const VxString& MemberTypeToText(int32_t memberType) { return TextOrEmpty(kMemberTypes, memberType); }

MemberType MemberTypeFromText(VxStringView text, const WordSite* site) {
    // A miss reads as 0, which no entry holds, and the warning names it "none".
    return ValueOr<VocabWord>(kMemberTypes, text, Compare::kIgnoreCase, 0, site);
}

const VxString& AggrTypeToText(int32_t aggrType) { return TextOrEmpty(kAggrTypes, aggrType); }

KpXMLAUnit::AggrType AggrTypeFromText(VxStringView text, const WordSite* site) {
    // A miss reads as KpXMLAUnit::kNone, and the warning names that value's word from this table,
    // or "none".
    return static_cast<KpXMLAUnit::AggrType>(
        ValueOr<VocabWord>(kAggrTypes, text, Compare::kIgnoreCase, KpXMLAUnit::kNone, site));
}

const VxString& GetPrivilegeTypeString(int32_t privilegeType) { return TextOrEmpty(kPrivilegeTypes, privilegeType); }

PrivilegeType PrivilegeTypeFromText(VxStringView text, const WordSite* site) {
    // A miss reads as kPrivilegeNone, whose word is the vocabulary's none word, and the warning
    // names that word.
    return static_cast<PrivilegeType>(
        ValueOr<VocabWord>(kPrivilegeTypes, text, Compare::kIgnoreCase, kPrivilegeNone, site));
}

const VxString& PrivilegeStatusToText(int32_t status) { return TextOrEmpty(kPrivilegeStatuses, status); }

AAuthorizer::PrivilegeStatus PrivilegeStatusFromText(VxStringView text, const WordSite* site) {
    // A miss reads as kStatusOther, and the warning names that value's word from this table, or
    // "none".
    return static_cast<AAuthorizer::PrivilegeStatus>(
        ValueOr<VocabWord>(kPrivilegeStatuses, text, Compare::kIgnoreCase, AAuthorizer::kStatusOther, site));
}

const VxString& LogStatisticsStatusToText(int32_t status) { return TextOrEmpty(kLogStatisticsStatuses, status); }

AAuthorizer::LogStatisticsStatus LogStatisticsStatusFromText(VxStringView text, const WordSite* site) {
    return static_cast<AAuthorizer::LogStatisticsStatus>(ValueOr<VocabWord>(
        kLogStatisticsStatuses, text, Compare::kIgnoreCase, AAuthorizer::kLogStatisticsDisable, site));
}

VxDataType DataTypeFromText(VxStringView text, const WordSite* site) {
    // The utility gives kVxUnknown both for the unknown word and for words it does not know.
    const VxDataType type = SUVxDataTypeUtility::GetVxDataTypeFromSingleWordName(text);
    // Only the second case warns; the unknown word itself, in any ASCII case, reads quietly as
    // kVxUnknown.
    if (type == kVxUnknown && !SameIgnoringCase(text, Vocab::kWordUnknown))
        TellUnknownWord(site, text, Vocab::kWordUnknown);
    return type;
}
