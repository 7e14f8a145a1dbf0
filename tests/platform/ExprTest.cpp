/*
 * Tests the expression reader SMEPParse::PellamCreateExprTree, the printer
 * ToPrettyStringVisitor::StringFrom, and the ExprNode trees that pass between them. The Repository
 * fixture builds an ARpGateway of named objects plus an ExprNameMap, and its Parse and Print wrap
 * the two ends. ExpectRoundTrip checks that a printed tree reads back as an equal tree and that
 * printing it again changes nothing. The tests cover canonical printing, exact tree shapes,
 * structural equality, positioned error texts and which object a name binds to. They also cover
 * the nesting bound, flat operator runs, packed constant lists, references to deleted objects, and
 * random and mutated texts.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/expr/Expr.h"
#include "platform/model/ARpGateway.h"
#include "platform/model/MetadataUtil.h"

namespace {

// Class identifiers passed to CreateObject and VoidID; the resolution tests rank classes by these
// names.
constexpr long kColumn = 3003, kLogicalColumn = 2006, kLevel = 2025, kVariable = 3031, kDatabase = 3023,
               kCubeColumn = 3043, kPresentationColumn = 4010;

// Test texts are written in UTF-8.
VxString U(std::string_view text) { return VxFromUtf8(text); }
// Converts back to UTF-8 so gtest can print and compare the texts as std::string.
std::string N(const VxString& text) { return VxToUtf8(text); }

// A small repository: column "DB"."".""."T"."C", column "DB"."".".S.1"."Q""T"."C" (quotes and
// dots in names), variable "V", a variable whose name holds line ends, a logical column and
// a level both named "L", and "M", a column known only to the name map.
struct Repository {
    // Owns every object that the fixture and the tests create; each test builds its own
    // Repository, so nothing carries over from one test to the next.
    ARpGateway gw;
    // Passed to the parser by Parse; some tests add entries before they parse.
    ExprNameMap names;
    // Handles kept so that tests can rename or delete these objects later; a test clears column
    // before deleting the object it refers to.
    VoidRef column, oddColumn, table, lineEnds, logicalL, levelL;
    // This identifier is only in names, never in gw, so CheckReadBack, which gets no map, reports
    // "M" as missing.
    const VoidID mapOnly{kColumn, 9001};

    // T is placed straight under the database and prints as "DB"."".""."T"."C", with two empty
    // parts. The second column lies under a schema and a table whose names hold dots and a quote,
    // which the printer must quote and escape.
    Repository() {
        VoidRef db = Make(kDatabase, u"DB");
        table = Make(3001, u"T");
        Ref<ATable>(table)->SetParentFolder(Ref<ADatabase>(db));
        column = Make(kColumn, u"C");
        Ref<AColumn>(column)->SetTable(Ref<ATable>(table));

        VoidRef schema = Make(3027, u".S.1");
        Ref<ASchema>(schema)->SetParentFolder(Ref<ADatabase>(db));
        VoidRef oddTable = Make(3001, u"Q\"T");
        Ref<ATable>(oddTable)->SetParentFolder(Ref<ASchema>(schema));
        oddColumn = Make(kColumn, u"C");
        Ref<AColumn>(oddColumn)->SetTable(Ref<ATable>(oddTable));

        Make(kVariable, u"V");
        // A name holding CR LF, LF, CR and a backslash, which the printer writes as a U& quoted
        // name with escapes.
        lineEnds = Make(kVariable, u"A\r\nB\nC\rD\\");
        logicalL = Make(kLogicalColumn, u"L");
        // A logical column and a level share the name L, so the arguments of AGO and TODATE must
        // choose between them by their place.
        levelL = Make(kLevel, u"L");
        // Map entries are keyed by class and name parts; the resolution tests show that the map is
        // searched before the gateway.
        names[{kColumn, {u"M"}}] = mapOnly;
    }

    VoidRef Make(long type, const VxString& name) {
        // Each object is named as soon as it is created, so the gateway can find it by that name.
        VoidRef object = gw.CreateObject(type);
        object->SetName(name);
        return object;
    }

    // Fails the test with the parser's message when the text does not parse.
    Expr Parse(const VxString& text, ExprType kind = kExprPhysical) {
        // A failed parse is reported through EXPECT_TRUE rather than stopping the test. The
        // expression is returned as the parser left it, which the error tests show is empty.
        Expr expr;
        VxString error;
        EXPECT_TRUE(SMEPParse::PellamCreateExprTree(text, expr, error, &gw, kind, &names))
            << N(text) << ": " << N(error);
        return expr;
    }

    VxString Print(const Expr& expr) {
        // All five flags are false; ContextChangesNothing shows that other settings print the same
        // text.
        return ToPrettyStringVisitor::StringFrom(expr, &gw, false, false, false, false, false);
    }
};

// print(parse(text)) reads back to an equal tree and printing it again changes nothing.
void ExpectRoundTrip(Repository& repo, const Expr& expr) {
    const VxString printed = repo.Print(expr);
    // Reads with the fixture's map and the physical kind, so each printed name must bind to the
    // same object again.
    const Expr again = repo.Parse(printed);
    EXPECT_TRUE(again == expr) << N(printed);
    // The second print must match the first, so the canonical text is a fixed point of printing
    // and reading.
    EXPECT_EQ(N(repo.Print(again)), N(printed));
}

// Pairs an input text with its canonical print; the error test reuses it with the expected message
// in printed.
struct PrintCase {
    const char* text;
    const char* printed;
};

// Every input must print as its second text; the fuzz test also starts its mutations from these
// inputs. The cases include literals at and beyond the int64 limits, and U& escapes, which survive
// printing only where a plain literal could not carry the characters.
const PrintCase kPrintCases[] = {
    // literals
    {"42", "42"},
    {"007", "7"},
    {"9223372036854775807", "9223372036854775807"},
    {"99999999999999999999", "99999999999999999999"},
    {"1.50", "1.5"},
    {".5", "0.5"},
    {"1.", "1.0"},
    {"2.5e+03", "2.5E3"},
    {"1E-02", "1E-2"},
    {"0.0e7", "0.0"},
    {"'it''s'", "'it''s'"},
    {"''", "''"},
    {"null", "NULL"},
    {"true", "TRUE"},
    {"False", "FALSE"},
    // names: map only, gateway, quotes, dots and empty parts, blanks around dots
    {R"("M")", R"("M")"},
    {R"("V")", R"("V")"},
    {R"("DB"."".""."T"."C")", R"("DB"."".""."T"."C")"},
    {R"("DB" . "" . ".S.1"."Q""T"."C")", R"("DB"."".".S.1"."Q""T"."C")"},
    // arithmetic: precedence and left associativity
    {"1 + 2 * 3", "1 + 2 * 3"},
    {"(1 + 2) * 3", "(1 + 2) * 3"},
    {"1 - 2 - 3", "1 - 2 - 3"},
    {"(1 - 2) - 3", "1 - 2 - 3"},
    {"1 - (2 - 3)", "1 - (2 - 3)"},
    {"1 - (2 + 3)", "1 - (2 + 3)"},
    {"8 / 4 * 2", "8 / 4 * 2"},
    {"8 / (4 * 2)", "8 / (4 * 2)"},
    {"((1))", "1"},
    {R"(-"M" * 2)", R"(-"M" * 2)"},
    {R"(-("M" * 2))", R"(-("M" * 2))"},
    {"--1", "- -1"},
    {"-+-1", "- -1"},
    {"+5", "5"},
    {"2 - -1", "2 - -1"},
    {"2*-1", "2 * -1"},
    // concatenation sits between arithmetic and comparison
    {"'a' || 'b' || 'c'", "'a' || 'b' || 'c'"},
    {"'a' || ('b' || 'c')", "'a' || ('b' || 'c')"},
    {"1 + 2 || 'x'", "1 + 2 || 'x'"},
    {"1 + (2 || 'x')", "1 + (2 || 'x')"},
    {"'a' || 'b' = 'ab'", "'a' || 'b' = 'ab'"},
    // comparisons do not chain
    {R"("M"=1)", R"("M" = 1)"},
    {R"("M" != 1)", R"("M" <> 1)"},
    {"1 < 2", "1 < 2"},
    {"1 <= 2", "1 <= 2"},
    {"1 > 2", "1 > 2"},
    {"1 >= 2", "1 >= 2"},
    {"(1 = 2) = (3 <> 4)", "(1 = 2) = (3 <> 4)"},
    // logic
    {"TRUE OR FALSE AND NULL", "TRUE OR FALSE AND NULL"},
    {"(TRUE OR FALSE) AND NULL", "(TRUE OR FALSE) AND NULL"},
    {"TRUE OR (FALSE OR NULL)", "TRUE OR (FALSE OR NULL)"},
    {"TRUE AND FALSE OR NULL", "TRUE AND FALSE OR NULL"},
    {R"(not "M" = 1)", R"(NOT "M" = 1)"},
    {"NOT (TRUE AND FALSE)", "NOT (TRUE AND FALSE)"},
    {"NOT NOT TRUE", "NOT NOT TRUE"},
    {"(NOT TRUE) = FALSE", "(NOT TRUE) = FALSE"},
    {"TRUE AND NOT FALSE", "TRUE AND NOT FALSE"},
    {"1 + (NOT TRUE)", "1 + (NOT TRUE)"},
    // predicates
    {R"("M" is null)", R"("M" IS NULL)"},
    {R"("M" IS NOT NULL)", R"("M" IS NOT NULL)"},
    {R"(("M" IS NULL) IS NULL)", R"(("M" IS NULL) IS NULL)"},
    {R"("M" in (1, 2,3))", R"("M" IN (1, 2, 3))"},
    {R"("M" NOT IN ('a', "V" || 'b'))", R"("M" NOT IN ('a', "V" || 'b'))"},
    {R"(("M" IN (1)) = TRUE)", R"(("M" IN (1)) = TRUE)"},
    {R"("M" between 1 and 2 and TRUE)", R"("M" BETWEEN 1 AND 2 AND TRUE)"},
    {R"("M" NOT BETWEEN 1 + 1 AND (TRUE AND FALSE))", R"("M" NOT BETWEEN 1 + 1 AND (TRUE AND FALSE))"},
    {R"("M" LIKE 'a%')", R"("M" LIKE 'a%')"},
    {R"("M" not like 'a!%' escape '!')", R"("M" NOT LIKE 'a!%' ESCAPE '!')"},
    {R"(NOT "M" LIKE 'a' OR "M" IS NULL)", R"(NOT "M" LIKE 'a' OR "M" IS NULL)"},
    // CASE, CAST, functions
    {R"(case when "M" > 0 then 'p' when "M" < 0 then 'n' else 'z' end)",
     R"(CASE WHEN "M" > 0 THEN 'p' WHEN "M" < 0 THEN 'n' ELSE 'z' END)"},
    {R"(CASE "M" WHEN 1 THEN 'one' END)", R"(CASE "M" WHEN 1 THEN 'one' END)"},
    {"CASE WHEN TRUE THEN CASE WHEN FALSE THEN 1 END END", "CASE WHEN TRUE THEN CASE WHEN FALSE THEN 1 END END"},
    {"case 1 = 1 when true then 1 - 2 end * 3", "CASE 1 = 1 WHEN TRUE THEN 1 - 2 END * 3"},
    {R"(cast("M" as varchar(20)))", R"(CAST("M" AS VARCHAR(20)))"},
    {"CAST(1.5 AS decimal(10,2))", "CAST(1.5 AS DECIMAL(10, 2))"},
    {"-CAST(1 AS Integer)", "-CAST(1 AS INTEGER)"},
    {"upper(trim('x'))", "UPPER(TRIM('x'))"},
    {"now()", "NOW()"},
    {"concat_ws(',', 'a', 'b')", "CONCAT_WS(',', 'a', 'b')"},
    {"count(*) + 1", "COUNT(*) + 1"},
    {R"(count(distinct "M"))", R"(COUNT(DISTINCT "M"))"},
    {R"(Sum(DISTINCT "M" * 2) / count("M"))", R"(SUM(DISTINCT "M" * 2) / COUNT("M"))"},
    {"IFNULL(NULL, 1 OR 2)", "IFNULL(NULL, 1 OR 2)"},
    // layout
    {"\n\t1\r\n+\n2  ", "1 + 2"},
    // the smallest integer, which a minus sign before its magnitude makes
    {"-9223372036854775808", "-9223372036854775808"},
    {"- 09223372036854775808", "-9223372036854775808"},
    {"--9223372036854775808", "- -9223372036854775808"},
    {"-(9223372036854775808)", "-(9223372036854775808)"},
    {"9223372036854775808", "9223372036854775808"},
    {"1 - 9223372036854775808", "1 - 9223372036854775808"},
    {"-9223372036854775808 * 2", "-9223372036854775808 * 2"},
    {"-9223372036854775809", "-9223372036854775809"},
    // line ends and characters a script cannot carry, written with escapes
    {"U&'a\\000Ab'", "U&'a\\000Ab'"},
    {"u&'a\\000d\\000A''\\\\'", "U&'a\\000D\\000A''\\\\'"},
    {"U&'\\0001\\FFFE\\D800'", "U&'\\0001\\FFFE\\D800'"},
    {"U&'\\D83D\\DE00 \\0009 x\\\\y'", "'\xF0\x9F\x98\x80 \t x\\y'"},
    {"U&\"V\"", "\"V\""},
    {"U&\"A\\000D\\000AB\\000AC\\000DD\\\\\"", "U&\"A\\000D\\000AB\\000AC\\000DD\\\\\""},
    // a level argument is a level; elsewhere a name is the logical column first
    {R"(AGO("L", "L", 1) + "L")", R"(AGO("L", "L", 1) + "L")"},
    {R"(todate("L", "L"))", R"(TODATE("L", "L"))"},
};

// Each case must parse, print exactly its expected text, and survive a further round trip.
TEST(ExprRoundTrip, PrintsCanonicallyAndReadsBack) {
    Repository repo;
    for (const PrintCase& c : kPrintCases) {
        SCOPED_TRACE(c.text);
        const Expr expr = repo.Parse(U(c.text));
        ASSERT_FALSE(expr.IsEmpty());
        EXPECT_EQ(N(repo.Print(expr)), c.printed);
        ExpectRoundTrip(repo, expr);
    }
}

TEST(ExprRoundTrip, BlankTextIsTheEmptyExpression) {
    Repository repo;
    for (const char* text : {"", "  \t\r\n "}) {
        // The expression and the error start out non-empty, to show that blank text clears both
        // and still succeeds.
        Expr expr(ExprNode::Null());
        VxString error = u"stale";
        // No name map and the logical kind: blank text needs no name lookup.
        EXPECT_TRUE(SMEPParse::PellamCreateExprTree(U(text), expr, error, &repo.gw, kExprLogical, nullptr));
        EXPECT_TRUE(expr.IsEmpty());
        EXPECT_EQ(expr.Size(), 0u);
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(repo.Print(expr), u"");
    }
}

// The parser builds the tree the grammar says, not merely one the printer agrees with.
TEST(ExprParse, BuildsTheExpectedTree) {
    Repository repo;
    using E = ExprNode;
    // These are the leaves of the expected trees; "M" binds through the map to the map-only
    // identifier with its single name part.
    const auto one = E::Integer(1), two = E::Integer(2), three = E::Integer(3);
    const auto m = E::Object(repo.mapOnly, {u"M"});
    // Subtraction and division group from the left, * binds before +, AND before OR, and NOT takes
    // a whole comparison. A minus written straight before digits joins the literal, so
    // -9223372036854775808 is one Integer equal to INT64_MIN, and - -1 negates the literal -1. In
    // parentheses, 9223372036854775808 exceeds INT64_MAX, so it stays a Decimal under a negation.
    const struct {
        const char* text;
        ExprNodePtr tree;
    } cases[] = {
        {"1 - 2 - 3", E::Binary(ExprOp::kSubtract, E::Binary(ExprOp::kSubtract, one, two), three)},
        {"1 + 2 * 3", E::Binary(ExprOp::kAdd, one, E::Binary(ExprOp::kMultiply, two, three))},
        {"1 - (2 - 3)", E::Binary(ExprOp::kSubtract, one, E::Binary(ExprOp::kSubtract, two, three))},
        {"1 / 2 / 3 * 2",
         E::Binary(ExprOp::kMultiply, E::Binary(ExprOp::kDivide, E::Binary(ExprOp::kDivide, one, two), three), two)},
        {"1 + 2 * 3 + 1",
         E::Binary(ExprOp::kAdd, E::Binary(ExprOp::kAdd, one, E::Binary(ExprOp::kMultiply, two, three)), one)},
        {"TRUE OR FALSE AND NULL OR TRUE",
         E::Binary(ExprOp::kOr,
                   E::Binary(ExprOp::kOr, E::Boolean(true), E::Binary(ExprOp::kAnd, E::Boolean(false), E::Null())),
                   E::Boolean(true))},
        {"(1 = 2) = (1 = 2)",
         E::Binary(ExprOp::kEqual, E::Binary(ExprOp::kEqual, one, two), E::Binary(ExprOp::kEqual, one, two))},
        {"-1 * 2", E::Binary(ExprOp::kMultiply, E::Unary(ExprOp::kNegate, one), two)},
        {"NOT 1 = 2 AND TRUE",
         E::Binary(ExprOp::kAnd, E::Unary(ExprOp::kNot, E::Binary(ExprOp::kEqual, one, two)), E::Boolean(true))},
        {R"("M" NOT BETWEEN 1 AND 2 OR 3 IS NOT NULL)",
         E::Binary(ExprOp::kOr, E::Between(m, one, two, true), E::IsNull(three, true))},
        {R"("M" LIKE 'a' ESCAPE '!')", E::Like(m, E::String(u"a"), E::String(u"!"), false)},
        {R"("M" IN (1, 2))", E::In(m, {one, two}, false)},
        {"CASE 1 WHEN 2 THEN 3 ELSE NULL END", E::Case(one, {{two, three}}, E::Null())},
        {"CASE WHEN TRUE THEN 1 END", E::Case(nullptr, {{E::Boolean(true), one}}, nullptr)},
        {"CAST(1 AS Dec(5, 2))", E::Cast(one, u"DEC", {5, 2})},
        {"count(*)", E::CountStar()},
        {R"(Sum(distinct "M"))", E::Function(u"SUM", {m}, true)},
        {"1.50e1", E::Decimal(u"1.5E1")},
        {"-9223372036854775808", E::Integer(INT64_MIN)},
        {"-(9223372036854775808)", E::Unary(ExprOp::kNegate, E::Decimal(u"9223372036854775808"))},
        {"- -1", E::Unary(ExprOp::kNegate, E::Integer(-1))},
        {"U&'a\\000A\\000Db'", E::String(u"a\n\rb")},
        {R"(U&"A\000D\000AB\000AC\000DD\\")", E::Object(repo.lineEnds->GetID(), {u"A\r\nB\nC\rD\\"})},
        {R"(AGO("L", "L", 1))",
         E::Function(u"AGO", {E::Object(repo.logicalL->GetID(), {u"L"}), E::Object(repo.levelL->GetID(), {u"L"}), one},
                     false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The parsed text must equal the tree built by hand, and that tree must itself print and
        // read back.
        EXPECT_TRUE(repo.Parse(U(c.text)) == Expr(c.tree));
        ExpectRoundTrip(repo, Expr(c.tree));
    }
}

TEST(ExprEquality, IsStructural) {
    Repository repo;
    // Two names for one object: references compare by object.
    repo.names[{kColumn, {u"Alias"}}] = repo.mapOnly;
    // Names known before their objects exist carry the null identifier.
    repo.names[{kColumn, {u"Pending1"}}] = VoidID();
    // Both pending names carry the null identifier, yet the cases expect Pending1 to equal only
    // itself, so such references also compare by name.
    repo.names[{kColumn, {u"Pending2"}}] = VoidID();
    // Grouping that the grammar already implies compares equal, and the case of keywords and !=
    // against <> do not matter. The kind of literal does matter: 1.50 equals 1.5, but 1.0 does not
    // equal 1. The order of IN items, a missing ELSE against ELSE NULL, and a CAST length all
    // matter too.
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"1 - 2 - 3", "(1 - 2) - 3", true},
        {"1 - 2 - 3", "1 - (2 - 3)", false},
        {"TRUE OR FALSE AND NULL", "TRUE OR (FALSE AND NULL)", true},
        {"TRUE OR FALSE AND NULL", "(TRUE OR FALSE) AND NULL", false},
        {"NOT 1 = 2", "NOT (1 = 2)", true},
        {"NOT 1 = 2", "(NOT 1) = 2", false},
        {R"("M" BETWEEN 1 AND 2 AND TRUE)", R"(("M" BETWEEN 1 AND 2) AND TRUE)", true},
        {"not true", "NOT TRUE", true},
        {"upper('a')", "UPPER('a')", true},
        {"UPPER('a')", "UPPER('A')", false},
        {"UPPER('a')", "LOWER('a')", false},
        {"1.50", "1.5", true},
        {"1.0", "1", false},
        {"1 <> 2", "1 != 2", true},
        {"1 < 2", "1 <= 2", false},
        {"COUNT(*)", "count(*)", true},
        {R"(COUNT("M"))", R"(COUNT(DISTINCT "M"))", false},
        {R"("M" IN (1, 2))", R"("M" IN (2, 1))", false},
        {R"("M" IN (1))", R"("M" NOT IN (1))", false},
        {"CASE WHEN TRUE THEN 1 END", "CASE WHEN TRUE THEN 1 ELSE NULL END", false},
        {"CAST(1 AS CHAR(2))", "CAST(1 AS CHAR)", false},
        {R"("M")", R"("Alias")", true},
        {R"("M")", R"("V")", false},
        {R"("Pending1")", R"("Pending1")", true},
        {R"("Pending1")", R"("Pending2")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "  vs  " + c.b);
        EXPECT_EQ(repo.Parse(U(c.a)) == repo.Parse(U(c.b)), c.equal);
    }
    // Two empty expressions are equal, and an empty one never equals a parsed one.
    EXPECT_TRUE(Expr() == Expr());
    EXPECT_FALSE(Expr() == repo.Parse(u"1"));
}

TEST(ExprEquality, SizeCountsNodes) {
    Repository repo;
    // Three literals and two operators make 5 nodes.
    EXPECT_EQ(repo.Parse(u"1 + 2 * 3").Size(), 5u);
    // The CASE node plus TRUE, 1 and 2 make 4; no node stands for WHEN or ELSE.
    EXPECT_EQ(repo.Parse(u"CASE WHEN TRUE THEN 1 ELSE 2 END").Size(), 4u);
    Expr expr = repo.Parse(u"COUNT(*)");
    // COUNT(*) is a single node.
    EXPECT_EQ(expr.Size(), 1u);
    expr.Clear();
    EXPECT_TRUE(expr.IsEmpty());
}

TEST(ExprParseErrors, SayWhereAndWhat) {
    Repository repo;
    const PrintCase cases[] = {
        {"1 +", "Syntax error at column 4: expected an expression but found end of text"},
        {"(1 + 2", "Syntax error at column 7: expected ')' but found end of text"},
        {"1 2", "Syntax error at column 3: expected an operator or end of text but found number 2"},
        {"1 + AND", "Syntax error at column 5: expected an expression but found keyword AND"},
        {"'abc", "Syntax error at column 1: unterminated string literal"},
        {"1 = \"abc", "Syntax error at column 5: unterminated quoted name"},
        {"1 # 2", "Syntax error at column 3: unexpected character '#'"},
        {"1 | 2", "Syntax error at column 3: unexpected character '|'"},
        {"1 ! 2", "Syntax error at column 3: unexpected character '!'"},
        {"\x01", "Syntax error at column 1: unexpected character U+0001"},
        {"1 = 2 = 3", "Syntax error at column 7: expected an operator or end of text but found '='"},
        {R"("M" NOT 1)", "Syntax error at column 9: expected IN, BETWEEN or LIKE after NOT but found number 1"},
        {R"("M" IS 1)", "Syntax error at column 8: expected NULL but found number 1"},
        {R"("M" IN ())", "Syntax error at column 9: expected an expression but found ')'"},
        {R"("M" IN 1)", "Syntax error at column 8: expected '(' but found number 1"},
        {R"("M" BETWEEN 1 OR 2)", "Syntax error at column 15: expected AND but found keyword OR"},
        {"CASE END", "Syntax error at column 6: expected WHEN but found keyword END"},
        {"CASE WHEN TRUE 1 END", "Syntax error at column 16: expected THEN but found number 1"},
        {"CASE WHEN TRUE THEN 1", "Syntax error at column 22: expected END but found end of text"},
        {"CAST(1 AS 2)", "Syntax error at column 11: expected a type name but found number 2"},
        {"CAST(1 AS NULL)", "Syntax error at column 11: expected a type name but found keyword NULL"},
        {"CAST(1 AS DEC(1, 2, 3))", "Syntax error at column 19: expected ')' but found ','"},
        {"CAST(1 AS CHAR(-1))", "Syntax error at column 16: expected an integer but found '-'"},
        {"CAST(1 AS CHAR(1.5))", "Syntax error at column 16: expected an integer but found number 1.5"},
        {"CAST(1)", "Syntax error at column 7: expected AS but found ')'"},
        {"Foo", "Syntax error at column 4: expected '(' but found end of text"},
        {"SUM(DISTINCT)", "Syntax error at column 13: expected an expression but found ')'"},
        {"SUM(*)", "Syntax error at column 5: expected an expression but found '*'"},
        {"F(1,)", "Syntax error at column 5: expected an expression but found ')'"},
        {R"("M".x)", "Syntax error at column 5: expected a quoted name part after '.' but found identifier x"},
        {"1 +\n  @", "Syntax error at line 2, column 3: unexpected character '@'"},
        {"'\xF0\x9F\x98\x80' ~", "Syntax error at column 5: unexpected character '~'"},
        {"'a very long string literal that goes on and on' 1",
         "Syntax error at column 50: expected an operator or end of text but found number 1"},
        {"1 'a very long string literal that goes on and on'",
         "Syntax error at column 3: expected an operator or end of text but found string "
         "'a very long string literal that goes on..."},
        {R"(1 + "Nope")", R"(Unknown name "Nope" at column 5)"},
        {"U&'\\12'", "Syntax error at column 4: '\\' must be followed by four hexadecimal digits or by '\\'"},
        {"U&'x\\zzzz'", "Syntax error at column 5: '\\' must be followed by four hexadecimal digits or by '\\'"},
        {"U&'abc", "Syntax error at column 1: unterminated string literal"},
        {"U&\"abc", "Syntax error at column 1: unterminated quoted name"},
        {"U &'a'", "Syntax error at column 3: unexpected character '&'"},
        {R"(AGO("V", "V", 1))", R"(Unknown level "V" at column 10)"},
        {R"(AGO("V", "Nope"))", R"(Unknown level "Nope" at column 10)"},
        {R"("DB"."T"."X")", R"(Unknown name "DB"."T"."X" at column 1)"},
        {R"(UPPER("Q""x"))", R"(Unknown name "Q""x" at column 7)"},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.text);
        Expr expr(ExprNode::Null());
        VxString error;
        // Each text must fail with exactly the expected message, and the Null expression set
        // before the call must be left empty.
        EXPECT_FALSE(SMEPParse::PellamCreateExprTree(U(c.text), expr, error, &repo.gw, kExprPhysical, &repo.names));
        EXPECT_EQ(N(error), c.printed);
        EXPECT_TRUE(expr.IsEmpty());
    }
}

// The cases expect a one-part name to bind in the order Column, Variable, LogicalColumn, Level for
// physical expressions, and LogicalColumn, Level, Variable, Column for logical ones. A cube column
// loses to these classes, another class is taken only when none of them is present, and a
// presentation column is passed over.
TEST(ExprResolution, FollowsTheOrderOfTheExpressionKind) {
    const struct {
        ExprType kind;
        std::vector<long> present;  // each has the one-part name "X"
        long expected;
    } cases[] = {
        {kExprPhysical, {kLevel, kLogicalColumn, kVariable, kColumn}, kColumn},
        {kExprPhysical, {kLevel, kLogicalColumn, kVariable}, kVariable},
        {kExprPhysical, {kLevel, kLogicalColumn}, kLogicalColumn},
        {kExprPhysical, {kDatabase, kLevel}, kLevel},
        {kExprLogical, {kColumn, kVariable, kLevel, kLogicalColumn}, kLogicalColumn},
        {kExprLogical, {kColumn, kVariable, kLevel}, kLevel},
        {kExprLogical, {kColumn, kVariable}, kVariable},
        {kExprLogical, {kDatabase, kColumn}, kColumn},
        {kExprPhysical, {kCubeColumn, kLevel}, kLevel},
        {kExprLogical, {kCubeColumn, kColumn}, kColumn},
        // Any other class of the business model or the physical layer only as a last
        // resort, never a presentation object.
        {kExprLogical, {kDatabase}, kDatabase},
        {kExprPhysical, {kDatabase}, kDatabase},
        {kExprLogical, {kPresentationColumn, kDatabase}, kDatabase},
        {kExprPhysical, {kPresentationColumn, kCubeColumn}, kCubeColumn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", expected " << c.expected);
        // A fresh gateway for each case, so only the listed classes bear the name X.
        ARpGateway gw;
        for (long type : c.present) gw.CreateObject(type)->SetName(u"X");
        Expr expr;
        VxString error;
        // No name map, so the gateway alone decides.
        ASSERT_TRUE(SMEPParse::PellamCreateExprTree(u"\"X\"", expr, error, &gw, c.kind, nullptr)) << N(error);
        // The class of the bound object is read from its identifier.
        EXPECT_EQ(expr.GetRoot()->GetObjectID().GetTypeID(), c.expected);
    }
}

// A business-model expression never binds to a presentation object, even when nothing
// else bears the name (a script that renames the logical column it meant).
TEST(ExprResolution, NeverNamesAPresentationObject) {
    ARpGateway gw;
    gw.CreateObject(kPresentationColumn)->SetName(u"X");
    // Even as the only object named X, the presentation column is taken in neither kind, so the
    // name is reported as unknown.
    for (ExprType kind : {kExprLogical, kExprPhysical}) {
        Expr expr;
        VxString error;
        EXPECT_FALSE(SMEPParse::PellamCreateExprTree(u"\"X\" * 2", expr, error, &gw, kind, nullptr));
        EXPECT_EQ(N(error), R"(Unknown name "X" at column 1)");
    }
}

// Where the text alone cannot tell a logical column from a level, the argument's place
// decides: the level argument of AGO and TODATE is a level, found through the name map
// or the gateway, and nothing else.
TEST(ExprResolution, ALevelArgumentIsALevel) {
    ARpGateway gw;
    // A logical column and a level both named Year. The map below gives Quarter both to a level
    // identifier that the gateway lacks and to the column.
    const VoidID column = gw.CreateObject(kLogicalColumn)->GetID(), level = gw.CreateObject(kLevel)->GetID();
    gw.GetObject(column)->SetName(u"Year");
    gw.GetObject(level)->SetName(u"Year");
    const VoidID mapLevel{kLevel, 99};
    const ExprNameMap byMap{{{kLevel, {u"Quarter"}}, mapLevel}, {{kLogicalColumn, {u"Quarter"}}, column}};
    // Only a bare quoted name in the second place of AGO or TODATE, in any letter case, is read as
    // a level. Inside parentheses, within an expression, or under another function name, it is an
    // ordinary name and binds to the logical column.
    const struct {
        const char* text;
        VoidID argument;  // the second argument's object
    } cases[] = {
        {R"(AGO("Year", "Year", 1))", level},
        {R"(TODATE("Year", "Year"))", level},
        {R"(ago("Year" , "Year"))", level},
        {R"(AGO("Quarter", "Quarter", 1))", mapLevel},
        // Not a name of its own: an ordinary place.
        {R"(AGO("Year", ("Year"), 1))", column},
        {R"(AGO("Year", "Year" || '', 1))", VoidID()},
        {R"(NOTAGO("Year", "Year"))", column},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Expr expr;
        VxString error;
        ASSERT_TRUE(SMEPParse::PellamCreateExprTree(U(c.text), expr, error, &gw, kExprLogical, &byMap)) << N(error);
        const ExprNode& argument = expr.GetRoot()->GetChild(1);
        // Skipped for the concatenation case, whose second argument is an operator node rather
        // than an object.
        if (!c.argument.IsNull()) {
            EXPECT_EQ(argument.GetObjectID(), c.argument);
        }
        // The first argument is always an ordinary place, so it binds to the logical column.
        EXPECT_EQ(expr.GetRoot()->GetChild(0).GetObjectID(), column);
    }
}

TEST(ExprResolution, NameMapComesBeforeTheGateway) {
    ARpGateway gw;
    const VoidID inGateway = gw.CreateObject(kColumn)->GetID();
    gw.GetObject(inGateway)->SetName(u"X");
    const VoidID level{kLevel, 77}, anyClass{kDatabase, 78};
    // Physical resolution with each map. A map entry for Level wins over the gateway's column,
    // though Level ranks below Column. Entries for Database or for class 0 are not used.
    const struct {
        ExprNameMap names;
        VoidID expected;
    } cases[] = {
        // The map wins even with a type that comes later in the order.
        {{{{kLevel, {u"X"}}, level}}, level},
        // The map is not searched for other classes; the gateway is.
        {{{{kDatabase, {u"X"}}, anyClass}}, inGateway},
        {{{{0, {u"X"}}, anyClass}}, inGateway},
        {{}, inGateway},
    };
    for (const auto& c : cases) {
        Expr expr;
        VxString error;
        ASSERT_TRUE(SMEPParse::PellamCreateExprTree(u"\"X\"", expr, error, &gw, kExprPhysical, &c.names));
        EXPECT_EQ(expr.GetRoot()->GetObjectID(), c.expected);
    }
    // Neither a gateway nor a map: every name is unknown.
    Expr expr;
    VxString error;
    // With neither a gateway nor a map, every name is unknown.
    EXPECT_FALSE(SMEPParse::PellamCreateExprTree(u"\"X\"", expr, error, nullptr, kExprPhysical, nullptr));
    EXPECT_EQ(N(error), R"(Unknown name "X" at column 1)");
}

std::string Repeat(std::string_view piece, size_t times) {
    // Concatenates times copies of piece, to build deeply nested texts.
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(ExprDepth, TreesUpToTheBoundReadAndPrint) {
    Repository repo;
    // The nesting bound shared by the parser and the node factories.
    constexpr size_t kMax = ExprNode::kMaxDepth;
    // Each text stays within kMax levels. Parentheses add nesting for the parser but no nodes,
    // while alternating + and - start a new node at each change of operator, so kMax/2 - 1 pairs
    // fit.
    const std::string texts[] = {
        Repeat("(", kMax - 1) + "1" + Repeat(")", kMax - 1),  // nesting, no nodes
        Repeat("NOT ", kMax - 1) + "TRUE",                    // prefix chain
        Repeat("-", kMax - 1) + "1",
        "1" + Repeat(" + 1 - 1", kMax / 2 - 1),  // operators taking turns, no recursion in the parser
        Repeat("1 - (", kMax - 2) + "1 - 1" + Repeat(")", kMax - 2),  // right-deep: parentheses in print
        Repeat("F(", kMax - 1) + "1" + Repeat(")", kMax - 1),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        const Expr expr = repo.Parse(U(text));
        ASSERT_FALSE(expr.IsEmpty());
        // The built tree, and not just the text, keeps within the bound.
        EXPECT_LE(expr.GetRoot()->GetDepth(), kMax);
        ExpectRoundTrip(repo, expr);
    }
}

TEST(ExprDepth, DeeperOrHostileNestingIsRefused) {
    Repository repo;
    constexpr size_t kMax = ExprNode::kMaxDepth;
    // A prefix chain is blamed on the operator that would be level kMax + 1, counted from the
    // operand. With exactly kMax NOTs that is the first one, at column 1. With 100000 NOTs of four
    // characters each, it starts at column 4 * (100000 - kMax) + 1. Opening parentheses are blamed
    // at column kMax + 1, whatever follows them.
    const struct {
        std::string text;
        size_t column;
    } cases[] = {
        {Repeat("(", kMax) + "1" + Repeat(")", kMax), kMax + 1},
        {Repeat("NOT ", kMax) + "TRUE", 1},
        {Repeat("-", kMax) + "1", 1},
        // Operators taking turns nest: each turn is a level.
        {"1" + Repeat(" + 1 - 1", kMax / 2), 8 * (kMax / 2) - 1},
        {Repeat("F(", kMax) + "1" + Repeat(")", kMax), 2 * kMax + 1},
        {Repeat("(", 100000), kMax + 1},
        {Repeat("NOT ", 100000) + "TRUE", 4 * (100000 - kMax) + 1},
        {Repeat("-", 100000) + "1", 100000 - kMax + 1},
        {Repeat("CASE WHEN ", 100000), 10 * kMax + 1},
        {"1" + Repeat("*1/1", 100000), 4 * (kMax / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        Expr expr;
        VxString error;
        EXPECT_FALSE(SMEPParse::PellamCreateExprTree(U(c.text), expr, error, &repo.gw, kExprPhysical, nullptr));
        // The message must give the column and the bound, and the tree must be left empty.
        EXPECT_EQ(N(error), "Expression nested too deeply at column " + std::to_string(c.column) + ": more than " +
                                std::to_string(kMax) + " levels");
        EXPECT_TRUE(expr.IsEmpty());
    }
}

// A run of one operator is one node, however long: it reads, prints and compares as the
// operator applied from the left, and costs no depth.
TEST(ExprDepth, ARunOfOneOperatorIsNotNesting) {
    Repository repo;
    using E = ExprNode;
    // Operators that form runs; OR and AND take comparisons as their terms.
    const struct {
        ExprOp op;
        const char* text;
        bool logical;  // operands are comparisons
    } operators[] = {
        {ExprOp::kOr, " OR ", true},       {ExprOp::kAnd, " AND ", true},     {ExprOp::kAdd, " + ", false},
        {ExprOp::kSubtract, " - ", false}, {ExprOp::kMultiply, " * ", false}, {ExprOp::kDivide, " / ", false},
        {ExprOp::kConcat, " || ", false},
    };
    const auto m = E::Object(repo.mapOnly, {u"M"});
    for (const auto& o : operators) {
        // Term counts just below, at, and far above the nesting bound; a run is one node, so all
        // of them must parse.
        for (const size_t terms : {size_t{ExprNode::kMaxDepth} - 1, size_t{ExprNode::kMaxDepth}, size_t{10000}}) {
            SCOPED_TRACE(std::string(o.text) + std::to_string(terms));
            std::string text;
            ExprNodePtr grown;
            // Runs kept along the way are shared, so the next step must copy rather than grow them.
            std::vector<std::pair<ExprNodePtr, std::string>> earlier;
            for (size_t i = 0; i < terms; ++i) {
                // Odd terms are "M"; even terms are small integers cycling through 0 to 6.
                const ExprNodePtr operand = i % 2 ? m : E::Integer(static_cast<int64_t>(i % 7));
                // For OR and AND each term is the comparison operand = 1, which is three nodes.
                const ExprNodePtr term = o.logical ? E::Binary(ExprOp::kEqual, operand, E::Integer(1)) : operand;
                // Keeps a snapshot every 1000 terms, the first when the run holds two terms; the
                // snapshot still shares nodes with the run being grown.
                if (i % 1000 == 2) earlier.emplace_back(grown, text);
                // The expected text joins each term's own print with the operator.
                text += (i ? o.text : "") + N(repo.Print(Expr(term)));
                // std::move gives up only this handle; any snapshot still refers to the old run.
                grown = grown ? E::Binary(o.op, std::move(grown), term) : term;
            }
            const Expr parsed = repo.Parse(U(text));
            ASSERT_FALSE(parsed.IsEmpty());
            // The depth is the run plus its leaves, or for OR and AND the run, the comparison and
            // its leaves.
            EXPECT_EQ(parsed.GetRoot()->GetDepth(), o.logical ? 3u : 2u);
            EXPECT_EQ(parsed.GetRoot()->GetOperandCount(), terms);
            // One run node plus three or one nodes per term; for example, 10000 OR terms give
            // 30001.
            EXPECT_EQ(parsed.Size(), (o.logical ? 3 : 1) * terms + 1);
            // The run built by the factory must equal the parsed one.
            EXPECT_TRUE(parsed == Expr(grown));
            EXPECT_EQ(N(repo.Print(parsed)), text);
            // The runs kept along the way are as they were made.
            for (const auto& [run, itsText] : earlier) EXPECT_EQ(N(repo.Print(Expr(run))), itsText);
        }
    }
    // Grouping on the right keeps its meaning (other operators and turns: ExprParse).
    EXPECT_EQ(repo.Parse(u"1 + 2 + 3").GetRoot()->GetChildren().size(), 3u);
    // Parentheses on the right keep their own node, so the run has two children rather than three.
    EXPECT_EQ(repo.Parse(u"1 + (2 + 3)").GetRoot()->GetChildren().size(), 2u);
    EXPECT_FALSE(repo.Parse(u"1 + (2 + 3)") == repo.Parse(u"1 + 2 + 3"));
    // Grouping on the left already means the same as the run, so it compares equal.
    EXPECT_TRUE(repo.Parse(u"(1 + 2) + 3") == repo.Parse(u"1 + 2 + 3"));
}

// A list of constants long enough is packed; it still reads, compares and counts as its
// nodes, whichever way it was built, and goes back to nodes when anything else joins it.
TEST(ExprPacking, AListOfConstantsReadsAsItsNodes) {
    Repository repo;
    using E = ExprNode;
    // Every kind of constant: integers around 0xF000, both int64 extremes, an empty string, a
    // string with a quote and code units 0xF000 and 0xFFFF, null, booleans, and a negated decimal,
    // which counts as a constant too.
    const std::vector<ExprNodePtr> constants = {
        E::Integer(0),
        E::Integer(0xEFFF),
        E::Integer(0xF000),
        E::Integer(INT64_MAX),
        E::Integer(INT64_MIN),
        E::Integer(-7),
        E::Decimal(u"2.50"),
        E::Decimal(u"99999999999999999999"),
        E::String(u""),
        E::String(u"a'\xF000\xFFFF"),
        E::Null(),
        E::Boolean(true),
        E::Boolean(false),
        E::Unary(ExprOp::kNegate, E::Decimal(u"9223372036854775808")),
    };
    const ExprNodePtr name = E::Object(repo.mapOnly, {u"M"});
    const struct {
        const char* what;
        std::vector<ExprNodePtr> items;
        bool packed;
    } cases[] = {
        {"seven constants", {constants.begin(), constants.begin() + 7}, false},
        {"eight constants", {constants.begin(), constants.begin() + 8}, true},
        {"every kind of constant", constants, true},
        {"a name first",
         [&] {
             auto v = constants;
             v.insert(v.begin(), name);
             return v;
         }(),
         false},
        {"a name last",
         [&] {
             auto v = constants;
             v.push_back(name);
             return v;
         }(),
         false},
        {"a sum among them",
         [&] {
             auto v = constants;
             v.insert(v.begin() + 9, E::Binary(ExprOp::kAdd, name, name));
             return v;
         }(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected size: one for the IN or OR node plus each item's own size.
        size_t nodes = 1;
        for (const ExprNodePtr& item : c.items) nodes += item->GetSize();
        // As an IN list: from a vector, and item by item.
        ExprList list;
        // Built item by item through ExprList::Add, the list must end packed or unpacked just as
        // it does when built from a vector.
        for (const ExprNodePtr& item : c.items) list.Add(item);
        const ExprNodePtr fromVector = E::In(name, c.items, false), fromList = E::In(name, std::move(list), false);
        // As a run of one operator, grown one operand at a time.
        ExprNodePtr run = E::Binary(ExprOp::kOr, c.items[0], c.items[1]);
        for (size_t i = 2; i < c.items.size(); ++i) run = E::Binary(ExprOp::kOr, std::move(run), c.items[i]);
        for (const ExprNodePtr& tree : {fromVector, fromList, run}) {
            const bool isIn = tree->GetKind() == ExprKind::kIn;
            // When packed, an IN keeps only its tested value as a child, and a run keeps no
            // children.
            EXPECT_EQ(tree->GetChildren().size() == (isIn ? 1 : 0), c.packed);
            // GetOperands unpacks the list: for IN the tested value comes first, then each item,
            // each equal to the original.
            const std::vector<ExprNodePtr> operands = tree->GetOperands();
            ASSERT_EQ(operands.size(), c.items.size() + (isIn ? 1 : 0));
            for (size_t i = 0; i < c.items.size(); ++i)
                EXPECT_TRUE(E::Equal(*operands[i + (isIn ? 1 : 0)], *c.items[i])) << i;
            // Packed items still count as nodes in the size.
            EXPECT_EQ(tree->GetSize(), nodes + (isIn ? 1 : 0));  // an IN holds its value too
            EXPECT_EQ(tree->GetDepth(), 3u);
            ExpectRoundTrip(repo, Expr(tree));
        }
        // The IN built from a vector and the one built item by item must be equal.
        EXPECT_TRUE(E::Equal(*fromVector, *fromList));
    }
}

TEST(ExprDepth, FactoriesRefuseDeeperTrees) {
    ExprNodePtr node = ExprNode::Boolean(true);
    // A Boolean at depth 1 plus kMax - 1 NOTs reaches exactly kMax.
    for (uint32_t depth = 1; depth < ExprNode::kMaxDepth; ++depth) node = ExprNode::Unary(ExprOp::kNot, node);
    EXPECT_EQ(node->GetDepth(), ExprNode::kMaxDepth);
    // One more NOT would reach kMax + 1, so the factory throws ExprDepthError.
    EXPECT_THROW(ExprNode::Unary(ExprOp::kNot, node), ExprDepthError);
    // A list item at depth kMax would put the IN node past the bound.
    EXPECT_THROW(ExprNode::In(ExprNode::Null(), {ExprNode::Null(), node}, false), ExprDepthError);
    // Also as the operand that extends a run.
    const ExprNodePtr run = ExprNode::Binary(ExprOp::kAnd, ExprNode::Boolean(true), ExprNode::Boolean(true));
    // Extending a run with that node also goes over, since the run sits one level above its
    // operands.
    EXPECT_THROW(ExprNode::Binary(ExprOp::kAnd, run, node), ExprDepthError);
    // An operand of depth 2 gives the run depth 3, however many operands the run already has.
    EXPECT_EQ(ExprNode::Binary(ExprOp::kAnd, run, ExprNode::Unary(ExprOp::kNot, ExprNode::Boolean(true)))->GetDepth(),
              3u);
}

TEST(ExprPrint, ShowsTheCurrentNameOfTheObject) {
    Repository repo;
    const Expr expr = repo.Parse(u"\"DB\".\"\".\"\".\"T\".\"C\" + 1");
    // The printer takes names from the live objects and doubles the quote in the new column name;
    // the new text still reads back as the same tree.
    repo.column->SetName(u"New \"C\"");
    repo.table->SetName(u"T2");
    const VxString printed = repo.Print(expr);
    EXPECT_EQ(N(printed), R"("DB"."".""."T2"."New ""C""" + 1)");
    EXPECT_TRUE(repo.Parse(printed) == expr);

    // Without the object at hand, the name it was read under.
    const VoidID id = repo.column->GetID();
    // The handle is cleared before the gateway deletes the object.
    repo.column = nullptr;
    ASSERT_TRUE(repo.gw.DeleteObject(id));
    // With the object gone, the printer falls back to the name parts stored when the text was
    // read.
    EXPECT_EQ(N(repo.Print(expr)), R"("DB"."".""."T"."C" + 1)");
    // With no gateway, the stored parts are used whatever the flags say.
    EXPECT_EQ(N(ToPrettyStringVisitor::StringFrom(expr, nullptr, true, true, true, true, true)),
              R"("DB"."".""."T"."C" + 1)");
}

// A reference names the object it was read as for its whole life: once that object is
// deleted it names nothing, also after another object takes the identifier; it prints the
// name it was read under, and the printed text is reported as not giving it back.
TEST(ExprLinks, AReferenceNeverNamesALaterObjectOfItsIdentifier) {
    Repository repo;
    const VxString name = u"\"DB\".\"\".\"\".\"T\".\"C\"";
    const Expr parsed = repo.Parse(name + u" + 1");
    // Built from an identifier alone, with a name part unlike the object's, so its link starts
    // untied.
    const Expr untied(ExprNode::Binary(ExprOp::kAdd, ExprNode::Object(repo.column->GetID(), {u"X"}), ExprNode::Integer(1)));
    // TieObjects binds the links to the objects now in the gateway, which gives a link equal to
    // the one the parser made.
    const Expr tied = untied.TieObjects(&repo.gw);
    EXPECT_TRUE(parsed.GetRoot()->GetChild(0).GetObjectLink().IsTied());
    EXPECT_FALSE(untied.GetRoot()->GetChild(0).GetObjectLink().IsTied());
    EXPECT_TRUE(tied.GetRoot()->GetChild(0).GetObjectLink() == parsed.GetRoot()->GetChild(0).GetObjectLink());
    // A tree that is already tied comes back with the same root, not a copy.
    EXPECT_EQ(parsed.TieObjects(&repo.gw).GetRoot(), parsed.GetRoot());  // nothing to tie: the same tree
    EXPECT_TRUE(SMEPParse::CheckReadBack(parsed, repo.gw, kExprPhysical).IsComplete());

    const VoidID id = repo.column->GetID();
    repo.column = nullptr;
    ASSERT_TRUE(repo.gw.DeleteObject(id));
    // A new column under the deleted column's identifier, with the same name and table.
    const Ref<AColumn> imposter(repo.gw.CreateObjectWithID(kColumn, id));
    imposter->SetName(u"C");
    imposter->SetTable(Ref<ATable>(repo.table));
    // The tied link does not find the new object, while an untied link finds whatever now holds
    // the identifier.
    EXPECT_EQ(repo.gw.FindObject(parsed.GetRoot()->GetChild(0).GetObjectLink()), nullptr);
    EXPECT_EQ(repo.gw.FindObject(untied.GetRoot()->GetChild(0).GetObjectLink()), imposter.Get());
    EXPECT_EQ(N(repo.Print(parsed)), N(name) + " + 1");
    // The tied copy prints its stored part X, since its object is gone.
    EXPECT_EQ(N(repo.Print(tied)), R"("X" + 1)");
    const ExprNameReadBack readBack = SMEPParse::CheckReadBack(parsed, repo.gw, kExprPhysical);
    // The full dotted name of the lost column is reported as missing, and nothing as misread.
    EXPECT_EQ(readBack.missing, std::vector<VxString>{name});
    EXPECT_TRUE(readBack.misread.empty());
    // The same text read now names the other object: the trees are equal, as trees of two
    // repositories that number alike are, but not identical.
    const Expr again = repo.Parse(name + u" + 1");
    // Equality compares identifiers, so the new parse equals the old one; IsIdentical also
    // compares the bound objects.
    EXPECT_TRUE(again == parsed);
    EXPECT_FALSE(again.IsIdentical(parsed));
    EXPECT_TRUE(again.IsIdentical(untied.TieObjects(&repo.gw)));
    EXPECT_TRUE(SMEPParse::CheckReadBack(again, repo.gw, kExprPhysical).IsComplete());
}

// Names that the printed text reads back as another object where they stand (or as none)
// are found, each once; so are names of objects that are gone.
TEST(ExprReadBack, FindsTheNamesThePrintedTextLoses) {
    Repository repo;
    using E = ExprNode;
    // Makes a reference named L to the given object.
    const auto l = [](const VoidRef& object) { return E::Object(object->GetID(), {u"L"}); };
    // Names never bind to presentation objects, so this reference cannot read back.
    const ExprNodePtr presentation = E::Object(repo.Make(kPresentationColumn, u"P")->GetID(), {u"P"});
    // In logical expressions, a level outside a level place reads back as the logical column, and
    // the logical column in a level place reads back as the level. In physical expressions the
    // logical column ranks above the level. The column with serial 777 was never created, and the
    // map-only M is missing because the check gets no map. Each name is listed once.
    const struct {
        ExprNodePtr tree;
        ExprType kind;
        std::vector<VxString> missing, misread;
    } cases[] = {
        {E::Function(u"AGO", {l(repo.logicalL), l(repo.levelL), E::Integer(1)}, false), kExprLogical, {}, {}},
        {E::Binary(ExprOp::kAdd, l(repo.levelL), E::Function(u"AGO", {l(repo.logicalL), l(repo.logicalL)}, false)),
         kExprLogical, {}, {u"\"L\""}},
        {E::Function(u"TODATE", {l(repo.levelL), l(repo.levelL)}, false), kExprPhysical, {}, {u"\"L\""}},
        {E::Binary(ExprOp::kEqual, presentation, E::Object(VoidID(kColumn, 777), {u"Gone"})), kExprLogical,
         {u"\"Gone\""}, {u"\"P\""}},
        {E::Object(repo.mapOnly, {u"M"}), kExprPhysical, {u"\"M\""}, {}},
    };
    for (const auto& c : cases) {
        // The check reads with the given kind, against the gateway alone.
        const ExprNameReadBack readBack = SMEPParse::CheckReadBack(Expr(c.tree), repo.gw, c.kind);
        EXPECT_EQ(readBack.missing, c.missing) << N(repo.Print(Expr(c.tree)));
        EXPECT_EQ(readBack.misread, c.misread) << N(repo.Print(Expr(c.tree)));
    }
}

TEST(ExprPrint, ContextChangesNothing) {
    Repository repo;
    const Expr expr = repo.Parse(u"\"DB\".\"\".\"\".\"T\".\"C\" = \"M\"");
    const VxString plain = repo.Print(expr);
    // Other flag settings, and the overload that takes a context table and a name prefix, print
    // the same text.
    EXPECT_EQ(ToPrettyStringVisitor::StringFrom(expr, &repo.gw, true, false, true, false, true), plain);
    EXPECT_EQ(ToPrettyStringVisitor::StringFrom(expr, &repo.gw, repo.table, {u"DB", u"", u"", u"T"}, true), plain);
}

// Random trees of every node kind, printed: the text must read back to the same tree,
// which checks the parentheses the printer chooses against the parser's precedence.
class RandomTree {
public:
    // The fixed seed makes every run build the same trees.
    RandomTree(Repository& repo, uint32_t seed) : m_repo(repo), m_random(seed) {}

    ExprNodePtr Make(int depth) {
        using E = ExprNode;
        // Depth bounds the generator's recursion; once it is spent, only leaves are made.
        if (depth <= 1) return Leaf();
        static constexpr ExprOp kBinary[] = {
            ExprOp::kAdd,          ExprOp::kSubtract, ExprOp::kMultiply, ExprOp::kDivide,    ExprOp::kConcat,
            ExprOp::kEqual,        ExprOp::kNotEqual, ExprOp::kLess,     ExprOp::kLessEqual, ExprOp::kGreater,
            ExprOp::kGreaterEqual, ExprOp::kAnd,      ExprOp::kOr,
        };
        // Each child is made one or two steps shallower, chosen at random.
        auto sub = [&] { return Make(depth - 1 - static_cast<int>(m_random() % 2)); };
        // Values 0 to 9 each pick one kind of node; the three remaining values fall through to a
        // plain binary operator.
        switch (m_random() % 13) {
            case 0: return E::Unary(m_random() % 2 ? ExprOp::kNot : ExprOp::kNegate, sub());
            case 1: return E::IsNull(sub(), Flip());
            case 2: return E::In(sub(), {sub(), sub()}, Flip());
            case 3: return E::Between(sub(), sub(), sub(), Flip());
            case 4: return E::Like(sub(), sub(), Flip() ? sub() : nullptr, Flip());
            case 5:
                return E::Case(Flip() ? sub() : nullptr, {{sub(), sub()}, {sub(), sub()}}, Flip() ? sub() : nullptr);
            case 6: return E::Cast(sub(), u"Numeric", {12, 2});
            case 7: return E::Function(u"f", {sub(), sub()}, Flip());
            // The level sits in AGO's level place, the only place where it binds as a level, so
            // its plain name reads back.
            case 8: return E::Function(u"AGO", {sub(), E::Object(m_repo.levelL->GetID(), {u"L"}), sub()}, false);
            case 9: {
                // A run of one operator, some operands of the same operator on their right.
                const ExprOp op = kBinary[m_random() % std::size(kBinary)];
                // The run starts from one operand and gains 1 to 40 more.
                ExprNodePtr run = sub();
                for (int n = 1 + static_cast<int>(m_random() % 40); n > 0; --n)
                    run = E::Binary(op, std::move(run), sub());
                return run;
            }
            default: return E::Binary(kBinary[m_random() % std::size(kBinary)], sub(), sub());
        }
    }

private:
    bool Flip() { return m_random() % 2; }

    ExprNodePtr Leaf() {
        switch (m_random() % 13) {
            // m_random() % 100 gives 0 to 99.
            case 0: return ExprNode::Integer(m_random() % 100);
            case 1: return ExprNode::Decimal(u"0.25");
            case 2: return ExprNode::String(u"a'b");
            case 3: return ExprNode::Null();
            case 4: return ExprNode::CountStar();
            case 5: return ExprNode::Object(m_repo.mapOnly, {u"M"});
            // INT64_MIN or INT64_MIN + 1, whose printing and reading depend on the minus sign
            // joining the literal.
            case 6: return ExprNode::Integer(INT64_MIN + static_cast<int64_t>(m_random() % 2));
            case 7: return ExprNode::Integer(-static_cast<int64_t>(m_random() % 100));
            // The negated magnitude one past INT64_MAX, which must stay a negation of a decimal.
            case 8: return ExprNode::Unary(ExprOp::kNegate, ExprNode::Decimal(u"9223372036854775808"));
            // Line ends, a backslash, a control character, the code unit 0xFFFF, a lone high
            // surrogate and a quote, all of which the printer must escape.
            case 9: return ExprNode::String(u"\r\na\\b\nc\r\x01\xFFFF\xD800'");
            // The variable whose name needs U& escapes, with a stored part that differs from that
            // name.
            case 10: return ExprNode::Object(m_repo.lineEnds->GetID(), {u"x"});
            case 11: return ExprNode::Object(m_repo.logicalL->GetID(), {u"L"});
            default: return ExprNode::Object(m_repo.column->GetID(), {u"DB", u"", u"", u"T", u"C"});
        }
    }

    Repository& m_repo;
    std::mt19937 m_random;
};

TEST(ExprRoundTrip, RandomTreesReadBack) {
    Repository repo;
    RandomTree trees(repo, 7);
    // Stops at the first failure, so one bad tree does not flood the log.
    for (int round = 0; round < 300 && !HasFailure(); ++round) ExpectRoundTrip(repo, Expr(trees.Make(6)));
}

// Mutations of valid texts and random bytes: the parser either fails with a positioned
// message or yields a tree that round-trips.
TEST(ExprFuzz, AnyTextFailsCleanlyOrRoundTrips) {
    Repository repo;
    // A fixed seed, so that a failing text can be reproduced.
    std::mt19937 random(20240611);
    // Characters that drive the lexer: brackets, quotes, operators, digits, exponent letters and
    // blanks.
    const std::string alphabet = "()'\".,+-*/|=<>! \n0123456789eEaAxX_";
    size_t parsed = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = kPrintCases[random() % std::size(kPrintCases)].text;
        // One to three edits per text.
        for (int edits = 1 + random() % 3; edits > 0; --edits) {
            // A position from 0 to the length inclusive, so an insert may append.
            const size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            switch (random() % 4) {
                case 0: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                // Any byte value, which may leave the text as invalid UTF-8 before conversion.
                case 2: text.insert(at, 1, static_cast<char>(random() % 256)); break;
                default:
                    if (at < text.size()) text[at] = alphabet[random() % alphabet.size()];
            }
        }
        Expr expr;
        VxString error;
        const VxString wide = U(text);
        if (SMEPParse::PellamCreateExprTree(wide, expr, error, &repo.gw, kExprPhysical, &repo.names)) {
            ++parsed;
            // Success may give an empty tree when only blanks remain, and then there is nothing to
            // round-trip.
            if (!expr.IsEmpty()) ExpectRoundTrip(repo, expr);
        } else {
            EXPECT_TRUE(expr.IsEmpty());
            // Each failure message must carry a position.
            EXPECT_NE(N(error).find(" at "), std::string::npos) << N(error);
        }
        if (HasFailure()) {
            // Reports the text that failed, then stops.
            ADD_FAILURE() << "text: " << text;
            break;
        }
    }
    // At least 100 of the 4000 edited texts must parse.
    EXPECT_GT(parsed, 100u);  // the mutations must also reach the successful paths
}

}  // namespace
