#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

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
    // Every key is found with its value, or not at all, as in the map.
    const auto expectSameEntries = [&] {
        EXPECT_EQ(flat.size(), expected.size());
        for (uint32_t key = 0; key < 5000; ++key) {
            const std::string* value = flat.find(key);
            auto it = expected.find(key);
            ASSERT_EQ(value != nullptr, it != expected.end()) << key;
            if (value) {
                EXPECT_EQ(*value, it->second);
            }
        }
    };
    expectSameEntries();
    size_t seen = 0;
    flat.ForEach([&](uint32_t key, const std::string& value) {
        ++seen;
        EXPECT_EQ(expected.at(key), value);
    });
    EXPECT_EQ(seen, expected.size());

    // Thinned out and moved into a smaller array, the rest is still found; so after making
    // room ahead.
    flat.EraseIf([&](uint32_t key, const std::string&) { return key % 3 != 0; });
    std::erase_if(expected, [](const auto& entry) { return entry.first % 3 != 0; });
    flat.ShrinkToFit();
    flat.reserve(20000);
    expectSameEntries();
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

// An index keyed by a short tag of a longer key that its values hold: entries that share a
// tag stay apart, and a lookup answers the one whose value holds the key.
TEST(FlatMapTest, EntriesSharingATagAreToldApartByTheirValues) {
    const std::vector<std::string> names = {"alpha", "beta", "gamma", "delta", "epsilon"};
    FlatMap<int, const std::string*> byLength;  // the tag: the name's length
    for (const std::string& name : names) {
        const auto same = [&name](const std::string* held) { return *held == name; };
        EXPECT_TRUE(byLength.EmplaceWhere(static_cast<int>(name.size()), &name, same).second);
        EXPECT_FALSE(byLength.EmplaceWhere(static_cast<int>(name.size()), &name, same).second);
    }
    EXPECT_EQ(byLength.size(), names.size());
    for (const std::string& name : names) {
        const std::string* const* found = byLength.FindWhere(
            static_cast<int>(name.size()), [&name](const std::string* held) { return *held == name; });
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(*found, &name);
    }
    EXPECT_EQ(byLength.FindWhere(4, [](const std::string* held) { return *held == "zeta"; }), nullptr);
}

// A value whose copy fails, while failing is set, for the empty slots a new array is made
// of: it stands in for the allocation of that array failing.
struct SlotValue {
    static inline bool failing = false;
    int n = -1;  // empty
    SlotValue() = default;
    explicit SlotValue(int v) : n(v) {}
    SlotValue(const SlotValue& other) : n(other.n) {
        if (failing && n < 0) throw std::bad_alloc();
    }
    SlotValue(SlotValue&&) noexcept = default;
    SlotValue& operator=(const SlotValue&) = default;
    SlotValue& operator=(SlotValue&&) noexcept = default;
};

// Memory running out while the map grows (a reserve, an insert that grows it) leaves it as
// it was: every entry is still found.
TEST(FlatMapTest, RunningOutOfMemoryWhileGrowingKeepsEveryEntry) {
    using Map = FlatMap<int, SlotValue>;
    const std::function<void(Map&)> growths[] = {
        [](Map& flat) { flat.reserve(1000); },
        [](Map& flat) {
            for (int i = 100; i < 1000; ++i) flat.emplace(i, SlotValue(i));
        },
    };
    for (const auto& grow : growths) {
        Map flat;
        for (int i = 0; i < 10; ++i) flat.emplace(i, SlotValue(i));
        SlotValue::failing = true;
        EXPECT_THROW(grow(flat), std::bad_alloc);
        SlotValue::failing = false;
        for (int i = 0; i < 10; ++i) {
            ASSERT_NE(flat.find(i), nullptr) << i;
            EXPECT_EQ(flat.find(i)->n, i);
        }
    }
}
