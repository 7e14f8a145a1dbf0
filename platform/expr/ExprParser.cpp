/*
 * Turns expression text into an ExprNode tree. A lexer makes tokens on demand into a small
 * lookahead queue, and a recursive-descent parser with precedence climbing consumes them, building
 * every node through the ExprNode factories. Double-quoted names are resolved to object
 * identifiers through the name lookup and tied through the gateway. Any failure inside the parser
 * is thrown as a ParseFailure carrying a source offset, and Parse turns it into "line, column"
 * text at the top. The factories' other errors arrive as ErrorMessage and are reported without a
 * position. A nesting counter in ParseExpression bounds the recursion to the same limit as the
 * factories' tree depth.
 */
#include "platform/expr/ExprParser.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

#include "platform/core/BaseStringUtil.h"
#include "platform/expr/Expr.h"
#include "platform/expr/ExprNames.h"

namespace {
using namespace expr_names;

enum class Tok : uint8_t {
    kEnd,
    kIdentifier,  // keywords too; value is upper case
    // A number token carries no value; its text is read back from the source by offset and length.
    kNumber,
    kString,  // value is the content
    kQuoted,  // one part of a qualified name; value is the content
    kDot,
    kComma,
    kLParen,
    kRParen,
    kPlus,
    kMinus,
    kStar,
    kSlash,
    kConcat,
    kEqual,
    kNotEqual,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
};

// offset and length locate the token in the source, for messages and for the text of numbers and
// function names as written. An end token has length zero and stands after any trailing blanks.
struct Token {
    Tok kind = Tok::kEnd;
    size_t offset = 0;
    size_t length = 0;
    VxString value;
};

// Thrown inside the parser; turned into the caller's error text at the top.
struct ParseFailure {
    // A UTF-16 unit index into the text; Where turns it into a line and column only when a message
    // is formatted.
    size_t offset;
    VxString head;  // what went wrong, before the position
    VxString tail;  // detail after the position
};

// Only ASCII letters start a name, so any other letter outside quotes is reported as an unexpected
// character.
bool IsIdentStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool IsIdentPart(char16_t c) { return IsIdentStart(c) || IsExprDigit(c); }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }

// Long source fragments in messages are cut; the position already says where they are.
VxString Excerpt(VxStringView text) {
    // A fragment longer than kMax units is cut to kMax and marked with three dots, so a 41-unit
    // identifier shows as 40 units and "...".
    constexpr size_t kMax = 40;
    VxString out(text);
    if (out.size() <= kMax) return out;
    BaseStringUtil::TruncateString(out, kMax);
    return out + u"...";
}

// Only printable ASCII is shown as itself; anything else is shown as a code point. A high
// surrogate followed by a low one is combined: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200
// = 0x1F600, shown as "U+1F600". A lone surrogate is shown as its own unit.
VxString DescribeCharacter(VxStringView text, size_t offset) {
    char32_t c = text[offset];
    if (c >= 0x21 && c <= 0x7E) return VxString(u"'") + static_cast<char16_t>(c) + u"'";
    if (c >= 0xD800 && c <= 0xDBFF && offset + 1 < text.size() && text[offset + 1] >= 0xDC00 &&
        text[offset + 1] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[offset + 1] - 0xDC00);
    // 16 bytes hold "U+", up to eight hex digits and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return VxAscii(buffer);
}

bool IsHexDigit(char16_t c) { return IsExprDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

class Parser {
public:
    // With resolveNames false, quoted names become object references with a null identifier, and
    // neither gateway nor name lookup is used.
    Parser(const VxString& text, ARpGateway* gateway, ExprType kind, const ExprNameLookup* names,
           bool resolveNames = true)
        : m_text(text), m_gateway(gateway), m_kind(kind), m_names(names), m_resolveNames(resolveNames) {}

    // Null for blank text.
    ExprNodePtr ParseAll() {
        // Peek lexes the first token, so blank text gives the end token at once. Text left over
        // after a whole expression is refused: "1 2" fails with "expected an operator or end of
        // text but found number 2".
        if (Peek().kind == Tok::kEnd) return nullptr;
        ExprNodePtr root = ParseExpression();
        if (Peek().kind != Tok::kEnd) FailExpected(u"an operator or end of text", Peek());
        return root;
    }

    // For example "Syntax error at column 5: expected ')' but found end of text". Name errors have
    // an empty tail, so nothing follows the position.
    VxString Format(const ParseFailure& failure) const {
        return failure.head + u" at " + Where(failure.offset) + failure.tail;
    }

private:
    // ---- positions and failures

    // "column C", or "line L, column C" for text of several lines; columns count
    // characters, a surrogate pair being one.
    VxString Where(size_t offset) const {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < offset && i < m_text.size(); ++i) {
            const char16_t c = m_text[i];
            if (c == u'\n' || (c == u'\r' && (i + 1 >= m_text.size() || m_text[i + 1] != u'\n'))) {
                ++line;
                column = 1;
            } else if (c == u'\r' ||
                       (c >= 0xDC00 && c <= 0xDFFF && i > 0 && m_text[i - 1] >= 0xD800 && m_text[i - 1] <= 0xDBFF)) {
                // the first half of CR LF, or the second half of a pair
            } else {
                ++column;
            }
        }
        VxString out;
        // The line is named whenever the text holds a line end anywhere, even one after the
        // offset.
        if (m_text.find_first_of(u"\r\n") != VxString::npos) out = u"line " + BaseStringUtil::StringFrom(line) + u", ";
        return out + u"column " + BaseStringUtil::StringFrom(column);
    }

    // Kept cold and out of line so that the throwing code adds nothing to the frames of the
    // recursive grammar functions.
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(size_t offset, VxString detail) const {
        throw ParseFailure{offset, u"Syntax error", u": " + std::move(detail)};
    }

    VxString Describe(const Token& t) const {
        const VxStringView source = VxStringView(m_text).substr(t.offset, t.length);
        switch (t.kind) {
            case Tok::kEnd: return u"end of text";
            case Tok::kIdentifier:
                // A keyword is shown by its upper-cased value, and any other identifier by its
                // source text as written.
                return (ExprNode::IsReservedWord(t.value) ? u"keyword " + t.value : u"identifier " + Excerpt(source));
            case Tok::kNumber: return u"number " + Excerpt(source);
            case Tok::kString: return u"string " + Excerpt(source);
            case Tok::kQuoted: return u"name " + Excerpt(source);
            default: return u"'" + VxString(source) + u"'";
        }
    }

    [[noreturn, gnu::noinline, gnu::cold]] void FailExpected(VxStringView what, const Token& found) const {
        Fail(found.offset, u"expected " + VxString(what) + u" but found " + Describe(found));
    }

    // Runs a node factory; a node too deep is reported where its operator stands.
    template <class Make>
    ExprNodePtr Build(size_t offset, Make make) const {
        // Only depth errors are turned into positioned syntax errors here. Other ErrorMessage
        // exceptions from a factory pass through to Parse and are reported without a position.
        try {
            return make();
        } catch (const ExprDepthError&) {
            FailTooDeep(offset);
        }
    }

    [[noreturn, gnu::noinline, gnu::cold]] void FailTooDeep(size_t offset) const {
        throw ParseFailure{offset, u"Expression nested too deeply",
                           u": more than " + BaseStringUtil::StringFrom(ExprNode::kMaxDepth) + u" levels"};
    }

    // ---- tokens

    const Token& Peek(size_t ahead = 0) {
        while (m_lookahead.size() <= ahead) m_lookahead.push_back(Lex());
        // Tokens are lexed strictly in order, so m_pos always stands past the last queued token.
        // Looking ahead can therefore raise a lexing error for a token the grammar has not reached
        // yet.
        return m_lookahead[ahead];
    }

    // Peek first, so the queue holds a token before the front one is erased.
    void Skip() {
        Peek();
        m_lookahead.erase(m_lookahead.begin());
    }

    // Skips the next token and tells where it stood.
    size_t SkipAt() {
        const size_t at = Peek().offset;
        Skip();
        return at;
    }

    // Moves the token out of the queue, so its value is not copied.
    Token Next() {
        Peek();
        Token t = std::move(m_lookahead.front());
        m_lookahead.erase(m_lookahead.begin());
        return t;
    }

    // Keyword values are upper-cased, so keywords match in any letter case. A quoted name never
    // matches, since its kind differs.
    bool IsKeyword(const Token& t, std::u16string_view word) const {
        return t.kind == Tok::kIdentifier && t.value == word;
    }

    bool Accept(Tok kind) {
        if (Peek().kind != kind) return false;
        Skip();
        return true;
    }

    bool AcceptKeyword(std::u16string_view word) {
        if (!IsKeyword(Peek(), word)) return false;
        Skip();
        return true;
    }

    // The message quotes the expected punctuation: "expected ')' but found ...".
    void Expect(Tok kind, std::u16string_view shown) {
        if (!Accept(kind)) FailExpected(u"'" + VxString(shown) + u"'", Peek());
    }

    void ExpectKeyword(std::u16string_view word) {
        if (!AcceptKeyword(word)) FailExpected(word, Peek());
    }

    // Blanks are skipped first, so the token offset is where the token itself starts.
    Token Lex() {
        const size_t n = m_text.size();
        while (m_pos < n && IsBlank(m_text[m_pos])) ++m_pos;
        Token t;
        t.offset = m_pos;
        if (m_pos >= n) return t;
        const char16_t c = m_text[m_pos];
        const char16_t next = m_pos + 1 < n ? m_text[m_pos + 1] : u'\0';
        auto punct = [&](Tok kind, size_t length) {
            t.kind = kind;
            t.length = length;
            m_pos += length;
            return t;
        };
        // A dot followed by a digit starts a number, so ".5" is one token. A dot followed by
        // anything else is the name separator.
        if (IsExprDigit(c) || (c == u'.' && IsExprDigit(next))) return LexNumber(t);
        // Checked before identifiers, so "U&'" and "U&\"" open escaped texts. A "U" followed by
        // anything else lexes as an identifier, and a following "&" then fails as an unexpected
        // character.
        if ((c == u'U' || c == u'u') && next == u'&' && m_pos + 2 < n &&
            (m_text[m_pos + 2] == u'"' || m_text[m_pos + 2] == u'\''))
            return LexEscaped(t);
        if (IsIdentStart(c)) {
            size_t end = m_pos;
            while (end < n && IsIdentPart(m_text[end])) ++end;
            t.kind = Tok::kIdentifier;
            t.length = end - m_pos;
            // The value is upper-cased for keyword and function matching. The source span keeps
            // the case as written, which Describe and ParseFunction use.
            t.value = ExprNode::ToUpperAscii(VxStringView(m_text).substr(m_pos, t.length));
            m_pos = end;
            return t;
        }
        // A lone '!' or '|' falls out of the switch and is refused below.
        switch (c) {
            case u'\'': return LexQuoted(t, Tok::kString, u"unterminated string literal");
            case u'"': return LexQuoted(t, Tok::kQuoted, u"unterminated quoted name");
            case u'.': return punct(Tok::kDot, 1);
            case u',': return punct(Tok::kComma, 1);
            case u'(': return punct(Tok::kLParen, 1);
            case u')': return punct(Tok::kRParen, 1);
            case u'+': return punct(Tok::kPlus, 1);
            case u'-': return punct(Tok::kMinus, 1);
            case u'*': return punct(Tok::kStar, 1);
            case u'/': return punct(Tok::kSlash, 1);
            case u'=': return punct(Tok::kEqual, 1);
            case u'<':
                if (next == u'=') return punct(Tok::kLessEqual, 2);
                if (next == u'>') return punct(Tok::kNotEqual, 2);
                return punct(Tok::kLess, 1);
            case u'>':
                if (next == u'=') return punct(Tok::kGreaterEqual, 2);
                return punct(Tok::kGreater, 1);
            case u'!':
                if (next == u'=') return punct(Tok::kNotEqual, 2);
                break;
            case u'|':
                if (next == u'|') return punct(Tok::kConcat, 2);
                break;
            default: break;
        }
        Fail(m_pos, u"unexpected character " + DescribeCharacter(m_text, m_pos));
    }

    // Greedy: digits, an optional fraction, then an optional exponent. "2e" lexes as the number
    // "2" followed by the identifier "E", and "1.2.3" as "1.2" and then ".3". Whether the text is
    // valid is left to ParseNumber and the Decimal factory.
    Token LexNumber(Token& t) {
        const size_t n = m_text.size();
        size_t i = m_pos;
        while (i < n && IsExprDigit(m_text[i])) ++i;
        if (i < n && m_text[i] == u'.') {
            ++i;
            while (i < n && IsExprDigit(m_text[i])) ++i;
        }
        // An 'e' not followed by digits is not an exponent; it is left for the next token.
        if (i < n && (m_text[i] == u'e' || m_text[i] == u'E')) {
            size_t j = i + 1;
            if (j < n && (m_text[j] == u'+' || m_text[j] == u'-')) ++j;
            if (j < n && IsExprDigit(m_text[j])) {
                i = j;
                while (i < n && IsExprDigit(m_text[i])) ++i;
            }
        }
        t.kind = Tok::kNumber;
        t.length = i - m_pos;
        m_pos = i;
        return t;
    }

    // A doubled quote stands for one, so 'it''s' gives it's. An unterminated text is reported at
    // its opening quote. The token length covers both quotes and every doubled one.
    Token LexQuoted(Token& t, Tok kind, const char16_t* unterminated) {
        const char16_t quote = m_text[m_pos];
        size_t i = m_pos + 1;
        for (;;) {
            const size_t close = m_text.find(quote, i);
            if (close == VxString::npos) Fail(m_pos, unterminated);
            t.value.append(m_text, i, close - i);
            if (close + 1 < m_text.size() && m_text[close + 1] == quote) {
                t.value += quote;
                i = close + 2;
            } else {
                i = close + 1;
                break;
            }
        }
        t.kind = kind;
        t.length = i - m_pos;
        m_pos = i;
        return t;
    }

    // U&"..." and U&'...': a name part or string in which a backslash and four hexadecimal
    // digits stand for that UTF-16 unit and two backslashes for one. The printer writes a
    // text this way when it holds a line end or another character that a script cannot
    // carry as it stands.
    Token LexEscaped(Token& t) {
        // Reading starts after the U, the ampersand and the quote. Running out of text at any
        // point reports the literal as unterminated, at its start.
        const size_t n = m_text.size();
        const char16_t quote = m_text[m_pos + 2];
        const bool isName = quote == u'"';
        size_t i = m_pos + 3;
        for (;;) {
            if (i >= n) Fail(m_pos, isName ? u"unterminated quoted name" : u"unterminated string literal");
            const char16_t c = m_text[i];
            if (c == quote) {
                if (i + 1 < n && m_text[i + 1] == quote) {
                    t.value += quote;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            if (c == u'\\') {
                if (i + 1 < n && m_text[i + 1] == u'\\') {
                    t.value += c;
                    i += 2;
                    continue;
                }
                if (i + 4 < n && IsHexDigit(m_text[i + 1]) && IsHexDigit(m_text[i + 2]) && IsHexDigit(m_text[i + 3]) &&
                    IsHexDigit(m_text[i + 4])) {
                    unsigned unit = 0;
                    for (size_t k = i + 1; k <= i + 4; ++k) {
                        const char16_t h = m_text[k];
                        // OR-ing 0x20 lower-cases an ASCII hex letter, so 'B' and 'b' both give
                        // 11. For "\00E9" the unit becomes 0, 0, 14, then 14 * 16 + 9 = 0xE9.
                        unit = unit * 16 + (IsExprDigit(h) ? h - u'0' : (h | 0x20) - u'a' + 10);
                    }
                    t.value += static_cast<char16_t>(unit);
                    i += 5;
                    continue;
                }
                // Reported at the backslash itself rather than at the start of the literal.
                Fail(i, u"'\\' must be followed by four hexadecimal digits or by '\\'");
            }
            t.value += c;
            ++i;
        }
        t.kind = isName ? Tok::kQuoted : Tok::kString;
        t.length = i - m_pos;
        m_pos = i;
        return t;
    }

    // ---- grammar (see ExprParser.h)
    //
    // Binary operators are read by precedence climbing, which keeps the recursion per
    // level of parentheses short: hostile nesting is refused at kMaxDepth, and the stack
    // that those levels take must stay small too. So the functions off the recursive path
    // (or only on some of its shapes) are kept out of line, their locals out of the frames
    // that every level takes.

    // Every nested expression passes here, so this bounds the recursion.
    ExprNodePtr ParseExpression() {
        // This bounds the parser's own recursion, which can outgrow the tree depth: "((1))" builds
        // one leaf but opens three levels here. At kMaxDepth open levels, the next level fails at
        // the token where it would start.
        if (m_nesting >= ExprNode::kMaxDepth) FailTooDeep(Peek().offset);
        ++m_nesting;
        ExprNodePtr e = ParseBinary(kPrecOr);
        --m_nesting;
        return e;
    }

    // The binary operator or predicate that the next token starts, with its precedence.
    // The operator that the next token begins and how tightly it binds; the predicates
    // (IS, IN, BETWEEN, LIKE, NOT) have no operator of their own.
    std::pair<ExprOp, ExprPrecedence> Infix() {
        // The reference is used before any Skip, so it stays valid. NOT here is the one that
        // starts "NOT IN", "NOT BETWEEN" or "NOT LIKE" after an operand. A token that is no
        // operator gives kPrecNone and ends the caller's loop.
        const Token& t = Peek();
        ExprOp op = ExprOp::kNone;
        switch (t.kind) {
            case Tok::kConcat: op = ExprOp::kConcat; break;
            case Tok::kPlus: op = ExprOp::kAdd; break;
            case Tok::kMinus: op = ExprOp::kSubtract; break;
            case Tok::kStar: op = ExprOp::kMultiply; break;
            case Tok::kSlash: op = ExprOp::kDivide; break;
            case Tok::kEqual: op = ExprOp::kEqual; break;
            case Tok::kNotEqual: op = ExprOp::kNotEqual; break;
            case Tok::kLess: op = ExprOp::kLess; break;
            case Tok::kLessEqual: op = ExprOp::kLessEqual; break;
            case Tok::kGreater: op = ExprOp::kGreater; break;
            case Tok::kGreaterEqual: op = ExprOp::kGreaterEqual; break;
            case Tok::kIdentifier:
                if (t.value == u"OR") op = ExprOp::kOr;
                else if (t.value == u"AND") op = ExprOp::kAnd;
                else if (t.value == u"IS" || t.value == u"IN" || t.value == u"BETWEEN" || t.value == u"LIKE" ||
                         t.value == u"NOT")
                    return {ExprOp::kNone, kPrecPredicate};
                break;
            default: break;
        }
        return {op, BinaryPrecedence(op)};
    }

    // Operators binding at least as tightly as minimum. Binary operators associate to the
    // left; a comparison or predicate ends its level (they do not chain), and so does an
    // operand under NOT, which binds more loosely than what follows it.
    ExprNodePtr ParseBinary(ExprPrecedence minimum) {
        // ceiling is the loosest thing that may still follow at this level. After a prefix NOT,
        // only AND and OR may follow: "NOT a = b AND c" reads as (NOT (a = b)) AND c.
        ExprPrecedence ceiling = kPrecPrimary;
        ExprNodePtr left;
        if (minimum <= kPrecNot && IsKeyword(Peek(), u"NOT")) {
            left = ParseNot();
            ceiling = kPrecAnd;
        } else {
            left = ParseUnary();
        }
        for (;;) {
            const std::pair<ExprOp, ExprPrecedence> infix = Infix();
            const ExprOp op = infix.first;
            const ExprPrecedence precedence = infix.second;
            // Stops at any token that starts no operator, or whose operator is looser than this
            // level asks for or tighter than what came before allows.
            if (precedence == kPrecNone || precedence < minimum || precedence > ceiling) return left;
            if (precedence == kPrecPredicate) {
                left = ParsePredicate(std::move(left), op);
                // After a comparison or predicate, only NOT-level and looser operators may follow.
                // So "a = b = c" returns here at the second '=', and ParseAll reports it.
                ceiling = static_cast<ExprPrecedence>(kPrecPredicate - 1);
                continue;
            }
            // The operator's offset, so that a too-deep result is reported where the operator
            // stands.
            const size_t at = SkipAt();
            // The right operand takes every tighter operator, and operators of equal precedence
            // loop back here, giving left association. "a - b - c" builds Binary(Binary(a, b), c),
            // which the factory keeps as one node with three operands.
            ExprNodePtr right = ParseBinary(static_cast<ExprPrecedence>(precedence + 1));
            // left is moved into the factory, so a run of one operator can be extended in place
            // when this parser holds its only reference.
            left = Build(at, [&] { return ExprNode::Binary(op, std::move(left), std::move(right)); });
            ceiling = precedence;
        }
    }

    // Prefix operators are gathered in a loop rather than by recursion, so a long run of
    // them costs no stack.
    [[gnu::noinline]] ExprNodePtr ParseNot() {
        // The operand is read at predicate level, so "NOT a AND b" leaves the AND to the caller.
        // Reverse order wraps the innermost NOT first, so "NOT NOT x" gives Not(Not(x)), each node
        // placed at its own keyword.
        std::vector<size_t> nots;
        while (IsKeyword(Peek(), u"NOT")) nots.push_back(SkipAt());
        ExprNodePtr e = ParseBinary(kPrecPredicate);
        for (auto it = nots.rbegin(); it != nots.rend(); ++it)
            e = Build(*it, [&] { return ExprNode::Unary(ExprOp::kNot, std::move(e)); });
        return e;
    }

    ExprNodePtr ParseUnary() {
        // A unary plus is dropped, and only minus signs are kept. "- + - 5" gives
        // Negate(Negate(5)). Prefix signs bind tighter than every binary operator: "-2 * 3" is
        // (-2) * 3.
        std::vector<size_t> minuses;
        for (Tok k; (k = Peek().kind) == Tok::kMinus || k == Tok::kPlus;) {
            const size_t at = SkipAt();
            if (k == Tok::kMinus) minuses.push_back(at);
        }
        ExprNodePtr e;
        // The smallest integer is the one literal whose magnitude is no integer: the minus
        // sign before it makes it one.
        if (!minuses.empty() && Peek().kind == Tok::kNumber &&
            IsSmallestIntegerMagnitude(VxStringView(m_text).substr(Peek().offset, Peek().length))) {
            Skip();
            e = ExprNode::Integer(INT64_MIN);
            minuses.pop_back();
        } else {
            e = ParsePrimary();
        }
        for (auto it = minuses.rbegin(); it != minuses.rend(); ++it)
            e = Build(*it, [&] { return ExprNode::Unary(ExprOp::kNegate, std::move(e)); });
        return e;
    }

    // Leading zeros are ignored, so "009223372036854775808" matches too. All zeros strip to the
    // empty string, which does not match.
    static bool IsSmallestIntegerMagnitude(VxStringView digits) {
        if (digits.find_first_not_of(u"0123456789") != VxStringView::npos) return false;
        digits.remove_prefix(std::min(digits.find_first_not_of(u'0'), digits.size()));
        return digits == u"9223372036854775808";
    }

    // A comparison (op) or one of the keyword predicates after its first operand.
    [[gnu::noinline]] ExprNodePtr ParsePredicate(ExprNodePtr value, ExprOp op) {
        // The offset of the comparison operator or the predicate keyword, used for depth errors.
        const size_t at = Peek().offset;
        if (op != ExprOp::kNone) {
            Skip();
            // The right operand is read at concat level, so it takes arithmetic and concatenation
            // but not another comparison, AND or OR: "a = b + 1 AND c" is (a = (b + 1)) AND c.
            ExprNodePtr right = ParseBinary(kPrecConcat);
            return Build(at, [&] { return ExprNode::Binary(op, std::move(value), std::move(right)); });
        }
        if (AcceptKeyword(u"IS")) {
            const bool negated = AcceptKeyword(u"NOT");
            ExpectKeyword(u"NULL");
            return Build(at, [&] { return ExprNode::IsNull(std::move(value), negated); });
        }
        // Here NOT is only the prefix of IN, BETWEEN or LIKE. "a NOT IS NULL" fails, because IS is
        // not accepted after NOT.
        const bool negated = AcceptKeyword(u"NOT");
        if (AcceptKeyword(u"IN")) return ParseIn(std::move(value), negated, at);
        if (AcceptKeyword(u"BETWEEN")) return ParseBetween(std::move(value), negated, at);
        if (AcceptKeyword(u"LIKE")) return ParseLike(std::move(value), negated, at);
        FailExpected(u"IN, BETWEEN or LIKE after NOT", Peek());
    }

    [[gnu::noinline]] ExprNodePtr ParseIn(ExprNodePtr value, bool negated, size_t at) {
        // The list must hold at least one item: "x IN ()" fails at ')' with "expected an
        // expression". Each item is a whole expression, and ExprList packs constant items as they
        // are added.
        Expect(Tok::kLParen, u"(");
        ExprList list;
        do list.Add(ParseExpression());
        while (Accept(Tok::kComma));
        Expect(Tok::kRParen, u")");
        return Build(at, [&] { return ExprNode::In(std::move(value), std::move(list), negated); });
    }

    [[gnu::noinline]] ExprNodePtr ParseBetween(ExprNodePtr value, bool negated, size_t at) {
        // The bounds are read at concat level, so the first AND is taken as the separator rather
        // than as a logical AND. "x BETWEEN 1 AND 2 AND y" is (x BETWEEN 1 AND 2) AND y.
        ExprNodePtr low = ParseBinary(kPrecConcat);
        ExpectKeyword(u"AND");
        ExprNodePtr high = ParseBinary(kPrecConcat);
        return Build(at, [&] { return ExprNode::Between(std::move(value), std::move(low), std::move(high), negated); });
    }

    [[gnu::noinline]] ExprNodePtr ParseLike(ExprNodePtr value, bool negated, size_t at) {
        ExprNodePtr pattern = ParseBinary(kPrecConcat);
        // Without ESCAPE, a null escape is passed, and the node then has no escape child.
        ExprNodePtr escape = AcceptKeyword(u"ESCAPE") ? ParseBinary(kPrecConcat) : nullptr;
        return Build(at,
                     [&] { return ExprNode::Like(std::move(value), std::move(pattern), std::move(escape), negated); });
    }

    ExprNodePtr ParsePrimary() {
        // A reserved word not handled here fails as "expected an expression but found keyword
        // ...". Any other identifier starts a function call, and ParseFunction then requires '('.
        switch (Peek().kind) {
            case Tok::kNumber: return ParseNumber();
            case Tok::kString: return ParseString();
            case Tok::kQuoted: return ParseName(PlaceOf(m_kind));
            case Tok::kLParen: return ParseParenthesized();
            case Tok::kIdentifier:
                if (IsKeyword(Peek(), u"NULL")) return ParseLiteralKeyword(ExprNode::Null());
                if (IsKeyword(Peek(), u"TRUE")) return ParseLiteralKeyword(ExprNode::Boolean(true));
                if (IsKeyword(Peek(), u"FALSE")) return ParseLiteralKeyword(ExprNode::Boolean(false));
                if (IsKeyword(Peek(), u"CASE")) return ParseCase();
                if (IsKeyword(Peek(), u"CAST")) return ParseCast();
                if (ExprNode::IsReservedWord(Peek().value)) break;
                return ParseFunction();
            default: break;
        }
        FailExpected(u"an expression", Peek());
    }

    // The value is already unquoted and unescaped by the lexer.
    [[gnu::noinline]] ExprNodePtr ParseString() { return ExprNode::String(Next().value); }

    ExprNodePtr ParseLiteralKeyword(ExprNodePtr literal) {
        Skip();
        return literal;
    }

    // Parentheses make no node. Their cost is the nesting level that ParseExpression counts.
    ExprNodePtr ParseParenthesized() {
        Skip();
        ExprNodePtr e = ParseExpression();
        Expect(Tok::kRParen, u")");
        return e;
    }

    // An integer literal that fits in 64 bits; any other number is a decimal.
    [[gnu::noinline]] ExprNodePtr ParseNumber() {
        // text views the source rather than the token, so it stays valid after Skip erases the
        // token.
        const Token& t = Peek();
        const VxStringView text = VxStringView(m_text).substr(t.offset, t.length);
        Skip();
        if (text.find_first_not_of(u"0123456789") == VxStringView::npos) {
            int64_t value = 0;
            bool fits = true;
            for (char16_t c : text) {
                const int digit = c - u'0';
                // The check runs before the multiply, so nothing overflows. "9223372036854775807"
                // fits, because 580 > (INT64_MAX - 7) / 10 = 580 is false. One more, ending in 8,
                // fails 580 > 579 and becomes a Decimal.
                if (value > (INT64_MAX - digit) / 10) {
                    fits = false;
                    break;
                }
                value = value * 10 + digit;
            }
            if (fits) return ExprNode::Integer(value);
        }
        return ExprNode::Decimal(text);
    }

    // Each part after a dot must be quoted too: "a".b fails at b. The error offset is the first
    // part, so an unknown name is reported at its start.
    [[gnu::noinline]] ExprNodePtr ParseName(NamePlace place) {
        const size_t at = Peek().offset;
        std::vector<VxString> parts{Next().value};
        while (Peek().kind == Tok::kDot) {
            if (Peek(1).kind != Tok::kQuoted) FailExpected(u"a quoted name part after '.'", Peek(1));
            Skip();
            parts.push_back(Next().value);
        }
        // Syntax-only parsing: a reference with a null identifier that keeps only its name parts.
        if (!m_resolveNames) return ExprNode::Object(VoidID(), std::move(parts));
        VoidID id;
        if (!ResolveName(parts, place, m_gateway, m_names, id))
            throw ParseFailure{at, (place == NamePlace::kLevel ? u"Unknown level " : u"Unknown name ") +
                                       Excerpt(QuoteNameParts(parts)),
                               {}};
        // Tied to the object it names now; an identifier the repository does not hold yet
        // is tied when an object takes the expression.
        ObjectLink link = m_gateway ? m_gateway->Tie(id) : ObjectLink{id, ObjectLink::kUntied};
        // An identifier the repository holds no object for yet is left untied rather than marked
        // as having none, so a later TieObjects can tie it.
        if (link.sequence == ObjectLink::kNoObject) link.sequence = ObjectLink::kUntied;
        return ExprNode::Object(link, std::move(parts));
    }

    // A name that is a whole argument: its parts, and then ',' or ')'.
    bool IsWholeArgumentName() {
        if (Peek().kind != Tok::kQuoted) return false;
        size_t k = 1;
        while (Peek(k).kind == Tok::kDot && Peek(k + 1).kind == Tok::kQuoted) k += 2;
        return Peek(k).kind == Tok::kComma || Peek(k).kind == Tok::kRParen;
    }

    // expr { , expr }, where the argument that takes a level, when it is a name, is read
    // as a level.
    [[gnu::noinline]] std::vector<ExprNodePtr> ParseArguments(int levelArgument) {
        // Argument number levelArgument, counting from 0, is read as a level when it is a bare
        // name. A negative value matches no argument, since the count never goes below 0.
        std::vector<ExprNodePtr> args;
        do {
            if (static_cast<int>(args.size()) == levelArgument && IsWholeArgumentName())
                args.push_back(ParseName(NamePlace::kLevel));
            else
                args.push_back(ParseExpression());
        } while (Accept(Tok::kComma));
        return args;
    }

    [[gnu::noinline]] ExprNodePtr ParseFunction() {
        // The name is passed as written in the source; the factory upper-cases it and checks that
        // it is a plain identifier. COUNT(*) is recognised only for COUNT, in any letter case.
        const size_t at = Peek().offset, length = Peek().length;
        const bool isCount = Peek().value == u"COUNT";
        const int levelArgument = LevelArgumentOf(Peek().value);
        Skip();
        Expect(Tok::kLParen, u"(");
        if (isCount && Accept(Tok::kStar)) {
            Expect(Tok::kRParen, u")");
            // A leaf, so it cannot be too deep and needs no Build.
            return ExprNode::CountStar();
        }
        const bool distinct = AcceptKeyword(u"DISTINCT");
        std::vector<ExprNodePtr> args;
        // DISTINCT always reads arguments, so "f(DISTINCT)" fails at ')'. Without DISTINCT, "f()"
        // gives a call with no arguments.
        if (distinct || Peek().kind != Tok::kRParen) args = ParseArguments(levelArgument);
        Expect(Tok::kRParen, u")");
        return Build(
            at, [&] { return ExprNode::Function(VxStringView(m_text).substr(at, length), std::move(args), distinct); });
    }

    [[gnu::noinline]] ExprNodePtr ParseCase() {
        const size_t at = SkipAt();
        ExprNodePtr operand;
        // "CASE END" and the like lack a WHEN rather than an operand.
        if (IsKeyword(Peek(), u"END") || IsKeyword(Peek(), u"ELSE") || IsKeyword(Peek(), u"THEN"))
            FailExpected(u"WHEN", Peek());
        // The simple form has an operand before the first WHEN; "CASE WHEN" is the searched form.
        if (!IsKeyword(Peek(), u"WHEN")) operand = ParseExpression();
        std::vector<std::pair<ExprNodePtr, ExprNodePtr>> whens;
        if (!IsKeyword(Peek(), u"WHEN")) FailExpected(u"WHEN", Peek());
        while (AcceptKeyword(u"WHEN")) {
            ExprNodePtr when = ParseExpression();
            ExpectKeyword(u"THEN");
            whens.emplace_back(std::move(when), ParseExpression());
        }
        // Without ELSE a null is passed, which the factory reads as no ELSE.
        ExprNodePtr elseValue = AcceptKeyword(u"ELSE") ? ParseExpression() : nullptr;
        ExpectKeyword(u"END");
        return Build(at, [&] { return ExprNode::Case(std::move(operand), std::move(whens), std::move(elseValue)); });
    }

    [[gnu::noinline]] ExprNodePtr ParseCast() {
        const size_t at = SkipAt();
        Expect(Tok::kLParen, u"(");
        ExprNodePtr value = ParseExpression();
        ExpectKeyword(u"AS");
        // The type name is kept as its upper-cased value. A reserved word is refused here, so
        // "CAST(x AS CASE)" fails at CASE.
        if (Peek().kind != Tok::kIdentifier || ExprNode::IsReservedWord(Peek().value))
            FailExpected(u"a type name", Peek());
        const VxString typeName = Next().value;
        std::vector<int64_t> params;
        if (Accept(Tok::kLParen)) {
            do params.push_back(ParseTypeParam());
            while (params.size() < 2 && Accept(Tok::kComma));
            Expect(Tok::kRParen, u")");
        }
        Expect(Tok::kRParen, u")");
        return Build(at, [&] { return ExprNode::Cast(std::move(value), typeName, std::move(params)); });
    }

    // Only a plain integer that fits in 64 bits is taken. "1.5" and numbers too large become
    // decimals and are refused. A minus sign is no number, so a negative parameter fails as
    // "expected an integer".
    int64_t ParseTypeParam() {
        const Token& t = Peek();
        if (t.kind != Tok::kNumber) FailExpected(u"an integer", t);
        const size_t at = t.offset;
        // The description is taken before ParseNumber skips the token, since that erases the token
        // t refers to.
        VxString found = Describe(t);
        ExprNodePtr number = ParseNumber();
        if (number->GetKind() != ExprKind::kInteger) Fail(at, u"expected an integer but found " + found);
        return number->GetInteger();
    }

    // A reference to the caller's text, so a Parser must not outlive the string it was given.
    const VxString& m_text;
    ARpGateway* m_gateway;
    ExprType m_kind;
    const ExprNameLookup* m_names;
    bool m_resolveNames;
    size_t m_pos = 0;
    std::vector<Token> m_lookahead;  // at most the tokens of one name and the one after it
    // The number of ParseExpression calls now open, compared with kMaxDepth.
    uint32_t m_nesting = 0;
};

}  // namespace

namespace {
// Both outputs are cleared first, so a failure leaves an empty expression and a success leaves
// empty error text. Factory errors other than depth arrive as ErrorMessage and keep their own
// text, converted from UTF-8.
bool Parse(Parser& parser, Expr& expr, VxString& errorText) {
    expr.Clear();
    errorText.clear();
    try {
        expr = Expr(parser.ParseAll());
        return true;
    } catch (const ParseFailure& failure) {
        errorText = parser.Format(failure);
    } catch (const ErrorMessage& error) {
        errorText = VxFromUtf8(error.what());
    }
    return false;
}
}  // namespace

// Looks up a type identifier with a qualified name. When the pair is absent, id is left as it was.
bool ExprNameMap::Find(long typeID, const std::vector<VxString>& name, VoidID& id) const {
    auto it = find(TypeIDQName{typeID, name});
    if (it == end()) return false;
    id = it->second;
    return true;
}

// Resolves names as it parses. With a null gateway, resolved references stay untied.
bool SMEPParse::PellamCreateExprTree(const VxString& text, Expr& expr, VxString& errorText, ARpGateway* gateway,
                                     ExprType kind, const ExprNameLookup* names) {
    Parser parser(text, gateway, kind, names);
    return Parse(parser, expr, errorText);
}

// Prints the expression through ToPrettyStringVisitor to fill a read-back record. The const_cast
// is only there because the visitor takes a non-const gateway pointer.
ExprNameReadBack SMEPParse::CheckReadBack(const Expr& expr, const ARpGateway& gateway, ExprType kind) {
    ExprNameReadBack readBack;
    ToPrettyStringVisitor::StringFrom(expr, const_cast<ARpGateway*>(&gateway), false, false, false, false, false,
                                      &readBack, kind);
    return readBack;
}

// Checks syntax alone: names are not resolved, so any quoted name passes, and the tree is
// discarded. Errors from the factories, such as depth, malformed decimals or bad function names,
// are still reported.
bool SMEPParse::CheckSyntax(const VxString& text, VxString& errorText) {
    Parser parser(text, nullptr, kExprLogical, nullptr, /*resolveNames=*/false);
    Expr unused;
    return Parse(parser, unused, errorText);
}
