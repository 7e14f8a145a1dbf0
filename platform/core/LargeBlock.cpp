/*
 * Allocates blocks smaller than a huge page from the heap. Larger ones become an anonymous mapping
 * rounded up to whole huge pages, starting on a huge-page boundary, with an optional huge-page
 * hint. Free must get the same byte count so that it takes the same path and unmaps the rounded
 * size.
 */
#include "platform/core/LargeBlock.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace LargeBlock {
namespace {
size_t Rounded(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }
}  // namespace

#if defined(__linux__) && defined(MADV_HUGEPAGE)
void* Allocate(size_t bytes, bool hugePages) {
    if (bytes < kHugePage) return ::operator new(bytes);
    const size_t size = Rounded(bytes);
    // Rounding up wrapped past SIZE_MAX.
    if (size < bytes) throw std::bad_alloc();
    // Mapped with a huge page to spare, then trimmed to a start on a huge-page boundary.
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    // Suppose the mapping starts 4 KiB past a boundary. aligned is then the next boundary, the 2
    // MiB minus 4 KiB head before it is unmapped, and 4 KiB past aligned + size is unmapped as the
    // tail.
    const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const size_t tail = start + kHugePage - aligned) munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    if (hugePages) madvise(block, size, MADV_HUGEPAGE);  // a hint: without huge pages the block still serves
    return block;
}

void Free(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes < kHugePage)
        ::operator delete(block);
    else
        munmap(block, Rounded(bytes));
}
#else
void* Allocate(size_t bytes, bool) { return ::operator new(bytes); }
void Free(void* block, size_t) noexcept { ::operator delete(block); }
#endif
}  // namespace LargeBlock
