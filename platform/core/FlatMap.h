#pragma once
// A hash map that keeps its entries in one array (open addressing, linear probing), for the
// indexes that hold an entry for every object of a repository or a script: no allocation
// per entry, and lookups that stay in a few cache lines. Keys and values are small and
// copied; an erased entry leaves a mark that later inserts reuse.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/LargeBlock.h"

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class FlatMap {
public:
    FlatMap() = default;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // The value of the key; null when there is none.
    V* find(const K& key) { return FindWhere(key, Anything()); }
    const V* find(const K& key) const { return const_cast<FlatMap*>(this)->find(key); }

    // Brings the slot where a lookup of the key starts into the cache, ahead of the lookup.
    void Prefetch(const K& key) const {
        if (!m_slots.empty()) __builtin_prefetch(&m_slots[Home(key)]);
    }

    // Adds the entry unless the key is there; answers the key's value and whether it was added.
    std::pair<V*, bool> emplace(const K& key, const V& value) { return EmplaceWhere(key, value, Anything()); }

    // For an index whose values hold the whole key, and whose keys are only a short tag of
    // it (a hash), which keeps each entry small: the entry of the tag whose value same
    // accepts.
    template <class Same>
    V* FindWhere(const K& tag, Same same) {
        const size_t at = Locate(tag, same);
        return at == kNone ? nullptr : &m_slots[at].value;
    }
    template <class Same>
    const V* FindWhere(const K& tag, Same same) const {
        return const_cast<FlatMap*>(this)->FindWhere(tag, same);
    }
    template <class Same>
    std::pair<V*, bool> EmplaceWhere(const K& tag, const V& value, Same same) {
        if (V* found = FindWhere(tag, same)) return {found, false};
        GrowFor(m_size + 1);
        Slot& slot = m_slots[FreeSlotFor(tag)];
        if (slot.state == kErased) --m_erased;
        slot = Slot{kUsed, tag, value};
        ++m_size;
        return {&slot.value, true};
    }
    void insert_or_assign(const K& key, const V& value) {
        auto [at, added] = emplace(key, value);
        if (!added) *at = value;
    }
    bool erase(const K& key) {
        const size_t at = Locate(key, Anything());
        if (at == kNone) return false;
        m_slots[at] = Slot{kErased, K(), V()};
        --m_size;
        ++m_erased;
        return true;
    }
    // Gives the array back, not only its entries.
    void clear() {
        Slots().swap(m_slots);
        m_size = m_erased = 0;
    }
    template <class F>
    void EraseIf(F erased) {
        for (Slot& slot : m_slots)
            if (slot.state == kUsed && erased(slot.key, slot.value)) {
                slot = Slot{kErased, K(), V()};
                --m_size;
                ++m_erased;
            }
    }
    // Moves the entries into the smallest array that holds them, for a map that from now
    // on is only read.
    void ShrinkToFit() {
        if (m_size == 0) return clear();
        const auto [capacity, bits] = CapacityFor(m_size);
        if (capacity < m_slots.size() || m_erased) Rehash(capacity, bits);
    }
    // Makes room for count entries in all at once, rather than growing step by step while
    // they are added.
    void reserve(size_t count) {
        const auto [capacity, bits] = CapacityFor(count);
        if (capacity > m_slots.size()) Rehash(capacity, bits);
    }
    template <class F>
    void ForEach(F f) const {
        for (const Slot& slot : m_slots)
            if (slot.state == kUsed) f(slot.key, slot.value);
    }

private:
    enum State : uint8_t { kEmpty, kUsed, kErased };
    struct Slot {
        State state = kEmpty;
        K key{};
        V value{};
    };
    static constexpr size_t kNone = SIZE_MAX;

    size_t Mask() const { return m_slots.size() - 1; }
    // The first slot to probe: the hash spread over the whole table (its top bits after a
    // multiplication), so that keys that follow each other, such as numbers handed out in
    // turn, do not form one long run of slots.
    size_t Home(const K& key) const {
        return static_cast<size_t>((static_cast<uint64_t>(Hash()(key)) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    struct Anything {
        bool operator()(const V&) const { return true; }
    };
    template <class Same>
    size_t Locate(const K& key, Same same) const {
        if (m_slots.empty()) return kNone;
        for (size_t at = Home(key);; at = (at + 1) & Mask()) {
            const Slot& slot = m_slots[at];
            if (slot.state == kEmpty) return kNone;
            if (slot.state == kUsed && Eq()(slot.key, key) && same(slot.value)) return at;
        }
    }
    size_t FreeSlotFor(const K& key) const {
        for (size_t at = Home(key);; at = (at + 1) & Mask())
            if (m_slots[at].state != kUsed) return at;
    }
    // At most seven tenths of the slots used or marked erased, so that probes stay short
    // and every probe meets an empty slot.
    void GrowFor(size_t count) {
        if ((count + m_erased) * 10 <= m_slots.size() * 7) return;
        size_t capacity = 16;
        unsigned bits = 4;
        while (count * 10 > capacity * 5) {  // room to grow after a rehash
            capacity *= 2;
            ++bits;
        }
        Rehash(capacity, bits);
    }
    // The smallest array that holds count entries within the limit above.
    static std::pair<size_t, unsigned> CapacityFor(size_t count) {
        size_t capacity = 16;
        unsigned bits = 4;
        while (count * 10 > capacity * 7) {
            capacity *= 2;
            ++bits;
        }
        return {capacity, bits};
    }
    // The new array is made before the old one is let go of: memory running out leaves the
    // map as it was.
    void Rehash(size_t capacity, unsigned bits) {
        Slots old(capacity, Slot());
        old.swap(m_slots);
        m_shift = 64 - bits;
        m_erased = 0;
        for (Slot& slot : old)
            if (slot.state == kUsed) m_slots[FreeSlotFor(slot.key)] = std::move(slot);
    }

    // A big index fills its array at once: it lives in large blocks.
    using Slots = std::vector<Slot, LargeBlock::Allocator<Slot>>;
    Slots m_slots;
    size_t m_size = 0;
    size_t m_erased = 0;
    unsigned m_shift = 60;
};
