#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/ObjectPool.h"

namespace {
struct Block {
    unsigned char* bytes;
    size_t size;
    unsigned char mark;
};

Block Make(size_t size, unsigned char mark) {
    auto* bytes = static_cast<unsigned char*>(ObjectPool::Allocate(size));
    std::memset(bytes, mark, size);
    return {bytes, size, mark};
}

bool Intact(const Block& b) {
    for (size_t i = 0; i < b.size; ++i)
        if (b.bytes[i] != b.mark) return false;
    return true;
}
}  // namespace

// Objects of every size, some let go of and made again in between: none overlaps another
// (each keeps the bytes written into it), and sizes above the largest class are served too.
TEST(ObjectPoolTest, ObjectsOfEverySizeKeepTheirBytes) {
    std::mt19937 random(5);
    std::vector<Block> live;
    for (int step = 0; step < 40000; ++step) {
        if (!live.empty() && random() % 3 == 0) {
            const size_t at = random() % live.size();
            ASSERT_TRUE(Intact(live[at])) << "block of " << live[at].size << " bytes";
            ObjectPool::Free(live[at].bytes, live[at].size);
            live[at] = live.back();
            live.pop_back();
        } else {
            live.push_back(Make(1 + random() % (ObjectPool::kLargest + 200), static_cast<unsigned char>(step)));
        }
    }
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b)) << "block of " << b.size << " bytes";
        ObjectPool::Free(b.bytes, b.size);
    }
}

// A size that fills several slabs gives them back once its objects are gone, all but one.
TEST(ObjectPoolTest, EmptySlabsGoBack) {
    constexpr size_t kSize = 1000;  // a size no repository object has
    const size_t before = ObjectPool::SlabCount();
    std::vector<void*> objects;
    for (int i = 0; i < 10000; ++i) objects.push_back(ObjectPool::Allocate(kSize));
    const size_t during = ObjectPool::SlabCount();
    for (void* object : objects) ObjectPool::Free(object, kSize);
    if (during == before) GTEST_SKIP() << "objects come from the heap in this build";
    EXPECT_GE(during - before, 4u);
    EXPECT_LE(ObjectPool::SlabCount(), before + 1);
}

// Objects made on one thread and let go of on another, on several threads at once.
TEST(ObjectPoolTest, ObjectsMayBeLetGoOfOnAnotherThread) {
    constexpr int kThreads = 4, kEach = 20000;
    std::vector<std::vector<Block>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i) made[t].push_back(Make(16 + (i % 40) * 8, static_cast<unsigned char>(t)));
        });
    for (auto& thread : threads) thread.join();
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (const Block& b : made[(t + 1) % kThreads]) {
                EXPECT_TRUE(Intact(b));
                ObjectPool::Free(b.bytes, b.size);
            }
        });
    for (auto& thread : threads) thread.join();
}
