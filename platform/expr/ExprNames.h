#pragma once
// Which objects a name of an expression may name where it stands, shared by the parser,
// which resolves names so, and the printer, which tells which printed names would not read
// back as the objects they stand for.
#include <span>
#include <vector>

#include "platform/core/VxString.h"
#include "platform/model/VoidID.h"

class ARpGateway;
class ARpObject;
class ExprNameLookup;
enum ExprType : int32_t;

namespace expr_names {

// The classes a name may be read as, tried in order: a level argument is a level; any other
// name follows the kind of its expression.
enum class NamePlace { kPhysical, kLogical, kLevel };
std::span<const long> ClassesOf(NamePlace place);
NamePlace PlaceOf(ExprType kind);
// Beyond the classes of its place, a name other than a level argument may, as a last
// resort, name an object of any other class of the business model (type identifiers 2000
// to 2999) or of the physical layer (3000 to 3999); never one of the presentation layer,
// security or marketing.
bool IsLastResortClass(long type);
// The argument of a function (upper-case name) that takes a level: AGO(measure, level,
// offset) and TODATE(measure, level). -1 for any other function.
int LevelArgumentOf(VxStringView upperName);

// Whether a name reads as an object where it stands (the name map asked for each class in
// turn, then the gateway, where a bearer the name map says will be gone gives way to one
// that stays), and the identifier of that object; the name map may give the null
// identifier for an object it knows before it exists.
bool ResolveName(const std::vector<VxString>& parts, NamePlace place, const ARpGateway* gateway,
                 const ExprNameLookup* names, VoidID& id);
// Whether the object's qualified name (name, as QualifiedNameViews gives it) reads back as
// the object where it stands, the gateway alone answering.
bool ReadsBackAs(const ARpObject& object, NamePlace place, const ARpGateway& gateway,
                 const std::vector<VxStringView>& name);

// Parts in double quotes (doubled inside), joined by dots.
VxString QuoteNameParts(const std::vector<VxString>& parts);
// Appends the name unless the list holds it.
void AddOnce(std::vector<VxString>& names, VxString name);

}  // namespace expr_names
