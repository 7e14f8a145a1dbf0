// A value word that the reader does not know reads as its default, as stored scripts of
// other versions need, and says so on standard error with the line, the attribute, the
// word and the reading, on both roads; known words (the reader's own and the writer's
// word for the default) and empty ones say nothing. A name that no qualified name can
// carry is refused as written, at its line.
#include <functional>

#include "HostileFixture.h"
#include "SecurityFixture.h"
#include "TableSourceFixture.h"
#include "platform/classes/Security.h"

namespace {
using namespace qxtest;

const std::string kPool = "<ConnectionPool name=\"Main Pool\" parentName='\"Sales\"' ";
const std::string kOrders = "<PhysicalTable name=\"Orders\" parentName='\"Sales\".\"Cat\".\"dbo\"' ";
const std::string kOrderId = "<PhysicalColumn name=\"OrderId\" parentName='\"Sales\".\"Cat\".\"dbo\".\"Orders\"' ";
const std::string kAmount = "<CubeColumn name=\"Amount\" parentName='\"Sales\".\"\".\"\".\"SalesCube\"' ";
const std::string kGeography = "<PhysicalHierarchy name=\"Geography\" parentName='\"Sales\".\"\".\"\".\"SalesCube\"' ";

// Looks the object up by type and a one-part name; an empty Ref comes back when there is no match
// or more than one, so a caller can tell "not made exactly once" from a real value.
Ref<ARpObject> Named(ARpGateway& gateway, const AMetaClass& meta, const VxString& name) {
    const std::vector<VoidID> ids = NamedIds(gateway, meta.GetTypeID(), {name});
    return ids.size() == 1 ? gateway.GetObject(ids[0]) : Ref<ARpObject>();
}

// One case for the first test: an element placed in a script, the warning it must raise, and how
// to read the stored value back as an int64_t so enums of different types compare alike.
struct WordRow {
    std::string element;  // on line 4
    std::string warning;  // what standard error must hold; empty: no warning at all
    // Takes the gateway as well as the layer because some objects, such as the user, exist only
    // once the script has made them and must be found by name.
    std::function<int64_t(ARpGateway&, const FullLayer&)> reading;
    int64_t expected;
};

// Builds the exact warning text with the line fixed at 4. For example, Said("type", "selecct",
// "none") yields: WARNING : line no 4 : The word "selecct" of attribute type is not known and
// reads as none.
std::string Said(const std::string& attribute, const std::string& word, const std::string& readsAs) {
    return "WARNING : line no 4 : The word \"" + word + "\" of attribute " + attribute + " is not known and reads as " +
           readsAs;
}

// A run that succeeds and prints the warning once, or no warning at all where none is due.
void ExpectWarned(const Execution& run, const std::string& warning) {
    // An ASSERT here leaves only this helper, not the test, so callers must check run.result again
    // before reading values.
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    // An empty warning means silence. Otherwise the warning must start a line and be followed by a
    // space, and it must appear exactly once, so a repeated warning still fails.
    if (warning.empty())
        EXPECT_EQ(run.printed.find("WARNING"), std::string::npos) << run.printed;
    else
        EXPECT_EQ(Occurrences(run.printed, "\n" + warning + " "), 1u) << run.printed;
}

// Each row is run on both entry points against a freshly built full layer. The element either
// changes the layer's object or makes the user.
TEST(UnknownWords, ReadAsTheirDefaultsWithAWarningOnBothRoads) {
    // The user is made by the script itself, so it is found by name. A -1 result means it was not
    // made exactly once, which never equals an expected status.
    const auto user = [](ARpGateway& gw, const FullLayer&) -> int64_t {
        Ref<ARpObject> object = Named(gw, AUser::GetClassMetaClass(), u"U");
        return object ? Ref<AUser>(object)->GetLogStatisticsStatus() : -1;
    };
    // Unknown words sit beside known ones that read as the same default: the reader's own word
    // (none, unknown, Default, DISABLE) and an empty value. The known ones must stay silent.
    const std::vector<WordRow> rows = {
        {kOrders + "type=\"selecct\"/>", Said("type", "selecct", "none"),
         [](ARpGateway&, const FullLayer& l) { return l.orders->GetTableType(); }, kTableTypeNone},
        {kOrders + "type=\"none\"/>", "", [](ARpGateway&, const FullLayer& l) { return l.orders->GetTableType(); },
         kTableTypeNone},
        {kOrders + "type=\"\"/>", "", [](ARpGateway&, const FullLayer& l) { return l.orders->GetTableType(); },
         kTableTypeNone},
        {kPool + "isolationLevel=\"SERIALIZABLEE\"/>", Said("isolationLevel", "SERIALIZABLEE", "none"),
         [](ARpGateway&, const FullLayer& l) { return l.pool->GetIsolationLevel(); }, 0},
        {kPool + "type=\"ODBC999\"/>", Said("type", "ODBC999", "Default"),
         [](ARpGateway&, const FullLayer& l) { return l.pool->GetCallInterface(); }, 0},
        {kPool + "type=\"Default\"/>", "", [](ARpGateway&, const FullLayer& l) { return l.pool->GetCallInterface(); },
         0},
        {kPool + "outputType=\"jsonn\"/>", Said("outputType", "jsonn", "none"),
         [](ARpGateway&, const FullLayer& l) { return l.pool->GetOutputType(); }, 0},
        {kOrderId + "dataType=\"VARCHARR\"/>", Said("dataType", "VARCHARR", "UNKNOWN"),
         [](ARpGateway&, const FullLayer& l) {
             // Only the data type is compared; the other fields of the filled info are ignored.
             VxTypeInfo info;
             l.orderId->GetTypeInfo(info);
             return info.dataType;
         },
         kVxUnknown},
        {kOrderId + "dataType=\"unknown\"/>", "",
         [](ARpGateway&, const FullLayer& l) {
             VxTypeInfo info;
             l.orderId->GetTypeInfo(info);
             return info.dataType;
         },
         kVxUnknown},
        {kAmount + "aggrType=\"summ\"/>", Said("aggrType", "summ", "none"),
         [](ARpGateway&, const FullLayer& l) { return l.cubeAmount->GetAggrType(); }, KpXMLAUnit::kNone},
        {kGeography + "memberType=\"regularr\"/>", Said("memberType", "regularr", "none"),
         [](ARpGateway&, const FullLayer& l) { return l.hierarchy->GetMemberType(); }, 0},
        {kGeography + "type=\"RAGGED\"/>", Said("type", "RAGGED", "UNKNOWN"),
         [](ARpGateway&, const FullLayer& l) { return l.hierarchy->GetHierarchyType(); }, KpXMLAHierarchy::kUnknown},
        {kOrders + "><DBMap><Item name=\"Velmor99\"><Value>x</Value></Item></DBMap></PhysicalTable>",
         Said("name", "Velmor99", "Unknown"),
         [](ARpGateway&, const FullLayer& l) {
             // An unknown server name in DBMap is stored under ServerInfo::kUnknown. The result is
             // 1 only when that key is present and is the sole entry, and -1 when it is absent.
             DbSpecificStrings texts;
             l.orders->GetDbSpecificStrings(texts);
             return texts.count(ServerInfo::kUnknown) ? int64_t(texts.size()) : -1;
         },
         1},
        {"<User name=\"U\" logStatisticsStatus=\"enablee\"/>", Said("logStatisticsStatus", "enablee", "disable"), user,
         AAuthorizer::kLogStatisticsDisable},
        {"<User name=\"U\" logStatisticsStatus=\"DISABLE\"/>", "", user, AAuthorizer::kLogStatisticsDisable},
    };
    // A single file is rewritten for each row. Both entry points read the same text for that row.
    const TempDir dir;
    const std::string path = dir.File("words.xml");
    for (const WordRow& row : rows) {
        WriteFile(path, DeclareScript(row.element + "\n"));
        for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            SCOPED_TRACE(row.element + (entry == EntryPoint::kPlain ? " (plain)" : " (transactional)"));
            // A fresh gateway and layer for every run keep one run's changes from reaching the
            // next.
            ARpGateway gateway;
            const FullLayer layer = BuildFullLayer(gateway);
            const Execution run = ExecuteScript(gateway, path, ProjectSchema(), entry);
            ExpectWarned(run, row.warning);
            // Values are only read when the run succeeded, since a failed assertion in
            // ExpectWarned does not stop this loop.
            if (!run.result) continue;
            EXPECT_EQ(row.reading(gateway, layer), row.expected);
        }
    }
}

// The same over the business model and the security layer: joins, cardinalities,
// multiplicities, privileges and statuses. Each element stands on one line, line 4.
template <class World>
struct LayerWordRow {
    // The element is built from the world because its identities and uids belong to objects made
    // in that run's gateway.
    std::string what;
    std::function<std::string(const World&)> element;
    std::string warning;  // empty: no warning at all
    std::function<int64_t(const World&)> reading;
    int64_t expected;
};

std::string OneLine(std::string text) {
    std::erase(text, '\n');
    return text;
}

// Unlike the first test, the script is written anew for each run after the world is built, because
// each gateway's objects carry identities of their own.
template <class World>
void RunLayerWordRows(const std::vector<LayerWordRow<World>>& rows, std::function<World(ARpGateway&)> build) {
    const TempDir dir;
    const std::string path = dir.File("words.xml");
    for (const LayerWordRow<World>& row : rows) {
        for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            SCOPED_TRACE(row.what + (entry == EntryPoint::kPlain ? " (plain)" : " (transactional)"));
            ARpGateway gateway;
            const World world = build(gateway);
            WriteFile(path, Utf8DeclareScript(OneLine(row.element(world)) + "\n"));
            const Execution run = ExecuteScript(gateway, path, ProjectSchema(), entry);
            ExpectWarned(run, row.warning);
            if (!run.result) continue;
            EXPECT_EQ(row.reading(world), row.expected);
        }
    }
}

// The first join of the source's definition.
DirectedLink FirstGraphJoin(const Ref<ALogicalTableSource>& source) {
    // A source with no nodes, or whose first node has no leaving links, yields a default
    // DirectedLink. A lost join then shows up as a wrong reading rather than a crash.
    ALogicalTableSource::SourceDefinition definition;
    source->GetSourceDefinition(definition);
    NodeLinkSet links;
    if (!definition.GetNodes().empty()) definition.GetNodes().front().GetAdjacentLinks(links);
    return links.empty() ? DirectedLink() : links.front();
}

TEST(UnknownWords, JoinsCardinalitiesAndMultiplicitiesReadAsTheirDefaults) {
    using Row = LayerWordRow<TableSourceLayer>;
    // Builds a source with one node, sales, linked to customers through saleCustomer. The join's
    // attributes are inserted exactly as given, so a row can supply an unknown type or
    // cardinality.
    const auto graph = [](const std::string& joinAttributes) {
        return [joinAttributes](const TableSourceLayer& t) {
            const WarehouseLayer& w = t.business.warehouse;
            return "<LogicalTableSource" + IdentityOf(t.plainSource) + "><Link><StartNode>" + RefByUid(w.sales) +
                   "</StartNode><Joins><Join" + joinAttributes + ">" + RefByUid(w.sales) + RefByUid(w.customers) +
                   RefByUid(t.saleCustomer) + "</Join></Joins></Link></LogicalTableSource>";
        };
    };
    // Builds the plain join with a single aggregate role on facts, carrying the given multiplicity
    // word.
    const auto role = [](const std::string& multiplicity) {
        return [multiplicity](const TableSourceLayer& t) {
            return "<LogicalComplexJoin" + IdentityOf(t.plainJoin) + "><Roles><Role multiplicity=\"" + multiplicity +
                   "\" isAggregate=\"true\">" + RefByUid(t.business.facts) + "</Role></Roles></LogicalComplexJoin>";
        };
    };
    // Packs a multiplicity into one number: lowerKind in thousands, upperKind in hundreds, then
    // lowerCount and upperCount. For example, "2 TO 5" gives kMany*1000 + kMany*100 + 25. The
    // packing is only unambiguous while every count is a single digit, as in these rows.
    const auto firstRole = [](const TableSourceLayer& t) -> int64_t {
        const std::vector<RoleValues> roles = RolesOf(*t.plainJoin);
        if (roles.size() != 1) return -1;
        const MultiplicityDefn m = std::get<0>(roles[0]);
        return m.lowerKind * 1000 + m.upperKind * 100 + m.lowerCount * 10 + m.upperCount;
    };
    using M = MultiplicityDefn;
    // SEVERAL reads as kMany on both sides with zero counts, the value the warning writes as "0 TO
    // 0". "2 TO 5" keeps the same kinds but carries its counts, and raises no warning.
    const std::vector<Row> rows = {
        {"logical join type",
         [](const TableSourceLayer& t) {
             return "<LogicalComplexJoin" + IdentityOf(t.plainJoin) + " type=\"Outerr\"></LogicalComplexJoin>";
         },
         Said("type", "Outerr", "Inner"), [](const TableSourceLayer& t) { return t.plainJoin->GetJoinType(); },
         SqlTableRef::kInner},
        {"logical foreign key join type",
         [](const TableSourceLayer& t) {
             return "<LogicalForeignKey" + IdentityOf(t.business.plainForeignKey) +
                    " type=\"Leftt\"></LogicalForeignKey>";
         },
         Said("type", "Leftt", "Inner"),
         [](const TableSourceLayer& t) { return t.business.plainForeignKey->GetJoinType(); }, SqlTableRef::kInner},
        {"graph join type", graph(" type=\"Crosss\" cardinality=\"MANY TO ONE\""), Said("type", "Crosss", "Inner"),
         [](const TableSourceLayer& t) { return FirstGraphJoin(t.plainSource).GetJoinType(); }, SqlTableRef::kInner},
        {"graph join cardinality", graph(" type=\"FullOuter\" cardinality=\"SEVERAL TO ONE\""),
         Said("cardinality", "SEVERAL TO ONE", "none"),
         [](const TableSourceLayer& t) { return FirstGraphJoin(t.plainSource).GetCardinality(); }, kCardinalityNone},
        {"graph join cardinality without its blank", graph(" type=\"FullOuter\" cardinality=\"ONE TO MANY\""),
         Said("cardinality", "ONE TO MANY", "none"),
         [](const TableSourceLayer& t) { return FirstGraphJoin(t.plainSource).GetCardinality(); }, kCardinalityNone},
        {"role multiplicity", role("SEVERAL"), Said("multiplicity", "SEVERAL", "0 TO 0"), firstRole,
         M::kMany * 1000 + M::kMany * 100},
        {"role multiplicity with counts", role("2 TO 5"), "", firstRole, M::kMany * 1000 + M::kMany * 100 + 25},
        {"role multiplicity known", role("ZERO TO ONE"), "", firstRole, M::kZero * 1000 + M::kOne * 100},
    };
    // The table-source layer is rebuilt for each run, so the plain source and plain join start
    // without a definition or roles.
    RunLayerWordRows<TableSourceLayer>(rows, [](ARpGateway& gw) { return BuildTableSourceLayer(gw); });
}

TEST(UnknownWords, PrivilegesAndStatusesReadAsTheirDefaults) {
    using Row = LayerWordRow<SecurityLayer>;
    // Writes only the opening tag: the tag name, the object's identity and any extra attributes.
    // Each row closes the tag itself.
    const auto open = [](const char* tag, const VoidRef& object, const std::string& attributes) {
        return "<" + std::string(tag) + IdentityOf(object) + attributes + ">";
    };
    // Rows built here differ only in the attributes they put on the query privilege of s.limits.
    const auto limits = [open](const std::string& attributes) {
        return [open, attributes](const SecurityLayer& s) {
            return open("QueryPrivilege", s.limits, attributes) + "</QueryPrivilege>";
        };
    };
    // A package with one filter on orders. The expression compares orderId with 7, and its '>'
    // sits inside CDATA so it needs no escaping.
    const auto filter = [open](const std::string& status) {
        return [open, status](const SecurityLayer& s) {
            return open("PrivilegePackage", s.package, "") + "<Filters><Mapping status=\"" + status + "\">" +
                   RefByName(s.physical.orders, "RefObject") + "<Expr><![CDATA[" +
                   VxToUtf8(NameText(s.physical.orderId)) + " > 7]]></Expr></Mapping></Filters></PrivilegePackage>";
        };
    };
    // A -1 result means the package does not hold exactly one filter, so a dropped or doubled
    // filter cannot pass.
    const auto firstFilter = [](const SecurityLayer& s) -> int64_t {
        const std::vector<FilterMapEntry> filters = s.package->GetFilters();
        return filters.size() == 1 ? filters[0].status : -1;
    };
    const std::vector<Row> rows = {
        {"privilege type",
         [open](const SecurityLayer& s) { return open("ObjectPrivilege", s.write, " type=\"writee\"") + "</ObjectPrivilege>"; },
         Said("type", "writee", "none"), [](const SecurityLayer& s) { return s.write->GetPrivilegeType(); },
         kPrivilegeNone},
        {"populate privilege", limits(" populatePrivilege=\"allow\""), Said("populatePrivilege", "allow", "none"),
         [](const SecurityLayer& s) { return s.limits->GetPopulatePrivilege(); }, AAuthorizer::kStatusOther},
        {"physical execution privilege", limits(" execPhysicalPrivilege=\"enabled\""),
         Said("execPhysicalPrivilege", "enabled", "none"),
         [](const SecurityLayer& s) { return s.limits->GetExecPhysicalPrivilege(); }, AAuthorizer::kStatusOther},
        {"rows limit status", limits(" maxRows=\"5\" maxRowsPrivilege=\"ignore\""),
         Said("maxRowsPrivilege", "ignore", "none"),
         [](const SecurityLayer& s) {
             // GetMaxRows returns the status and writes the limit into its argument. Only the
             // status is compared.
             int32_t limit = 0;
             return s.limits->GetMaxRows(limit);
         },
         AAuthorizer::kStatusOther},
        {"filter status", filter("maybe"), Said("status", "maybe", "none"), firstFilter, AAuthorizer::kStatusOther},
        {"filter status known", filter("Warn"), "", firstFilter, AAuthorizer::kStatusWarn},
        {"group statistics status",
         [open](const SecurityLayer& s) {
             return open("Group", s.group, " logStatisticsStatus=\"onn\"") + "</Group>";
         },
         Said("logStatisticsStatus", "onn", "disable"),
         [](const SecurityLayer& s) { return s.group->GetLogStatisticsStatus(); },
         AAuthorizer::kLogStatisticsDisable},
    };
    // Each run gets a fresh security layer, so earlier rows' privilege and filter changes do not
    // remain.
    RunLayerWordRows<SecurityLayer>(rows, [](ARpGateway& gw) { return BuildSecurityLayer(gw); });
}

// The database type is the one word that is refused.
TEST(UnknownWords, DatabaseTypeIsRefused) {
    // Unlike every other word, an unknown database type fails the run on both entry points.
    const TempDir dir;
    const std::string path = dir.File("db.xml");
    WriteFile(path, DeclareScript("<Database name=\"Sales\" type=\"ODBC2000\"/>\n"));
    for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        ARpGateway gateway;
        BuildFullLayer(gateway);
        const Execution run = ExecuteScript(gateway, path, ProjectSchema(), entry);
        EXPECT_FALSE(run.result);
        // The raised text must match exactly, with the kind of error and the word run together.
        EXPECT_EQ(run.raised, "Invalid DBType4ODBC2000");
    }
}

// A name that no qualified name can carry is refused before anything changes, with the
// name as written and the reason, at its line.
TEST(UnknownWords, NameWithQuoteAndDotIsRefusedAsWritten) {
    // Holds the element as written, with &quot; entities, and the name as decoded, which the
    // refusal must quote.
    struct NameRow {
        std::string element;
        std::string name;
    };
    // Each name holds a double quote followed by a dot: in the middle, between quotes, at the end,
    // or as the whole name.
    const std::vector<NameRow> rows = {
        {"<Database name=\"a&quot;.b\" type=\"ODBC200\"/>", "a\".b"},
        {"<PhysicalTable name=\"x&quot;.&quot;y\" parentName='\"Sales\".\"Cat\".\"dbo\"'/>", "x\".\"y"},
        {"<LDAPServer name=\"ends&quot;.\"/>", "ends\"."},
        {"<User name=\"&quot;.\"/>", "\"."},
    };
    const TempDir dir;
    const std::string path = dir.File("names.xml");
    for (const NameRow& row : rows) {
        // The LDAP server comes first, so a later refusal that still left it in place would raise
        // the object count.
        WriteFile(path, DeclareScript("<LDAPServer name=\"Change\"/>\n" + row.element + "\n"));
        for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            SCOPED_TRACE(row.element + (entry == EntryPoint::kPlain ? " (plain)" : " (transactional)"));
            ARpGateway gateway;
            BuildFullLayer(gateway);
            // Counting before the run lets the check below show that nothing from either element
            // was kept.
            const size_t before = gateway.GetObjectCount();
            const Execution run = ExecuteScript(gateway, path, ProjectSchema(), entry);
            EXPECT_FALSE(run.result);
            // The message quotes the name twice, once after the kind of error and once with the
            // reason.
            EXPECT_EQ(run.raised, "Invalid Object Name5\"" + row.name + "\"\nThe name \"" + row.name +
                                      "\" holds a double quote followed by a dot, which no qualified name can carry");
            EXPECT_EQ(gateway.GetObjectCount(), before);
        }
    }
}

}  // namespace
