// The remote configuration over real HTTP against a server of the test's own on 127.0.0.1: the
// values applied, the type checks and defaults, and the fallbacks when the fetch goes wrong.
#include <chrono>
#include <thread>

#include "AdsFixture.h"
#include "ads/ConfigRemote.h"
#include "platform/services/HttpRemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "store/TempDir.h"
#include "support/LocalHttpServer.h"

namespace {

// Use installs the client before Build creates the component that asks it for values. StartAndWait
// then plays past the 2-second mark at which the fetch begins, and WaitForFetch keeps frames going
// until the result has come back through the main-thread queue. Two clocks are involved: the start
// delay is in game time, the fetch and its timeouts in real time. Tests tell an applied document
// from an ignored one by the service's fields, which start at 30 seconds with the banner and
// native ads on.
class Remote : public AdsTest {
protected:
    // The limits are small so that failures come quickly: 1.5 seconds for a whole fetch, half a
    // second to connect and 4096 bytes for the document. The failure rows below are sized to pass
    // them.
    void Use(const std::string& url, long timeoutMs = 1500) {
        HttpRemoteConfig::Options o;
        o.url = url;
        o.fetch.timeoutMs = timeoutMs;
        o.fetch.connectTimeoutMs = 500;
        o.fetch.maxBytes = 4096;
        RemoteConfig::Install(std::make_unique<HttpRemoteConfig>(o));
    }
    // Builds the service with its configuration component and plays until the fetch has ended.
    void StartAndWait(float seconds = 2.5f) {
        // The server outlives TearDown, so in table tests its count includes the earlier rows.
        // Only the difference means anything here.
        const int before = server.requests();
        Build("latency=0.2", true, true);
        Load("MainMenu");
        Seconds(1.9f);
        EXPECT_EQ(server.requests(), before) << "nothing is fetched before 2 seconds";
        // 1.9 and 0.2 make 2.1 seconds of play, just past the mark.
        Seconds(0.2f);  // the fetch starts
        WaitForFetch(seconds);
    }
    // The fetch runs on its own thread in real time: frames go on while it does.
    void WaitForFetch(float realSeconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            const FetchStatus s = RemoteConfig::Current().info().lastFetchStatus;
            // A settled status is not enough: callbacks posted to the main thread may still be
            // waiting, and the values are applied only after they have run.
            if (s != FetchStatus::Pending && s != FetchStatus::NoFetchYet &&
                MainThreadQueue::PendingCount() == 0)
                break;
            // The pause gives the fetch thread time and keeps game time in check: at most 200
            // frames in a real second, about 3.3 seconds of play.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Frames(3);
    }
    // As a member it is destroyed after TearDown has removed the client, so a running fetch does
    // not lose its server first.
    LocalHttpServer server;
};

// The 45 and the false for activeNative differ from the values the service starts with, so a
// document that was not applied shows up in the tests.
const char* kGood = R"({"Time_Show_Ads": 45, "activeOpenads": 3, "activeCollapseBanner": false,
  "activeNative": false, "isShowBanner": true, "v1": true, "v2": false, "v3": true,
  "ctaPos": "top", "setCloseButtonSize": "big"})";

TEST_F(Remote, AGoodDocumentIsApplied) {
    server.Set({200, kGood});
    Use(server.Url());
    StartAndWait();
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(Ads().timeShowAds, 45);
    EXPECT_EQ(Ads().showOpenAds, 3);
    EXPECT_FALSE(Ads().showNative);
    EXPECT_TRUE(Ads().isShowBanner);
    EXPECT_TRUE(Ads().v1);
    EXPECT_TRUE(Ads().v3);
    EXPECT_EQ(Ads().ctaPos, "top");
    EXPECT_EQ(Ads().setCloseButtonSize, "big");
    // The component sets the service's fields, and the network has to receive its own copies of
    // the native ad's settings as well.
    EXPECT_TRUE(Net().v1) << "handed on to the native library";
    EXPECT_EQ(Net().ctaPos, "top");
    EXPECT_EQ(Net().closeButtonSize, "big");
    EXPECT_TRUE(capture->Contains("Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(capture->Contains("Fetch completed successfully!"));
    EXPECT_FALSE(KeyValueStore::Current().GetString("RemoteConfig.LastGood").empty())
        << "kept for the next start";
}

// A zero length falls back to 30 without a warning, while -4 is taken as it stands. A value of the
// wrong type, such as "45" in quotes or 12.5, warns and gives the default. A missing key gives the
// default silently.
TEST_F(Remote, ValuesAreTypeCheckedWithTheirDefaults) {
    struct Case {
        const char* doc;
        int timeShowAds;
        bool isShowBanner, showNative;
        bool warns;
    };
    for (const Case c : {
             Case{R"({"Time_Show_Ads": 0, "isShowBanner": true, "activeNative": true})", 30, true, true,
                  false},
             Case{R"({"Time_Show_Ads": -4})", -4, false, false, false},
             Case{R"({"Time_Show_Ads": "45", "isShowBanner": 1, "activeNative": "true"})", 30, false, false,
                  true},
             Case{R"({"Time_Show_Ads": 12.5})", 30, false, false, true},
             Case{R"({})", 30, false, false, false},
         }) {
        SCOPED_TRACE(c.doc);
        TearDown();
        SetUp();
        server.Set({200, c.doc});
        Use(server.Url());
        StartAndWait();
        EXPECT_EQ(Ads().timeShowAds, c.timeShowAds);
        // So an empty but valid document turns off the banner and native ads that the service
        // starts with on, unlike a failed fetch, which leaves them.
        EXPECT_EQ(Ads().isShowBanner, c.isShowBanner) << "a missing key reads as false";
        EXPECT_EQ(Ads().showNative, c.showNative);
        // Compared both ways: the silent rows fail if a warning does appear.
        EXPECT_EQ(capture->Contains(LogLevel::Warning, "Remote config: \""), c.warns);
    }
}

TEST_F(Remote, FailedFetchesLeaveTheServiceAsItIs) {
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        bool down;
    };
    // The fields of a reply are status, body, delay in milliseconds, cut short, no answer at all,
    // and the redirect target. Most rows carry the good document, so only the fault named can keep
    // it out: 8000 leading spaces are valid JSON but pass the 4096-byte limit, and a delay of 2500
    // passes the 1500 ms timeout.
    const Case cases[] = {
        {"server error", {500, kGood}, false},
        {"not JSON", {200, "<html>"}, false},
        {"a JSON list", {200, "[1, 2]"}, false},
        {"cut short", {200, kGood, 0, true}, false},
        {"too big", {200, std::string(8000, ' ') + kGood}, false},
        {"nested too deep", {200, R"({"v1": )" + std::string(100, '[') + std::string(100, ']') + "}"}, false},
        {"never answers", {200, kGood, 0, false, true}, false},
        {"slow past the timeout", {200, kGood, 2500}, false},
        {"nobody listening", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        server.Set(c.reply);
        Use(c.down ? "http://127.0.0.1:1/config.json" : server.Url());
        // Four real seconds leave room for the slowest rows, which end at the 1.5-second timeout.
        // The wait stops as soon as the failure is in.
        StartAndWait(4);
        EXPECT_EQ(RemoteConfig::Current().info().lastFetchStatus, FetchStatus::Failure);
        // All three still have their starting values, so no part of a refused document got
        // through.
        EXPECT_EQ(Ads().timeShowAds, 30);
        EXPECT_TRUE(Ads().showNative);
        EXPECT_TRUE(Ads().isShowBanner);
        EXPECT_TRUE(capture->Contains("Fetch failed for unknown reason"));
        EXPECT_TRUE(capture->Contains("Fetch encountered an error."));
    }
}

TEST_F(Remote, ARedirectIsFollowedOnlyOverHttpAndNotForever) {
    struct Case {
        const char* name;
        std::string location;
        bool applied;
    };
    TempDir dir;  // a good document on disk: only the rule keeps it out
    const Case cases[] = {
        {"to another path", "/moved.json", true},
        {"to a local file", "file://" + dir.Write("config.json", kGood), false},
        {"in a circle", "/config.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // In the circle row this path points to itself, so the client has to give up by its own
        // rule. The other route is what the first row reaches.
        server.Route("/config.json", {302, "", 0, false, false, c.location});
        server.Route("/moved.json", {200, kGood});
        Use(server.Url());
        StartAndWait(4);
        EXPECT_EQ(RemoteConfig::Current().info().lastFetchStatus,
                  c.applied ? FetchStatus::Success : FetchStatus::Failure);
        // The file on disk holds the same good document, so 45 in its row would mean that the file
        // had been read.
        EXPECT_EQ(Ads().timeShowAds, c.applied ? 45 : 30);
    }
}

TEST_F(Remote, TheLastGoodDocumentStandsInWhenTheServerIsDown) {
    // The kept document is read when the client is constructed, so it has to be stored before Use.
    KeyValueStore::Current().SetString("RemoteConfig.LastGood", kGood);
    Use("http://127.0.0.1:1/config.json");
    StartAndWait(4);
    // The fetch itself fails here; 45 can only come from the kept document.
    EXPECT_EQ(Ads().timeShowAds, 45);
    EXPECT_FALSE(Ads().showNative);
    EXPECT_TRUE(capture->Contains("Using the remote configuration kept from an earlier run."));
}

TEST_F(Remote, AKeptDocumentNestedThousandsDeepIsRefused) {
    // As deep as the largest document a fetch takes: writing a value of it out (here in the
    // warning about its type) recursed once per level, past the end of the stack.
    const int depth = 32000;
    KeyValueStore::Current().SetString("RemoteConfig.LastGood", R"({"Time_Show_Ads": )" + std::string(depth, '[') +
                                                                    std::string(depth, ']') + "}");
    HttpRemoteConfig::Options o;
    o.url = "http://127.0.0.1:1/config.json";
    // Constructing the client is enough to read the kept document, so this test needs neither the
    // service nor a server.
    const HttpRemoteConfig config(o);
    EXPECT_FALSE(config.hasActiveValues());
    // With no active values a number reads as 0, and the refused value itself is not touched.
    EXPECT_EQ(config.GetLong("Time_Show_Ads"), 0);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "nested more than"));
}

TEST_F(Remote, QuittingDoesNotWaitForAServerThatNeverAnswers) {
    server.Set({200, kGood, 0, false, true});
    // The timeout of 5 seconds is far beyond the half second allowed below, so the test cannot
    // pass just because the fetch timed out in time.
    Use(server.Url(), 5000);
    StartAndWait(0.3f);
    // Makes sure that the fetch is still running, or removing the client would prove nothing.
    ASSERT_EQ(RemoteConfig::Current().info().lastFetchStatus, FetchStatus::Pending);
    const auto start = std::chrono::steady_clock::now();
    RemoteConfig::Install(nullptr);  // as the game does when it quits
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
        << "a SIGTERM must end the game within a second";
}

TEST_F(Remote, ASecondFetchSoonAfterIsThrottled) {
    server.Set({200, kGood});
    Use(server.Url());
    StartAndWait();
    Ads().timeShowAds = 30;
    // This asks again within moments of a successful fetch. The refusal comes from the client
    // itself, so the server still counts one request.
    Find<ConfigRemote>()->FetchDataAsync();
    Frames(2);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(RemoteConfig::Current().info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_TRUE(capture->Contains("Fetch throttled until "));
}

TEST_F(Remote, TheHouseNetworkTakesItsFaultsFromTheConfiguration) {
    server.Set({200, R"({"isShowBanner": true, "house_ads": "fill=0,latency=0.1"})"});
    Use(server.Url());
    StartAndWait();
    EXPECT_EQ(Net().settings.fill, 0);
    EXPECT_DOUBLE_EQ(Net().settings.latency, 0.1);
    // An interstitial may already have loaded under the settings given to Build. Clearing the flag
    // makes the result depend on a new request, which the fill of 0 leaves empty.
    Ads().IsInterReady = false;
    Ads().LoadInterstitial();
    Seconds(1);
    EXPECT_FALSE(Ads().IsInterReady) << "no fill";
}

TEST_F(Remote, TrueCollapsibleReloadsAndHidesTheAdaptiveBanner) {
    server.Set({200, R"({"activeCollapseBanner": true, "isShowBanner": true})"});
    Use(server.Url());
    Build("latency=0.2", true, true);
    Load("MainMenu");
    Seconds(1.5f);
    // The count has to be taken before the fetch starts, so the wait is written out here instead
    // of using StartAndWait: 1.5 seconds, the count, then 0.7 more to pass the 2-second mark.
    const int loads = Loads("adaptive");
    Seconds(0.7f);
    WaitForFetch(3);
    EXPECT_TRUE(Ads().showCollapsible());
    // Exactly one more load: the banner is requested again once when the setting arrives.
    EXPECT_EQ(Loads("adaptive"), loads + 1);
}

}  // namespace
