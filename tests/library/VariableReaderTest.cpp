// Reading Variable and InitBlock elements into existing objects: what each attribute and
// child sets, what an absent one stands for, and what is kept.
#include "VariableFixture.h"

namespace {
using namespace qxtest;

// A gateway holding blocks A and B and a variable V already in A, with mask 5 and expression "1 +
// 2". Each test can then see what reading changes and what it keeps.
struct Blocks {
    ARpGateway gateway;
    Ref<ASessionVariableBlock> a = Make<ASessionVariableBlock>(gateway, u"A");
    Ref<ASessionVariableBlock> b = Make<ASessionVariableBlock>(gateway, u"B");
    // A lambda invoked at once lets V be set up after a and b, which are declared before it and so
    // are initialised first.
    Ref<ARpVariable> variable = [this] {
        Ref<ARpVariable> v = Make<ARpVariable>(gateway, u"V");
        v->SetInitBlock(a);
        v->SetSecurityMask(5);
        v->SetExpression(ParsePhysical(gateway, u"1 + 2"));
        return v;
    }();

    // Errors reported while reading go to printed. A failed result alone fails the test, and the
    // raised and printed text are shown with it.
    Execution Run(const std::string& elements, const std::string& schema = ProjectSchema()) {
        const Execution run = RunElements(gateway, elements, schema);
        EXPECT_TRUE(run.result) << run.raised << run.printed;
        return run;
    }
};

// The element names V by the uid of the existing variable, so reading updates that variable
// instead of creating one. The identity attributes go before the closing text given in rest.
std::string VariableElement(const Blocks& r, const std::string& identity, const std::string& rest = "/>\n") {
    return "<Variable name=\"V\" uid=\"" + UidText(r.variable) + "\"" + identity + rest;
}

// Without the attribute the mask reads as 1, not the 5 the variable held before.
TEST(VariableReader, SecurityMaskReadsAsThirtyTwoBits) {
    const std::pair<std::string, int32_t> cases[] = {
        {" securityMask=\"74565\"", 74565},
        {" securityMask=\"-65536\"", -65536},
        {" securityMask=\"-2147483648\"", INT32_MIN},
        {" securityMask=\"2147483647\"", INT32_MAX},
        {" securityMask=\"0\"", 0},
        {"", 1},
    };
    for (const auto& [attribute, mask] : cases) {
        SCOPED_TRACE(attribute);
        Blocks r;
        r.Run(VariableElement(r, attribute));
        EXPECT_EQ(r.variable->GetSecurityMask(), mask);
    }
}

TEST(VariableReader, AOnePartNameKeepsItsBlockAndTwoPartsOrAKeyMoveIt) {
    Blocks r;
    r.Run(VariableElement(r, ""));
    EXPECT_EQ(IdOf(r.variable->GetInitBlock()), r.a->GetID());

    // Giving parentUid and parentId for B moves V to B.
    r.Run(VariableElement(r, " parentUid=\"" + UidText(r.b) + "\" parentId=\"" + IdText(r.b) + "\""));
    EXPECT_EQ(IdOf(r.variable->GetInitBlock()), r.b->GetID());

    r.Run(VariableElement(r, " parentName=\"" + QName(r.a) + "\""));
    EXPECT_EQ(IdOf(r.variable->GetInitBlock()), r.a->GetID());
    r.Run(VariableElement(r, " parentName=\"" + QName(r.b) + "\""));
    EXPECT_EQ(IdOf(r.variable->GetInitBlock()), r.b->GetID());
    EXPECT_EQ(r.variable->GetQualifiedNameParts(), (std::vector<VxString>{u"B", u"V"}));

    // The name points at B but the uid points at A, and V ends up in A.
    r.Run(VariableElement(r, " parentName=\"" + QName(r.b) + "\" parentUid=\"" + UidText(r.a) + "\""));
    EXPECT_EQ(IdOf(r.variable->GetInitBlock()), r.a->GetID());
}

// V's expression "1 +" does not parse. The error is printed with its line and V keeps its old
// expression, yet isSessionVar on the same element still takes effect and W is read afterwards.
TEST(VariableReader, AnExpressionThatDoesNotParseIsReportedAndKept) {
    Blocks r;
    const Ref<ARpVariable> other = Make<ARpVariable>(r.gateway, u"W");
    const Expr before = [&] {
        Expr e;
        r.variable->GetExpression(e);
        return e;
    }();
    const Execution run =
        r.Run(VariableElement(r, " isSessionVar=\"true\"", ">\n<Expr><![CDATA[1 +]]></Expr>\n</Variable>\n") +
              "<Variable name=\"W\" uid=\"" + UidText(other) +
              "\">\n<Expr><![CDATA[\"A\".\"V\" * 2]]></Expr>\n</Variable>\n");
    // The printed text must carry the error number together with the line of the Expr element in
    // the combined text.
    EXPECT_NE(run.printed.find("[28019] Line 5"), std::string::npos) << run.printed;
    Expr expression;
    r.variable->GetExpression(expression);
    EXPECT_TRUE(expression == before);
    EXPECT_TRUE(r.variable->IsSessionVar());
    other->GetExpression(expression);
    EXPECT_TRUE(expression == ParsePhysical(r.gateway, u"\"A\".\"V\" * 2"));
}

std::string BlockElement(const Ref<ASessionVariableBlock>& block, const std::string& attributes,
                         const std::string& children = "") {
    // With no children the element closes itself; otherwise the children go between an opening and
    // a closing tag.
    return "<InitBlock name=\"" + VxToUtf8(block->GetName()) + "\" uid=\"" + UidText(block) + "\"" + attributes +
           (children.empty() ? "/>\n" : ">\n" + children + "</InitBlock>\n");
}

// Without the attribute, a block is enabled; its row-wise cache is enabled only where the
// schema gives the attribute its default, as the project's schema does.
TEST(InitBlockReader, AbsentFlagsReadAsWhatTheWriterLeftOut) {
    // The row-wise cache default comes from the schema, so the same element is read once under
    // each schema.
    for (const bool project : {true, false}) {
        SCOPED_TRACE(project ? "project schema" : "no schema default");
        Blocks r;
        r.a->SetEnabled(false);
        r.a->SetRowWiseCacheEnabled(false);
        r.a->SetBaseTime(VxDateTime(2020, 1, 1, 0, 0, 0));
        r.Run(BlockElement(r.a, ""), project ? ProjectSchema() : LenientSchema());
        EXPECT_TRUE(r.a->IsEnabled());
        EXPECT_EQ(r.a->IsRowWiseCacheEnabled(), project);
        // Without a baseTime attribute the base time returns to kDefaultBaseTime, not the 2020
        // date set before.
        EXPECT_TRUE(r.a->GetBaseTime() == ASessionVariableBlock::kDefaultBaseTime);
    }
}

TEST(InitBlockReader, DbMapKeepsTheFirstTextOfEachTypeAsWritten) {
    Blocks r;
    // "ODBC200" and "odbc200" name the same type, and only the first text is kept. Unknown and
    // nameless items all map to kUnknown, which keeps "unknown one". The newline in the CDATA
    // reads back as "\r\n".
    r.Run(BlockElement(r.a, "",
                       "<DBMap>\n"
                       "<Item name=\"ODBC200\"><Value><![CDATA[first\nline]]></Value></Item>\n"
                       "<Item name=\"odbc200\"><Value>second</Value></Item>\n"
                       "<Item name=\"No Such Database\"><Value>unknown one</Value></Item>\n"
                       "<Item name=\"Another\"><Value>unknown two</Value></Item>\n"
                       "<Item><Value>nameless</Value></Item>\n"
                       "<Item name=\"Dunvik\"><Value>; DROP TABLE x; --</Value></Item>\n"
                       "</DBMap>\n"));
    DbSpecificStrings texts;
    r.a->GetDbSpecificStrings(texts);
    EXPECT_EQ(texts, (DbSpecificStrings{{ServerInfo::kODBC200, u"first\r\nline"},
                                        {ServerInfo::kUnknown, u"unknown one"},
                                        {ServerInfo::kDunvik, u"; DROP TABLE x; --"}}));
}

TEST(InitBlockReader, AbsentChildrenClearWhatTheyStandFor) {
    ARpGateway gw;
    const FullLayer layer = BuildFullLayer(gw);
    const FullVariables v = BuildFullVariables(gw, layer);
    // The tenant block has every property set, so an element without children shows each of them
    // being cleared.
    const Execution run = RunElements(gw, BlockElement(v.tenant, ""));
    ASSERT_TRUE(run.result) << run.raised << run.printed;
    const ASessionVariableBlock& b = *v.tenant;
    EXPECT_FALSE(b.GetConnectionPool());
    DbSpecificStrings texts;
    b.GetDbSpecificStrings(texts);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(b.GetInitString(), u"");
    EXPECT_TRUE(b.GetPredecessors().AtEnd());
    EXPECT_TRUE(b.GetVariables().AtEnd());
    EXPECT_TRUE(b.GetLDAPServers().AtEnd());
    EXPECT_EQ(b.GetDescription(), u"");
    // The variables keep their own link to the block.
    EXPECT_EQ(IdOf(v.userRegion->GetInitBlock()), b.GetID());
}

TEST(InitBlockReader, DeferredExecutionHasNoEffect) {
    std::string scripts[2];
    // Two repositories are built, and only one has isDeferredExecution. Their scripts must be the
    // same.
    for (const bool deferred : {false, true}) {
        ARpGateway gw;
        const FullLayer layer = BuildFullLayer(gw);
        const FullVariables v = BuildFullVariables(gw, layer);
        const std::string attributes =
            " isEnabled=\"false\"" + std::string(deferred ? " isDeferredExecution=\"true\"" : "");
        const Execution run = RunElements(gw, BlockElement(v.tenant, attributes, "<InitString>go</InitString>\n"));
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        VxString script, errors;
        // The whole repository is generated to a script, so the comparison covers everything the
        // reader could have changed.
        ASSERT_TRUE(QuorvexGenerator::GenerateQuorvex(&gw, script, errors, false, false));
        // The bool indexes the array: 0 is the run without the attribute, 1 the run with it.
        scripts[deferred] = VxToUtf8(script);
    }
    // The init string must be present, which shows the element was read at all.
    EXPECT_NE(scripts[0].find("<InitString><![CDATA[go]]></InitString>"), std::string::npos);
    EXPECT_SAME_SCRIPT(scripts[0], scripts[1]);
}

}  // namespace
