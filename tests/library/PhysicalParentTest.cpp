// Where the physical handlers put a new object: each class's parent rule, names shorter
// than the rule reads, and elements that name no parent at all.
#include "PhysicalFixture.h"

namespace {
using namespace qxtest;

struct ParentCase {
    const char* what;
    const char* element;  // the element name
    long type;
    // The generic attributes after the element name; {Other} and {OtherUid} stand for a
    // second database's identifier and uid, {DirectId} for the schema "direct"'s identifier,
    // {OrdersUid} for the table Orders' uid and {ColumnId} for its column OrderId's identifier.
    std::string identity;
    std::vector<std::string> parent;  // the parent's qualified name; empty: the commit fails
    std::string failure = "Parent Undefined4";
};

std::string Substituted(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values)
        for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    return text;
}

const std::string kSales = QName({"Sales"});
const std::string kCat = QName({"Sales", "Cat"});
const std::string kDbo = QName({"Sales", "Cat", "dbo"});

const ParentCase kCases[] = {
    // Every class: the parent its parentUid names, else its parentId, else the one its
    // qualified name names by the class's rule.
    // Tables: the innermost folder part that is not empty.
    {"table in database", "PhysicalTable", 3001, "parentName=\"" + QName({"Sales", "", ""}) + "\"", {"Sales"}},
    {"table in catalog", "PhysicalTable", 3001, "parentName=\"" + QName({"Sales", "Cat", ""}) + "\"", {"Sales", "Cat"}},
    {"table in schema", "PhysicalTable", 3001, "parentName=\"" + kDbo + "\"", {"Sales", "Cat", "dbo"}},
    {"table of two parts", "PhysicalTable", 3001, "parentName=\"" + kSales + "\"", {"Sales"}},
    {"table of three parts", "PhysicalTable", 3001, "parentName=\"" + kCat + "\"", {"Sales", "Cat"}},
    {"table parentId wins",
     "PhysicalTable",
     3001,
     "parentName=\"" + kDbo + "\" parentId=\"{DirectId}\"",
     {"Sales", "", "direct"}},
    {"table parentUid wins",
     "PhysicalTable",
     3001,
     "parentName=\"" + kDbo + "\" parentUid=\"{OtherUid}\"",
     {"Other"}},
    {"table of one part with parentId", "PhysicalTable", 3001, "parentId=\"{Other}\"", {"Other"}},
    {"table of one part with parentUid", "PhysicalTable", 3001, "parentUid=\"{OtherUid}\"", {"Other"}},
    {"table of one part", "PhysicalTable", 3001, "", {}},
    // Schemas: the catalog part when not empty, else the database.
    {"schema in catalog", "Schema", 3027, "parentName=\"" + kCat + "\"", {"Sales", "Cat"}},
    {"schema in database", "Schema", 3027, "parentName=\"" + QName({"Sales", ""}) + "\"", {"Sales"}},
    {"schema of two parts", "Schema", 3027, "parentName=\"" + kSales + "\"", {"Sales"}},
    {"schema parentId wins", "Schema", 3027, "parentName=\"" + kCat + "\" parentId=\"{Other}\"", {"Other"}},
    {"schema parentUid wins", "Schema", 3027, "parentName=\"" + kCat + "\" parentUid=\"{OtherUid}\"", {"Other"}},
    {"schema of one part", "Schema", 3027, "", {}},
    // Cube tables: the database of the first part.
    {"cube in schema's database", "CubeTable", 3039, "parentName=\"" + kDbo + "\"", {"Sales"}},
    {"cube by parentId and parentUid",
     "CubeTable",
     3039,
     "parentName=\"" + QName({"Sales", "", ""}) + "\" parentId=\"{Other}\" parentUid=\"{OtherUid}\"",
     {"Other"}},
    {"cube of two parts", "CubeTable", 3039, "parentName=\"" + QName({"Other"}) + "\"", {"Other"}},
    {"cube of one part with parentId", "CubeTable", 3039, "parentId=\"{Other}\"", {"Other"}},
    {"cube under a schema's identifier", "CubeTable", 3039, "parentId=\"{DirectId}\"", {}},
    {"cube of one part", "CubeTable", 3039, "", {}},
    // Display folders: the database the name names without its last part.
    {"folder by name", "PhysicalDisplayFolder", 3037, "parentName=\"" + QName({"Other"}) + "\"", {"Other"}},
    {"folder parentId wins",
     "PhysicalDisplayFolder",
     3037,
     "parentName=\"" + kSales + "\" parentId=\"{Other}\"",
     {"Other"}},
    {"folder of one part with parentId", "PhysicalDisplayFolder", 3037, "parentId=\"{Other}\"", {"Other"}},
    {"folder of one part with parentUid", "PhysicalDisplayFolder", 3037, "parentUid=\"{OtherUid}\"", {"Other"}},
    {"folder of one part", "PhysicalDisplayFolder", 3037, "", {}},
    // The generic rule: parentUid, else parentId, else the name without its last part.
    {"catalog by parentUid",
     "PhysicalCatalog",
     3025,
     "parentName=\"" + kSales + "\" parentId=\"{DirectId}\" parentUid=\"{OtherUid}\"",
     {"Other"}},
    {"catalog by parentId", "PhysicalCatalog", 3025, "parentName=\"" + kSales + "\" parentId=\"{Other}\"", {"Other"}},
    {"catalog by name", "PhysicalCatalog", 3025, "parentName=\"" + QName({"Other"}) + "\"", {"Other"}},
    {"pool by name", "ConnectionPool", 3029, "parentName=\"" + QName({"Other"}) + "\"", {"Other"}},
    {"column by name",
     "PhysicalColumn",
     3003,
     "parentName=\"" + QName({"Sales", "Cat", "", "Customers"}) + "\"",
     {"Sales", "Cat", "", "Customers"}},
    {"key by name",
     "PhysicalKey",
     3008,
     "parentName=\"" + QName({"Sales", "Cat", "dbo", "Orders"}) + "\"",
     {"Sales", "Cat", "dbo", "Orders"}},
    {"foreign key by name",
     "PhysicalForeignKey",
     3006,
     "parentName=\"" + QName({"Sales", "Cat", "dbo", "Orders"}) + "\"",
     {"Sales", "Cat", "dbo", "Orders"}},
    {"cube column by name",
     "CubeColumn",
     3043,
     "parentName=\"" + QName({"Sales", "", "", "SalesCube"}) + "\"",
     {"Sales", "", "", "SalesCube"}},
    {"hierarchy by name",
     "PhysicalHierarchy",
     3041,
     "parentName=\"" + QName({"Sales", "", "", "SalesCube"}) + "\"",
     {"Sales", "", "", "SalesCube"}},
    {"level by name",
     "PhysicalLevel",
     3045,
     "parentName=\"" + QName({"Sales", "", "", "SalesCube", "Geography"}) + "\"",
     {"Sales", "", "", "SalesCube", "Geography"}},
    // A parent of the wrong class is no parent: refused before anything changes.
    {"hierarchy under a table",
     "PhysicalHierarchy",
     3041,
     "parentUid=\"{OrdersUid}\"",
     {},
     "Parent Undefined"},
    {"table under a column",
     "PhysicalTable",
     3001,
     "parentId=\"{ColumnId}\"",
     {},
     "Parent Undefined"},
};

TEST(PhysicalParent, EachClassFindsItsParentByItsOwnRule) {
    for (const ParentCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ARpGateway gateway;
        const FullLayer layer = BuildFullLayer(gateway);
        const Ref<ADatabase> other = Make<ADatabase>(gateway, u"Other");
        const std::string identity = Substituted(c.identity, {{"{Other}", IdText(other)},
                                                              {"{OtherUid}", UidText(other)},
                                                              {"{DirectId}", IdText(layer.dbSchema)},
                                                              {"{OrdersUid}", UidText(layer.orders)},
                                                              {"{ColumnId}", IdText(layer.orderId)}});
        const VoidID id(c.type, 900);
        const std::string element = "<" + std::string(c.element) + " name=\"New\" " + identity + " id=\"" +
                                    VxToUtf8(id.ToString()) + "\">\n</" + c.element + ">\n";
        const Execution run = RunElements(gateway, element);
        EXPECT_EQ(run.raised, "");
        if (c.parent.empty()) {
            EXPECT_FALSE(run.result);
            EXPECT_NE(run.printed.find(c.failure), std::string::npos) << run.printed;
            continue;
        }
        ASSERT_TRUE(run.result) << run.printed;
        const VoidRef created = gateway.GetObject(id);
        ASSERT_TRUE(created);
        ASSERT_TRUE(created->GetParent());
        std::vector<VxString> expected;
        for (const std::string& part : c.parent) expected.push_back(VxFromUtf8(part));
        EXPECT_EQ(created->GetParent()->GetQualifiedNameParts(), expected);
    }
}

// The generic rule raises only for an element that names nothing at all; a name of one
// part gives no parent.
TEST(PhysicalParent, GenericRuleWithoutAnyNameIsParentUndefined) {
    ARpGateway gateway;
    BuildFullLayer(gateway);
    for (const char* element : {"PhysicalCatalog", "ConnectionPool", "PhysicalColumn", "PhysicalKey",
                                "PhysicalForeignKey", "CubeColumn", "PhysicalHierarchy", "PhysicalLevel"}) {
        SCOPED_TRACE(element);
        const Execution run = RunElements(gateway, "\n<" + std::string(element) + ">\n</" + element + ">\n");
        EXPECT_FALSE(run.result);
        EXPECT_NE(run.printed.find("Parent Undefined5"), std::string::npos) << run.printed;
    }
}

}  // namespace
