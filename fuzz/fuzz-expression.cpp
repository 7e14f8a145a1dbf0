// Arbitrary text for the expression parser; what parses must print and parse back equal.
#include <cstdlib>

#include "platform/classes/Classes.h"
#include "platform/expr/Expr.h"
#include "platform/model/ARpGateway.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the whole run: a database DB holding table T with
    // column C, so that inputs naming those objects can resolve against the repository.
    static ARpGateway* repository = [] {
        auto* gw = new ARpGateway;
        Ref<ADatabase> database(gw->CreateObject(3023));
        database->SetName(u"DB");
        Ref<ATable> table(gw->CreateObject(3001));
        table->SetName(u"T");
        table->SetParentFolder(Ref<APhysicalDataFolder>(database));
        Ref<AColumn> column(gw->CreateObject(3003));
        column->SetName(u"C");
        column->SetTable(table);
        return gw;
    }();
    const VxString text = VxFromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    // Each input is tried as a logical and as a physical expression. A kind that does not parse is
    // skipped, since only what parses must round-trip.
    for (ExprType kind : {kExprLogical, kExprPhysical}) {
        Expr expression;
        VxString error;
        if (!SMEPParse::PellamCreateExprTree(text, expression, error, repository, kind, nullptr)) continue;
        const VxString printed =
            ToPrettyStringVisitor::StringFrom(expression, repository, false, false, false, false, false);
        Expr again;
        // Printing and parsing again must give an equal tree. A failed reparse or any difference
        // aborts, and the fuzzer reports that as a crash.
        if (!SMEPParse::PellamCreateExprTree(printed, again, error, repository, kind, nullptr) ||
            !(again == expression))
            std::abort();
    }
    return 0;
}
