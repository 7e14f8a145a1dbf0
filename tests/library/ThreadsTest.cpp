// Runs side by side, as users make them: executions and generations on threads of their
// own, each thread with its own repository, and several threads reading one loaded
// repository. Built alone under ThreadSanitizer in CI.
#include <barrier>
#include <filesystem>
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
        EXPECT_SAME_SCRIPT(expected, scripts[i]) << i;
        EXPECT_EQ(found[i], 5u) << i;
    }
}

// The first runs against a freshly compiled schema, on sixteen threads that start at once:
// each validates identifiers (a pattern facet) for the first time, and every valid script
// is accepted. Each round copies the schema to a place of its own, so that it is compiled
// afresh; the test also runs in many fresh processes (see tests/CMakeLists.txt).
TEST(Threads, FirstRunsAgainstAFreshSchemaOnSixteenThreadsAtOnce) {
    const TempDir dir;
    std::string elements;
    for (int i = 1; i <= 40; ++i)
        elements += "<Database name=\"Db" + std::to_string(i) + "\" id=\"3023:" + std::to_string(1000 + i) +
                    "\" type=\"SQLServer2005\"/>\n";
    const std::string script = dir.File("ids.xml");
    WriteFile(script, DeclareScript(elements));
    const std::string empty = dir.File("empty.xml");
    WriteFile(empty, DeclareScript(""));

    constexpr int kRounds = 4, kThreads = 16;
    for (int round = 0; round < kRounds; ++round) {
        const std::string schemaDir = dir.File("schema" + std::to_string(round));
        std::filesystem::copy(SourceDir() + "/schema", schemaDir);
        VxString schema = VxFromUtf8(schemaDir + "/quorvex.xsd");
        {
            // Compiles the schema; an empty script matches no pattern.
            ARpGateway gateway;
            VxString errors;
            testing::internal::CaptureStderr();
            const bool compiled = QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(empty), errors, schema);
            testing::internal::GetCapturedStderr();
            ASSERT_TRUE(compiled);
        }
        std::barrier start(kThreads);
        std::vector<int> ok(kThreads, 0);
        std::vector<size_t> objects(kThreads, 0);
        std::vector<std::thread> threads;
        testing::internal::CaptureStderr();
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                ARpGateway gateway;
                VxString errors, ownSchema = schema;
                // Each thread makes its reader first, so that all reach their first pattern
                // at nearly the same moment.
                QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(empty), errors, ownSchema);
                start.arrive_and_wait();
                ok[i] = QuorvexParser::ExecuteQuorvex(&gateway, VxFromUtf8(script), errors, ownSchema);
                objects[i] = gateway.GetObjectCount();
            });
        for (std::thread& t : threads) t.join();
        const std::string printed = testing::internal::GetCapturedStderr();
        for (int i = 0; i < kThreads; ++i) {
            EXPECT_TRUE(ok[i]) << "round " << round << ", thread " << i << printed;
            EXPECT_EQ(objects[i], 40u) << "round " << round << ", thread " << i;
        }
        if (HasFailure()) break;
    }
}

}  // namespace
