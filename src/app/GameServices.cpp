/*
 * Installs the process-wide services and takes them down again. StartServices settles the data
 * directory and whether it can be written first, because the paths of the log, the settings and
 * the analytics file hang on it. The ServiceSetup it returns carries that answer on to
 * StartAdServices. StopServices undoes both by installing null, and closes the log last, so the
 * file is still open while the others go.
 */
#include "app/GameServices.h"

#include <memory>

#include "content/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/HttpRemoteConfig.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/MainThreadQueue.h"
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
        // Leaving here means neither game.log nor analytics.jsonl is opened or created.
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

void StartAdServices(const ServiceSetup& setup, const std::string& remoteConfigUrl) {
    // The path is empty when the directory cannot be written, so no file name under it is handed
    // on.
    Attribution::Install(std::make_unique<JsonLinesAttribution>(
        setup.persistent ? setup.dataDir + "/attribution.jsonl" : std::string()));
    HttpRemoteConfig::Options o;
    // The bundled document goes through the same fetch, as a file URL, so the limits below are set
    // for both sources.
    o.url = remoteConfigUrl.empty() ? "file://" + AssetPaths::File("ads/remote-config.json") : remoteConfigUrl;
    o.fetch.connectTimeoutMs = 3000;
    o.fetch.timeoutMs = 5000;
    o.fetch.maxBytes = 64 * 1024;
    RemoteConfig::Install(std::make_unique<HttpRemoteConfig>(o));
}

// The queue is cleared after the fetch has been joined, so work queued while it was finishing is
// dropped too, before the services below are removed.
void StopServices() {
    RemoteConfig::Install(nullptr);  // joins a fetch still running
    MainThreadQueue::Clear();
    Attribution::Install(nullptr);
    Analytics::Install(nullptr);
    KeyValueStore::Install(nullptr);
    Log::CloseFile();
}
