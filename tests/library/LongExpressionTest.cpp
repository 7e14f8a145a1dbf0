// Expressions as long as users write them: a run of one operator of any length, the
// deepest nesting the library takes, and long lists of constants, through scripts on both
// roads of execution, and on a thread of the stack the README promises a caller needs.
#include <pthread.h>

#include <functional>
#include <random>

#include "ScriptFixture.h"
#include "platform/classes/Classes.h"
#include "platform/expr/Expr.h"

namespace {
using namespace qxtest;

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Complex joins J0, J1, ..., one for each expression.
std::string JoinsScript(const std::vector<std::string>& expressions) {
    std::string elements;
    for (size_t i = 0; i < expressions.size(); ++i)
        elements += "<ComplexJoin name=\"J" + std::to_string(i) + "\">\n<Expr><![CDATA[" + expressions[i] +
                    "]]></Expr>\n</ComplexJoin>\n";
    return DeclareScript(elements);
}

Expr JoinExpression(const ARpGateway& gateway, size_t i) {
    std::vector<VoidID> ids;
    gateway.FindObjects(NamedInterfaceTypeCondition(3012, {VxFromUtf8("J" + std::to_string(i))}, false), ids);
    Expr expression;
    if (ids.size() == 1) Ref<AComplexJoin>(gateway.GetObject(ids[0]))->GetExpression(expression);
    return expression;
}

// The tree of a text of constants alone.
Expr Parsed(const std::string& text) {
    Expr expression;
    VxString error;
    EXPECT_TRUE(SMEPParse::PellamCreateExprTree(VxFromUtf8(text), expression, error, nullptr, kExprPhysical, nullptr))
        << VxToUtf8(error);
    return expression;
}

// Executes the script on each road into a new repository: every expression is taken as it
// was read, none is dropped, and the repository's script reads back byte-identical.
void ExpectScriptCarries(const std::vector<std::string>& expressions) {
    TempDir dir;
    WriteFile(dir.File("joins.xml"), JoinsScript(expressions));
    for (EntryPoint road : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
        SCOPED_TRACE(road == EntryPoint::kPlain ? "plain" : "transactional");
        ARpGateway repository;
        const Execution run = ExecuteScript(repository, dir.File("joins.xml"), ProjectSchema(), road);
        ASSERT_TRUE(run.result) << run.raised << run.printed.substr(0, 400);
        EXPECT_EQ(run.printed.find("could not be parsed"), std::string::npos) << run.printed.substr(0, 400);
        for (size_t i = 0; i < expressions.size(); ++i) {
            const Expr expected = Parsed(expressions[i]);
            ASSERT_FALSE(expected.IsEmpty());
            EXPECT_TRUE(JoinExpression(repository, i) == expected) << i;
        }
        const std::string written = ExpectRoundTrip(repository);
        for (const std::string& text : expressions) {
            const std::string printed =
                VxToUtf8(ToPrettyStringVisitor::StringFrom(Parsed(text), nullptr, false, false, false, false, false));
            EXPECT_NE(written.find("<![CDATA[" + printed + "]]>"), std::string::npos) << text.substr(0, 80);
        }
    }
}

// Each operator's run at, just past and far past the old bound of the nesting, its
// operands constants (a list kept packed), nodes, or turns of another operator.
TEST(LongExpression, ARunOfOneOperatorOfAnyLengthRoundTrips) {
    const struct {
        const char* separator;
        std::function<std::string(size_t)> operand;
    } runs[] = {
        {" OR ", [](size_t i) { return std::to_string(i % 7) + " = 1"; }},
        {" AND ", [](size_t i) { return std::to_string(i % 7) + " <> 1"; }},
        {" + ", [](size_t i) { return std::to_string(i % 7); }},
        {" + ", [](size_t i) { return std::to_string(i % 7) + " * 2"; }},
        {" - ", [](size_t i) { return i % 2 ? "-" + std::to_string(i) : std::to_string(i) + ".5"; }},
        {" * ", [](size_t i) { return i % 3 ? std::to_string(i) : "(1 - 2)"; }},
        {" / ", [](size_t i) { return std::to_string(i + 1); }},
        {" || ", [](size_t i) { return i % 5 ? "'" + std::to_string(i) + "'" : std::string("NULL"); }},
    };
    for (const auto& r : runs) {
        std::vector<std::string> texts;
        for (size_t terms : {size_t{255}, size_t{256}, size_t{10000}}) {
            std::string text = r.operand(0);
            for (size_t i = 1; i < terms; ++i) text += r.separator + r.operand(i);
            texts.push_back(std::move(text));
        }
        SCOPED_TRACE(texts.front().substr(0, 30));
        ExpectScriptCarries(texts);
    }
}

// Lists of constants, packed or not, and the values and runs inside them.
TEST(LongExpression, LongListsOfConstantsRoundTrip) {
    const std::function<std::string(size_t)> items[] = {
        [](size_t) { return std::string("1"); },
        [](size_t i) { return std::to_string(i + 1) + "00000000000000000000"; },  // beyond 64 bits
        [](size_t i) { return i % 2 ? "-" + std::to_string(i) : "'it''s " + std::to_string(i) + "'"; },
        [](size_t i) {
            return i % 4 == 0 ? "TRUE" : i % 4 == 1 ? "FALSE" : i % 4 == 2 ? "NULL" : "0.25";
        },
        [](size_t i) { return i == 5000 ? std::string("1 + 1") : std::to_string(i); },  // a list packed, then not
        [](size_t i) { return "-9223372036854775808, 9223372036854775807, -" + std::to_string(i); },
    };
    std::vector<std::string> texts;
    for (const auto& item : items) {
        std::string text = "1 IN (" + item(0);
        for (size_t i = 1; i < 10000; ++i) text += ", " + item(i);
        texts.push_back(text + ")");
    }
    ExpectScriptCarries(texts);
}

// Random trees as a host builds them: runs of every operator, short and long, grown in
// place or from a tree that stays shared; lists of constants and of anything; nesting.
class RandomTree {
public:
    explicit RandomTree(uint32_t seed) : m_random(seed) {}

    ExprNodePtr Make(int depth) {
        using E = ExprNode;
        if (depth <= 1 || m_random() % 5 == 0) return Constant();
        auto sub = [&] { return Make(depth - 1); };
        switch (m_random() % 6) {
            case 0: return E::Unary(m_random() % 2 ? ExprOp::kNot : ExprOp::kNegate, sub());
            case 1: return E::Function(u"F", {sub(), sub()}, false);
            case 2: return E::Case(nullptr, {{sub(), sub()}}, m_random() % 2 ? sub() : nullptr);
            case 3: {
                std::vector<ExprNodePtr> list;
                for (size_t n = Length(); n > 0; --n) list.push_back(m_random() % 8 ? Constant() : sub());
                return E::In(sub(), std::move(list), m_random() % 2);
            }
            default: {
                static constexpr ExprOp kOperators[] = {ExprOp::kOr,       ExprOp::kAnd,      ExprOp::kAdd,
                                                        ExprOp::kSubtract, ExprOp::kMultiply, ExprOp::kDivide,
                                                        ExprOp::kConcat,   ExprOp::kEqual,    ExprOp::kLess};
                const ExprOp op = kOperators[m_random() % std::size(kOperators)];
                const bool constants = m_random() % 2;
                ExprNodePtr run = constants ? Constant() : sub();
                std::vector<ExprNodePtr> kept;  // shared on the way, so the run is copied rather than grown
                for (size_t n = BinaryPrecedence(op) == kPrecPredicate ? 1 : Length(); n > 0; --n) {
                    if (m_random() % 50 == 0) kept.push_back(run);
                    run = E::Binary(op, std::move(run), constants || m_random() % 4 ? Constant() : sub());
                }
                return run;
            }
        }
    }

private:
    size_t Length() { return m_random() % 4 == 0 ? 1 + m_random() % 400 : 1 + m_random() % 9; }

    ExprNodePtr Constant() {
        switch (m_random() % 6) {
            case 0: return ExprNode::Integer(static_cast<int64_t>(m_random() % 200000) - 100000);
            case 1: return ExprNode::Decimal(u"0.5");
            case 2: return ExprNode::String(u"it's");
            case 3: return ExprNode::Null();
            case 4: return ExprNode::Boolean(m_random() % 2);
            default: return ExprNode::Integer(static_cast<int64_t>(m_random()) << 20);
        }
    }

    std::mt19937 m_random;
};

// The repository's script reads back, on both roads, into the same trees and the same bytes.
TEST(LongExpression, RandomTreesRoundTripThroughScripts) {
    for (uint32_t seed = 1; seed <= 6 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        RandomTree trees(seed);
        ARpGateway original;
        std::vector<Expr> expressions;
        for (size_t i = 0; i < 12; ++i) {
            expressions.emplace_back(trees.Make(5));
            Ref<AComplexJoin> join(original.CreateObject(AComplexJoin::GetClassMetaClass().GetTypeID()));
            join->SetName(VxFromUtf8("J" + std::to_string(i)));
            join->SetExpression(expressions.back());
        }
        TempDir dir;
        const std::string script = Generate(original, dir.File("random.xml"));
        for (EntryPoint road : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            ARpGateway copy;
            const Execution run = ExecuteScript(copy, dir.File("random.xml"), ProjectSchema(), road);
            ASSERT_TRUE(run.result) << run.raised << run.printed.substr(0, 400);
            EXPECT_EQ(run.printed.find("could not be parsed"), std::string::npos) << run.printed.substr(0, 400);
            for (size_t i = 0; i < expressions.size(); ++i) EXPECT_TRUE(JoinExpression(copy, i) == expressions[i]) << i;
            EXPECT_SAME_SCRIPT(script, Generate(copy, dir.File("again.xml")));
            // Executing the script again changes nothing.
            const Execution again = ExecuteScript(copy, dir.File("random.xml"), ProjectSchema(), road);
            ASSERT_TRUE(again.result) << again.raised << again.printed.substr(0, 400);
            EXPECT_SAME_SCRIPT(script, Generate(copy, dir.File("again.xml")));
        }
    }
}

// The deepest a shape can be while the library still takes it: made deeper by one level,
// it is refused.
std::string DeepestAccepted(const std::function<std::string(size_t)>& shape) {
    for (size_t levels = ExprNode::kMaxDepth + 2; levels > 0; --levels) {
        Expr expression;
        VxString error;
        if (SMEPParse::PellamCreateExprTree(VxFromUtf8(shape(levels)), expression, error, nullptr, kExprPhysical,
                                            nullptr)) {
            EXPECT_LT(levels, ExprNode::kMaxDepth + 2);
            EXPECT_GT(levels, ExprNode::kMaxDepth - 4);
            return shape(levels);
        }
    }
    ADD_FAILURE() << "no depth taken";
    return {};
}

// The stack a calling thread needs, as the README states it; code built for debugging or
// with sanitizers takes several times as much.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr size_t kCallerStack = 256 * 1024;
#else
constexpr size_t kCallerStack = 2048 * 1024;
#endif

void RunOnStack(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(LongExpression, TheDeepestAndTheLongestRunOnTheStatedStack) {
    const std::vector<std::string> expressions = {
        DeepestAccepted([](size_t n) { return Repeat("(", n) + "1" + Repeat(")", n); }),
        DeepestAccepted([](size_t n) { return Repeat("1 - (", n) + "1" + Repeat(")", n); }),
        DeepestAccepted([](size_t n) { return Repeat("F(1, ", n) + "1" + Repeat(")", n); }),
        DeepestAccepted([](size_t n) { return Repeat("CASE WHEN TRUE THEN ", n) + "1" + Repeat(" END", n); }),
        DeepestAccepted([](size_t n) { return Repeat("CAST(", n) + "1" + Repeat(" AS INT)", n); }),
        DeepestAccepted([](size_t n) { return Repeat("NOT ", n) + "TRUE"; }),
        DeepestAccepted([](size_t n) { return Repeat("- ", n) + "1"; }),
        DeepestAccepted([](size_t n) { return Repeat("1 IN (", n) + "1" + Repeat(")", n); }),
        DeepestAccepted([](size_t n) { return "1" + Repeat(" + 1 - 1", n / 2); }),  // turns nest
        "1" + Repeat(" OR 1", 100000),
        "1 IN (" + Repeat("1, ", 100000) + "1)",
    };
    RunOnStack(kCallerStack, [&] { ExpectScriptCarries(expressions); });
}

}  // namespace
