// Builds a small repository in code, writes it as a script, executes a change script
// into it and writes the result.
//   first-program SCHEMA.xsd CHANGE.xml BEFORE.xml AFTER.xml
#include <cstdio>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"
#include "platform/classes/Classes.h"
#include "platform/core/ErrorMessage.h"
#include "platform/core/FileName.h"
#include "platform/model/ARpGateway.h"

// The repository creates and owns every object; a Ref<T> is a handle to one.
template <class T>
Ref<T> Create(ARpGateway& repository, const VxString& name) {
    Ref<T> object(repository.CreateObject(T::GetClassMetaClass().GetTypeID()));
    object->SetName(name);
    return object;
}

void AddColumn(ARpGateway& repository, const Ref<ATable>& table, const VxString& name, VxTypeInfo type) {
    Ref<AColumn> column = Create<AColumn>(repository, name);
    column->SetTable(table);
    column->SetTypeInfo(type);
}

// The whole repository as a script file; false, with the messages printed, when an
// object could not be written.
bool Write(ARpGateway& repository, const char* file) {
    VxString errors;
    const bool ok = QuorvexGenerator::GenerateQuorvex(&repository, nullptr, errors, VxFromFileName(file), false,
                                                      false, false, false, QuorvexGenerator::kGenerateAll);
    if (!ok) std::fprintf(stderr, "%s\n", VxToUtf8(errors).c_str());
    return ok;
}

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: first-program SCHEMA.xsd CHANGE.xml BEFORE.xml AFTER.xml\n");
        return 2;
    }
    try {
        // What examples/shop.xml declares. Setting a container places an object and
        // gives it its qualified name: "Shop"."Sales"."dbo"."Orders".
        ARpGateway repository;
        Ref<ADatabase> shop = Create<ADatabase>(repository, u"Shop");
        shop->SetTargetType(ServerInfo::kSQLServer2005);
        Ref<ACatalog> sales = Create<ACatalog>(repository, u"Sales");
        sales->SetDatabase(shop);
        Ref<ASchema> dbo = Create<ASchema>(repository, u"dbo");
        dbo->SetParentFolder(sales);
        Ref<ATable> orders = Create<ATable>(repository, u"Orders");
        orders->SetParentFolder(dbo);
        AddColumn(repository, orders, u"OrderID", {{.dataType = kVxInteger, .nullable = false}});
        AddColumn(repository, orders, u"Notes", {{.dataType = kVxVarChar, .precision = 200}});
        if (!Write(repository, argv[3])) return 1;

        // Executing prints its messages to standard error; false when the script does not
        // validate or its commit fails, and the repository is then as it was.
        VxString errors, schema = VxFromFileName(argv[1]);
        if (!QuorvexParser::ExecuteQuorvex(&repository, VxFromFileName(argv[2]), errors, schema)) return 1;
        if (!Write(repository, argv[4])) return 1;
    } catch (const ErrorMessage& error) {  // a file that cannot be opened, a malformed element
        std::fprintf(stderr, "\n%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "\nwrote %s and %s\n", argv[3], argv[4]);
    return 0;
}
