/*
 * Implements Expr's size, comparisons and object tying by passing its root to ExprNode. A missing
 * root is the empty expression: two empty expressions are equal, and an empty one never equals a
 * non-empty one.
 */
#include "platform/expr/Expr.h"

size_t Expr::Size() const { return m_root ? m_root->GetSize() : 0; }

bool Expr::operator==(const Expr& other) const {
    if (!m_root || !other.m_root) return !m_root && !other.m_root;
    return ExprNode::Equal(*m_root, *other.m_root);
}

bool Expr::IsIdentical(const Expr& other) const {
    if (!m_root || !other.m_root) return !m_root && !other.m_root;
    return ExprNode::Equal(*m_root, *other.m_root, true);
}

Expr Expr::TieObjects(const ARpGateway* gateway) const {
    if (!m_root || !gateway) return *this;
    return Expr(ExprNode::TieObjects(m_root, *gateway));
}
