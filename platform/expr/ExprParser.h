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
// object and must resolve (see PellamCreateExprTree). A string or a name part may also be
// written U&'...' or U&"...", in which a backslash and four hexadecimal digits stand for
// that UTF-16 unit and two backslashes for one backslash: the printer writes a text so
// when it holds a line end or another character that a script cannot carry as it stands.
// A minus sign directly before 9223372036854775808 makes the smallest 64-bit integer.
#include <cstdint>
#include <unordered_map>
#include <vector>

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
    // Whether the repository's object will be gone by the time the expression is kept: of
    // the objects that bear a name, one that stays is read first.
    virtual bool Leaves(const VoidID&) const { return false; }
};

// The plain form: a map.
class ExprNameMap : public ExprNameLookup, public std::unordered_map<TypeIDQName, VoidID> {
public:
    using std::unordered_map<TypeIDQName, VoidID>::unordered_map;
    bool Find(long typeID, const std::vector<VxString>& name, VoidID& id) const override;
};

// What the printed text of an expression does not give back when it is read again with the
// same kind against the same repository: the names of the objects it names that the
// repository no longer holds (as they were read), and those of the objects whose printed
// name reads as another object or as none. Each once, in the order they stand.
struct ExprNameReadBack {
    std::vector<VxString> missing;
    std::vector<VxString> misread;
    bool IsComplete() const { return missing.empty() && misread.empty(); }
};

class SMEPParse {
public:
    // Parses text into expr. Where a name stands decides the classes of objects it may
    // name, tried in this order: the second argument of AGO and of TODATE, when it is a
    // name, is a logical level; any other name of a physical expression is a column, a
    // variable, a logical column, a logical level or a cube column, and of a logical
    // (business model) expression a logical column, a logical level, a variable, a column
    // or a cube column. The name map is asked for each of these classes in turn, then the
    // gateway; as a last resort a name other than a level argument may name an object of
    // any other class of the business model or the physical layer, never one of the
    // presentation layer, security or marketing. A name the gateway holds is tied to its
    // object (see ObjectLink). gateway and names may be null. Empty or blank text gives the
    // empty expression. On failure returns false, leaves expr empty and puts into errorText
    // one message that tells where the text went wrong (line and column when it has
    // several lines).
    static bool PellamCreateExprTree(const VxString& text, Expr& expr, VxString& errorText, ARpGateway* gateway,
                                     ExprType kind, const ExprNameLookup* names);
    // Whether the printed text of expr, read back with kind against the gateway alone,
    // gives expr again, and if not, which names it loses.
    static ExprNameReadBack CheckReadBack(const Expr& expr, const ARpGateway& gateway, ExprType kind);
    // Whether the text parses, leaving its names unresolved: a text that fails here fails
    // PellamCreateExprTree whatever the repository holds. Same message on failure.
    static bool CheckSyntax(const VxString& text, VxString& errorText);
};
