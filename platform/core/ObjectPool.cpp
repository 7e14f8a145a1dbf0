#include "platform/core/ObjectPool.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

#include "platform/core/LargeBlock.h"

#if defined(__SANITIZE_ADDRESS__)
#define QX_POOL_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_POOL_FROM_HEAP 1
#endif
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif
#if !defined(__linux__) || !defined(MADV_HUGEPAGE)
#define QX_POOL_FROM_HEAP 1  // an object's slab is found from its address: slabs must be aligned blocks
#endif

namespace ObjectPool {
namespace {
std::atomic<size_t> g_slabs{0};
}  // namespace

size_t SlabCount() { return g_slabs.load(std::memory_order_relaxed); }

#if defined(QX_POOL_FROM_HEAP)
void* Allocate(size_t bytes) { return ::operator new(bytes); }
void Free(void* object, size_t) noexcept { ::operator delete(object); }
#else
namespace {
constexpr size_t kSlabBytes = LargeBlock::kHugePage;
constexpr size_t kGrain = 16;
constexpr size_t kClasses = kLargest / kGrain;

struct FreeObject {
    FreeObject* next;
};

// A slab starts with this header; its objects follow. Slabs are aligned on their size, so
// an object's slab is its address with the low bits cleared.
struct Slab {
    size_t classIndex;
    size_t objectBytes;
    size_t live = 0;
    char* unused;  // never handed out from here to the end
    char* end;
    FreeObject* free = nullptr;
    Slab* prev = nullptr;  // in the class's list of slabs with room
    Slab* next = nullptr;
    bool listed = false;
    bool huge = false;
};
constexpr size_t kHeaderBytes = (sizeof(Slab) + 63) & ~size_t{63};

struct SizeClass {
    std::mutex lock;
    Slab* withRoom = nullptr;
    size_t slabs = 0;
};

// Never destroyed: objects may be let go of while the process exits.
SizeClass* Classes() {
    static SizeClass* const classes = new SizeClass[kClasses];
    return classes;
}

Slab* SlabOf(void* object) {
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(object) & ~(uintptr_t{kSlabBytes} - 1));
}

bool HasRoom(const Slab& s) { return s.free || s.unused + s.objectBytes <= s.end; }

void Link(SizeClass& c, Slab* s) {
    s->prev = nullptr;
    s->next = c.withRoom;
    if (c.withRoom) c.withRoom->prev = s;
    c.withRoom = s;
    s->listed = true;
}

void Unlink(SizeClass& c, Slab* s) {
    if (s->prev)
        s->prev->next = s->next;
    else
        c.withRoom = s->next;
    if (s->next) s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    s->listed = false;
}

// A size's first slab has ordinary pages, so that a few objects take a few pages; a size
// that needs more than one slab is growing, and its next slabs ask for huge pages.
Slab* NewSlab(SizeClass& c, size_t classIndex) {
    const bool huge = c.slabs > 0;
    char* block = static_cast<char*>(LargeBlock::Allocate(kSlabBytes, huge));
    Slab* s = new (block) Slab;
    s->classIndex = classIndex;
    s->objectBytes = (classIndex + 1) * kGrain;
    s->unused = block + kHeaderBytes;
    s->end = block + kSlabBytes;
    s->huge = huge;
    ++c.slabs;
    g_slabs.fetch_add(1, std::memory_order_relaxed);
    return s;
}
}  // namespace

void* Allocate(size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    const size_t classIndex = bytes == 0 ? 0 : (bytes - 1) / kGrain;
    SizeClass& c = Classes()[classIndex];
    const std::lock_guard<std::mutex> guard(c.lock);
    Slab* s = c.withRoom;
    if (!s) {
        s = NewSlab(c, classIndex);
        Link(c, s);
    }
    void* object;
    if (s->free) {
        object = s->free;
        s->free = s->free->next;
    } else {
        object = s->unused;
        s->unused += s->objectBytes;
    }
    ++s->live;
    if (!HasRoom(*s)) Unlink(c, s);
    return object;
}

void Free(void* object, size_t bytes) noexcept {
    if (!object) return;
    if (bytes > kLargest) {
        ::operator delete(object);
        return;
    }
    Slab* s = SlabOf(object);
    SizeClass& c = Classes()[s->classIndex];
    const std::lock_guard<std::mutex> guard(c.lock);
    auto* freed = static_cast<FreeObject*>(object);
    freed->next = s->free;
    s->free = freed;
    --s->live;
    // An empty slab goes back to the system. The last one of ordinary pages stays, so that
    // a class whose only object comes and goes does not map a slab each time.
    if (s->live == 0 && (c.slabs > 1 || s->huge)) {
        if (s->listed) Unlink(c, s);
        --c.slabs;
        g_slabs.fetch_sub(1, std::memory_order_relaxed);
        s->~Slab();
        LargeBlock::Free(s, kSlabBytes);
        return;
    }
    if (!s->listed) Link(c, s);
}
#endif
}  // namespace ObjectPool
