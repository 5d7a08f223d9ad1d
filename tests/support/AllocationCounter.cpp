// The counting malloc family, on its own so that no caller sees it inline. Frees are not counted:
// a steady frame that frees must have allocated first.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <unistd.h>
// The browser build's libc has no backtrace: the report there names no frames.
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define PRANK_HAS_BACKTRACE 1
#endif

#if defined(__SANITIZE_ADDRESS__)
#define PRANK_COUNT_WITH_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRANK_COUNT_WITH_HOOKS 1
#endif
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
std::atomic<long> g_total{0};
std::atomic<long> g_newTotal{0};
std::atomic<bool> g_reporting{false};
thread_local bool t_inReport = false;

// Raw frames (binary+offset), as nothing may allocate here; addr2line -f -C -e <binary> names them.
void ReportCaller() {
    if (t_inReport) return;
    t_inReport = true;
    static const char kHead[] = "allocation from:\n";
    [[maybe_unused]] ssize_t w = write(2, kHead, sizeof kHead - 1);
#ifdef PRANK_HAS_BACKTRACE
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, 2);
#endif
    t_inReport = false;
}

inline void Count() {
    g_total.fetch_add(1, std::memory_order_relaxed);
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_reporting.load(std::memory_order_relaxed)) ReportCaller();
}
}  // namespace

#ifdef PRANK_COUNT_WITH_HOOKS

// The sanitizer runtime calls these for every allocation it serves, operator new included.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, size_t) {
    Count();
}
void OnFree(const volatile void*) {}
[[maybe_unused]] const int g_hooked = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
}  // namespace

#elif defined(__EMSCRIPTEN__)

// The browser build's C library has no second names to forward to: there, operator new (below) is
// all that is counted. The desktop runs count the whole malloc family.

#else

// The C library's own allocator under its exported second names; ours only count and forward, so
// memory from either side may be freed by the other.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);
void __libc_free(void*);

void* malloc(size_t n) noexcept {
    Count();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) noexcept {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) noexcept {
    Count();
    return __libc_realloc(p, n);
}
void* reallocarray(void* p, size_t n, size_t size) noexcept {
    size_t bytes = 0;
    if (__builtin_mul_overflow(n, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(size_t alignment, size_t n) noexcept {
    Count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    Count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t n) noexcept {
    Count();
    return __libc_valloc(n);
}
void* pvalloc(size_t n) noexcept {
    Count();
    return __libc_pvalloc(n);
}
}  // extern "C"

#endif

// operator new is counted on its own as well, then served by malloc (counted above); plain and
// nothrow forms are replaced together, so whatever allocates with one frees with its partner.
namespace {
inline void CountNew() {
    g_newTotal.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void* operator new(std::size_t n) {
    CountNew();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    CountNew();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void* operator new(std::size_t n, std::align_val_t a) {
    CountNew();
    const std::size_t al = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace alloc_counter {
bool Available() {
    // Ask for memory in a way the compiler cannot leave out, and see whether it was counted.
    static const bool counted = [] {
        void* (*volatile allocate)(size_t) = &std::malloc;
        const long before = g_total.load();
        void* p = allocate(16);
        std::free(p);
        return g_total.load() > before;
    }();
    return counted;
}
void Begin() {
    g_allocations = 0;
    g_counting = true;
}
long End() {
    g_counting = false;
    return g_allocations.load();
}
long Total() {
    return g_total.load(std::memory_order_relaxed);
}
long OperatorNewTotal() {
    return g_newTotal.load(std::memory_order_relaxed);
}
void ReportCallers(bool on) {
    if (on) {
        // The unwinder loads itself at its first use, which allocates: get that done now.
#ifdef PRANK_HAS_BACKTRACE
        void* frames[4];
        t_inReport = true;
        backtrace(frames, 4);
        t_inReport = false;
#endif
    }
    g_reporting = on;
}
}  // namespace alloc_counter
