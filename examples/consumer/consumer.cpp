// A program that uses the installed library, as any application would: it builds a small
// physical repository in code, writes it as a script, executes the script into a fresh
// repository and checks that nothing was lost; then it uses each of the other entry
// points once and shows how each one reports a failure.
//
//   quorvex-consumer [SCHEMA.xsd]
//
// The schema defaults to the installed one (QX_SCHEMA, given by the build). The library
// prints its parse messages to standard error; this program prints its checks to standard
// output. Exit status 0 when every check holds, 1 otherwise.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/QuorvexParser.h"
#include "platform/classes/Classes.h"
#include "platform/core/ErrorMessage.h"
#include "platform/core/RawFile.h"
#include "platform/model/ARpGateway.h"
#include "platform/model/Conditions.h"

namespace {

int g_failures = 0;

void Check(bool holds, const std::string& what) {
    std::printf("%s %s\n", holds ? "ok  " : "FAIL", what.c_str());
    if (!holds) ++g_failures;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// --- Building a repository in code ---------------------------------------------------
//
// The repository (ARpGateway) creates and owns every object; a Ref<T> is a cheap handle
// to one. An object is placed by setting its container (SetParentFolder, SetTable, ...),
// which also gives it its qualified name; a relation (a key's columns) is an ordered
// list of instances that the owner stores.

template <class T>
Ref<T> Create(ARpGateway& repository, const VxString& name) {
    Ref<T> object(repository.CreateObject(T::GetClassMetaClass().GetTypeID()));
    object->SetName(name);
    return object;
}

Ref<AColumn> AddColumn(ARpGateway& repository, const Ref<ATable>& table, const VxString& name, VxDataType type,
                       int32_t precision, bool nullable) {
    Ref<AColumn> column = Create<AColumn>(repository, name);
    column->SetTable(table);
    VxTypeInfo info;
    info.dataType = type;
    info.precision = precision;
    info.nullable = nullable;
    column->SetTypeInfo(info);
    return column;
}

// Database "Sales" with catalog "Shop" and schema "dbo"; table "Orders" with three
// columns and the primary key "PK_Orders" over OrderId.
void BuildSales(ARpGateway& repository) {
    Ref<ADatabase> database = Create<ADatabase>(repository, u"Sales");
    database->SetTargetType(ServerInfo::kSQLServer2005);
    database->SetDescription(u"Orders of the sales department.");

    Ref<ACatalog> catalog = Create<ACatalog>(repository, u"Shop");
    catalog->SetDatabase(database);
    Ref<ASchema> schema = Create<ASchema>(repository, u"dbo");
    schema->SetParentFolder(catalog);

    Ref<ATable> orders = Create<ATable>(repository, u"Orders");
    orders->SetParentFolder(schema);
    orders->SetRowCount(830);

    Ref<AColumn> orderId = AddColumn(repository, orders, u"OrderId", kVxInteger, 10, false);
    AddColumn(repository, orders, u"Customer", kVxVarChar, 80, true);
    AddColumn(repository, orders, u"Amount", kVxDouble, 0, true);

    Ref<ATableKey> key = Create<ATableKey>(repository, u"PK_Orders");
    key->SetTable(orders);
    ARelation::InsertRelationship(key->GetColumns().GetRelID(), {key, orderId});
}

// Looks an object up by class and qualified name; an empty handle when there is none.
template <class T>
Ref<T> Find(const ARpGateway& repository, std::vector<VxString> qualifiedName) {
    std::vector<VoidID> ids;
    repository.FindObjects(NamedInterfaceTypeCondition(T::GetClassMetaClass().GetTypeID(), qualifiedName, false), ids);
    return ids.empty() ? Ref<T>() : Ref<T>(repository.GetObject(ids.front()));
}

// A qualified name has a part per container: database, catalog, schema, table. (A schema
// directly in a database has an empty catalog part.)
const std::vector<VxString> kOrders{u"Sales", u"Shop", u"dbo", u"Orders"};

std::vector<VxString> InOrders(const VxString& name) {
    std::vector<VxString> qualifiedName = kOrders;
    qualifiedName.push_back(name);
    return qualifiedName;
}

// The values of the executed repository, not only its script.
void CheckSales(const ARpGateway& repository) {
    Ref<ATable> orders = Find<ATable>(repository, kOrders);
    Check(bool(orders), "the executed repository holds the table Sales.Shop.dbo.Orders");
    if (!orders) return;
    Check(orders->GetRowCount() == 830, "the table keeps its row count");
    Ref<AColumn> customer = Find<AColumn>(repository, InOrders(u"Customer"));
    VxTypeInfo type;
    if (customer) customer->GetTypeInfo(type);  // some properties are read into a value
    Check(type.dataType == kVxVarChar && type.precision == 80, "the column Customer keeps its type VARCHAR(80)");
    Ref<ATableKey> key = Find<ATableKey>(repository, InOrders(u"PK_Orders"));
    std::vector<VxString> keyColumns;
    if (key)
        for (RelArgIter<AColumn> it = key->GetColumns(); !it.AtEnd(); ++it) keyColumns.push_back((*it)->GetName());
    Check(keyColumns == std::vector<VxString>{u"OrderId"}, "the key PK_Orders is over OrderId");
}

// --- The entry points -------------------------------------------------------------------

// GenerateQuorvex to a file: the whole repository as a script. The messages of objects
// that could not be written come back in the error text; the result is true only when
// there are none. A file that cannot be opened raises ErrorMessage.
bool WriteScript(ARpGateway& repository, const std::filesystem::path& file) {
    VxString errors;
    const bool ok = QuorvexGenerator::GenerateQuorvex(&repository, /*virtualTable*/ nullptr, errors,
                                                      VxFromUtf8(file.string()), false, false, false, false,
                                                      QuorvexGenerator::kGenerateAll);
    if (!ok) std::fprintf(stderr, "%s", VxToUtf8(errors).c_str());
    return ok;
}

// GenerateQuorvex to a file the caller has opened, here a descriptor of its own: the
// library takes it over and closes it once the script is written.
bool WriteScriptTo(ARpGateway& repository, const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    RefCnt<RawFile> output(new RawFile);
    output->Adopt(fd, VxFromUtf8(file.string()));
    VxString errors;
    return QuorvexGenerator::GenerateQuorvex(&repository, nullptr, errors, output, false, false, false, false,
                                             QuorvexGenerator::kGenerateAll);
}

// ExecuteQuorvex: validates the script against the schema and commits it. A script that
// does not parse or a failed commit gives false (the reasons go to standard error); an
// error found while reading the script's elements raises ErrorMessage.
bool Execute(ARpGateway& repository, const std::filesystem::path& file, const std::string& schema) {
    VxString errors;  // always left empty by this entry point
    bool ok = false;
    try {
        ok = QuorvexParser::ExecuteQuorvex(&repository, VxFromUtf8(file.string()), errors, VxFromUtf8(schema));
    } catch (const ErrorMessage& error) {
        std::fprintf(stderr, "\n%s", error.what());
    }
    std::fputc('\n', stderr);  // the library's lines start with a line feed, and end without one
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // keeps the checks in step with the library's messages
    const std::string schema = argc > 1 ? argv[1] : QX_SCHEMA;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("quorvex-consumer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    // 0. SchemaFiles compiles the schema for the runs that follow and names the files it
    // is read from, its own first, so that a program can keep its output off them.
    std::vector<VxString> schemaFiles;
    Check(QuorvexParser::SchemaFiles(VxFromUtf8(schema), schemaFiles) && !schemaFiles.empty() &&
              VxToUtf8(schemaFiles.front()) == schema,
          "SchemaFiles compiles the schema and names its own file first");
    std::vector<std::filesystem::path> distinct;
    for (const VxString& file : schemaFiles) {
        const std::filesystem::path path = std::filesystem::weakly_canonical(VxToUtf8(file));
        if (std::filesystem::is_regular_file(path) && std::find(distinct.begin(), distinct.end(), path) == distinct.end())
            distinct.push_back(path);
    }
    Check(schemaFiles.size() > 1 && distinct.size() == schemaFiles.size(), "it names each of its files once");

    // 1. Build, write, execute into a fresh repository, write again: the same script.
    ARpGateway original;
    BuildSales(original);
    Check(WriteScript(original, dir / "first.xml"), "GenerateQuorvex writes the repository to a file");

    ARpGateway copy;
    Check(Execute(copy, dir / "first.xml", schema), "ExecuteQuorvex executes it into a fresh repository");
    CheckSales(copy);
    Check(copy.GetObjectCount() == original.GetObjectCount(), "the copy holds as many objects as the original");
    Check(WriteScript(copy, dir / "second.xml"), "GenerateQuorvex writes the copy");
    const std::string first = ReadFile(dir / "first.xml");
    Check(!first.empty() && first == ReadFile(dir / "second.xml"), "the two scripts are equal");
    Check(WriteScriptTo(copy, dir / "adopted.xml") && ReadFile(dir / "adopted.xml") == first,
          "GenerateQuorvex writes the same script to a descriptor the program opened");

    // 2. GenerateQuorvex to a string: the DECLARE section alone, without the file's
    // header and footer. It returns false only when the run itself failed.
    VxString text, errors;
    Check(QuorvexGenerator::GenerateQuorvex(&copy, text, errors, false, false) && errors.empty(),
          "GenerateQuorvex writes the repository to a string");
    Check(!text.empty() && first.find(VxToUtf8(text)) != std::string::npos, "the string is the file's section");

    // The entry points by identifier write nothing and return true.
    std::vector<VoidID> ids;
    copy.FindObjects(LookupAllCondition(), ids);
    VxString nothing;
    Check(QuorvexGenerator::GenerateQuorvex(&copy, ids, nothing, errors, false, false) &&
              QuorvexGenerator::GenerateQuorvexForQueryTool(&copy, ids, nothing, errors) &&
              QuorvexGenerator::GenerateQuorvexForImportRepository(&copy, ids, nothing, errors) && nothing.empty() &&
              errors.empty(),
          "GenerateQuorvex by identifier, GenerateQuorvexForQueryTool and GenerateQuorvexForImportRepository "
          "write nothing");

    // 3. Executing a script again into the repository it built changes nothing.
    Check(Execute(copy, dir / "first.xml", schema), "ExecuteQuorvex executes the script a second time");
    Check(copy.GetObjectCount() == original.GetObjectCount() && WriteScript(copy, dir / "third.xml") &&
              ReadFile(dir / "third.xml") == first,
          "the second execution changed nothing");

    // 4. ExecuteTransactionalQuorvex hands back the identifiers of the new, then the
    // updated objects, and a failed commit's messages in the error text. It matches
    // objects by identifier and name, never by unique number.
    ARpGateway third;
    std::vector<VoidID> changed;
    const VxString schemaFile = VxFromUtf8(schema);
    errors.clear();
    Check(QuorvexParser::ExecuteTransactionalQuorvex(&third, VxFromUtf8((dir / "first.xml").string()), errors,
                                                     changed, schemaFile) &&
              errors.empty(),
          "ExecuteTransactionalQuorvex executes the script into another repository");
    Check(changed.size() == original.GetObjectCount() && third.GetObject(changed.front()),
          "it hands back the identifier of every object it created");
    changed.clear();
    Check(QuorvexParser::ExecuteTransactionalQuorvex(&third, VxFromUtf8((dir / "first.xml").string()), errors,
                                                     changed, schemaFile) &&
              errors.empty() && third.GetObjectCount() == original.GetObjectCount(),
          "executed again into that repository, it updates every object and creates none");

    // 5. GenerateQuorvexForObjectVector: a script that declares some objects and deletes
    // others; it reports only its result. Here the original gains a column and loses its
    // key, and the script carries both changes to the copy.
    Ref<ATable> orders = Find<ATable>(original, kOrders);
    Ref<ATableKey> key = Find<ATableKey>(original, InOrders(u"PK_Orders"));
    if (!orders || !key) {
        Check(false, "the original holds the table and its key");
        return 1;
    }
    Ref<AColumn> note = AddColumn(original, orders, u"Note", kVxVarChar, 200, true);
    VxString changesFile = VxFromUtf8((dir / "changes.xml").string());
    Check(QuorvexGenerator::GenerateQuorvexForObjectVector(&original, {note}, {key}, changesFile),
          "GenerateQuorvexForObjectVector writes a script of changes");
    original.DeleteObject(key->GetID());
    Check(Execute(copy, dir / "changes.xml", schema), "ExecuteQuorvex applies the changes to the copy");
    Check(WriteScript(original, dir / "original.xml") && WriteScript(copy, dir / "copy.xml") &&
              ReadFile(dir / "original.xml") == ReadFile(dir / "copy.xml"),
          "the copy equals the changed original");

    // 6. GenerateExtraQuorvexForDBDragAndDrop: some objects' elements as a text fragment;
    // an empty text, with the messages in the error text, on failure.
    std::vector<Ref<ARpObject>> objects{Ref<ARpObject>(orders)};
    RenameMap renames;
    errors.clear();
    const VxString fragment =
        QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&original, objects, renames, false, errors);
    Check(errors.empty() && VxToUtf8(fragment).starts_with("<PhysicalTable name=\"Orders\""),
          "GenerateExtraQuorvexForDBDragAndDrop writes the table's element");

    // 7. Failures. A script that does not validate: false, the repository untouched.
    std::ofstream(dir / "bad.xml") << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                                      "<Repository><DECLARE><Table/></DECLARE></Repository>\n";
    const size_t before = copy.GetObjectCount();
    Check(!Execute(copy, dir / "bad.xml", schema) && copy.GetObjectCount() == before,
          "a script that does not validate is refused and changes nothing");
    // An output file that cannot be opened raises ErrorMessage.
    bool raised = false;
    try {
        WriteScript(copy, dir / "missing-directory" / "out.xml");
    } catch (const ErrorMessage&) {
        raised = true;
    }
    Check(raised, "GenerateQuorvex raises ErrorMessage when the file cannot be opened");

    std::filesystem::remove_all(dir);
    std::printf("%s\n", g_failures == 0 ? "All checks hold." : "Some checks failed.");
    return g_failures == 0 ? 0 : 1;
}
