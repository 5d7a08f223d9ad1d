// Cost of one saved-settings write (a durable, fully synced transaction) and one read (cache).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/store/SqliteStore.h"

namespace {

// Gives each benchmark run a fresh temporary directory for its database and deletes it with
// everything inside when the run ends.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prank-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern then holds the real directory name.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_SqliteSetInt(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it.
    BenchDir dir;
    auto store = SqliteStore::Open(dir.path + "/prefs.sqlite");
    int value = 0;
    // Incrementing first makes each write store a new value: 1, 2, 3.
    for (auto _ : state) store->SetInt("SAVE_MONEY", ++value);
    benchmark::DoNotOptimize(store->GetInt("SAVE_MONEY"));
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = SqliteStore::Open(dir.path + "/prefs.sqlite");
    store->SetInt("SAVE_MONEY", 250);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("SAVE_MONEY"));
}
BENCHMARK(BM_SqliteGetInt);

}  // namespace

BENCHMARK_MAIN();
