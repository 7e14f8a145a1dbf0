#include "platform/expr/ExprNode.h"

#include <algorithm>
#include <limits>

#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpGateway.h"

namespace {

// Digit text without leading zeros that a 64-bit integer can hold.
bool FitsInt64(VxStringView digits) {
    static constexpr std::u16string_view kMax = u"9223372036854775807";
    return digits.size() < kMax.size() || (digits.size() == kMax.size() && digits <= kMax);
}

// Empty when the text is not a decimal number.
VxString CanonicalDecimal(VxStringView text) {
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
    if (intDigits.empty() && fracDigits.empty()) return {};
    bool negativeExponent = false;
    VxStringView expDigits;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
        size_t expBegin = i;
        while (i < n && IsExprDigit(text[i])) ++i;
        expDigits = text.substr(expBegin, i - expBegin);
        if (expDigits.empty()) return {};
    }
    if (i != n) return {};

    intDigits.remove_prefix(std::min(intDigits.find_first_not_of(u'0'), intDigits.size()));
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

bool IsUnaryOp(ExprOp op) { return op == ExprOp::kNot || op == ExprOp::kNegate; }

// A name that reads back as the same function or type name.
void RequireName(VxStringView name) {
    if (!ExprNode::IsIdentifier(name) || ExprNode::IsReservedWord(name)) BadArgument("not a plain identifier");
}

}  // namespace

ExprDepthError::ExprDepthError()
    : ErrorMessage(u"Expression nested more than " + VxAscii(std::to_string(ExprNode::kMaxDepth)) + u" levels deep") {}

std::shared_ptr<ExprNode> ExprNode::Make(ExprKind kind, std::vector<ExprNodePtr> children) {
    uint32_t depth = 0;
    size_t size = 1;
    for (const ExprNodePtr& child : children) {
        Require(child);
        depth = std::max(depth, child->m_depth);
        size = child->m_size > std::numeric_limits<size_t>::max() - size ? std::numeric_limits<size_t>::max()
                                                                         : size + child->m_size;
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
    node->m_object = link.id.IsNull() ? ObjectLink() : link;
    node->m_nameParts = std::move(nameParts);
    return node;
}

ExprNodePtr ExprNode::TieObjects(const ExprNodePtr& node, const ARpGateway& gateway) {
    if (node->m_kind == ExprKind::kObject) {
        if (node->m_object.IsTied() || node->m_object.id.IsNull()) return node;
        auto tied = std::make_shared<ExprNode>(*node);
        tied->m_object = gateway.Tie(node->m_object.id);
        return tied;
    }
    std::vector<ExprNodePtr> children;
    for (size_t i = 0; i < node->m_children.size(); ++i) {
        ExprNodePtr child = TieObjects(node->m_children[i], gateway);
        if (child == node->m_children[i]) continue;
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
    auto node = Make(ExprKind::kBinary, {std::move(left), std::move(right)});
    node->m_op = op;
    return node;
}

ExprNodePtr ExprNode::IsNull(ExprNodePtr value, bool negated) {
    auto node = Make(ExprKind::kIsNull, {std::move(value)});
    if (negated) node->m_flags |= kNegatedFlag;
    return node;
}

ExprNodePtr ExprNode::In(ExprNodePtr value, std::vector<ExprNodePtr> list, bool negated) {
    if (list.empty()) BadArgument("empty IN list");
    list.insert(list.begin(), std::move(value));
    auto node = Make(ExprKind::kIn, std::move(list));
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
    if (hasEscape) children.push_back(std::move(escape));
    auto node = Make(ExprKind::kLike, std::move(children));
    if (negated) node->m_flags |= kNegatedFlag;
    if (hasEscape) node->m_flags |= kEscapeFlag;
    return node;
}

ExprNodePtr ExprNode::Case(ExprNodePtr operand, std::vector<std::pair<ExprNodePtr, ExprNodePtr>> whens,
                           ExprNodePtr elseValue) {
    if (whens.empty()) BadArgument("CASE without WHEN");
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
    if (typeParams.size() > 2 || std::any_of(typeParams.begin(), typeParams.end(), [](int64_t p) { return p < 0; }))
        BadArgument("bad CAST type parameters");
    auto node = Make(ExprKind::kCast, {std::move(value)});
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

ExprNodePtr ExprNode::CountStar() {
    auto node = Make(ExprKind::kFunction, {});
    node->m_text = u"COUNT";
    node->m_flags |= kStarFlag;
    return node;
}

bool ExprNode::Equal(const ExprNode& a, const ExprNode& b, bool sameObjects) {
    if (&a == &b) return true;
    if (a.m_kind != b.m_kind) return false;
    if (a.m_kind == ExprKind::kObject) {
        // A null identifier names no object, so only the names can tell such references apart.
        if (a.m_object.id.IsNull() || b.m_object.id.IsNull())
            return a.m_object.id == b.m_object.id && a.m_nameParts == b.m_nameParts;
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
    if (word.size() > 8) return false;
    const VxString upper = ToUpperAscii(word);
    return std::find(std::begin(kWords), std::end(kWords), upper) != std::end(kWords);
}

bool ExprNode::IsIdentifier(VxStringView word) {
    auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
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
        case ExprOp::kGreaterEqual: return kPrecPredicate;
        case ExprOp::kConcat: return kPrecConcat;
        case ExprOp::kAdd:
        case ExprOp::kSubtract: return kPrecAdditive;
        case ExprOp::kMultiply:
        case ExprOp::kDivide: return kPrecTerm;
        default: return kPrecNone;
    }
}
