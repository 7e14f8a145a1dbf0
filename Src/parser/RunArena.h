#pragma once
// Memory for what one run keeps until it ends (its element handlers): taken from large
// blocks and given back all at once, so that the many small pieces neither cost a free
// each nor leave holes between the repository's objects.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

class RunArena {
public:
    RunArena() = default;
    RunArena(const RunArena&) = delete;
    RunArena& operator=(const RunArena&) = delete;
    ~RunArena() {
        for (void* block : m_blocks) ::operator delete(block);
        for (void* block : m_large) ::operator delete(block);
    }

    // An object in the arena. Its destructor is the caller's to run; its memory goes with
    // the arena.
    template <class T, class... Args>
    T* New(Args&&... args) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // Runs the destructor of an object made by New, and nothing else.
    struct Destroy {
        template <class T>
        void operator()(T* object) const {
            object->~T();
        }
    };

private:
    static constexpr size_t kBlockSize = size_t{64} << 10;

    void* Allocate(size_t size, size_t align) {
        size_t at = (m_used + align - 1) & ~(align - 1);
        if (m_blocks.empty() || at + size > kBlockSize) {
            if (size > kBlockSize / 4) {  // a large object has a block of its own
                m_large.push_back(::operator new(size));
                return m_large.back();
            }
            m_blocks.push_back(::operator new(kBlockSize));
            at = 0;
        }
        m_used = at + size;
        return static_cast<char*>(m_blocks.back()) + at;
    }

    std::vector<void*> m_blocks;  // the one being filled last
    size_t m_used = 0;            // of the last block
    std::vector<void*> m_large;
};
