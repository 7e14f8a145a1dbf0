/*
 * Prints an expression tree as text in the grammar the expression parser reads and, when asked,
 * records which object names would not read back to the same objects. StringFrom builds one
 * Printer for the root. Print compares a node's precedence with the one its place requires to
 * decide on parentheses, and PrintBare writes the node, reaching its children through Print again.
 * A name is printed as the linked object's current qualified name when the gateway finds that
 * object, and otherwise as the parts stored in the node. m_place is the one piece of state changed
 * while printing: it is set for a function's level argument and then restored.
 */
#include "platform/expr/ExprPrinter.h"

#include <algorithm>
#include <string>

#include "platform/expr/Expr.h"
#include "platform/expr/ExprNames.h"
#include "platform/model/ARpGateway.h"

namespace {
using namespace expr_names;


// An operator's printed text, with its surrounding spaces, and how tightly it binds.
struct BinarySyntax {
    const char16_t* text;
    ExprPrecedence precedence;
};

// Each binary operator's text has one space on each side; any other operator prints as a question
// mark.
const char16_t* OperatorText(ExprOp op) {
    switch (op) {
        case ExprOp::kOr: return u" OR ";
        case ExprOp::kAnd: return u" AND ";
        case ExprOp::kEqual: return u" = ";
        case ExprOp::kNotEqual: return u" <> ";
        case ExprOp::kLess: return u" < ";
        case ExprOp::kLessEqual: return u" <= ";
        case ExprOp::kGreater: return u" > ";
        case ExprOp::kGreaterEqual: return u" >= ";
        case ExprOp::kConcat: return u" || ";
        case ExprOp::kAdd: return u" + ";
        case ExprOp::kSubtract: return u" - ";
        case ExprOp::kMultiply: return u" * ";
        case ExprOp::kDivide: return u" / ";
        default: return u" ? ";
    }
}

// An operator with no binary precedence (kPrecNone) counts as primary, so it is never
// parenthesized itself.
BinarySyntax SyntaxOf(ExprOp op) {
    const ExprPrecedence precedence = BinaryPrecedence(op);
    return {OperatorText(op), precedence == kPrecNone ? kPrecPrimary : precedence};
}

// How tightly a node binds as printed, for Print to compare with its place. A negative integer
// literal prints with its minus sign, so it ranks with unary minus rather than as a primary.
ExprPrecedence PrecedenceOf(const ExprNode& node) {
    switch (node.GetKind()) {
        case ExprKind::kBinary: return SyntaxOf(node.GetOp()).precedence;
        case ExprKind::kUnary: return node.GetOp() == ExprOp::kNot ? kPrecNot : kPrecUnary;
        case ExprKind::kIsNull:
        case ExprKind::kIn:
        case ExprKind::kBetween:
        case ExprKind::kLike: return kPrecPredicate;
        case ExprKind::kInteger: return node.GetInteger() < 0 ? kPrecUnary : kPrecPrimary;
        default: return kPrecPrimary;
    }
}

class Printer {
public:
    // The read-back record is kept only when there is a gateway, because checking names needs the
    // repository; so a non-null m_readBack implies a non-null m_gateway, which PrintName
    // dereferences.
    Printer(ARpGateway* gateway, ExprNameReadBack* readBack, ExprType kind)
        : m_gateway(gateway), m_readBack(gateway ? readBack : nullptr), m_place(PlaceOf(kind)) {}

    // Writes node, in parentheses when it binds more loosely than its place requires.
    void Print(const ExprNode& node, ExprPrecedence required) {
        // A lower precedence binds more loosely. For example, a + b as the left operand of * falls
        // below the term level that * requires, so it prints as (a + b) * c.
        const bool parenthesize = PrecedenceOf(node) < required;
        if (parenthesize) m_out += u'(';
        PrintBare(node);
        if (parenthesize) m_out += u')';
    }

    // Moves the text out, so a second call returns only what has been printed since.
    VxString Take() { return std::move(m_out); }

private:
    void PrintBare(const ExprNode& node) {
        const auto& children = node.GetChildren();
        switch (node.GetKind()) {
            // Integers are formatted with std::to_string; a decimal keeps the text it was stored
            // with.
            case ExprKind::kInteger: m_out += VxAscii(std::to_string(node.GetInteger())); break;
            case ExprKind::kDecimal: m_out += node.GetText(); break;
            case ExprKind::kString: Quote(node.GetText(), u'\''); break;
            case ExprKind::kNull: m_out += u"NULL"; break;
            case ExprKind::kBoolean: m_out += node.GetBoolean() ? u"TRUE" : u"FALSE"; break;
            case ExprKind::kObject: PrintName(node); break;
            case ExprKind::kUnary:
                if (node.GetOp() == ExprOp::kNot) {
                    m_out += u"NOT ";
                    // NOT binds more loosely than a predicate, so NOT a = b prints bare, while an
                    // AND operand prints as NOT (a AND b).
                    Print(*children[0], kPrecNot);
                } else {
                    m_out += u'-';
                    // "--" must not appear: keep nested minus signs apart.
                    const ExprNode& operand = *children[0];
                    // For example, negating -3 prints - -3, and negating -x prints - -x.
                    if ((operand.GetKind() == ExprKind::kUnary && operand.GetOp() == ExprOp::kNegate) ||
                        (operand.GetKind() == ExprKind::kInteger && operand.GetInteger() < 0))
                        m_out += u' ';
                    // A minus sign directly before this number reads as the smallest integer.
                    if (operand.GetKind() == ExprKind::kDecimal && operand.GetText() == u"9223372036854775808")
                        Print(operand, static_cast<ExprPrecedence>(kPrecPrimary + 1));
                    else
                        Print(operand, kPrecUnary);
                }
                break;
            case ExprKind::kBinary: {
                const BinarySyntax syntax = SyntaxOf(node.GetOp());
                // Left associative, except comparisons, which do not chain at all.
                const int chains = syntax.precedence == kPrecPredicate ? 0 : 1;
                // With left association the left operand may share the operator's precedence and
                // the right may not: (a - b) - c prints as a - b - c, but a - (b - c) keeps its
                // parentheses. Comparisons require more on both sides, so (a = b) = c keeps them.
                const auto left = static_cast<ExprPrecedence>(syntax.precedence + 1 - chains);
                const auto right = static_cast<ExprPrecedence>(syntax.precedence + 1);
                // Every operand after the first takes the right-hand requirement, packed ones
                // included.
                EachOperand(node, 0, [&](const ExprNode& operand, bool first) {
                    if (!first) m_out += syntax.text;
                    Print(operand, first ? left : right);
                });
                break;
            }
            case ExprKind::kIsNull:
                // A predicate's operands need at least concatenation, as the grammar does;
                // anything looser, such as a comparison or AND, is parenthesized.
                Print(*children[0], kPrecConcat);
                m_out += node.IsNegated() ? u" IS NOT NULL" : u" IS NULL";
                break;
            case ExprKind::kIn:
                Print(*children[0], kPrecConcat);
                m_out += node.IsNegated() ? u" NOT IN (" : u" IN (";
                // The list starts at child 1, because child 0 is the tested value.
                PrintList(node, 1);
                m_out += u')';
                break;
            case ExprKind::kBetween:
                Print(*children[0], kPrecConcat);
                m_out += node.IsNegated() ? u" NOT BETWEEN " : u" BETWEEN ";
                Print(*children[1], kPrecConcat);
                m_out += u" AND ";
                Print(*children[2], kPrecConcat);
                break;
            case ExprKind::kLike:
                Print(*children[0], kPrecConcat);
                m_out += node.IsNegated() ? u" NOT LIKE " : u" LIKE ";
                Print(*children[1], kPrecConcat);
                // When there is an escape, it is the third child.
                if (node.HasEscape()) {
                    m_out += u" ESCAPE ";
                    Print(*children[2], kPrecConcat);
                }
                break;
            case ExprKind::kCase: PrintCase(node); break;
            case ExprKind::kCast:
                m_out += u"CAST(";
                // Inside CAST's parentheses any expression stands bare.
                Print(*children[0], kPrecNone);
                m_out += u" AS ";
                m_out += node.GetText();
                // Type parameters print in their own parentheses, for example AS type(10, 2).
                if (const auto& params = node.GetTypeParams(); !params.empty()) {
                    m_out += u'(';
                    for (size_t i = 0; i < params.size(); ++i) {
                        if (i) m_out += u", ";
                        m_out += VxAscii(std::to_string(params[i]));
                    }
                    m_out += u')';
                }
                m_out += u')';
                break;
            case ExprKind::kFunction: {
                m_out += node.GetText();
                m_out += u'(';
                if (node.IsCountStar()) m_out += u'*';
                if (node.IsDistinct()) m_out += u"DISTINCT ";
                // A name that is the level argument reads back as a level.
                const int levelArgument = m_readBack ? LevelArgumentOf(node.GetText()) : -1;
                for (size_t i = 0; i < children.size(); ++i) {
                    if (i) m_out += u", ";
                    const NamePlace outer = m_place;
                    // Only a bare name in that position counts as a level. The outer place is
                    // restored after each argument, so the other arguments keep it.
                    if (static_cast<int>(i) == levelArgument && children[i]->GetKind() == ExprKind::kObject)
                        m_place = NamePlace::kLevel;
                    Print(*children[i], kPrecNone);
                    m_place = outer;
                }
                m_out += u')';
                break;
            }
        }
    }

    // Items run from index first onward, separated by commas, each printed bare.
    void PrintList(const ExprNode& node, size_t first) {
        EachOperand(node, first, [&](const ExprNode& item, bool isFirst) {
            if (!isFirst) m_out += u", ";
            Print(item, kPrecNone);
        });
    }

    // The children are walked directly, so that deep nesting costs no more stack than
    // before; only a packed list, whose items are shallow, goes through ForEachOperand.
    template <class Visit>
    static void EachOperand(const ExprNode& node, size_t first, Visit visit) {
        // Stored children come first, from index first onward; packed operands, if the node holds
        // more operands than children, follow.
        const auto& children = node.GetChildren();
        for (size_t i = first; i < children.size(); ++i) visit(*children[i], i == first);
        if (node.GetOperandCount() == children.size()) return;
        // isFirst stays true only when no child was visited. For example, with first equal to 1
        // and a single child, the first packed item is the list's first item.
        bool isFirst = children.size() <= first;
        node.ForEachOperand(std::max(first, children.size()), [&](const ExprNodePtr& item) {
            visit(*item, isFirst);
            isFirst = false;
        });
    }

    void PrintCase(const ExprNode& node) {
        const auto& children = node.GetChildren();
        size_t i = 0;
        m_out += u"CASE";
        if (node.HasCaseOperand()) {
            m_out += u' ';
            Print(*children[i++], kPrecNone);
        }
        // With an ELSE, the last child is its result and the WHEN/THEN pairs stop before it. For
        // CASE x WHEN 1 THEN 'a' ELSE 'b' END there are four children: i starts at 1 and whenEnd
        // is 3, giving one pair.
        const size_t whenEnd = children.size() - (node.HasElse() ? 1 : 0);
        for (; i + 1 < whenEnd; i += 2) {
            m_out += u" WHEN ";
            Print(*children[i], kPrecNone);
            m_out += u" THEN ";
            Print(*children[i + 1], kPrecNone);
        }
        if (node.HasElse()) {
            m_out += u" ELSE ";
            Print(*children.back(), kPrecNone);
        }
        m_out += u" END";
    }

    void PrintName(const ExprNode& node) {
        // A found object's current name takes precedence over the name stored when the text was
        // read, so a renamed object prints under its new name. m_parts holds views into the
        // object's or the node's strings.
        const ARpObject* object = m_gateway ? m_gateway->FindObject(node.GetObjectLink()) : nullptr;
        if (object)
            object->QualifiedNameViews(m_parts);
        else
            m_parts.assign(node.GetNameParts().begin(), node.GetNameParts().end());
        // An object the gateway no longer holds is reported under the name it was read by. A found
        // object is reported under its printed name when that name, read again in the current
        // place, would give another object or none.
        if (m_readBack && !object)
            AddOnce(m_readBack->missing, QuoteNameParts(node.GetNameParts()));
        else if (m_readBack && !ReadsBackAs(*object, m_place, *m_gateway, m_parts))
            AddOnce(m_readBack->misread, QuoteNameParts(std::vector<VxString>(m_parts.begin(), m_parts.end())));
        for (size_t i = 0; i < m_parts.size(); ++i) {
            if (i) m_out += u'.';
            Quote(m_parts[i], u'"');
        }
    }

    // Within the quotes the quote character is doubled: O'Brien prints as 'O''Brien'. A text that
    // needs escapes is written entirely in the U& form instead.
    void Quote(VxStringView text, char16_t quote) {
        if (NeedsEscapes(text)) return QuoteEscaped(text, quote);
        m_out += quote;
        size_t start = 0;
        // Each segment is appended up to and including the quote that ends it, and then that quote
        // is written once more.
        for (size_t hit; (hit = text.find(quote, start)) != VxStringView::npos; start = hit + 1) {
            m_out.append(text.substr(start, hit + 1 - start));
            m_out += quote;
        }
        m_out.append(text.substr(start));
        m_out += quote;
    }

    // A line end would come back from a script as another one, and some characters no
    // script carries at all (other control characters, U+FFFE, U+FFFF, half of a surrogate
    // pair): such a text is written U&'...', each of them as a backslash and four
    // hexadecimal digits.
    static bool MustEscape(VxStringView text, size_t i) {
        const char16_t c = text[i];
        // A tab is written as it stands; every other control character is escaped.
        if (c < 0x20) return c != u'\t';
        if (c == 0xFFFE || c == 0xFFFF) return true;
        // A high surrogate is escaped unless a low one follows it, and a low surrogate unless a
        // high one precedes it. For example, D83D at the end of the text is escaped, while the
        // pair D83D DE00 is written as it stands.
        if (c >= 0xD800 && c <= 0xDBFF) return i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
        if (c >= 0xDC00 && c <= 0xDFFF) return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
        return false;
    }

    static bool NeedsEscapes(VxStringView text) {
        for (size_t i = 0; i < text.size(); ++i)
            if ((text[i] < 0x20 || text[i] >= 0xD800) && MustEscape(text, i)) return true;
        return false;
    }

    void QuoteEscaped(VxStringView text, char16_t quote) {
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        m_out += u"U&";
        m_out += quote;
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            // In this form both the quote and the backslash are doubled.
            if (c == quote || c == u'\\') {
                m_out += c;
                m_out += c;
            } else if (MustEscape(text, i)) {
                m_out += u'\\';
                // Four hexadecimal digits, most significant first: a line feed (0x000A) becomes
                // \000A.
                for (int shift = 12; shift >= 0; shift -= 4) m_out += kHex[(c >> shift) & 0xF];
            } else {
                m_out += c;
            }
        }
        m_out += quote;
    }

    ARpGateway* m_gateway;
    ExprNameReadBack* m_readBack;  // null: printing alone
    NamePlace m_place;             // of the names being printed
    VxString m_out;
    std::vector<VxStringView> m_parts;  // of the name being printed
};

}  // namespace

// The five flags are ignored; the output is the same whatever they are set to.
VxString ToPrettyStringVisitor::StringFrom(const Expr& expr, ARpGateway* gateway, bool, bool, bool, bool, bool,
                                           ExprNameReadBack* readBack, ExprType kind) {
    // An empty expression prints as empty text, which the parser reads back as the empty
    // expression.
    if (expr.IsEmpty()) return {};
    Printer printer(gateway, readBack, kind);
    printer.Print(*expr.GetRoot(), kPrecNone);
    return printer.Take();
}

VxString ToPrettyStringVisitor::StringFrom(const Expr& expr, ARpGateway* gateway, const Ref<ARpObject>&,
                                           const std::vector<VxString>&, bool, ExprNameReadBack* readBack,
                                           ExprType kind) {
    // The object and the name list are ignored; only gateway, readBack and kind are passed on.
    return StringFrom(expr, gateway, false, false, false, false, false, readBack, kind);
}
