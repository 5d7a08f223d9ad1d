// Replaces the global operator new for this test program; on its own so that no caller sees the
// replacement inline.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace alloc_counter {
void Begin() {
    g_allocations = 0;
    g_counting = true;
}
long End() {
    g_counting = false;
    return g_allocations;
}
}  // namespace alloc_counter
