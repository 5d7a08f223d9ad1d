// The remote configuration from a file URL through whichever client the build has (libcurl on a
// worker, or the browser's asynchronous one where there are no threads): the answer comes back
// through the main-thread queue, and a document that is not an object leaves the kept one.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/services/HttpRemoteConfig.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/KeyValueStore.h"
#include "store/TempDir.h"

namespace {
// Drains the queue, as the frames would, until the fetch has reported or time is up.
bool FetchAndWait(HttpRemoteConfig& config, FetchTaskResult& result) {
    bool done = false;
    config.FetchAsync(0, [&](FetchTaskResult r) {
        result = r;
        done = true;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < until) {
        MainThreadQueue::Drain();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done;
}

TEST(HttpRemoteConfigFile, ADocumentIsFetchedThenActivatedThroughTheQueue) {
    KeyValueStore::Install(nullptr);
    MainThreadQueue::Clear();
    TempDir dir;
    HttpRemoteConfig::Options o;
    o.url = "file://" + dir.Write("config.json", R"({"Time_Show_Ads": 45, "ctaPos": "top"})");
    HttpRemoteConfig config(o);
    FetchTaskResult result = FetchTaskResult::Canceled;
    ASSERT_TRUE(FetchAndWait(config, result));
    EXPECT_EQ(result, FetchTaskResult::Completed);
    EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Success);
    EXPECT_FALSE(config.hasActiveValues()) << "fetched, not yet active";
    bool activated = false;
    config.ActivateAsync([&](bool fresh) { activated = fresh; });
    MainThreadQueue::Drain();
    EXPECT_TRUE(activated);
    EXPECT_EQ(config.GetLong("Time_Show_Ads"), 45);
    EXPECT_EQ(config.GetString("ctaPos"), "top");
}

TEST(HttpRemoteConfigFile, AMissingOrBrokenDocumentFailsAndKeepsTheLastGoodOne) {
    TempDir dir;
    const std::string broken = dir.Write("broken.json", "[1, 2");
    for (const std::string& url : {"file://" + dir / "missing.json", "file://" + broken}) {
        SCOPED_TRACE(url);
        KeyValueStore::Install(nullptr);
        MainThreadQueue::Clear();
        HttpRemoteConfig::Options o;
        o.url = url;
        KeyValueStore::Current().SetString(o.storeKey, R"({"Time_Show_Ads": 30})");
        HttpRemoteConfig config(o);
        FetchTaskResult result = FetchTaskResult::Completed;
        ASSERT_TRUE(FetchAndWait(config, result));
        EXPECT_EQ(result, FetchTaskResult::Faulted);
        EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Failure);
        EXPECT_EQ(config.GetLong("Time_Show_Ads"), 30);
    }
    KeyValueStore::Install(nullptr);
}
}  // namespace
