/*
 * Builds, tells apart and compares the immutable nodes of expression trees. Every factory goes
 * through Make, which requires each operand, caps nesting at kMaxDepth and records the node's
 * depth and a saturating node count. The factory then sets the kind-specific fields. A run of one
 * binary operator other than a comparison is flattened into one node, and an IN list is kept as
 * one node. Once such a node holds kPackAt operands that are all constants, they are packed into
 * m_text as UTF-16 units, with their count in m_integer. ForEachOperand unpacks them for readers.
 * TieObjects copies only the nodes on paths to untied object references.
 */
#include "platform/expr/ExprNode.h"

#include <algorithm>
#include <limits>

#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpGateway.h"

namespace {

// Digit text without leading zeros that a 64-bit integer can hold.
bool FitsInt64(VxStringView digits) {
    // Digit strings of equal length compare lexically in numeric order. 9223372036854775807 has 19
    // digits, so 9223372036854775808 is the same length, compares greater, and does not fit.
    static constexpr std::u16string_view kMax = u"9223372036854775807";
    return digits.size() < kMax.size() || (digits.size() == kMax.size() && digits <= kMax);
}

// Empty when the text is not a decimal number.
VxString CanonicalDecimal(VxStringView text) {
    // Accepts digits, an optional fraction and an optional exponent with a sign, and nothing else,
    // so a leading sign or a trailing space makes the result empty. For example, 007.500e+03
    // yields the int digits 007, the fraction 500 and the exponent 03, which trim to 7.5E3. The
    // text .5 gives 0.5 and 0e5 gives 0.0.
    size_t i = 0;
    const size_t n = text.size();
    size_t intBegin = i;
    while (i < n && IsExprDigit(text[i])) ++i;
    VxStringView intDigits = text.substr(intBegin, i - intBegin);
    VxStringView fracDigits;
    if (i < n && text[i] == u'.') {
        size_t fracBegin = ++i;
        while (i < n && IsExprDigit(text[i])) ++i;
        fracDigits = text.substr(fracBegin, i - fracBegin);
    }
    // A lone dot has no digits on either side and is not a number.
    if (intDigits.empty() && fracDigits.empty()) return {};
    bool negativeExponent = false;
    VxStringView expDigits;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
        size_t expBegin = i;
        while (i < n && IsExprDigit(text[i])) ++i;
        expDigits = text.substr(expBegin, i - expBegin);
        // An e with no digits after it, as in 5e or 5e+, is rejected.
        if (expDigits.empty()) return {};
    }
    if (i != n) return {};

    // When every digit is zero, find_first_not_of gives npos, and min keeps remove_prefix within
    // the view, leaving it empty.
    intDigits.remove_prefix(std::min(intDigits.find_first_not_of(u'0'), intDigits.size()));
    // When every fractional digit is zero, find_last_not_of gives npos, and npos + 1 wraps to 0,
    // emptying the view.
    fracDigits = fracDigits.substr(0, fracDigits.find_last_not_of(u'0') + 1);
    expDigits.remove_prefix(std::min(expDigits.find_first_not_of(u'0'), expDigits.size()));
    // A zero mantissa makes the exponent meaningless.
    if (intDigits.empty() && fracDigits.empty()) expDigits = {};

    VxString out = intDigits.empty() ? VxString(u"0") : VxString(intDigits);
    if (!fracDigits.empty()) {
        out += u'.';
        out += fracDigits;
    }
    if (!expDigits.empty()) {
        out += negativeExponent ? u"E-" : u"E";
        out += expDigits;
    }
    // Otherwise it would read back as an integer literal.
    if (fracDigits.empty() && expDigits.empty() && FitsInt64(intDigits)) out += u".0";
    return out;
}

[[noreturn]] void BadArgument(const char* what) { throw ErrorMessage(u"Invalid expression node: " + VxAscii(what)); }

void Require(const ExprNodePtr& child) {
    if (!child) BadArgument("missing operand");
}

// Node counts stop at the largest size_t instead of wrapping, so max - 1 plus 5 gives max.
size_t SaturatingAdd(size_t a, size_t b) {
    return b > std::numeric_limits<size_t>::max() - a ? std::numeric_limits<size_t>::max() : a + b;
}

bool IsUnaryOp(ExprOp op) { return op == ExprOp::kNot || op == ExprOp::kNegate; }

// Packed constants, in UTF-16 units: a unit below kWide is that integer; otherwise a tag,
// then what it needs: an integer in four units, a text's length in two units and the text,
// or nothing. A negated number is its number after kNegated.
enum : char16_t {
    // The tags take consecutive units from kWide upward, and kLarge shares kWide's value, so any
    // unit below kWide can only be a small integer.
    kWide = 0xF000,
    kLarge = kWide,
    kNegated,
    kDecimalText,
    kStringText,
    kNullItem,
    kFalseItem,
    kTrueItem
};

bool IsPackableLeaf(const ExprNode& node) {
    switch (node.GetKind()) {
        case ExprKind::kInteger:
        case ExprKind::kDecimal:
        // A text's length must fit the two-unit length field that Pack writes.
        case ExprKind::kString: return node.GetText().size() <= UINT32_MAX;
        case ExprKind::kNull:
        case ExprKind::kBoolean: return true;
        default: return false;
    }
}

bool IsPackable(const ExprNode& node) {
    // Only a negated integer or decimal packs, as kNegated followed by its number; any other unary
    // node stays a node.
    if (node.GetKind() == ExprKind::kUnary)
        return node.GetOp() == ExprOp::kNegate &&
               (node.GetChild(0).GetKind() == ExprKind::kInteger || node.GetChild(0).GetKind() == ExprKind::kDecimal);
    return IsPackableLeaf(node);
}

void PackWide(VxString& out, uint64_t value, int units) {
    // Most significant 16 bits first. For example, 70000 in two units is 1 and then 4464.
    for (int i = units - 1; i >= 0; --i) out += static_cast<char16_t>(value >> (16 * i));
}

uint64_t UnpackWide(const VxString& in, size_t& at, int units) {
    uint64_t value = 0;
    // Reads the units back in the order PackWide wrote them and moves at past them.
    for (int i = 0; i < units; ++i) value = value << 16 | in[at++];
    return value;
}

void Pack(const ExprNode& node, VxString& out) {
    switch (node.GetKind()) {
        case ExprKind::kUnary:
            out += kNegated;
            Pack(node.GetChild(0), out);
            return;
        case ExprKind::kInteger: {
            const auto value = static_cast<uint64_t>(node.GetInteger());
            // For example, 7 packs as the single unit 7, and 70000 packs as kLarge then four
            // units. INT64_MIN, the only negative value an integer node holds, casts to 2^63 and
            // takes the long form; the cast back in Unpack restores it.
            if (value < kWide) {
                out += static_cast<char16_t>(value);
            } else {
                out += kLarge;
                PackWide(out, value, 4);
            }
            return;
        }
        case ExprKind::kDecimal:
        case ExprKind::kString:
            out += node.GetKind() == ExprKind::kDecimal ? kDecimalText : kStringText;
            PackWide(out, node.GetText().size(), 2);
            out += node.GetText();
            return;
        case ExprKind::kNull: out += kNullItem; return;
        // Pack is only given nodes that IsPackable admits, so the only kind that reaches here is a
        // boolean.
        default: out += node.GetBoolean() ? kTrueItem : kFalseItem; return;
    }
}

ExprNodePtr Unpack(const VxString& in, size_t& at) {
    // Reads one item starting at at and leaves at just past it, so repeated calls walk a string
    // built by Pack from its start.
    const char16_t tag = in[at++];
    if (tag < kWide) return ExprNode::Integer(tag);
    switch (tag) {
        case kLarge: return ExprNode::Integer(static_cast<int64_t>(UnpackWide(in, at, 4)));
        case kNegated: return ExprNode::Unary(ExprOp::kNegate, Unpack(in, at));
        case kDecimalText:
        case kStringText: {
            const size_t length = UnpackWide(in, at, 2);
            const VxStringView text = VxStringView(in).substr(at, length);
            at += length;
            return tag == kDecimalText ? ExprNode::Decimal(text) : ExprNode::String(VxString(text));
        }
        case kNullItem: return ExprNode::Null();
        default: return ExprNode::Boolean(tag == kTrueItem);
    }
}

// Adds an item to a list held as nodes or as packed items: a list that reaches
// ExprNode::kPackAt constants is packed, and a packed list that takes anything else goes
// back to nodes.
void AddItem(std::vector<ExprNodePtr>& nodes, VxString& packed, int64_t& packedCount, ExprNodePtr item) {
    // While a list is packed, further constants are appended to the string. A non-constant first
    // unpacks every item back into nodes, so a packed list holds nothing but constants.
    if (packedCount > 0) {
        if (IsPackable(*item)) {
            Pack(*item, packed);
            ++packedCount;
            return;
        }
        nodes.reserve(static_cast<size_t>(packedCount) + 1);
        for (size_t at = 0; at < packed.size();) nodes.push_back(Unpack(packed, at));
        // Swapping with an empty string releases the buffer, where clear would keep it.
        VxString().swap(packed);
        packedCount = 0;
    }
    nodes.push_back(std::move(item));
    // Packing happens only when the list has exactly kPackAt operands, all constants. A list that
    // goes past kPackAt, by holding a non-constant at that size or by being unpacked, never packs
    // again.
    if (nodes.size() != ExprNode::kPackAt ||
        !std::all_of(nodes.begin(), nodes.end(), [](const ExprNodePtr& node) { return IsPackable(*node); }))
        return;
    for (const ExprNodePtr& node : nodes) Pack(*node, packed);
    packedCount = static_cast<int64_t>(nodes.size());
    nodes.clear();
}

// A name that reads back as the same function or type name.
void RequireName(VxStringView name) {
    // Function and type names must be plain identifiers that are not reserved words.
    if (!ExprNode::IsIdentifier(name) || ExprNode::IsReservedWord(name)) BadArgument("not a plain identifier");
}

}  // namespace

ExprDepthError::ExprDepthError()
    : ErrorMessage(u"Expression nested more than " + VxAscii(std::to_string(ExprNode::kMaxDepth)) + u" levels deep") {}

// Depth is one more than the deepest operand, and size is one plus the operands' sizes. For
// example, a node over two leaves has depth 2 and size 3. It throws before allocating when an
// operand already sits at kMaxDepth.
std::shared_ptr<ExprNode> ExprNode::Make(ExprKind kind, std::vector<ExprNodePtr> children) {
    uint32_t depth = 0;
    size_t size = 1;
    for (const ExprNodePtr& child : children) {
        Require(child);
        depth = std::max(depth, child->m_depth);
        size = SaturatingAdd(size, child->m_size);
    }
    if (depth >= kMaxDepth) throw ExprDepthError();
    std::shared_ptr<ExprNode> node(new ExprNode(kind));
    node->m_depth = depth + 1;
    node->m_size = size;
    node->m_children = std::move(children);
    return node;
}

ExprNodePtr ExprNode::Integer(int64_t value) {
    // Text gives a negative number as a minus sign and the number, and so does this.
    if (value < 0 && value != INT64_MIN) return Unary(ExprOp::kNegate, Integer(-value));
    auto node = Make(ExprKind::kInteger, {});
    node->m_integer = value;
    return node;
}

ExprNodePtr ExprNode::Decimal(VxStringView text) {
    VxString canonical = CanonicalDecimal(text);
    if (canonical.empty()) BadArgument("malformed decimal number");
    auto node = Make(ExprKind::kDecimal, {});
    node->m_text = std::move(canonical);
    return node;
}

ExprNodePtr ExprNode::String(VxString value) {
    auto node = Make(ExprKind::kString, {});
    node->m_text = std::move(value);
    return node;
}

ExprNodePtr ExprNode::Null() { return Make(ExprKind::kNull, {}); }

ExprNodePtr ExprNode::Boolean(bool value) {
    auto node = Make(ExprKind::kBoolean, {});
    node->m_integer = value ? 1 : 0;
    return node;
}

ExprNodePtr ExprNode::Object(const VoidID& id, std::vector<VxString> nameParts) {
    return Object(ObjectLink{id, ObjectLink::kUntied}, std::move(nameParts));
}

ExprNodePtr ExprNode::Object(const ObjectLink& link, std::vector<VxString> nameParts) {
    if (nameParts.empty()) BadArgument("object reference without a name");
    auto node = Make(ExprKind::kObject, {});
    // A null identifier is stored as a default link, whatever tie state was given.
    node->m_object = link.id.IsNull() ? ObjectLink() : link;
    node->m_nameParts = std::move(nameParts);
    return node;
}

ExprNodePtr ExprNode::TieObjects(const ExprNodePtr& node, const ARpGateway& gateway) {
    // Returns the same pointer when nothing below changes, which lets callers and parents detect
    // that nothing was tied. Packed operands are never visited; they are constants and name no
    // object.
    if (node->m_kind == ExprKind::kObject) {
        // A reference that is already tied, or that has a null identifier, is left as it is.
        if (node->m_object.IsTied() || node->m_object.id.IsNull()) return node;
        auto tied = std::make_shared<ExprNode>(*node);
        tied->m_object = gateway.Tie(node->m_object.id);
        return tied;
    }
    std::vector<ExprNodePtr> children;
    for (size_t i = 0; i < node->m_children.size(); ++i) {
        ExprNodePtr child = TieObjects(node->m_children[i], gateway);
        if (child == node->m_children[i]) continue;
        // The children are copied only at the first operand that changed, and unchanged operands
        // stay shared.
        if (children.empty()) children = node->m_children;
        children[i] = std::move(child);
    }
    if (children.empty()) return node;
    auto tied = std::make_shared<ExprNode>(*node);
    tied->m_children = std::move(children);
    return tied;
}

ExprNodePtr ExprNode::Unary(ExprOp op, ExprNodePtr operand) {
    if (!IsUnaryOp(op)) BadArgument("not a unary operator");
    auto node = Make(ExprKind::kUnary, {std::move(operand)});
    node->m_op = op;
    return node;
}

ExprNodePtr ExprNode::Binary(ExprOp op, ExprNodePtr left, ExprNodePtr right) {
    if (op == ExprOp::kNone || IsUnaryOp(op)) BadArgument("not a binary operator");
    Require(left);
    Require(right);
    // A left-nested run of one operator becomes a single node, so (a + b) + c is one kAdd node
    // with three operands. Comparisons are never merged.
    if (left->m_kind == ExprKind::kBinary && left->m_op == op && BinaryPrecedence(op) != kPrecPredicate) {
        // Checked before left is reused, so a throw leaves left unchanged.
        if (right->m_depth >= kMaxDepth) throw ExprDepthError();
        // No one else holds it, so it may grow: a long run is built in linear time.
        std::shared_ptr<ExprNode> node = left.use_count() == 1 ? std::const_pointer_cast<ExprNode>(std::move(left))
                                                               : std::make_shared<ExprNode>(*left);
        node->m_depth = std::max(node->m_depth, right->m_depth + 1);
        node->m_size = SaturatingAdd(node->m_size, right->m_size);
        // In a binary node, m_text and m_integer hold the packed operands and their count.
        AddItem(node->m_children, node->m_text, node->m_integer, std::move(right));
        return node;
    }
    auto node = Make(ExprKind::kBinary, {std::move(left), std::move(right)});
    node->m_op = op;
    return node;
}

ExprNodePtr ExprNode::IsNull(ExprNodePtr value, bool negated) {
    auto node = Make(ExprKind::kIsNull, {std::move(value)});
    if (negated) node->m_flags |= kNegatedFlag;
    return node;
}

void ExprList::Add(ExprNodePtr item) {
    Require(item);
    m_depth = std::max(m_depth, item->GetDepth());
    m_size = SaturatingAdd(m_size, item->GetSize());
    AddItem(m_nodes, m_packed, m_packedCount, std::move(item));
}

ExprNodePtr ExprNode::In(ExprNodePtr value, std::vector<ExprNodePtr> list, bool negated) {
    ExprList items;
    for (ExprNodePtr& item : list) items.Add(std::move(item));
    return In(std::move(value), std::move(items), negated);
}

ExprNodePtr ExprNode::In(ExprNodePtr value, ExprList list, bool negated) {
    // The tested value is placed ahead of the list's unpacked items as child 0.
    if (list.Size() == 0) BadArgument("empty IN list");
    Require(value);
    if (list.m_depth >= kMaxDepth) throw ExprDepthError();
    list.m_nodes.insert(list.m_nodes.begin(), std::move(value));
    auto node = Make(ExprKind::kIn, std::move(list.m_nodes));
    // Packed items count as deep and as many nodes as they were.
    node->m_depth = std::max(node->m_depth, list.m_depth + 1);
    // A packed list has no nodes left, so Make counted only the tested value, and the list's own
    // total is added here. An unpacked list was already counted by Make through its nodes.
    if (list.m_packedCount > 0) node->m_size = SaturatingAdd(node->m_size, list.m_size);
    node->m_text = std::move(list.m_packed);
    node->m_integer = list.m_packedCount;
    if (negated) node->m_flags |= kNegatedFlag;
    return node;
}

ExprNodePtr ExprNode::Between(ExprNodePtr value, ExprNodePtr low, ExprNodePtr high, bool negated) {
    auto node = Make(ExprKind::kBetween, {std::move(value), std::move(low), std::move(high)});
    if (negated) node->m_flags |= kNegatedFlag;
    return node;
}

ExprNodePtr ExprNode::Like(ExprNodePtr value, ExprNodePtr pattern, ExprNodePtr escape, bool negated) {
    std::vector<ExprNodePtr> children{std::move(value), std::move(pattern)};
    const bool hasEscape = escape != nullptr;
    // The third child is the escape only when kEscapeFlag is set.
    if (hasEscape) children.push_back(std::move(escape));
    auto node = Make(ExprKind::kLike, std::move(children));
    if (negated) node->m_flags |= kNegatedFlag;
    if (hasEscape) node->m_flags |= kEscapeFlag;
    return node;
}

ExprNodePtr ExprNode::Case(ExprNodePtr operand, std::vector<std::pair<ExprNodePtr, ExprNodePtr>> whens,
                           ExprNodePtr elseValue) {
    if (whens.empty()) BadArgument("CASE without WHEN");
    // Children are laid out as an optional operand, then when/then pairs, then an optional else.
    // For example, an operand, two WHENs and an ELSE give 6 children. The flags tell readers
    // whether the first and last children are the optional ones.
    std::vector<ExprNodePtr> children;
    children.reserve(whens.size() * 2 + 2);
    const bool hasOperand = operand != nullptr, hasElse = elseValue != nullptr;
    if (hasOperand) children.push_back(std::move(operand));
    for (auto& [when, then] : whens) {
        children.push_back(std::move(when));
        children.push_back(std::move(then));
    }
    if (hasElse) children.push_back(std::move(elseValue));
    auto node = Make(ExprKind::kCase, std::move(children));
    if (hasOperand) node->m_flags |= kOperandFlag;
    if (hasElse) node->m_flags |= kElseFlag;
    return node;
}

ExprNodePtr ExprNode::Cast(ExprNodePtr value, VxStringView typeName, std::vector<int64_t> typeParams) {
    RequireName(typeName);
    // A CAST takes zero, one or two type parameters, none of them negative.
    if (typeParams.size() > 2 || std::any_of(typeParams.begin(), typeParams.end(), [](int64_t p) { return p < 0; }))
        BadArgument("bad CAST type parameters");
    auto node = Make(ExprKind::kCast, {std::move(value)});
    // Type and function names are stored in ASCII upper case, so varchar and VARCHAR compare
    // equal.
    node->m_text = ToUpperAscii(typeName);
    node->m_typeParams = std::move(typeParams);
    return node;
}

ExprNodePtr ExprNode::Function(VxStringView name, std::vector<ExprNodePtr> args, bool distinct) {
    RequireName(name);
    if (distinct && args.empty()) BadArgument("DISTINCT without an argument");
    auto node = Make(ExprKind::kFunction, std::move(args));
    node->m_text = ToUpperAscii(name);
    if (distinct) node->m_flags |= kDistinctFlag;
    return node;
}

// COUNT(*) has no children; kStarFlag is what sets it apart from a COUNT with no arguments.
ExprNodePtr ExprNode::CountStar() {
    auto node = Make(ExprKind::kFunction, {});
    node->m_text = u"COUNT";
    node->m_flags |= kStarFlag;
    return node;
}

// Visits operands from index first: unpacked children come before packed items. When first is past
// the children, the leading packed items are unpacked and skipped. For an IN node, child 0 is the
// tested value, so first = 1 visits only the list. Packed items are unpacked again on every call,
// so the visited pointers differ from one call to the next.
void ExprNode::ForEachOperand(size_t first, const std::function<void(const ExprNodePtr&)>& visit) const {
    for (size_t i = first; i < m_children.size(); ++i) visit(m_children[i]);
    if (PackedCount() == 0) return;
    size_t at = 0;
    for (size_t i = m_children.size(); i < first; ++i) Unpack(m_text, at);
    while (at < m_text.size()) visit(Unpack(m_text, at));
}

std::vector<ExprNodePtr> ExprNode::GetOperands() const {
    std::vector<ExprNodePtr> operands;
    operands.reserve(GetOperandCount());
    ForEachOperand(0, [&](const ExprNodePtr& operand) { operands.push_back(operand); });
    return operands;
}

// Packed operands are compared as their packed text, through m_text and m_integer.
bool ExprNode::Equal(const ExprNode& a, const ExprNode& b, bool sameObjects) {
    if (&a == &b) return true;
    if (a.m_kind != b.m_kind) return false;
    if (a.m_kind == ExprKind::kObject) {
        // A null identifier names no object, so only the names can tell such references apart.
        if (a.m_object.id.IsNull() || b.m_object.id.IsNull())
            return a.m_object.id == b.m_object.id && a.m_nameParts == b.m_nameParts;
        // Name parts are ignored when both identifiers are set, so references with different names
        // to the same object are equal. sameObjects also compares the tie state of the links.
        return sameObjects ? a.m_object == b.m_object : a.m_object.id == b.m_object.id;
    }
    if (a.m_op != b.m_op || a.m_flags != b.m_flags || a.m_integer != b.m_integer || a.m_text != b.m_text ||
        a.m_typeParams != b.m_typeParams || a.m_children.size() != b.m_children.size())
        return false;
    for (size_t i = 0; i < a.m_children.size(); ++i)
        if (!Equal(*a.m_children[i], *b.m_children[i], sameObjects)) return false;
    return true;
}

VxString ExprNode::ToUpperAscii(VxStringView text) {
    VxString out(text);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return out;
}

bool ExprNode::IsReservedWord(VxStringView word) {
    static constexpr std::u16string_view kWords[] = {
        u"AND", u"AS", u"BETWEEN", u"CASE", u"CAST", u"DISTINCT", u"ELSE", u"END",  u"ESCAPE", u"FALSE",
        u"IN",  u"IS", u"LIKE",    u"NOT",  u"NULL", u"OR",       u"THEN", u"TRUE", u"WHEN",
    };
    // No reserved word is longer than 8 units, so longer words skip the upper-case copy.
    if (word.size() > 8) return false;
    const VxString upper = ToUpperAscii(word);
    return std::find(std::begin(kWords), std::end(kWords), upper) != std::end(kWords);
}

bool ExprNode::IsIdentifier(VxStringView word) {
    auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    // ASCII only: the first character is a letter or an underscore, and the rest may also be
    // digits.
    if (word.empty() || !isLetter(word[0])) return false;
    return std::all_of(word.begin(), word.end(), [&](char16_t c) { return isLetter(c) || IsExprDigit(c); });
}

ExprPrecedence BinaryPrecedence(ExprOp op) {
    switch (op) {
        case ExprOp::kOr: return kPrecOr;
        case ExprOp::kAnd: return kPrecAnd;
        case ExprOp::kEqual:
        case ExprOp::kNotEqual:
        case ExprOp::kLess:
        case ExprOp::kLessEqual:
        case ExprOp::kGreater:
        // Binary uses kPrecPredicate to keep comparisons from being flattened into runs.
        case ExprOp::kGreaterEqual: return kPrecPredicate;
        case ExprOp::kConcat: return kPrecConcat;
        case ExprOp::kAdd:
        case ExprOp::kSubtract: return kPrecAdditive;
        case ExprOp::kMultiply:
        case ExprOp::kDivide: return kPrecTerm;
        // Any operator not listed, unary ones included, has no binary precedence.
        default: return kPrecNone;
    }
}
