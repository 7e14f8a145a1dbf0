#pragma once
// Memory for the repository's objects. A large repository makes a million objects of a
// few hundred bytes in one go; from the heap, each of their 4 KiB pages costs a page fault
// the first time it is written, which on some machines is most of the cost of making the
// object. The pool serves each size from slabs of one huge page: a size's first slab has
// ordinary pages and the next ones ask the system for huge pages, so a small repository
// stays small and a large one takes one fault per 2 MiB. An empty slab goes back to the
// system. Objects may be made and let go of on any thread, and may outlive their gateway.
//
// Under AddressSanitizer every object comes from the heap, so that the sanitizer sees each
// one on its own.
#include <cstddef>

namespace ObjectPool {
// Throws std::bad_alloc when there is no memory. Sizes above kLargest come from the heap.
void* Allocate(size_t bytes);
// Takes the size the memory was allocated with.
void Free(void* object, size_t bytes) noexcept;

inline constexpr size_t kLargest = 2048;
// The slabs the pool holds, in all size classes: what it takes from the system.
size_t SlabCount();
}  // namespace ObjectPool
