// The services the game starts with, on data directories that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameServices.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "store/TempDir.h"
#include "store/Unprivileged.h"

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

}  // namespace
