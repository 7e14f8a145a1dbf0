// Hostile values in the elements of every layer: words, numbers and texts that the
// schema stops or the reader gives a meaning, references that name nothing or an object
// of another class, expressions that do not parse, and lists of hundreds of thousands of
// members. Each row breaks one thing in an object's own element and runs over a
// repository holding objects of every layer: what the run refuses changes nothing, and
// what it reads changes that one value and nothing else.
#include <algorithm>

#include "DimensionFixture.h"
#include "HostileFixture.h"
#include "MarketingFixture.h"
#include "ProjectFixture.h"
#include "TableSourceFixture.h"

namespace {
using namespace qxtest;

// Objects of every layer; built in place, never copied (it refers to its own members).
struct EveryLayer : FullLayer {
    explicit EveryLayer(ARpGateway& gw) : EveryLayer(gw, BuildProjectLayer(gw)) {}
    EveryLayer(const EveryLayer&) = delete;
    ProjectLayer project;
    TableSourceLayer sources;
    DimensionLayer dimensions;
    MarketingLayer marketing;
    const BusinessLayer& business = project.presentation.business;
    const SecurityLayer& security = project.security;

private:
    EveryLayer(ARpGateway& gw, ProjectLayer built)
        : FullLayer(built.security.physical),
          project(std::move(built)),
          sources(BuildTableSourceLayer(gw, project.presentation.business)),
          dimensions(BuildDimensionLayer(gw, project.presentation.business)),
          marketing(BuildMarketingLayer(gw, project.presentation, sources.cube)) {}
};
using Hostile = HostileRows<EveryLayer>;
using Repo = Hostile::Repo;
using Row = Hostile::Row;
using Outcome = Hostile::Outcome;

std::string ScriptUtf8(Repo& repo) { return VxToUtf8(Capture(repo.gateway, repo.layer).script); }

// The first `from` at or after `anchor` made `to`.
std::string Substitute(const std::string& text, const std::string& anchor, const std::string& from,
                       const std::string& to) {
    const size_t start = text.find(anchor);
    const size_t at = start == std::string::npos ? start : text.find(from, start);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << from << " after " << anchor;
        return text;
    }
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// The script without an LDAP server's element.
std::string WithoutLdapServer(const std::string& script, const std::string& name) {
    const size_t at = script.find("<LDAPServer name=\"" + name + "\"");
    if (at == std::string::npos) return script;
    const std::string end = "</LDAPServer>\n\n";  // with the empty line after it
    return script.substr(0, at) + script.substr(script.find(end, at) + end.size());
}
// Without the directory server, which rows rewrite, and the one the change on line 4 makes.
std::string WithoutDirectory(const std::string& script) {
    return WithoutLdapServer(WithoutLdapServer(script, "Directory"), "Change");
}

// An object's own element as the generator writes it, on line 5 after the change, with
// the first `from` in it made `to`.
struct Broken {
    std::string element, from, to;

    std::string Anchor() const { return element.substr(0, element.find('\n')); }
    // The flag that the project's schema gives by default is written out, so that the
    // lenient schema reads the same element.
    std::string ScriptText() const {
        std::string text = Substitute(element, "", from, to);
        if (Anchor().find(" isDefaultReadable=") == std::string::npos)
            text.insert(text.find('>'), " isDefaultReadable=\"true\"");
        return Script(text, "UTF-8");
    }
    int Line() const {
        const size_t at = element.find(from);
        return 5 + static_cast<int>(std::count(element.begin(), element.begin() + static_cast<long>(at), '\n'));
    }
};

// What a broken element must give, told from the fault.
using Expect = std::function<Outcome(const Broken&)>;

Expect FatalThere() {
    return [](const Broken& b) { return Hostile::Fatal(b.Line()); };
}
// The run succeeds, printing `said`, and the repository's script is what it was with
// `was` in the element written as `now`: nothing else moved.
// `gone` objects that hung on the element (links between levels) go with it.
Expect Writes(std::string was, std::string now, std::string said = "", size_t gone = 0) {
    return [=](const Broken& b) {
        return Hostile::AcceptedSaying(said, [=](Repo& repo) {
            ExpectChangeApplied(repo.gateway);
            EXPECT_EQ(repo.gateway.GetObjectCount() + gone, repo.before.count + 1);
            EXPECT_SAME_SCRIPT(WithoutDirectory(Substitute(VxToUtf8(repo.before.script), b.Anchor(), was, now)),
                               WithoutDirectory(ScriptUtf8(repo)));
        });
    };
}
// The fault is read as `now` in place of what it replaced.
Expect ReadsAs(std::string now, std::string said = "") {
    return [=](const Broken& b) { return Writes(b.from, now, said)(b); };
}
// As ReadsAs; besides, the packages no longer list the object privilege at the level it
// had (each lists a privilege at its own type's level alone).
Expect ReadsAsLeavingItsLevel(std::string now, VoidID privilege) {
    return [=](const Broken& b) {
        return Hostile::AcceptedSaying("", [=](Repo& repo) {
            ExpectChangeApplied(repo.gateway);
            EXPECT_EQ(repo.gateway.GetObjectCount(), repo.before.count + 1);
            std::string expected = WithoutDirectory(Substitute(VxToUtf8(repo.before.script), b.Anchor(), b.from, now));
            const std::string listed = "<RefObjectPrivilege uid=\"";
            const std::string id = " id=\"" + VxToUtf8(privilege.ToString()) + "\"";
            for (size_t at = expected.find(listed); at != std::string::npos; at = expected.find(listed, at)) {
                const size_t end = expected.find('\n', at) + 1;
                if (expected.substr(at, end - at).find(id) != std::string::npos)
                    expected.erase(at, end - at);
                else
                    at = end;
            }
            EXPECT_SAME_SCRIPT(expected, WithoutDirectory(ScriptUtf8(repo)));
        });
    };
}
// An expression that does not parse is reported with its line and changes nothing.
Expect NotParsed() {
    return [](const Broken& b) {
        return Writes("", "", "[28019] Line " + std::to_string(b.Line()) + ": the expression starting \"")(b);
    };
}
// A single reference in its wrapper is cleared, and its wrapper no longer written.
Expect Clears(const std::string& wrapper, const std::string& reference) {
    return Writes("<" + wrapper + ">\n" + reference + "</" + wrapper + ">\n", "");
}

struct Case {
    const char* what;
    VoidRef object;
    std::string from, to;
    Schema schema;
    Expect expect;
};

// The object's element as the generator writes it, with the column mappings that name
// it (written apart from it, after every object).
std::string OwnElement(ARpGateway& gateway, const VoidRef& object) {
    std::string element = VxToUtf8(Fragment(gateway, {object}));
    VxString whole, errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, whole, errors, false, false));
    const std::string script = VxToUtf8(whole), open = "<ColumnMapping>\n", close = "</ColumnMapping>\n";
    const std::string source = "<RefLogicalTableSource uid=\"" + UidText(object) + "\"";
    for (size_t at = script.find(open); at != std::string::npos; at = script.find(open, at + 1)) {
        const std::string mapping = script.substr(at, script.find(close, at) + close.size() - at);
        if (mapping.starts_with(open + source)) element += mapping;
    }
    return element;
}

void RunCases(ARpGateway& shapes, const std::vector<Case>& cases) {
    std::vector<Row> rows;
    for (const Case& c : cases) {
        const Broken broken{OwnElement(shapes, c.object), c.from, c.to};
        rows.push_back({c.what, broken.ScriptText(), c.schema, c.expect(broken)});
    }
    Hostile::RunRows(rows);
}

// The first block of the element that starts with `open`, up to its end tag.
std::string FirstBlock(const std::string& element, const std::string& open, const std::string& close) {
    const size_t at = element.find(open);
    return element.substr(at, element.find(close, at) + close.size() - at);
}

// A reference element that names nothing.
std::string Nowhere(const std::string& tag) { return "<Ref" + tag + " qualifiedName=\"&quot;Nowhere&quot;\"/>\n"; }
// The reference line of the object as the generator writes it.
std::string RefLine(const VoidRef& object) {
    return "<Ref" + TagOf(object) + " uid=\"" + UidText(object) + "\" id=\"" + IdText(object) + "\" qualifiedName=\"" +
           QName(object) + "\"/>\n";
}
// A reference by uid to the object, under another tag (an object of another class).
std::string Posing(const VoidRef& object, const std::string& tag) {
    return "<Ref" + tag + " uid=\"" + UidText(object) + "\"/>\n";
}

// The objects every row names, in the repository whose texts the rows are made of (a
// fresh one, built the same way, serves each run).
class LayerHostile : public testing::Test {
protected:
    ARpGateway shapes;
    const EveryLayer w{shapes};
    const BusinessLayer& b = w.business;
    const TableSourceLayer& t = w.sources;
    const DimensionLayer& d = w.dimensions;
    const FullVariables& v = w.project.variables;
    const PresentationLayer& p = w.project.presentation;
    const MarketingLayer& m = w.marketing;
    const SecurityLayer& s = w.security;
};

TEST_F(LayerHostile, BusinessCore) {
    RunCases(
        shapes,
        {
            {"join type not a word", b.foreignKey, "type=\"FullOuterStitch\"", "type=\"Sideways\"", Schema::kEither,
             ReadsAs("type=\"Inner\"")},
            {"position not a number", b.facts, "x=\"-12\"", "x=\"left\"", Schema::kProject, FatalThere()},
            {"position not a number", b.facts, "x=\"-12\"", "x=\"left\"", Schema::kLenient, ReadsAs("x=\"0\"")},
            {"position beyond 32 bits", b.facts, "x=\"-12\"", "x=\"4294967296\"", Schema::kProject, FatalThere()},
            {"position beyond 32 bits", b.facts, "x=\"-12\"", "x=\"4294967296\"", Schema::kLenient, ReadsAs("x=\"0\"")},
            {"flag not a boolean", b.model, "isClassicStar=\"true\"", "isClassicStar=\"yes\"", Schema::kProject,
             FatalThere()},
            {"flag not a boolean", b.model, "isClassicStar=\"true\"", "isClassicStar=\"yes\"", Schema::kLenient,
             ReadsAs("isClassicStar=\"false\"")},
            {"counterpart key naming nothing", b.foreignKey, RefLine(b.customersKey), Nowhere("LogicalKey"),
             Schema::kProject, Clears("CounterPartKey", RefLine(b.customersKey))},
            {"counterpart key of another class", b.foreignKey, RefLine(b.customersKey),
             Posing(b.customers, "LogicalKey"), Schema::kProject, Clears("CounterPartKey", RefLine(b.customersKey))},
            {"key column naming nothing", b.factsKey, RefLine(b.quantity), Nowhere("LogicalColumn"), Schema::kProject,
             ReadsAs("")},
            {"column expression that does not parse", b.revenue, "CASE WHEN", "CASE WHEN WHEN", Schema::kProject,
             NotParsed()},
        });
}

TEST_F(LayerHostile, TableSourcesAndJoins) {
    const std::string firstJoin = FirstBlock(OwnElement(shapes, b.dailySource), "<Join ", "</Join>\n");
    RunCases(
        shapes,
        {
            {"join type of a logical join not a word", t.factsCustomers, "type=\"LeftOuter\"", "type=\"leftouter\"",
             Schema::kEither, ReadsAs("type=\"Inner\"")},
            {"multiplicity not a word", t.factsCustomers, "multiplicity=\"ONE TO MANY\"", "multiplicity=\"SEVERAL\"",
             Schema::kEither, ReadsAs("multiplicity=\"0 TO 0\"")},
            {"multiplicity beyond 32 bits", t.factsCustomers, "multiplicity=\"2 TO 5\"",
             "multiplicity=\"99999999999 TO 5\"", Schema::kEither, ReadsAs("multiplicity=\"0 TO 0\"")},
            {"multiplicity of 10000 digits", t.factsCustomers, "multiplicity=\"2 TO 5\"",
             "multiplicity=\"2 TO " + std::string(10000, '7') + "\"", Schema::kEither,
             ReadsAs("multiplicity=\"0 TO 0\"")},
            {"role naming nothing", t.factsCustomers, RefLine(b.customers), Nowhere("LogicalTable"), Schema::kProject,
             ReadsAs("")},
            {"cardinality without its blank", b.dailySource, "cardinality=\" ONE TO MANY\"",
             "cardinality=\"ONE TO MANY\"", Schema::kEither, Writes(" cardinality=\" ONE TO MANY\"", "")},
            {"graph join type not a word", b.dailySource, "type=\"LeftOuter\"", "type=\"Left\"", Schema::kEither,
             ReadsAs("type=\"Inner\"")},
            {"graph join to a table naming nothing", b.dailySource, RefLine(w.business.warehouse.customers),
             Nowhere("PhysicalTable"), Schema::kProject, Writes(firstJoin, "")},
            {"graph link of another class", b.dailySource, RefLine(t.saleCustomer),
             Posing(t.saleCustomerJoin, "PhysicalForeignKey"), Schema::kProject, Writes(firstJoin, "")},
            {"where clause that does not parse", b.dailySource, "> 0 AND", "> > 0 AND", Schema::kProject, NotParsed()},
        });
}

TEST_F(LayerHostile, DimensionsAndMeasures) {
    RunCases(shapes,
             {
                 {"member count negative", d.month, "memberCount=\"4000000000\"", "memberCount=\"-1\"",
                  Schema::kProject, FatalThere()},
                 {"member count negative", d.month, "memberCount=\"4000000000\"", "memberCount=\"-1\"",
                  Schema::kLenient, ReadsAs("memberCount=\"4294967295\"")},
                 {"member count beyond 32 bits", d.month, "memberCount=\"4000000000\"", "memberCount=\"4294967296\"",
                  Schema::kLenient, ReadsAs("memberCount=\"0\"")},
                 {"level constant without its closing quote", d.total,
                  "levelConst=\"&apos;All &apos;Years&apos; &amp; &lt;more&gt;&apos;\"", "levelConst=\"&apos;No end\"",
                  Schema::kEither, ReadsAs("levelConst=\"&apos;No end\"")},
                 {"level column naming nothing", d.month, RefLine(b.amount), Nowhere("LogicalColumn"), Schema::kProject,
                  ReadsAs("")},
                 {"parent level of another class", d.month, RefLine(d.year), Posing(b.time, "LogicalLevel"),
                  Schema::kProject, Writes(RefLine(d.year), "", "", 1)},
                 {"rule expression that does not parse", d.sumRule, "SUM(", "SUM((", Schema::kProject, NotParsed()},
                 {"rule dimension naming nothing", d.sumRule, RefLine(b.time), Nowhere("Dimension"), Schema::kProject,
                  Clears("BasedOnDimension", RefLine(b.time))},
             });
}

TEST_F(LayerHostile, VariablesAndInitBlocks) {
    const std::string odbcItem = FirstBlock(OwnElement(shapes, v.tenant), "<Item name=\"ODBC200\">", "</Item>\n");
    RunCases(shapes, {
                         {"security mask not a number", v.userRegion, "securityMask=\"74565\"",
                          "securityMask=\"0x12345\"", Schema::kProject, FatalThere()},
                         {"security mask not a number", v.userRegion, "securityMask=\"74565\"",
                          "securityMask=\"0x12345\"", Schema::kLenient, ReadsAs("securityMask=\"0\"")},
                         {"refresh period negative", v.tenant, "refreshPeriod=\"4000000000\"", "refreshPeriod=\"-5\"",
                          Schema::kLenient, ReadsAs("refreshPeriod=\"4294967291\"")},
                         {"database of a specific string not a word", v.tenant, "<Item name=\"ODBC200\">",
                          "<Item name=\"NoSuchDatabase\">", Schema::kEither, Writes(odbcItem, "")},
                         {"variable expression that does not parse", v.userRegion, "CASE WHEN", "CASE CASE",
                          Schema::kProject, NotParsed()},
                         {"connection pool naming nothing", v.tenant, RefLine(w.pool), Nowhere("ConnectionPool"),
                          Schema::kProject, ReadsAs("")},
                         {"predecessor of another class", v.tenant, RefLine(v.plain), Posing(v.userRegion, "InitBlock"),
                          Schema::kProject, ReadsAs("")},
                     });
}

TEST_F(LayerHostile, Presentation) {
    RunCases(shapes, {
                         {"display flag not a boolean", p.catalog, "hasDispName=\"true\"", "hasDispName=\"1\"",
                          Schema::kEither, ReadsAs("hasDispName=\"true\"")},
                         {"business model naming nothing", p.catalog, RefLine(b.model), Nowhere("BusinessModel"),
                          Schema::kProject, ReadsAs("")},
                         {"logical column of another class", p.revenue, RefLine(b.revenue),
                          Posing(w.orderId, "LogicalColumn"), Schema::kProject, ReadsAs("")},
                     });
}

TEST_F(LayerHostile, Marketing) {
    RunCases(shapes, {
                         {"factor not a number", m.sample, "factor=\"0.1\"", "factor=\"tenth\"", Schema::kProject,
                          FatalThere()},
                         {"factor not a number", m.sample, "factor=\"0.1\"", "factor=\"tenth\"", Schema::kLenient,
                          ReadsAs("factor=\"0\"")},
                         {"factor not a number (NaN)", m.sample, "factor=\"0.1\"", "factor=\"NaN\"", Schema::kEither,
                          ReadsAs("factor=\"NaN\"")},
                         {"factor infinite", m.sample, "factor=\"0.1\"", "factor=\"-INF\"", Schema::kEither,
                          ReadsAs("factor=\"-INF\"")},
                         {"factor beyond double", m.sample, "factor=\"0.1\"", "factor=\"1e999\"", Schema::kEither,
                          ReadsAs("factor=\"INF\"")},
                         {"factor below double", m.sample, "factor=\"0.1\"", "factor=\"-1e-999\"", Schema::kEither,
                          ReadsAs("factor=\"-0\"")},
                         {"target column of another class", m.target, RefLine(p.customerName),
                          Posing(b.customerName, "PresentationColumn"), Schema::kProject,
                          Clears("TargetColumn", RefLine(p.customerName))},
                         {"primary list item naming nothing", m.target, RefLine(m.item), Nowhere("QualifiedListItem"),
                          Schema::kProject, Clears("PrimaryQLI", RefLine(m.item))},
                     });
}

TEST_F(LayerHostile, Projects) {
    RunCases(shapes, {
                         {"project user of another class", w.project.project, RefLine(s.plainUser),
                          Posing(s.group, "User"), Schema::kProject, ReadsAs("")},
                         {"project users: 200000 naming nothing", w.project.project, RefLine(s.plainUser),
                          Repeat(Nowhere("User"), 200000) + RefLine(s.plainUser), Schema::kProject,
                          ReadsAs(RefLine(s.plainUser))},
                         {"level columns: two columns 50000 times", d.month, RefLine(b.quantity) + RefLine(b.amount),
                          Repeat(RefLine(b.quantity) + RefLine(b.amount), 50000), Schema::kProject,
                          ReadsAs(Repeat(RefLine(b.quantity) + RefLine(b.amount), 50000))},
                         {"project catalog naming nothing", w.project.project, RefLine(p.plainCatalog),
                          Nowhere("PresentationCatalog"), Schema::kProject, ReadsAs("")},
                     });
}

TEST_F(LayerHostile, SecurityWordsAndNumbers) {
    RunCases(shapes, {
                         {"privilege type not a word", s.read, "type=\"read\"", "type=\"superuser\"", Schema::kEither,
                          ReadsAsLeavingItsLevel("type=\"none\"", s.read->GetID())},
                         {"privilege status not a word", s.limits, "maxRowsPrivilege=\"warn\"",
                          "maxRowsPrivilege=\"sometimes\"", Schema::kEither, Writes(" maxRowsPrivilege=\"warn\"", "")},
                         {"log statistics status not a word", s.user, "logStatisticsStatus=\"enable\"",
                          "logStatisticsStatus=\"loud\"", Schema::kEither, ReadsAs("logStatisticsStatus=\"disable\"")},
                         {"logging level beyond a byte", s.user, "loggingLevel=\"7\"", "loggingLevel=\"300\"",
                          Schema::kProject, FatalThere()},
                         {"logging level beyond a byte", s.user, "loggingLevel=\"7\"", "loggingLevel=\"300\"",
                          Schema::kLenient, ReadsAs("loggingLevel=\"44\"")},
                         {"periodicity not a number", s.user, "periodicity=\"4000000000\"", "periodicity=\"often\"",
                          Schema::kLenient, ReadsAs("periodicity=\"0\"")},
                         {"time of day not a number", s.limits, "startTime=\"480\"", "startTime=\"8am\"",
                          Schema::kLenient, ReadsAs("startTime=\"0\"")},
                     });
}

// A list that names one member 100000 times holds it so often; the same script run again
// over that list empties and fills it again, each member in constant time, and leaves it
// as it was.
TEST_F(LayerHostile, AListOfOneMemberRepeatedIsReplacedAgain) {
    const std::string many = Repeat(RefLine(p.customers), 100000);
    const Broken broken{OwnElement(shapes, p.catalog), RefLine(p.customers), many};
    const TempDir dir;
    WriteFile(dir.File("many.xml"), broken.ScriptText());
    std::string first;
    for (int run = 0; run < 2; ++run) {
        const Execution execution = ExecuteScript(shapes, dir.File("many.xml"), ProjectSchema());
        ASSERT_TRUE(execution.result) << execution.raised << execution.printed;
        EXPECT_EQ(MemberIds(p.catalog->GetTables()).size(), 100002u);
        const std::string script = VxToUtf8(Capture(shapes, w).script);
        if (run == 0) first = script;
        EXPECT_TRUE(script == first) << "the second run changed the repository";
    }
}

}  // namespace
