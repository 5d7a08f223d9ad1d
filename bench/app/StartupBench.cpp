// How long the game takes to come up without a window: from start-up to the end of the first
// frame of "Chapter 1", in-process and as a whole process. The last one shows what building
// every sound costs, which a headless run no longer pays and a windowed one hands to the sound
// device's worker threads.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/sounds/GameSounds.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

extern char** environ;

namespace {

// A data directory of their own, kept across iterations: only the first start is a first run.
std::string DataDir() {
    static const std::string dir = [] {
        std::string path = (std::filesystem::temp_directory_path() / "prankgame-bench-XXXXXX").string();
        return std::string(mkdtemp(path.data()) ? path : std::filesystem::temp_directory_path().string());
    }();
    return dir;
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    Log::SetConsole(false);
    GameOptions o;
    o.headless = true;
    o.frames = 1;
    o.scene = "Chapter 1";
    o.dataDir = DataDir();
    // Includes shutting down again, which is the smaller part.
    for (auto _ : state) benchmark::DoNotOptimize(RunGame(o));
    Log::SetConsole(true);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_HeadlessProcessOneFrame(benchmark::State& state) {
    const std::string dir = DataDir();
    std::vector<std::string> args = {PRANKGAME_EXE, "--headless", "--frames",   "1",
                                     "--scene",     "Chapter 1",  "--data-dir", dir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start prankgame");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("prankgame failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_HeadlessProcessOneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Every sound of the game built once on one thread, as start-up used to do before the first frame.
void BM_BuildEveryGameSound(benchmark::State& state) {
    Log::SetConsole(false);
    RegisterGameSounds();
    for (auto _ : state)
        for (const AudioClipPtr& clip : SoundBank::Clips())
            benchmark::DoNotOptimize(SoundBank::Render(clip->name()));
    Log::SetConsole(true);
}
BENCHMARK(BM_BuildEveryGameSound)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a windowed start hands to the sound device's workers: the effects and the menu's music (the
// chapters' and the fight's tracks are built when first played).
void BM_BuildTheSoundsOfTheStart(benchmark::State& state) {
    Log::SetConsole(false);
    RegisterGameSounds();
    for (auto _ : state)
        for (const AudioClipPtr& clip : SoundsToBuildAtStart())
            benchmark::DoNotOptimize(SoundBank::Render(clip->name()));
    Log::SetConsole(true);
}
BENCHMARK(BM_BuildTheSoundsOfTheStart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
