#include "platform/physics/BulletAllocator.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAlignedAllocator.h>
#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Blocks up to 1 KiB in steps of 16 bytes, then powers of two up to 64 KiB; bigger ones (the
// solver's and the pair cache's arrays, which grow once and stay) go straight to the heap.
constexpr size_t kGrain = 16;
constexpr size_t kSmallLimit = 1024;
constexpr size_t kLargeLimit = 64 * 1024;
constexpr size_t kSmallClasses = kSmallLimit / kGrain;  // 1..64 grains
constexpr size_t kClasses = kSmallClasses + 6;          // then 2, 4, ... 64 KiB
constexpr size_t kTinyClasses = 128 / kGrain;          // up to 128 bytes
constexpr uint32_t kUnpooled = UINT32_MAX;

// Just before every payload, 16 bytes so the payload keeps malloc's 16-byte alignment. A pooled
// block waiting on its list links to the next one here rather than in its payload, which stays
// poisoned for the sanitizer build (and the leak checker does not follow poisoned pointers).
struct alignas(16) Header {
    void* raw;     // what malloc returned; the next free block while on a list
    uint32_t cls;  // size class, or kUnpooled
};
static_assert(sizeof(Header) == 16);

std::mutex g_mutex;
std::array<Header*, kClasses> g_free{};

size_t ClassOf(size_t size) {
    if (size <= kSmallLimit) return size == 0 ? 0 : (size - 1) / kGrain;
    size_t cls = kSmallClasses;
    for (size_t cap = 2 * kSmallLimit; cap < size; cap *= 2) ++cls;
    return cls;
}

size_t ClassSize(size_t cls) {
    return cls < kSmallClasses ? (cls + 1) * kGrain : kSmallLimit << (cls - kSmallClasses + 1);
}

void* Allocate(size_t size, int alignment) {
    const size_t align = alignment > 0 ? static_cast<size_t>(alignment) : kGrain;
    if (align <= kGrain && size <= kLargeLimit) {
        const size_t cls = ClassOf(size);
        const size_t bytes = ClassSize(cls);
        Header* h = nullptr;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            if ((h = g_free[cls])) g_free[cls] = static_cast<Header*>(h->raw);
        }
        if (h) {
            ASAN_UNPOISON_MEMORY_REGION(h + 1, bytes);
        } else {
            h = static_cast<Header*>(std::aligned_alloc(kGrain, sizeof(Header) + bytes));
            if (!h) return nullptr;
            h->cls = static_cast<uint32_t>(cls);
        }
        h->raw = h;
        void* payload = h + 1;
        std::memset(payload, 0, size);  // Bullet's own allocator hands out zeroed memory
        return payload;
    }
    // Over-aligned or big: from the heap, aligned by hand.
    const size_t a = align < kGrain ? kGrain : align;
    void* raw = std::malloc(size + a + sizeof(Header));
    if (!raw) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw) + sizeof(Header);
    auto* payload = reinterpret_cast<void*>((start + a - 1) & ~(uintptr_t(a) - 1));
    Header* h = static_cast<Header*>(payload) - 1;
    h->raw = raw;
    h->cls = kUnpooled;
    std::memset(payload, 0, size);
    return payload;
}

void Free(void* payload) {
    if (!payload) return;
    Header* h = static_cast<Header*>(payload) - 1;
    if (h->cls == kUnpooled) {
        std::free(h->raw);
        return;
    }
    // A stale pointer into a freed block is still caught by the sanitizer build.
    ASAN_POISON_MEMORY_REGION(payload, ClassSize(h->cls));
    std::lock_guard<std::mutex> lock(g_mutex);
    h->raw = g_free[h->cls];
    g_free[h->cls] = h;
}

}  // namespace

// Blocks put on every list before the first world is made: the contact solver's scratch arrays
// reach a new size now and then deep into a game (a pile-up of thrown objects), and that must not
// cost a heap call in the middle of a frame. About 1.7 MiB in all.
static void Prefill() {
    for (size_t cls = 0; cls < kClasses; ++cls) {
        const size_t bytes = ClassSize(cls);
        // The smallest blocks hold the collision pairs' little arrays (a compound's child list,
        // a pair cache's first tables): a busy room keeps some seventy of the 16-byte ones alive
        // at its peak, so those go in by the hundred.
        const int count = cls < kTinyClasses ? 256 : cls < kSmallClasses ? 24 : 8;
        for (int i = 0; i < count; ++i) {
            auto* h = static_cast<Header*>(std::aligned_alloc(kGrain, sizeof(Header) + bytes));
            if (!h) return;
            h->cls = static_cast<uint32_t>(cls);
            ASAN_POISON_MEMORY_REGION(h + 1, bytes);
            h->raw = g_free[cls];
            g_free[cls] = h;
        }
    }
}

namespace {
void Stock(size_t size, int count) {
    const size_t cls = ClassOf(size);
    const size_t bytes = ClassSize(cls);
    for (int i = 0; i < count; ++i) {
        auto* h = static_cast<Header*>(std::aligned_alloc(kGrain, sizeof(Header) + bytes));
        if (!h) return;
        h->cls = static_cast<uint32_t>(cls);
        ASAN_POISON_MEMORY_REGION(h + 1, bytes);
        std::lock_guard<std::mutex> lock(g_mutex);
        h->raw = g_free[cls];
        g_free[cls] = h;
    }
}

// Blocks in use stay in use: only what waits on the list goes back.
void Unstock(size_t size, int count) {
    const size_t cls = ClassOf(size);
    for (int i = 0; i < count; ++i) {
        Header* h;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            if (!(h = g_free[cls])) return;
            g_free[cls] = static_cast<Header*>(h->raw);
        }
        std::free(h);
    }
}
}  // namespace

void StockBroadphaseBlocks(int objects) {
    static_assert(sizeof(btDbvtProxy) <= kLargeLimit && sizeof(btDbvtNode) <= kLargeLimit);
    if (objects > 0) {
        Stock(sizeof(btDbvtProxy), objects);
        Stock(sizeof(btDbvtNode), 2 * objects);
    } else if (objects < 0) {
        Unstock(sizeof(btDbvtProxy), -objects);
        Unstock(sizeof(btDbvtNode), -2 * objects);
    }
}

void InstallBulletAllocator() {
    static const bool installed = [] {
        Prefill();
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}
