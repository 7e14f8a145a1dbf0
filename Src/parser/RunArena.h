#pragma once
// Memory for what one run keeps until it ends (its element handlers, their child readers
// and the names they read): taken from large blocks and given back all at once, so that
// the many small pieces neither cost a free each nor leave holes between the repository's
// objects. What a run lets go of earlier (a handler's values) belongs on the heap instead,
// where the repository's objects made after it reuse the memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/LargeBlock.h"

class RunArena {
public:
    RunArena() = default;
    RunArena(const RunArena&) = delete;
    RunArena& operator=(const RunArena&) = delete;
    ~RunArena() { Clear(); }

    // Gives every block back; what was made in them must be gone.
    void Clear() {
        for (auto [block, size] : m_blocks) LargeBlock::Free(block, size);
        for (void* block : m_large) ::operator delete(block);
        m_blocks.clear();
        m_large.clear();
        m_used = 0;
    }

    // An object in the arena. Its destructor is the caller's to run; its memory goes with
    // the arena.
    template <class T, class... Args>
    T* New(Args&&... args) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // Makes the arena empty again for what comes next, keeping a block; what was made in
    // it must be gone.
    void Rewind() {
        if (m_blocks.size() > 1 || !m_large.empty()) Clear();
        m_used = 0;
    }

    // A copy of the text that lasts as long as the arena.
    std::u16string_view Keep(std::u16string_view text) {
        if (text.empty()) return {};
        auto* copy = static_cast<char16_t*>(Allocate(text.size() * sizeof(char16_t), alignof(char16_t)));
        std::copy(text.begin(), text.end(), copy);
        return {copy, text.size()};
    }

    // Runs the destructor of an object made by New, and nothing else.
    struct Destroy {
        template <class T>
        void operator()(T* object) const {
            object->~T();
        }
    };

    // A fixed number of objects in the arena, made by their default constructor. The array
    // runs their destructors; their memory goes with the arena.
    template <class T>
    class Array {
    public:
        Array(RunArena& arena, size_t size)
            : m_items(size ? static_cast<T*>(arena.Allocate(size * sizeof(T), alignof(T))) : nullptr),
              m_size(static_cast<uint32_t>(size)) {
            static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
            std::uninitialized_value_construct_n(m_items, m_size);
        }
        ~Array() { std::destroy_n(m_items, m_size); }
        Array(const Array&) = delete;
        Array& operator=(const Array&) = delete;

        size_t size() const { return m_size; }
        T& operator[](size_t i) { return m_items[i]; }
        const T& operator[](size_t i) const { return m_items[i]; }
        T* begin() { return m_items; }
        T* end() { return m_items + m_size; }

    private:
        T* m_items;
        uint32_t m_size;
    };

private:
    // Blocks double from the first size to a huge page: a small script takes little, and a
    // large one fills huge pages.
    static constexpr size_t kFirstBlock = size_t{64} << 10;
    static constexpr size_t kLargeObject = kFirstBlock / 4;

    // Room for one more block in a list, made before the block is taken: memory running out
    // in between would lose it.
    template <class List>
    static void MakeRoom(List& list) {
        if (list.size() == list.capacity()) list.reserve(2 * list.size() + 1);
    }

    void* Allocate(size_t size, size_t align) {
        size_t at = (m_used + align - 1) & ~(align - 1);
        if (m_blocks.empty() || at + size > m_blocks.back().second) {
            if (size > kLargeObject) {  // a large object has a block of its own
                MakeRoom(m_large);
                m_large.push_back(::operator new(size));
                return m_large.back();
            }
            const size_t next = m_blocks.empty() ? kFirstBlock : std::min(m_blocks.back().second * 2, LargeBlock::kHugePage);
            MakeRoom(m_blocks);
            m_blocks.emplace_back(LargeBlock::Allocate(next), next);
            at = 0;
        }
        m_used = at + size;
        return static_cast<char*>(m_blocks.back().first) + at;
    }

    std::vector<std::pair<void*, size_t>> m_blocks;  // the one being filled last
    size_t m_used = 0;                               // of the last block
    std::vector<void*> m_large;
};
