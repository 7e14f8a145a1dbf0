#pragma once
// An expression of the platform's expression language: an immutable tree, cheap to
// copy. Objects are referred to by identifier. This is the header to include: it brings
// the tree nodes (ExprNode.h), the parser (ExprParser.h) and the printer (ExprPrinter.h).
#include <cstddef>
#include <cstdint>
#include <memory>

// How an expression is read: 0 for business-model expressions, 1 for physical ones.
enum ExprType : int32_t { kExprLogical = 0, kExprPhysical = 1 };

class ExprNode;  // the expression library's tree node

class Expr {
public:
    Expr() = default;
    explicit Expr(std::shared_ptr<const ExprNode> root) : m_root(std::move(root)) {}

    bool IsEmpty() const { return !m_root; }
    // The number of nodes of the tree; 0 for the empty expression.
    size_t Size() const;
    void Clear() { m_root.reset(); }
    const std::shared_ptr<const ExprNode>& GetRoot() const { return m_root; }

    // Equal trees: the same structure, values and objects.
    bool operator==(const Expr& other) const;

private:
    std::shared_ptr<const ExprNode> m_root;
};

#include "platform/expr/ExprNode.h"
#include "platform/expr/ExprParser.h"
#include "platform/expr/ExprPrinter.h"
