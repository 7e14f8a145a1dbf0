#pragma once
// Variables and the initialisation blocks that set them: a variable's value is defined by
// an expression; a block names where its values come from (a connection pool or LDAP
// servers), the statement that fetches them, and the blocks that must run before it.
#include "platform/classes/Physical.h"
#include "platform/core/DateTime.h"
#include "platform/expr/Expr.h"
#include "platform/model/Property.h"

class ARpVariable : public ARpObject {
    QX_CLASS(ARpVariable)
public:
    // The block the variable lies in; null when it lies in none.
    Ref<ASessionVariableBlock> GetInitBlock() const;

private:
    QX_MAY_LIE_IN(ASessionVariableBlock)
    QX_PARENT_SETTER(ASessionVariableBlock, SetInitBlock)
    QX_PROPERTY(int32_t, GetSecurityMask, SetSecurityMask, 1)
    QX_PROPERTY(bool, IsSessionVar, SetSessionVar, false)
    QX_EXPR_PROPERTY(GetExpression, SetExpression)
};

class ASessionVariableBlock : public ARpObject {
    QX_CLASS(ASessionVariableBlock)
public:
    // The base time of a new block.
    static inline const VxDateTime kDefaultBaseTime{2001, 1, 1, 0, 0, 0};

private:
    QX_PROPERTY(bool, IsSessionVar, SetSessionVar, false)
    QX_PROPERTY(bool, IsRowWiseInit, SetRowWiseInit, false)
    QX_PROPERTY(bool, IsRowWiseCacheEnabled, SetRowWiseCacheEnabled, true)
    QX_PROPERTY(bool, IsSuccRequired, SetSuccRequired, false)
    QX_PROPERTY(bool, IsEnabled, SetEnabled, true)
    QX_PROPERTY(uint32_t, GetRefreshPeriod, SetRefreshPeriod, 0)
    QX_CHECKED_PROPERTY(VxDateTime, GetBaseTime, SetBaseTime, kDefaultBaseTime, CheckBaseTime)
    QX_LINK(AConnectionPool, GetConnectionPool, SetConnectionPool)
    QX_OUT_PROPERTY(DbSpecificStrings, GetDbSpecificStrings, SetDbSpecificStrings)
    QX_PROPERTY(VxString, GetInitString, SetInitString, {})
    QX_RELATION(ASessionVariableBlock, GetPredecessors)
    QX_RELATION(ARpVariable, GetVariables)
    QX_RELATION(ALdapServer, GetLDAPServers)
};

inline Ref<ASessionVariableBlock> ARpVariable::GetInitBlock() const {
    return Ref<ASessionVariableBlock>::FromObject(GetParentObject());
}
