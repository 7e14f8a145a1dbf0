#pragma once
// Memory for large blocks that are filled at once (the arrays of big indexes, a long run's
// working memory). A block of a huge page or more is mapped on its own and asks the system
// for huge pages, so that filling it takes one page fault per 2 MiB instead of one per
// 4 KiB; a smaller block comes from the ordinary heap.
#include <cstddef>
#include <new>

namespace LargeBlock {
inline constexpr size_t kHugePage = size_t{2} << 20;

// Throws std::bad_alloc when there is no memory; the block is not zeroed. A block of a
// huge page or more starts on a huge-page boundary; without hugePages it is filled with
// ordinary pages, as it is written.
void* Allocate(size_t bytes, bool hugePages = true);
// Takes the size the block was allocated with.
void Free(void* block, size_t bytes) noexcept;

// A standard allocator over large blocks, for a container of many small entries.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};
}  // namespace LargeBlock
