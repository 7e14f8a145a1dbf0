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
class ARpGateway;

class Expr {
public:
    Expr() = default;
    explicit Expr(std::shared_ptr<const ExprNode> root) : m_root(std::move(root)) {}

    bool IsEmpty() const { return !m_root; }
    // The number of nodes of the tree; 0 for the empty expression.
    size_t Size() const;
    void Clear() { m_root.reset(); }
    const std::shared_ptr<const ExprNode>& GetRoot() const { return m_root; }

    // Equal trees: the same structure, values and object identifiers.
    bool operator==(const Expr& other) const;
    // Equal, and each identifier tied alike (see ObjectLink): the very same objects.
    bool IsIdentical(const Expr& other) const;

    // The expression with each object it names by identifier alone tied to the object
    // that holds the identifier in the gateway now (see ObjectLink), as an object of the
    // repository keeps it; itself when there is nothing to tie or no gateway.
    Expr TieObjects(const ARpGateway* gateway) const;

private:
    std::shared_ptr<const ExprNode> m_root;
};

#include "platform/expr/ExprNode.h"
#include "platform/expr/ExprParser.h"
#include "platform/expr/ExprPrinter.h"
