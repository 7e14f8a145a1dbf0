// Runs side by side, as users make them: executions and generations on threads of their
// own, each thread with its own repository, and several threads reading one loaded
// repository. Built alone under ThreadSanitizer in CI.
#include <thread>

#include "PhysicalFixture.h"

namespace {
using namespace qxtest;

// Generates the repository to a string; fails the test on any message.
std::string ScriptOf(ARpGateway& gateway) {
    VxString text, errors;
    EXPECT_TRUE(QuorvexGenerator::GenerateQuorvex(&gateway, text, errors, false, false)) << VxToUtf8(errors);
    return VxToUtf8(text);
}

TEST(Threads, EightExecutionsWithTheirOwnRepositoriesRunAtOnce) {
    ARpGateway model;
    BuildFullLayer(model);
    TempDir dir;
    const std::string expected = ScriptOf(model);

    constexpr int kThreads = 8;
    std::vector<std::string> written(kThreads);
    std::vector<int> ok(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            ARpGateway own;
            BuildFullLayer(own);  // each thread builds and writes its own repository too
            const std::string path = dir.File("thread" + std::to_string(i) + ".xml");
            Generate(own, path);
            ARpGateway copy;
            VxString errors;
            VxString schema = SchemaPath();
            ok[i] = QuorvexParser::ExecuteQuorvex(&copy, VxFromUtf8(path), errors, schema);
            written[i] = ScriptOf(copy);
        });
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_TRUE(ok[i]) << i;
        EXPECT_EQ(written[i], expected) << i;
    }
}

// Readers share the repository's objects and its name index, which fills itself on the
// first lookup by name after names change.
TEST(Threads, TwoThreadsGenerateFromOneRepository) {
    ARpGateway gateway;
    const FullLayer layer = BuildFullLayer(gateway);
    layer.customers->SetName(u"Customers renamed");  // leaves names waiting for the index
    const std::vector<VxString> customers = layer.customers->GetQualifiedNameParts();
    const std::string expected = ScriptOf(gateway);

    std::vector<std::string> scripts(2);
    std::vector<size_t> found(2, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                std::vector<VoidID> ids;
                gateway.FindObjects(NamedInterfaceTypeCondition(3001, customers, false), ids);
                found[i] += ids.size();
                scripts[i] = ScriptOf(gateway);
            }
        });
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(scripts[i], expected) << i;
        EXPECT_EQ(found[i], 5u) << i;
    }
}

}  // namespace
