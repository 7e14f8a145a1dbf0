#pragma once
// A node of an expression tree. Nodes are immutable and shared, so subtrees can be
// reused freely; they are made only through the factories below, which keep the
// invariants the printer relies on (upper-case function and type names, canonical
// decimal text, bounded depth).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ErrorMessage.h"
#include "platform/core/VxString.h"
#include "platform/model/ARpObject.h"
#include "platform/model/VoidID.h"

class ExprNode;

// The digits of an expression's numbers: ASCII only, whatever the locale.
inline bool IsExprDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

using ExprNodePtr = std::shared_ptr<const ExprNode>;

// The items of a list as they are gathered, for ExprNode::In: once a list holds enough of
// them and all are constants, they are packed as they come (see ExprNode).
class ExprList {
public:
    void Add(ExprNodePtr item);
    size_t Size() const { return m_nodes.size() + static_cast<size_t>(m_packedCount); }

private:
    friend class ExprNode;
    std::vector<ExprNodePtr> m_nodes;
    VxString m_packed;
    int64_t m_packedCount = 0;
    uint32_t m_depth = 0;
    size_t m_size = 0;
};

// Raised by the factories for a node that would be deeper than ExprNode::kMaxDepth.
class ExprDepthError : public ErrorMessage {
public:
    ExprDepthError();
};

enum class ExprKind : uint8_t {
    kInteger,  // GetInteger
    kDecimal,  // GetText: canonical digits
    kString,   // GetText
    kNull,
    kBoolean,   // GetBoolean
    kObject,    // GetObjectLink, GetNameParts
    kUnary,     // GetOp; child 0
    kBinary,    // GetOp; two or more operands, the operator applied from the left:
                // ((operand 0 op operand 1) op operand 2) ...; a comparison has exactly two
    kIsNull,    // IsNegated; child 0
    kIn,        // IsNegated; operand 0 the value, then the list
    kBetween,   // IsNegated; value, low, high
    kLike,      // IsNegated; value, pattern, escape when HasEscape
    kCase,      // [operand when HasCaseOperand], (when, then)..., [else when HasElse]
    kCast,      // GetText: type name; GetTypeParams; child 0
    kFunction,  // GetText: name; IsDistinct; IsCountStar (then no children)
};

enum class ExprOp : uint8_t {
    kNone,
    // unary
    kNot,
    kNegate,
    // binary
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kConcat,
    kEqual,
    kNotEqual,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kAnd,
    kOr,
};

// How tightly constructs bind, loosest first; the parser and the printer share it, so that
// what is printed parses back to the same tree.
enum ExprPrecedence : int {
    kPrecNone = 0,
    kPrecOr,
    kPrecAnd,
    kPrecNot,
    kPrecPredicate,  // comparisons, IS NULL, IN, BETWEEN, LIKE
    kPrecConcat,
    kPrecAdditive,
    kPrecTerm,
    kPrecUnary,
    kPrecPrimary,
};
// The precedence of a binary operator; kPrecNone for any other.
ExprPrecedence BinaryPrecedence(ExprOp op);

class ExprNode {
public:
    // Trees deeper than this are refused, so that the recursive walks over them (print,
    // compare, destroy) cannot exhaust the stack. A run of one operator is one node, so
    // only real nesting counts: parentheses around a looser operator, operands of another
    // operator, function calls, CASE, CAST, predicates and prefix operators.
    static constexpr uint32_t kMaxDepth = 256;

    // The factories raise ExprDepthError for a result deeper than kMaxDepth, and
    // ErrorMessage for a null child, an operator of the wrong arity, malformed decimal
    // text, or a function or type name that is not a plain identifier.
    // A negative value other than the smallest is kept as the negation of its magnitude,
    // the tree its text reads back as; the smallest is an integer of its own.
    static ExprNodePtr Integer(int64_t value);
    // Digits with an optional fraction and exponent ("1.50", "2e-3", ".5"); kept in a
    // canonical form so that equal texts mean equal values. A plain integer that fits in
    // 64 bits gets a ".0" so that it never reads back as an integer literal.
    static ExprNodePtr Decimal(VxStringView text);
    static ExprNodePtr String(VxString value);
    static ExprNodePtr Null();
    static ExprNodePtr Boolean(bool value);
    // The name parts are those the reference was resolved under; they are kept for
    // printing when the object is not in the repository at hand. A reference made from an
    // identifier alone is untied (see ObjectLink) until an object takes the expression.
    static ExprNodePtr Object(const VoidID& id, std::vector<VxString> nameParts);
    static ExprNodePtr Object(const ObjectLink& link, std::vector<VxString> nameParts);
    static ExprNodePtr Unary(ExprOp op, ExprNodePtr operand);
    // A left operand that applies the same operator (other than a comparison) is extended
    // by the right one rather than nested, so a run of one operator costs no depth; the
    // extension is in place when the caller hands over the only reference to it.
    static ExprNodePtr Binary(ExprOp op, ExprNodePtr left, ExprNodePtr right);
    static ExprNodePtr IsNull(ExprNodePtr value, bool negated);
    static ExprNodePtr In(ExprNodePtr value, std::vector<ExprNodePtr> list, bool negated);
    static ExprNodePtr In(ExprNodePtr value, ExprList list, bool negated);
    static ExprNodePtr Between(ExprNodePtr value, ExprNodePtr low, ExprNodePtr high, bool negated);
    static ExprNodePtr Like(ExprNodePtr value, ExprNodePtr pattern, ExprNodePtr escape, bool negated);
    // operand null: the searched form. elseValue null: no ELSE.
    static ExprNodePtr Case(ExprNodePtr operand, std::vector<std::pair<ExprNodePtr, ExprNodePtr>> whens,
                            ExprNodePtr elseValue);
    // At most two type parameters, none negative.
    static ExprNodePtr Cast(ExprNodePtr value, VxStringView typeName, std::vector<int64_t> typeParams);
    // DISTINCT needs at least one argument.
    static ExprNodePtr Function(VxStringView name, std::vector<ExprNodePtr> args, bool distinct);
    static ExprNodePtr CountStar();

    ExprKind GetKind() const { return m_kind; }
    ExprOp GetOp() const { return m_op; }
    int64_t GetInteger() const { return m_integer; }
    bool GetBoolean() const { return m_integer != 0; }
    const VxString& GetText() const { return m_text; }
    // The object a reference names is ARpGateway::FindObject of its link: once that object
    // is deleted the identifier may name another one.
    const ObjectLink& GetObjectLink() const { return m_object; }
    const VoidID& GetObjectID() const { return m_object.id; }
    const std::vector<VxString>& GetNameParts() const { return m_nameParts; }
    const std::vector<int64_t>& GetTypeParams() const { return m_typeParams; }
    // A long list of constants (the list of an IN, the operands of a run of one operator:
    // kPackAt or more, every one a literal or a negated number) is kept packed, a few bytes
    // an item rather than a node each. The children are then the nodes before it (the
    // value of an IN); the operands are the children and the packed items, each made a
    // node when asked for.
    static constexpr size_t kPackAt = 8;
    const std::vector<ExprNodePtr>& GetChildren() const { return m_children; }
    const ExprNode& GetChild(size_t i) const { return *m_children[i]; }
    size_t GetOperandCount() const { return m_children.size() + static_cast<size_t>(PackedCount()); }
    // The operands from first on, in order.
    void ForEachOperand(size_t first, const std::function<void(const ExprNodePtr&)>& visit) const;
    std::vector<ExprNodePtr> GetOperands() const;

    bool IsNegated() const { return m_flags & kNegatedFlag; }
    bool IsDistinct() const { return m_flags & kDistinctFlag; }
    bool IsCountStar() const { return m_flags & kStarFlag; }
    bool HasEscape() const { return m_flags & kEscapeFlag; }
    bool HasCaseOperand() const { return m_flags & kOperandFlag; }
    bool HasElse() const { return m_flags & kElseFlag; }

    // 1 for a leaf.
    uint32_t GetDepth() const { return m_depth; }
    // Nodes of the tree, shared subtrees counted each time; saturates.
    size_t GetSize() const { return m_size; }

    // Structural equality; object references are equal when their identifiers are (when
    // both are null, when their names are). Trees of two repositories that number their
    // objects alike compare so. With sameObjects, references must also be tied alike, to
    // the same object of each identifier (see ObjectLink).
    static bool Equal(const ExprNode& a, const ExprNode& b, bool sameObjects = false);
    // The tree with each untied reference tied to the object that holds its identifier
    // now; the very node when it holds none.
    static ExprNodePtr TieObjects(const ExprNodePtr& node, const ARpGateway& gateway);

    // Upper-cases ASCII letters; function and type names are kept this way.
    static VxString ToUpperAscii(VxStringView text);
    // Words of the language that cannot name a function or a type; any letter case.
    static bool IsReservedWord(VxStringView word);
    // Letters, digits and underscores, not starting with a digit.
    static bool IsIdentifier(VxStringView word);

private:
    enum : uint8_t {
        kNegatedFlag = 1,
        kDistinctFlag = 2,
        kStarFlag = 4,
        kEscapeFlag = 8,
        kOperandFlag = 16,
        kElseFlag = 32,
    };

    explicit ExprNode(ExprKind kind) : m_kind(kind) {}
    // A node with a packed list keeps it in m_text and their number in m_integer.
    bool HasPackedList() const { return m_kind == ExprKind::kIn || m_kind == ExprKind::kBinary; }
    int64_t PackedCount() const { return HasPackedList() ? m_integer : 0; }
    static std::shared_ptr<ExprNode> Make(ExprKind kind, std::vector<ExprNodePtr> children);

    ExprKind m_kind;
    ExprOp m_op = ExprOp::kNone;
    uint8_t m_flags = 0;
    uint32_t m_depth = 1;
    size_t m_size = 1;
    int64_t m_integer = 0;
    VxString m_text;
    ObjectLink m_object;
    std::vector<VxString> m_nameParts;
    std::vector<int64_t> m_typeParams;
    std::vector<ExprNodePtr> m_children;
};
