#pragma once
// Writes an expression as text that the parser reads back into an equal tree: keywords
// and function names in upper case, single spaces around operators, and only the
// parentheses that precedence and left associativity require.
#include <vector>

#include "platform/core/VxString.h"
#include "platform/model/Ref.h"

class Expr;
class ARpGateway;
struct ExprNameReadBack;
enum ExprType : int32_t;

class ToPrettyStringVisitor {
public:
    // Object references print as fully qualified names, the object's current name when
    // the gateway holds it (so renames show), else the name the reference was read under.
    // The flags, the context object and the context names change nothing: shortening
    // names relative to a context would give text that cannot be read back without it.
    // The empty expression prints as the empty text. gateway may be null. With readBack
    // (and a gateway), printing also finds what the text does not give back when it is read
    // with kind against the gateway (see SMEPParse::CheckReadBack).
    static VxString StringFrom(const Expr& expr, ARpGateway* gateway, bool, bool, bool, bool, bool,
                               ExprNameReadBack* readBack = nullptr, ExprType kind = ExprType{});
    static VxString StringFrom(const Expr& expr, ARpGateway* gateway, const Ref<ARpObject>& context,
                               const std::vector<VxString>& names, bool flag, ExprNameReadBack* readBack = nullptr,
                               ExprType kind = ExprType{});
};
