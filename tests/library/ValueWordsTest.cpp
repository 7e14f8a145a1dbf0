/*
 * Tests the two-way tables that turn enumeration values into script words and words back into
 * values. The template CheckVocabulary takes a writer, a reader and three tables. The first table
 * holds pairs that must round-trip, the second holds values that are only written (mostly out of
 * range, showing the fallback word), and the third holds words that are only read (showing the
 * case rules and the fallback value). Role multiplicity and database type have their own loops,
 * because their readers take other arguments or report failure differently.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "platform/core/ErrorMessage.h"

// Each vocabulary has one table of pairs that read back as written, then the
// writer-only and reader-only rows where the two sides deliberately differ.
namespace {

std::string Utf8(VxStringView s) { return VxToUtf8(s); }

// Pair, Written and Read have similar fields but are separate types, so each braced list passed to
// CheckVocabulary must match its role. Read puts the word first.
struct Pair {
    int32_t value;
    const char16_t* word;
};
struct Written {
    int32_t value;
    const char16_t* word;
};
struct Read {
    const char16_t* word;
    int32_t value;
};

// Each reader is called with nullptr as its second argument and its result is cast to int32_t, so
// one template serves readers whatever their return type.
template <class ToText, class FromText>
void CheckVocabulary(ToText toText, FromText fromText, std::initializer_list<Pair> pairs,
                     std::initializer_list<Written> writerOnly, std::initializer_list<Read> readerOnly) {
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.value);
        // The writer's result is wrapped in a VxString so that it is compared to the expected word
        // by content.
        EXPECT_EQ(VxString(toText(p.value)), p.word);
        EXPECT_EQ(static_cast<int32_t>(fromText(p.word, nullptr)), p.value);
    }
    for (const Written& w : writerOnly) {
        SCOPED_TRACE(w.value);
        EXPECT_EQ(VxString(toText(w.value)), w.word);
    }
    for (const Read& r : readerOnly) {
        // The word is put in quotes so that trailing spaces and the empty word show in the trace.
        SCOPED_TRACE("\"" + Utf8(r.word) + "\"");
        EXPECT_EQ(static_cast<int32_t>(fromText(r.word, nullptr)), r.value);
    }
}

TEST(ValueWords, JoinType) {
    // Here every unknown value writes as "Inner" and every unknown word reads as 0, so both
    // fallbacks land on the same valid pair.
    CheckVocabulary(JoinTypeToText, JoinTypeFromText,
                    {{0, u"Inner"}, {1, u"LeftOuter"}, {2, u"RightOuter"}, {3, u"FullOuter"}, {4, u"FullOuterStitch"}},
                    {{5, u"Inner"}, {7, u"Inner"}, {-1, u"Inner"}},
                    // Exact: another letter case is an unknown word.
                    {{u"leftouter", 0}, {u"fullouterstitch", 0}, {u"FULLOUTER", 0}, {u"LeftOuter ", 0}, {u"", 0}});
}

TEST(ValueWords, Cardinality) {
    // The word written for 4 begins with a space, so the plain "ONE TO MANY" is an unknown word.
    // Unknown words read as 9, and 9 and above write the empty word.
    CheckVocabulary(CardinalityToText, CardinalityFromText,
                    {{0, u"ONE TO ONE"},
                     {1, u"ZERO OR ONE TO ONE"},
                     {2, u"ONE TO ZERO OR ONE"},
                     {3, u"ZERO OR ONE TO ZERO OR ONE"},
                     {4, u" ONE TO MANY"},
                     {5, u"ZERO OR ONE TO MANY"},
                     {6, u"MANY TO ONE"},
                     {7, u"MANY TO ZERO OR ONE"},
                     {8, u"MANY TO MANY"}},
                    {{9, u""}, {10, u""}, {-1, u""}},
                    {{u"ONE TO MANY", 9}, {u"one to one", 9}, {u"MANY TO MANY ", 9}, {u"", 9}});
}

TEST(ValueWords, RoleMultiplicity) {
    using M = MultiplicityDefn;
    // A row pairs a full multiplicity definition (two kinds and two counts) with its text.
    struct Row {
        MultiplicityDefn defn;
        const char16_t* word;
    };
    // Written, then read back as the same definition.
    const Row pairs[] = {
        {{M::kZero, M::kOne, 0, 0}, u"ZERO TO ONE"},
        {{M::kZero, M::kMany, 0, 0}, u"ZERO TO MANY"},
        {{M::kOne, M::kOne, 0, 0}, u"ONE TO ONE"},
        {{M::kOne, M::kMany, 0, 0}, u"ONE TO MANY"},
        {{M::kMany, M::kMany, 1, 5}, u"1 TO 5"},
        {{M::kMany, M::kMany, 0, 0}, u"0 TO 0"},
        {{M::kMany, M::kMany, -3, 2147483647}, u"-3 TO 2147483647"},
        {{M::kUndetermined, M::kUndetermined, 0, 0}, u"UNKNOWN"},
    };
    // A definition with kMany on both sides writes its two counts as "<n> TO <m>", including
    // negative counts and INT32_MAX, and reads back the same counts.
    for (const Row& r : pairs) {
        SCOPED_TRACE(Utf8(r.word));
        EXPECT_EQ(RoleCardinalityToText(r.defn), r.word);
        EXPECT_EQ(RoleCardinalityFromText(r.word), r.defn);
    }

    // Named kinds drop their counts; every pair without a word is "UNKNOWN".
    const Row writerOnly[] = {
        {{M::kZero, M::kOne, 7, 9}, u"ZERO TO ONE"},      {{M::kOne, M::kZero, 0, 0}, u"UNKNOWN"},
        {{M::kMany, M::kOne, 0, 0}, u"UNKNOWN"},          {{M::kZero, M::kZero, 0, 0}, u"UNKNOWN"},
        {{M::kUndetermined, M::kMany, 1, 2}, u"UNKNOWN"}, {{-1, 42, 0, 0}, u"UNKNOWN"},
    };
    // The {-1, 42} row shows that kind values outside the named set also fall back to "UNKNOWN".
    for (const Row& r : writerOnly) {
        SCOPED_TRACE(Utf8(r.word));
        EXPECT_EQ(RoleCardinalityToText(r.defn), r.word);
    }

    // Every other text is counted; counts that cannot be read as "<n> TO <m>" within the
    // 39 bytes that the buffer holds are both 0.
    const VxString cutUpper = u"1 TO " + VxString(34, u'0') + u"5";  // the 5 is byte 40
    // Forty spaces fill the whole buffer, so no digit reaches it and both counts read as 0.
    const VxString countsPastBuffer = VxString(40, u' ') + u"1 TO 5";
    // A run of 100000 nines overflows both the buffer and int32_t. The row expects both counts to
    // be 0.
    const VxString huge = VxString(100000, u'9') + u" TO 5";
    // Leading spaces and text after "<n> TO <m>" are accepted. Lower-case named kinds, a
    // lower-case "to", a missing space, "+-", a count beyond int32_t and a non-ASCII first
    // character all give 0 and 0 instead.
    const Row readerOnly[] = {
        {{M::kMany, M::kMany, 12, 34}, u"  12 TO 34 and more"},
        {{M::kMany, M::kMany, 0, 0}, u"zero to one"},
        {{M::kMany, M::kMany, 0, 0}, u"unknown"},
        {{M::kMany, M::kMany, 0, 0}, u" ONE TO MANY"},
        {{M::kMany, M::kMany, 0, 0}, u""},
        {{M::kMany, M::kMany, 0, 0}, u"7"},
        {{M::kMany, M::kMany, 0, 0}, u"7 TO x"},
        {{M::kMany, M::kMany, 0, 0}, u"1TO5"},
        {{M::kMany, M::kMany, 0, 0}, u"1 to 5"},
        {{M::kMany, M::kMany, 0, 0}, u"+-1 TO 5"},
        {{M::kMany, M::kMany, 0, 0}, u"99999999999 TO 1"},
        {{M::kMany, M::kMany, 0, 0}, u"\u4E00 TO 5"},
        {{M::kMany, M::kMany, 1, 0}, cutUpper.c_str()},
        {{M::kMany, M::kMany, 0, 0}, countsPastBuffer.c_str()},
        {{M::kMany, M::kMany, 0, 0}, huge.c_str()},
    };
    for (const Row& r : readerOnly) {
        // The trace is cut to 60 bytes so that the 100000-character row stays readable.
        SCOPED_TRACE(Utf8(r.word).substr(0, 60));
        EXPECT_EQ(RoleCardinalityFromText(r.word), r.defn);
    }
}

TEST(ValueWords, CallInterface) {
    // Value 0 writes "Default", and "Default" is also the word written for 17 and for negative
    // values. Reading is exact in case, and every unknown word reads as 0.
    CheckVocabulary(CallInterfaceToText, CallInterfaceFromText,
                    {{1, u"ODBC200"},
                     {2, u"ODBC201"},
                     {3, u"ODBC350"},
                     {4, u"WMX7"},
                     {5, u"WMX8"},
                     {6, u"DBLIB"},
                     {7, u"DB2"},
                     {8, u"VxSXML"},
                     {9, u"WMX8i"},
                     {10, u"DB235"},
                     {11, u"XMLA"},
                     {12, u"WMX10G"},
                     {13, u"VELMORRQL"},
                     {14, u"Hb"},
                     {15, u"Harnlo OM"},
                     {16, u"Fendrel"},
                     {0, u"Default"}},
                    {{17, u"Default"}, {-5, u"Default"}},
                    {{u"odbc200", 0}, {u"HarnloOM", 0}, {u"default", 0}, {u"", 0}});
}

TEST(ValueWords, DatabaseType) {
    // This vocabulary has its own loop because its reader reports an unrecognised flag instead of
    // taking nullptr, and its writer throws for numbers without a word. The table has no entry for
    // 34 or 37.
    const std::vector<Pair> pairs = {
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
        {54, u"Dunvik"},        {4096, u"DefaultMulDB"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.value);
        EXPECT_EQ(DatabaseTypeToText(p.value), p.word);
        // The flag starts as true, so the reader must clear it when it succeeds.
        bool unrecognised = true;
        EXPECT_EQ(DatabaseTypeFromText(p.word, unrecognised), p.value);
        EXPECT_FALSE(unrecognised);
    }

    // Numbers without a word are a fault of the caller.
    for (int32_t value : {34, 37, 55, 4095, 4097, -1}) {
        SCOPED_TRACE(value);
        try {
            DatabaseTypeToText(value);
            ADD_FAILURE() << "no LogicError";
        } catch (const LogicError& e) {
            // The LogicError must carry the source path and line of the place where it is raised,
            // so the line expected here has to change if that throw moves.
            EXPECT_EQ(e.GetSourcePath(), ".\\Src\\SMQuorvexObjectHandler");
            EXPECT_EQ(e.GetLine(), 992);
        }
    }

    struct ReadRow {
        const char16_t* word;
        int32_t value;
        bool unrecognised;
    };
    // Reading folds ASCII case and accepts the alternative words "Velmor 9i", "ODBC300",
    // "Velmor10g", "VxSXML" and "SAPBW". Any other word reads as 1 with the flag set, while the
    // word "unknown" itself reads as 1 without it.
    const ReadRow readerOnly[] = {
        {u"sqlserver2005", 42, false},
        {u"SQLSERVER2005", 42, false},
        {u"unknown", 1, false},
        {u"Velmor 9i", 31, false},
        {u"velmor 9I", 31, false},
        {u"ODBC300", 4, false},
        {u"Velmor10g", 44, false},
        {u"VxSXML", 21, false},
        {u"vxsxml", 21, false},
        {u"SAPBW", 43, false},
        {u"defaultmuldb", 4096, false},
        {u"NoSuchDB", 1, true},
        {u"", 1, true},
        {u"Velmor  9i", 1, true},
        {u"SQLServer2005 ", 1, true},
        {u"\u0130MS", 1, true},  // only ASCII letters fold
    };
    for (const ReadRow& r : readerOnly) {
        SCOPED_TRACE(Utf8(r.word));
        // The flag starts opposite to the expected outcome, so a reader that leaves it alone fails
        // either way.
        bool unrecognised = !r.unrecognised;  // must be overwritten either way
        EXPECT_EQ(DatabaseTypeFromText(r.word, unrecognised), r.value);
        EXPECT_EQ(unrecognised, r.unrecognised);
    }
}

TEST(ValueWords, TableType) {
    // The words must match in lower case exactly. Values out of range write "none", and unknown
    // words read as 0, which is also "none".
    CheckVocabulary(TableTypeToText, TableTypeFromText, {{0, u"none"}, {1, u"alias"}, {2, u"sp"}, {3, u"select"}},
                    {{4, u"none"}, {-1, u"none"}}, {{u"Alias", 0}, {u"SP", 0}, {u"SELECT", 0}, {u"", 0}});
}

TEST(ValueWords, OutputType) {
    // Case must match exactly. No value outside 1 to 3 has a word, and unknown words read as 0.
    CheckVocabulary(OutputTypeToText, OutputTypeFromText, {{1, u"delimited"}, {2, u"xml"}, {3, u"fixed"}},
                    {{0, u""}, {4, u""}}, {{u"XML", 0}, {u"Fixed", 0}, {u"", 0}});
}

TEST(ValueWords, IsolationLevel) {
    // The written word is "serializeable", so the usual spelling "serializable" is an unknown word
    // and reads as 0.
    CheckVocabulary(IsolationLevelToText, IsolationLevelFromText,
                    {{1, u"readUncommitted"}, {2, u"readCommitted"}, {3, u"repeatableRead"}, {4, u"serializeable"}},
                    {{0, u""}, {5, u""}}, {{u"serializable", 0}, {u"ReadCommitted", 0}, {u"", 0}});
}

TEST(ValueWords, HierarchyType) {
    // The platform writes these words; the library only reads them.
    auto write = [](int32_t v) {
        // The int is cast to the platform's HierarchyType so that CheckVocabulary can pass plain
        // values. There are no writer-only rows, because the platform owns the writer.
        return KpXMLAHierarchy::StringFromHierarchyType(static_cast<KpXMLAHierarchy::HierarchyType>(v));
    };
    // Reading ignores case but not underscores or trailing spaces. An unknown word reads as 0,
    // which is also "UNKNOWN".
    CheckVocabulary(
        write, HierarchyTypeFromText,
        {{0, u"UNKNOWN"}, {1, u"FULLY BALANCED"}, {2, u"UNBALANCED"}, {3, u"RAGGED BALANCED"}, {4, u"NETWORK"}}, {},
        {{u"fully balanced", 1},
         {u"Ragged Balanced", 3},
         {u"network", 4},
         {u"FULLY_BALANCED", 0},
         {u"NETWORK ", 0},
         {u"", 0}});
}

TEST(ValueWords, MemberType) {
    // Unlike OutputType, reading here ignores case. Unknown words read as 0, which has no word.
    CheckVocabulary(MemberTypeToText, MemberTypeFromText,
                    {{1, u"regular"}, {2, u"all"}, {3, u"formula"}, {4, u"measure"}}, {{0, u""}, {5, u""}},
                    {{u"ALL", 2}, {u"Measure", 4}, {u"sum", 0}, {u"", 0}});
}

TEST(ValueWords, AggrType) {
    // The values between 4 and 9 have no word (5 and 8 are tested). Reading ignores case, and
    // unknown words such as "avg" read as 0.
    CheckVocabulary(AggrTypeToText, AggrTypeFromText,
                    {{1, u"sum"}, {2, u"count"}, {3, u"min"}, {4, u"max"}, {9, u"external"}},
                    {{0, u""}, {5, u""}, {8, u""}, {10, u""}}, {{u"SUM", 1}, {u"External", 9}, {u"avg", 0}, {u"", 0}});
}

TEST(ValueWords, PrivilegeType) {
    // Unknown and empty words read as 1, which is "none", rather than 0.
    CheckVocabulary(GetPrivilegeTypeString, PrivilegeTypeFromText,
                    {{1, u"none"}, {2, u"read"}, {3, u"write"}, {4, u"delete"}, {5, u"grant"}, {6, u"all"}},
                    {{0, u""}, {7, u""}}, {{u"READ", 2}, {u"All", 6}, {u"execute", 1}, {u"", 1}});
}

TEST(ValueWords, PrivilegeStatus) {
    // The fallback on reading is 3, one past the last word, and 3 writes as the empty word.
    CheckVocabulary(PrivilegeStatusToText, PrivilegeStatusFromText, {{0, u"enable"}, {1, u"disable"}, {2, u"warn"}},
                    {{3, u""}, {-1, u""}}, {{u"WARN", 2}, {u"Enable", 0}, {u"on", 3}, {u"", 3}});
}

TEST(ValueWords, LogStatisticsStatus) {
    // Anything other than "enable" in any case reads as 2 ("disable"), including "enabled", "off"
    // and the empty word.
    CheckVocabulary(LogStatisticsStatusToText, LogStatisticsStatusFromText, {{1, u"enable"}, {2, u"disable"}},
                    {{0, u""}, {3, u""}}, {{u"ENABLE", 1}, {u"off", 2}, {u"", 2}, {u"enabled", 2}});
}

}  // namespace
