#pragma once
// Reads expression text into a tree.
//
// Grammar, loosest binding first; binary operators associate to the left, comparisons
// and the predicates do not chain:
//   expr       := or
//   or         := and { OR and }
//   and        := not { AND not }
//   not        := { NOT } predicate
//   predicate  := concat [ ( = | <> | != | < | <= | > | >= ) concat
//                        | IS [NOT] NULL
//                        | [NOT] IN ( expr { , expr } )
//                        | [NOT] BETWEEN concat AND concat
//                        | [NOT] LIKE concat [ ESCAPE concat ] ]
//   concat     := additive { || additive }
//   additive   := term { ( + | - ) term }
//   term       := unary { ( * | / ) unary }
//   unary      := { - | + } primary                  (unary plus is dropped)
//   primary    := integer | decimal | 'string' | NULL | TRUE | FALSE | name
//               | ( expr ) | CAST ( expr AS type [ ( integer [ , integer ] ) ] )
//               | CASE [ expr ] WHEN expr THEN expr { WHEN expr THEN expr } [ ELSE expr ] END
//               | COUNT ( * ) | identifier ( [ DISTINCT ] [ expr { , expr } ] )
//   name       := "part" { . "part" }                (a double quote in a part is doubled)
// Keywords and function names are case-insensitive. A name refers to a repository
// object and must resolve (see PellamCreateExprTree).
#include <cstdint>
#include <unordered_map>

#include "platform/core/VxString.h"
#include "platform/model/ARpGateway.h"

class Expr;
enum ExprType : int32_t;

// Names known to the caller ahead of the repository, by type identifier and qualified name.
class ExprNameLookup {
public:
    virtual ~ExprNameLookup() = default;
    // The identifier of the object of exactly that type and name, when the caller knows it.
    virtual bool Find(long typeID, const std::vector<VxString>& name, VoidID& id) const = 0;
};

// The plain form: a map.
class ExprNameMap : public ExprNameLookup, public std::unordered_map<TypeIDQName, VoidID> {
public:
    using std::unordered_map<TypeIDQName, VoidID>::unordered_map;
    bool Find(long typeID, const std::vector<VxString>& name, VoidID& id) const override;
};

class SMEPParse {
public:
    // Parses text into expr. A name resolves through the name map first, then through the
    // gateway, trying the object classes in the order of the expression kind (physical:
    // column, variable, logical column, logical level; logical: logical column, logical
    // level, variable, column), then any class in the gateway; the first hit wins.
    // gateway and names may be null. Empty or blank text gives the empty expression.
    // On failure returns false, leaves expr empty and puts into errorText one message
    // that tells where the text went wrong (line and column when it has several lines).
    static bool PellamCreateExprTree(const VxString& text, Expr& expr, VxString& errorText, ARpGateway* gateway,
                                     ExprType kind, const ExprNameLookup* names);
    // Whether the text parses, leaving its names unresolved: a text that fails here fails
    // PellamCreateExprTree whatever the repository holds. Same message on failure.
    static bool CheckSyntax(const VxString& text, VxString& errorText);
};
