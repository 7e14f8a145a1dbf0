/*
 * Checks the generator's type-identifier and tag lookups, and the vocabulary's constants, against
 * tables written out in this file. Each of the 56 rows must map both ways and name a vocabulary
 * element. Unknown identifiers and near-miss tags must give the empty tag or 0. The generator's
 * zero-ended top-level sequence must match a literal order. The four constant lists are merged
 * into one set to catch any text held by two constants, selected constants are pinned to their
 * exact spelling, and the default date and date format are pinned in both directions.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/model/ARpGateway.h"

namespace {

// Gives UTF-8 text so trace and failure messages, which print narrow strings, can show a VxString.
std::string Utf8(const VxString& s) { return VxToUtf8(s); }

// One pair of the format's table: a numeric type identifier and the element tag expected for it.
// The tag points at a string literal, so rows need no storage of their own.
struct TypeTagRow {
    long typeID;
    const char16_t* tag;
};

// The format's type/tag table, written out independently of the library's.
constexpr TypeTagRow kTypeTags[] = {
    {1, u"ColumnMapping"},
    {4213, u"Project"},
    {4206, u"Group"},
    {1501, u"User"},
    {4209, u"PrivilegePackage"},
    {4202, u"TypePrivilege"},
    {4204, u"QueryPrivilege"},
    {1500, u"ObjectPrivilege"},
    {4211, u"DBSignOn"},
    {4014, u"TargetLevel"},
    {4026, u"SegCatalog"},
    {4016, u"ListCatalog"},
    {4020, u"QualifyingKey"},
    {4024, u"SamplingTable"},
    {4018, u"QualifiedListItem"},
    {4012, u"CatalogLink"},
    {4004, u"PresentationCatalog"},
    {4008, u"PresentationTable"},
    {4010, u"PresentationColumn"},
    {4006, u"PresentationSchema"},
    {2004, u"LogicalComplexJoin"},
    {2037, u"LogicalTableSource"},
    {2000, u"BusinessModel"},
    {2052, u"LogicalDisplayFolder"},
    {2035, u"LogicalTable"},
    {2006, u"LogicalColumn"},
    {2008, u"LogicalKey"},
    {2033, u"LogicalForeignKey"},
    {2019, u"Dimension"},
    {2025, u"LogicalLevel"},
    {3900, u"AttrDefn"},
    {2010, u"Role"},
    {2027, u"LevelToLevel"},
    {2046, u"LogicalSourceFolder"},
    {2050, u"AggrRule"},
    {2054, u"OverrideAggrRule"},
    {2048, u"MeasureDefn"},
    {3023, u"Database"},
    {3027, u"Schema"},
    {3037, u"PhysicalDisplayFolder"},
    {3025, u"PhysicalCatalog"},
    {3001, u"PhysicalTable"},
    {3039, u"CubeTable"},
    {3003, u"PhysicalColumn"},
    {3043, u"CubeColumn"},
    {3008, u"PhysicalKey"},
    {3006, u"PhysicalForeignKey"},
    {3012, u"ComplexJoin"},
    {3041, u"PhysicalHierarchy"},
    {3045, u"PhysicalLevel"},
    {3029, u"ConnectionPool"},
    {3035, u"LDAPServer"},
    {3047, u"CustomAuthenticator"},
    {3033, u"InitBlock"},
    {3031, u"Variable"},
    {4217, u"QueryObject"},
};
// Pins the row count so that a row dropped or added here is noticed. The sequence walk below uses
// the same 56 as its bound.
static_assert(std::size(kTypeTags) == 56);

// Each row is checked three ways: identifier to tag, tag back to identifier, and that the tag is
// one of the vocabulary's element names.
TEST(Vocabulary, TypeTagTableReadsBothWays) {
    std::set<VxString> elementNames;
    // ElementNames yields pointers to the constants, so each is dereferenced and copied into a
    // set, making the per-row membership check one lookup.
    for (const VxString* name : Vocab::ElementNames()) elementNames.insert(*name);

    for (const TypeTagRow& row : kTypeTags) {
        // Labels every failure in this iteration with the row's identifier.
        SCOPED_TRACE(row.typeID);
        EXPECT_EQ(QuorvexGenerator::GetTagName(row.typeID), row.tag);
        EXPECT_EQ(QuorvexGenerator::GetTypeID(row.tag), row.typeID);
        EXPECT_TRUE(elementNames.count(row.tag)) << "tag is not a vocabulary element name";
    }

    // Identifiers without a row, and the terminator's own 0, give the empty tag.
    for (long typeID : {0L, 2014L, 3044L, -1L, 4218L, 1L << 40}) {
        // The probes lie between rows (2014, 3044), below them (-1), just past the highest row
        // (4218) and beyond 32 bits. Each must give the empty tag rather than a neighbouring
        // row's.
        SCOPED_TRACE(typeID);
        EXPECT_EQ(QuorvexGenerator::GetTagName(typeID), u"");
    }
    // The reverse lookup is exact: other letter cases, blanks, element names that are not
    // object elements and the empty text give 0.
    for (const char16_t* tag :
         {u"logicaltable", u"LOGICALTABLE", u"LogicalTable ", u"", u"DeleteObjects", u"RefObject", u"Repository"}) {
        // The tag is traced as UTF-8 because it is UTF-16 text.
        SCOPED_TRACE(Utf8(tag));
        EXPECT_EQ(QuorvexGenerator::GetTypeID(tag), 0);
    }
}

// For three identifiers from the table, an object created in a fresh gateway must get the same tag
// as its identifier does, and that tag must not be empty.
TEST(Vocabulary, TagOfAnObjectFollowsItsMetaClass) {
    ARpGateway gateway;
    for (long typeID : {3001L, 2035L, 4217L}) {
        VoidRef object = gateway.CreateObject(typeID);
        // ASSERT ends the test on a null object, so the lookups below never run on one.
        ASSERT_FALSE(object.IsNull()) << typeID;
        EXPECT_EQ(QuorvexGenerator::GetTagName(object), QuorvexGenerator::GetTagName(typeID));
        EXPECT_FALSE(QuorvexGenerator::GetTagName(object).empty());
    }
}

// The expected order is a literal of 52 identifiers, so any reordering, loss or addition fails.
// Four of the table's rows are not in it: 1, 3900, 2010 and 2027.
TEST(Vocabulary, GenerationSequenceCoversTheTopLevelTypesOnce) {
    const std::vector<long> expected = {3023, 3001, 3003, 3008, 3029, 3031, 3025, 3037, 3027, 3039, 3043, 3006, 3012,
                                        3041, 3045, 3033, 2000, 2035, 2019, 2006, 2025, 2046, 2037, 2008, 2033, 2052,
                                        2048, 2050, 2054, 2004, 4004, 4006, 4008, 4010, 4012, 4014, 4016, 4026, 4018,
                                        4020, 4024, 4209, 4202, 1500, 4204, 1501, 4206, 4211, 4213, 4217, 3035, 3047};

    std::vector<long> walked;
    // The sequence is a raw array ended by its first 0, so the walk needs no length.
    for (const long* id = QuorvexGenerator::m_generationSequence; *id != 0; ++id) {
        // If no 0 ends the array, this ASSERT stops the loop after 56 entries instead of letting
        // it read on past the data.
        ASSERT_LT(walked.size(), 56u) << "sequence is not ended by 0";
        walked.push_back(*id);
    }
    EXPECT_EQ(walked, expected);
    for (long id : walked) {
        SCOPED_TRACE(id);
        // Every identifier in the sequence must also have a tag, which ties the sequence to the
        // type/tag table.
        EXPECT_FALSE(QuorvexGenerator::GetTagName(id).empty());
    }
    // That it holds each kind with an element of its own once, and no other, is checked
    // against the repository's classes by ObjectKinds.EveryListHoldsEveryKindOnce.
}

// set::insert returns false in .second when the text is already present. Because one set is shared
// across all four lists, a text held by two constants fails even when the two constants sit in
// different lists.
TEST(Vocabulary, EveryTextIsOneConstant) {
    // Each list is made from the constants themselves, so none is missing from it.
    struct Group {
        const char* name;
        // A view over the list's constant pointers. The lists are only read through these spans.
        std::span<const VxString* const> constants;
    };
    const Group groups[] = {
        {"elements", Vocab::ElementNames()},
        {"attributes", Vocab::AttributeNames()},
        {"words", Vocab::ValueWords()},
        {"markup", Vocab::MarkupPieces()},
    };
    std::set<VxString> texts;
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        // An empty list would pass the duplicate check trivially, so each list must hold at least
        // one constant.
        EXPECT_FALSE(g.constants.empty());
        for (const VxString* c : g.constants) {
            // ASSERT, because the next line dereferences the pointer.
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(texts.insert(*c).second) << "\"" << Utf8(*c) << "\" has two constants";
        }
    }

    // Texts that are easy to "correct" by mistake: they are the format's own.
    struct Spelling {
        // Held by reference, so the check compares the library's constant itself.
        const VxString& constant;
        const char16_t* text;
    };
    const Spelling spellings[] = {
        {Vocab::kAttrReqQualifedTableName, u"reqQualifedTableName"},
        {Vocab::kAttrMVLinkName, u"MVLinkName"},
        {Vocab::kAttrIsHarnloJDBSecured, u"isHarnloJDBSecured"},
        {Vocab::kAttrId, u"id"},
        {Vocab::kAttrValue, u"value"},
        {Vocab::kElemValue, u"Value"},
        {Vocab::kElemDELETE, u"DELETE"},
        {Vocab::kElemDECLARE, u"DECLARE"},
        {Vocab::kElemDBSignOn, u"DBSignOn"},
        {Vocab::kElemCounterPartKey, u"CounterPartKey"},
        {Vocab::kWordFullyBalanced, u"FULLY BALANCED"},
        {Vocab::kWordRaggedBalanced, u"RAGGED BALANCED"},
        {Vocab::kWordUnknown, u"UNKNOWN"},
        {Vocab::kWordAll, u"all"},
        {Vocab::kMarkupEmptyClose, u"/>\n"},
        {Vocab::kMarkupQuote, u"\""},
        {Vocab::kMarkupBlank, u" "},
        {Vocab::kMarkupCDataOpen, u"<![CDATA["},
        {Vocab::kMarkupCDataClose, u"]]>"},
        {Vocab::kMarkupEmpty, u""},
    };
    // Compares each constant with its literal exactly, so letter case, blanks and the trailing
    // newline of the empty-element close all count.
    for (const Spelling& s : spellings) EXPECT_EQ(s.constant, s.text);
    // The inline reference's name is composed, not a constant of its own.
    EXPECT_EQ(Vocab::kElemRef + Vocab::kElemObject, u"RefObject");
    // The composed text must not be in the merged set, so no list holds it as a constant of its
    // own.
    EXPECT_FALSE(texts.count(u"RefObject"));
}

TEST(Vocabulary, DateStatics) {
    // Pins the generator's default date to one fixed value with all time parts zero.
    EXPECT_EQ(QuorvexGenerator::DefaultDate(), VxDateTime(2001, 1, 1, 0, 0, 0, 0));
    // DateFormat converts both ways. A date becomes year-month-day hours:minutes:seconds text, and
    // the next check parses such text back, using a leap day and non-zero seconds.
    EXPECT_EQ(QuorvexGenerator::DateFormat().Convert(QuorvexGenerator::DefaultDate()), u"2001-01-01 00:00:00");
    EXPECT_EQ(QuorvexGenerator::DateFormat().Convert(VxString(u"2024-02-29 23:59:58")),
              VxDateTime(2024, 2, 29, 23, 59, 58));
}

}  // namespace
