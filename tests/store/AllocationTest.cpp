// Settings are read every frame and written on game events: once a key exists, reading or
// overwriting it must not allocate in our code (SQLite's own malloc use is not counted here).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "store/TempDir.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that this operator new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

int AllocationsDuringSteadyUse(KeyValueStore& store) {
    store.SetInt("SAVE_MONEY", 1);
    store.SetFloat("SAVE_SETTING_SENSITIVITY", 1.0f);
    store.SetString("SAVE_TOOL", "PaperBall");
    g_allocations = 0;
    g_counting = true;
    int sum = 0;
    for (int i = 0; i < 100; ++i) {
        store.SetInt("SAVE_MONEY", i);
        store.SetFloat("SAVE_SETTING_SENSITIVITY", 0.5f + i);
        store.SetString("SAVE_TOOL", i % 2 ? "Eraser" : "Balloon");
        sum += store.GetInt("SAVE_MONEY") + static_cast<int>(store.GetFloat("SAVE_SETTING_SENSITIVITY"));
        sum += store.HasKey("SAVE_TOOL") ? 1 : 0;
    }
    g_counting = false;
    EXPECT_EQ(store.GetInt("SAVE_MONEY"), 99);
    EXPECT_GT(sum, 0);
    return g_allocations;
}

TEST(StoreAllocations, SteadyReadsAndOverwritesAllocateNothing) {
    TempDir dir;
    auto sqlite = SqliteStore::Open(dir / "prefs.sqlite");
    ASSERT_NE(dynamic_cast<SqliteStore*>(sqlite.get()), nullptr);
    EXPECT_EQ(AllocationsDuringSteadyUse(*sqlite), 0);
    MemoryStore memory;
    EXPECT_EQ(AllocationsDuringSteadyUse(memory), 0);
}

}  // namespace
