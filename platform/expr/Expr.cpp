#include "platform/expr/Expr.h"

// Placeholder until the expression library lands.
struct ExprNode {};
size_t Expr::Size() const { return m_root ? 1 : 0; }
bool Expr::operator==(const Expr& other) const { return m_root == other.m_root; }
