#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/core/FlatMap.h"

// Random inserts, overwrites and erases, checked against std::map: every key is found with
// its last value, erased keys are gone, and the count is right, across many growths and
// with erased slots reused.
TEST(FlatMapTest, BehavesLikeAMapUnderRandomChanges) {
    FlatMap<uint32_t, std::string> flat;
    std::map<uint32_t, std::string> expected;
    std::mt19937 random(11);
    for (int step = 0; step < 200000; ++step) {
        const uint32_t key = random() % 5000;
        switch (random() % 4) {
            case 0:
            case 1: {
                const std::string value = std::to_string(step);
                const bool added = flat.emplace(key, value).second;
                EXPECT_EQ(added, expected.emplace(key, value).second);
                break;
            }
            case 2:
                flat.insert_or_assign(key, "set");
                expected[key] = "set";
                break;
            case 3: EXPECT_EQ(flat.erase(key), expected.erase(key) == 1); break;
        }
    }
    EXPECT_EQ(flat.size(), expected.size());
    for (uint32_t key = 0; key < 5000; ++key) {
        const std::string* value = flat.find(key);
        auto it = expected.find(key);
        ASSERT_EQ(value != nullptr, it != expected.end()) << key;
        if (value) EXPECT_EQ(*value, it->second);
    }
    size_t seen = 0;
    flat.ForEach([&](uint32_t key, const std::string& value) {
        ++seen;
        EXPECT_EQ(expected.at(key), value);
    });
    EXPECT_EQ(seen, expected.size());
    flat.clear();
    EXPECT_TRUE(flat.empty());
    EXPECT_EQ(flat.find(1), nullptr);
}

// Keys that collide on every slot still find their own values.
TEST(FlatMapTest, CollidingKeysKeepTheirValues) {
    struct Same {
        size_t operator()(int) const { return 42; }
    };
    FlatMap<int, int, Same> flat;
    for (int i = 0; i < 100; ++i) flat.emplace(i, i * 10);
    for (int i = 0; i < 100; i += 2) flat.erase(i);
    for (int i = 1; i < 100; i += 2) EXPECT_EQ(*flat.find(i), i * 10);
    for (int i = 0; i < 100; i += 2) EXPECT_EQ(flat.find(i), nullptr);
    EXPECT_EQ(flat.size(), 50u);
}
