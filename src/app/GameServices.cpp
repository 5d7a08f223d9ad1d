#include "app/GameServices.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"

ServiceSetup StartServices(const std::string& dataDirOption) {
    ServiceSetup s;
    s.dataDir = DataDirectory::Resolve(dataDirOption, kGameName);
    s.persistent = DataDirectory::IsWritable(s.dataDir);
    if (!s.persistent) {
        // A read-only or full directory: play with what was saved, and touch none of its files.
        Log::Error("Data directory '" + s.dataDir +
                   "' cannot be written: playing with the saved settings read from it; changes, "
                   "analytics and the log are kept in memory for this run");
        KeyValueStore::Install(SqliteStore::OpenReadOnly(s.dataDir + "/prefs.sqlite"));
        return s;
    }
    if (!Log::OpenFile(s.dataDir + "/game.log")) Log::Warning("Cannot open game.log; logging to the console only");
    KeyValueStore::Install(SqliteStore::Open(s.dataDir + "/prefs.sqlite"));
    Analytics::Install(std::make_unique<JsonLinesAnalytics>(s.dataDir + "/analytics.jsonl"));
    // Collection starts once the dependency check completes (on its worker thread), as at a
    // phone's boot.
    Analytics::Current().CheckDependencies([](bool available) {
        Analytics::Current().SetAnalyticsCollectionEnabled(true);
        if (!available) Log::Warning("Analytics dependencies are missing; events may not be written");
    });
    return s;
}

void StopServices() {
    Analytics::Install(nullptr);
    KeyValueStore::Install(nullptr);
    Log::CloseFile();
}
