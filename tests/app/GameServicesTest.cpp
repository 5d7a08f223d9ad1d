// The services the game starts with, on data directories that cannot be written.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstdio>

#include "app/GameServices.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "store/TempDir.h"
#include "store/Unprivileged.h"

namespace fs = std::filesystem;

namespace {

// A read-only data directory (a full disk looks the same to the write probe): the saved balance is
// what the game shows, one line says why nothing is saved, and not a byte of the directory changes.
TEST(GameServices, UnwritableDataDirectoryPlaysWithWhatWasSaved) {
    TempDir dir;
    SqliteStore::Open(dir / "prefs.sqlite")->SetInt("Money", 1234);
    dir.Write("analytics.jsonl", "{\"name\":\"ENTER_LEVEL_1\"}\n");
    MakeReadOnlyForOthers(dir.path());
    const auto before = Snapshot(dir.path());
    const int code = RunUnprivileged([&] {
        Log::SetConsole(false);
        LogCapture log;
        StartServices(dir.path());
        KeyValueStore& store = KeyValueStore::Current();
        if (store.GetInt("Money") != 1234) return 1;
        if (!store.readOnly()) return 2;
        store.SetInt("Money", 1240);
        if (store.GetInt("Money") != 1240) return 3;
        StopServices();
        const auto said = std::count_if(log.lines().begin(), log.lines().end(), [](const LogLine& l) {
            return l.text.find("cannot be written") != std::string::npos;
        });
        return said == 1 && log.lines().size() == 1 ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// A full disk (a small file system of its own, filled up): the same as a read-only directory, and
// not even an empty journal appears. Needs a mount namespace; skipped where there is none.
TEST(GameServices, FullDiskPlaysWithWhatWasSaved) {
    TempDir dir;
    constexpr int kNoNamespace = 77;
    const int code = RunInChild(
        [&] {
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=256k") != 0)
                return kNoNamespace;
            Log::SetConsole(false);
            const std::string data = dir / "data";
            fs::create_directory(data);
            SqliteStore::Open(data + "/prefs.sqlite")->SetInt("Money", 4321);
            if (FILE* filler = std::fopen((dir / "filler").c_str(), "w")) {
                const std::string block(4096, 'x');
                while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
                       std::fflush(filler) == 0) {
                }
                std::fclose(filler);
            }
            const auto before = Snapshot(data);
            LogCapture log;
            StartServices(data);
            const bool read =
                KeyValueStore::Current().GetInt("Money") == 4321 && KeyValueStore::Current().readOnly();
            StopServices();
            if (!read) return 1;
            if (!log.Contains(LogLevel::Error, "cannot be written")) return 2;
            return Snapshot(data) == before ? 0 : 3;
        },
        false);
    if (code == kNoNamespace) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}

}  // namespace
