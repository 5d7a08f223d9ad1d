// The ad service with its interstitial, rewarded and banner formats from a VAST ad server of the
// test's own on 127.0.0.1: ads play on the house network's screens, the tracking URLs are hit in
// the order the ad plays, the pricing is the paid event in its own currency, a reward needs an ad
// watched to the end, and a server that fails in any way only ever means "no fill" and retries.
#if ENGINE_HAS_VAST

#include <chrono>
#include <functional>
#include <thread>

#include "AdsFixture.h"
#include "ads/VastAdNetwork.h"
#include "support/GlShots.h"
#include "support/LocalHttpServer.h"
#include "support/VastSamples.h"

namespace {
using namespace vast_samples;

// Runs the real ad service against a local server. SetUp prepares the replies, a test may then
// replace some of them, and Start builds the service and begins loading. Replies meant for the
// first load must therefore be set before Start.
class VastAds : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        server.Reset();
        // Read before the ad is built, because InLine writes this address into the tracking and
        // picture URLs of its XML.
        base = server.Url("");
        server.Route("/ad.png", {200, Encoded(false, 30, 25), 0, false, false, "", "image/png"});
        server.Route("/tag", {200, InLine(base)});
        server.Set({204, ""});  // every tracking URL
    }
    // Builds the service and loads the menu scene. It uses ASSERT, which leaves just this function
    // on failure, so a test goes on to its own checks even then.
    void Start() {
        // Consent for every purpose is stored before the service is built, so that consent is not
        // what decides whether an ad loads.
        std::array<bool, ConsentStore::kPurposes> all;
        all.fill(true);
        ConsentStore::Save(all, 1);
        AdvertisingSetup setup;
        setup.houseSettings = "latency=0.2";
        setup.remoteConfig = false;
        setup.vastUrl = server.Url("/tag?cb=[CACHEBUSTING]");
        built = BuildAdvertising(setup);
        ASSERT_NE(built.vast, nullptr);
        // Shortened before the scene starts the loads, so that a server that never answers fails
        // well inside the four real seconds FramesUntil waits by default.
        built.vast->load.fetch.timeoutMs = 800;
        built.vast->load.totalTimeoutMs = 1500;
        Load("MainMenu");
        Seconds(1);
    }
    VastAdNetwork& Vast() { return *built.vast; }
    // Plays frames while the worker threads go on in real time, until `done` or time is up.
    bool FramesUntil(const std::function<bool()>& done, double realSeconds = 4) {
        // The limit is in real time, since the server and the worker threads don't follow the game
        // clock. Game time still advances one frame a turn, so a long wait also moves countdowns
        // and retry delays on.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            const auto frameStart = std::chrono::steady_clock::now();
            Frames(1);
            // Measured before the sleep below, so the value is the cost of the frame itself and
            // not of the pause given to the workers.
            longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - frameStart);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The tracking URLs hit so far, in order (the tag and the picture left out).
    std::vector<std::string> Tracked() const {
        // Rebuilt from the server's record at each call, so two calls may differ while requests
        // are still arriving. Take one copy when several checks must agree.
        std::vector<std::string> out;
        for (const std::string& p : server.paths())
            if (p.rfind("/tag", 0) != 0 && p != "/ad.png") out.push_back(p);
        return out;
    }
    bool TrackedHas(const std::string& path) const {
        for (const std::string& p : Tracked())
            if (p == path) return true;
        return false;
    }
    int TagRequests() const {
        int n = 0;
        // The comparison adds 1 for a path that begins with "/tag", whatever query string follows
        // it.
        for (const std::string& p : server.paths()) n += p.rfind("/tag", 0) == 0;
        return n;
    }

    LocalHttpServer server;
    std::string base;
    // The slowest frame seen by FramesUntil since this was last cleared; frames run by Seconds or
    // Frames directly don't count.
    std::chrono::steady_clock::duration longestFrame{};
};

TEST_F(VastAds, ARewardedAdPaysOnlyWatchedToTheEndAndTracksAsItPlays) {
    struct Case {
        const char* name;
        float watch;
        int paid;
        std::vector<std::string> tracked;
    };
    // The served ad lasts 12 seconds. Watching 12.5 passes its end, which pays and sends
    // /complete; leaving after 4 does neither.
    const Case cases[] = {
        {"to the end", 12.5f, 1, {"/impression", "/start", "/complete"}},
        {"closed early", 4, 0, {"/impression", "/start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new engine and server state inside one test. The pair balances with the
        // framework's own SetUp before the body and TearDown after it, so the order must stay
        // TearDown, then SetUp.
        TearDown();
        SetUp();
        Start();
        ASSERT_TRUE(FramesUntil([&] { return Ads().IsRewardedAdReady(); }));
        int calls = 0, paid = 0;
        Ads().ShowRewarded([&](bool granted) {
            ++calls;
            paid += granted;
        });
        Frames(2);
        ASSERT_TRUE(Player().playing());
        EXPECT_EQ(Player().kind(), HouseAdScreen::Kind::Rewarded);
        EXPECT_NEAR(Player().remaining(), 12, 0.1) << "the creative's own duration";
        Seconds(c.watch);
        Player().Close();
        Seconds(0.3f);
        EXPECT_EQ(paid, c.paid);
        // With paid equal to calls, an ad closed early is shown not to call back at all, rather
        // than calling back with false.
        EXPECT_EQ(calls, c.paid);
        ASSERT_TRUE(FramesUntil([&] { return Tracked().size() >= c.tracked.size(); }));
        // The wait above ends as soon as enough URLs have come in. This pause gives a surplus one,
        // such as /complete after an early close, time to arrive and fail the exact comparison.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(Tracked(), c.tracked);
    }
}

TEST_F(VastAds, TheFullScreenPlayerDrawsTheServedPicture) {
    if (!glshots::SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    std::vector<unsigned char> magenta(64 * 40 * 4);
    for (size_t i = 0; i < magenta.size(); i += 4) {
        // Full red, blue and alpha with no green: a colour that is easy to tell from the rest of
        // the screen by simple thresholds.
        magenta[i] = magenta[i + 2] = magenta[i + 3] = 255;
        magenta[i + 1] = 0;
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &png, 64, 40, 4, magenta.data(), 64 * 4);
    // Replaces the picture from SetUp before Start, because the picture is fetched as part of
    // loading the ad, not when it is shown.
    server.Route("/ad.png", {200, png, 0, false, false, "", "image/png"});
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Ads().IsRewardedAdReady(); }));
    Ads().ShowRewarded([](bool) {});
    Seconds(1);
    ASSERT_TRUE(Player().playing());
    EXPECT_EQ(Player().headline->text(), "Summer sale");
    const PixelImage img = glshots::Shoot(*engine, *render, "vast-rewarded");
    const Rect r = Player().picture->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    int hits = 0, all = 0;
    // Samples every fourth pixel and stays 20 pixels inside the edges, so that borders and blended
    // edge pixels don't count.
    for (int y = static_cast<int>(r.y) + 20; y < static_cast<int>(r.yMax()) - 20; y += 4)
        for (int x = static_cast<int>(r.x) + 20; x < static_cast<int>(r.xMax()) - 20; x += 4) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            // Screen y grows upwards while image rows run from the top, so the row is mirrored: in
            // an image 720 high, y = 0 reads row 719.
            const uint8_t* p = img.At(x, img.height - 1 - y);
            hits += p[0] > 200 && p[1] < 60 && p[2] > 200;
            ++all;
        }
    // Half is enough because other parts of the screen may cover the picture. If no pixel was
    // sampled, 0 > 0 fails as well, so an empty area can't pass.
    EXPECT_GT(hits, all / 2) << "the picture area shows the served image";
}

TEST_F(VastAds, ThePricingIsThePaidEventInItsOwnCurrency) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Ads().IsRewardedAdReady(); }));
    // Cleared once the ad is loaded, so the single ad_impression counted below must come from the
    // show.
    analytics->Clear();
    const size_t before = attribution->records().size();
    Ads().ShowRewarded([](bool) {});
    Frames(2);
    ASSERT_EQ(attribution->records().size(), before + 1);
    const AdRevenueRecord& r = attribution->records().back();
    EXPECT_EQ(r.currency, "EUR") << "a euro price stays in euros";
    EXPECT_DOUBLE_EQ(r.revenue, 2.5 / 1000) << "a CPM price is per thousand impressions";
    EXPECT_EQ(r.network, "VAST");
    ASSERT_EQ(analytics->Count("ad_impression"), 1);
    std::string currency;
    // Starts at a value no price gives, so a missing "value" parameter fails the check instead of
    // passing unnoticed.
    double value = -1;
    const RecordedEvent* impression = nullptr;
    for (const RecordedEvent& e : analytics->events())
        if (e.name == "ad_impression") impression = &e;
    ASSERT_NE(impression, nullptr);
    for (const AnalyticsParam& p : impression->params) {
        if (p.name == "currency") currency = std::get<std::string>(p.value);
        if (p.name == "value") value = std::get<double>(p.value);
    }
    EXPECT_EQ(currency, "EUR");
    EXPECT_DOUBLE_EQ(value, 0.0025);
}

TEST_F(VastAds, AnInterstitialKeepsItsCountdownThenContinuesAndTracksClicks) {
    Start();
    Ads().showNative = false;
    ASSERT_TRUE(FramesUntil([&] { return Vast().IsInterstitialReady(Ads().interstitialAdUnitId); }));
    bool continued = false;
    Ads().ShowInterstitial([&] { continued = true; });
    Frames(2);
    ASSERT_TRUE(Player().playing());
    EXPECT_EQ(Player().kind(), HouseAdScreen::Kind::Interstitial);
    // Clicked while the countdown still runs; the click is tracked and the ad stays on screen.
    Player().ClickCallToAction();
    Player().Close();
    EXPECT_TRUE(Player().playing()) << "not closable before its countdown";
    PlayClosingAds(6);
    EXPECT_TRUE(continued);
    ASSERT_TRUE(FramesUntil([&] { return TrackedHas("/click"); }));
    ASSERT_TRUE(FramesUntil([&] { return TrackedHas("/complete"); }));
    const std::vector<std::string> t = Tracked();
    // Just the first two are compared in order. The click and the completion are each awaited on
    // their own, so their order between themselves is left open.
    EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 2), (std::vector<std::string>{"/impression", "/start"}));
}

TEST_F(VastAds, TheBannerShowsTheAdsPictureAlongTheBottom) {
    Start();
    // Waits for three loads to have started with none failed. A failure is never taken back from
    // the count, so one would make this time out.
    ASSERT_TRUE(FramesUntil([&] { return Vast().loadsStarted >= 3 && Vast().loadsFailed == 0; }));
    Ads().ShowMediationBanner();
    ASSERT_TRUE(FramesUntil([&] { return Net().bottomBanner->visible(); }));
    EXPECT_EQ(Net().bottomBanner->headline->text(), "Summer sale");
    ASSERT_TRUE(FramesUntil([&] { return TrackedHas("/impression"); }));
    Ads().HideMediationBanner();
    EXPECT_FALSE(Net().bottomBanner->visible());
}

TEST_F(VastAds, AFailingServerIsNoFillRetriedOnScheduleAndNeverPays) {
    struct Case {
        const char* name;
        std::map<std::string, LocalHttpServer::Reply> routes;
        std::string errorPing;  // the Error URL the failure reports, with its code
    };
    // The HTTP 500 reply carries a whole ad, so the status alone has to make it fail. The
    // truncated one stops after 300 characters, and the wrapper points back at its own tag. The
    // replies are built once, with the address from the first SetUp, and rely on it staying the
    // same in later cases.
    const Case cases[] = {
        {"HTTP 500", {{"/tag", {500, InLine(base)}}}, ""},
        {"never answers", {{"/tag", {200, "", 0, false, true}}}, ""},
        {"truncated", {{"/tag", {200, InLine(base).substr(0, 300)}}}, ""},
        {"a wrapper loop", {{"/tag", {200, Wrapper(base, "/tag", "w1")}}}, "/error-w1?code=300"},
        {"a video", {{"/tag", {200, InLine(base, "", "<StaticResource creativeType=\"video/mp4\">" + base + "/v</StaticResource>")}}},
         "/error?code=503"},
        {"a picture that is not one", {{"/ad.png", {200, "\x89PNG\r\n\x1a\n garbage"}}}, "/error?code=503"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Laid over the good replies from SetUp, so each case breaks just the route it names.
        for (const auto& [path, reply] : c.routes) server.Route(path, reply);
        Start();
        // Drops what the waits of the previous case left behind.
        longestFrame = {};
        ASSERT_TRUE(FramesUntil([&] { return Vast().loadsFailed >= 3; }));
        EXPECT_LT(longestFrame, std::chrono::milliseconds(100)) << "loads never hold a frame up";
        EXPECT_FALSE(Ads().IsRewardedAdReady());
        EXPECT_GE(Ads().retryAttemptRewardedAds, 1);
        EXPECT_TRUE(capture->Contains(LogLevel::Warning, "VAST: rewarded load failed: "));
        if (!c.errorPing.empty()) {
            EXPECT_TRUE(FramesUntil([&] { return TrackedHas(c.errorPing); })) << c.errorPing;
        }
        // Asking for an ad when none is loaded must neither open the player nor grant anything,
        // even a second later.
        int paid = 0;
        Ads().ShowRewarded([&](bool granted) { paid += granted; });
        Seconds(1);
        EXPECT_FALSE(Player().playing());
        EXPECT_EQ(paid, 0);
        // The retry comes on the schedule (2 s of game time after the first failure, then 4): the
        // server then answers, and the next retry loads.
        server.Route("/tag", {200, InLine(base)});
        // Both routes are mended, since a case may have broken either the tag or the picture.
        server.Route("/ad.png", {200, Encoded(false, 30, 25), 0, false, false, "", "image/png"});
        const int tags = TagRequests();
        // Skips game time past the pending delay: 2.5 seconds after one failure, 4.5 after two.
        // The wait that follows is real time for the download.
        Seconds(Ads().RetryDelay(Ads().retryAttemptRewardedAds) + 0.5f);
        ASSERT_TRUE(FramesUntil([&] { return Ads().IsRewardedAdReady(); }, 3)) << "the next retry loads";
        EXPECT_GT(TagRequests(), tags);
        EXPECT_EQ(Ads().retryAttemptRewardedAds, 0) << "a load resets the schedule";
    }
}

}  // namespace

#endif  // ENGINE_HAS_VAST
