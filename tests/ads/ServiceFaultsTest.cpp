// The game against outside services that fail in every way they can: an ad network that never
// fills, answers ten seconds late, never answers, fails every show or pays malformed values, and
// a remote configuration that lies. The chapter keeps running, every continuation runs once,
// coins come only for rewarded ads watched to the end, and the retry delays hold.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "AdsFixture.h"
#include "platform/audio/NullAudioBackend.h"
#include "ads/ConfigRemote.h"
#include "platform/services/HttpRemoteConfig.h"
#include "platform/ui/Button.h"
#include "shell/Prefs.h"
#include "support/AllocationCounter.h"
#include "support/LocalHttpServer.h"

namespace {

class ServiceFaults : public AdsTest {
protected:
    // What a player met over a stretch of the chapter.
    struct Run {
        int interstitialAsks = 0, continuations = 0;
        double slowestContinuation = 0;  // seconds from an ask to its continuation
        int rewardedAsks = 0, rewardedWatched = 0, interstitialsShown = 0;
        int coinsBefore = 0;
        int frames = 0;
        // Frames with the game paused: under a native full-screen ad, as it should be, or with
        // nothing on screen (the longest such stretch).
        int pausedFrames = 0, longestStrayPause = 0;
        double gameSeconds = 0;
    };

    // Plays `seconds` of the chapter like a player who asks for an interstitial every 25 seconds
    // (as the popups' Home buttons do) and for the +200 coins every 20, closes every ad as soon as
    // it lets itself be closed, and gives up on every other rewarded ad after two seconds. Then
    // plays on until no ad is up and three seconds more, for the coins to land (a minute at most).
    Run Play(float seconds) {
        Run run;
        run.coinsBefore = Prefs::SAVE_MONEY();
        UIManager& hud = *Find<UIManager>();
        const double start = Time::time();
        std::vector<double> asked;
        bool wasPlaying = false;
        const int asking = static_cast<int>(seconds * 60);
        int idle = 0, stray = 0;
        for (int f = 0; f < asking || (idle < 180 && f < asking + 3600); ++f) {
            if (f < asking && f % (25 * 60) == 60) {
                asked.push_back(Time::time());
                ++run.interstitialAsks;
                Ads().ShowInterstitial([&run, &asked] {
                    const double waited = Time::time() - asked[static_cast<size_t>(run.continuations)];
                    run.slowestContinuation = std::max(run.slowestContinuation, waited);
                    ++run.continuations;
                });
            }
            if (f < asking && f % (20 * 60) == 120 && !Player().playing()) {
                ++run.rewardedAsks;
                hud.add200CoinButton->Press();
            }
            Frames(1);
            ++run.frames;
            HouseAdScreen& p = Player();
            const bool nativeUp = p.playing() && p.kind() == HouseAdScreen::Kind::NativeFull;
            if (Time::timeScale() == 0) ++run.pausedFrames;
            stray = Time::timeScale() == 0 && !nativeUp ? stray + 1 : 0;
            run.longestStrayPause = std::max(run.longestStrayPause, stray);
            if (p.playing() && !wasPlaying && p.kind() == HouseAdScreen::Kind::Interstitial) ++run.interstitialsShown;
            wasPlaying = p.playing();
            idle = p.playing() ? 0 : idle + 1;
            if (!p.playing()) continue;
            const bool rewarded = p.kind() == HouseAdScreen::Kind::Rewarded;
            if (rewarded && run.rewardedAsks % 2 == 0 && p.remaining() < 13) {
                p.Close();  // too early: pays nothing
            } else if (p.remaining() <= 0) {
                if (rewarded) ++run.rewardedWatched;
                p.Close();
            }
        }
        run.gameSeconds = Time::time() - start;
        return run;
    }

    // What holds however the services behave.
    void ExpectPlayable(const Run& run) {
        EXPECT_EQ(engine->activeScene()->name(), "Chapter 1");
        // A native ad that fails to show holds the game for the frame until its failure is heard.
        EXPECT_LE(run.longestStrayPause, 1) << "only a native full-screen ad pauses the game";
        EXPECT_NEAR(run.gameSeconds, (run.frames - run.pausedFrames) / 60.0, 0.1)
            << "the chapter ran every other frame";
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_FALSE(Player().playing()) << "every ad could be closed";
        EXPECT_FALSE(Ads().canvasChe->activeSelf()) << "no cover is left over the chapter";
        EXPECT_EQ(run.continuations, run.interstitialAsks) << "each caller went on, once";
        EXPECT_LE(run.slowestContinuation, 11) << "at worst after an interstitial and a native ad";
        EXPECT_EQ(Prefs::SAVE_MONEY(), run.coinsBefore + 200 * run.rewardedWatched)
            << "200 coins for each rewarded ad watched to the end, and for nothing else";
    }
};

TEST_F(ServiceFaults, TheChapterPlaysOnWhateverTheAdNetworkDoes) {
    struct Case {
        const char* house;
        bool fills;  // ads do come, so the paths with an ad on screen are met too
    };
    for (const Case c : {Case{"latency=0.2", true}, Case{"fill=0", false}, Case{"latency=10", true},
                         Case{"hang=all", false}, Case{"showfail=all", false},
                         Case{"latency=0.2,paid=malformed", true}, Case{"latency=10,showfail=interstitial", true}}) {
        SCOPED_TRACE(c.house);
        TearDown();
        SetUp();
        Build(c.house);
        Load("Chapter 1");
        QuietClass();
        const Run run = Play(150);
        ExpectPlayable(run);
        EXPECT_EQ(run.rewardedWatched > 0, c.fills);
        EXPECT_EQ(run.interstitialsShown > 0, c.fills && std::string(c.house).find("showfail") == std::string::npos);
    }
}

TEST_F(ServiceFaults, ARemoteConfigurationThatLiesLeavesTheChapterPlayable) {
    struct Case {
        const char* doc;
        int timeShowAds, showOpenAds;
        bool interstitials;  // any shown in 70 seconds of the chapter
    };
    const Case cases[] = {
        {R"({"Time_Show_Ads": -100000, "isShowBanner": true})", -100000, 0, true},  // at once, every time
        {R"({"Time_Show_Ads": 2147483647})", 2147483647, 0, false},
        {R"({"Time_Show_Ads": 4294967296})", 30, 0, true},  // narrowed to 0, which means 30
        {R"({"Time_Show_Ads": -9223372036854775808, "activeOpenads": 18446744073709551615})", 30, -1, true},
        {R"({"Time_Show_Ads": "NaN", "activeOpenads": "Infinity", "activeNative": "yes"})", 30, 0, true},
        {R"({"Time_Show_Ads": 1e999, "activeOpenads": 2})", 30, 0, true},  // not JSON: refused whole
        {R"({"activeOpenads": 42, "house_ads": "latency=-5,fill=2,hang=everything"})", 30, 42, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        TearDown();
        SetUp();
        LocalHttpServer server;
        server.Set({200, c.doc});
        HttpRemoteConfig::Options o;
        o.url = server.Url();
        o.fetch.timeoutMs = 1500;
        RemoteConfig::Install(std::make_unique<HttpRemoteConfig>(o));
        Build("latency=0.2", true, true);
        Load("MainMenu");
        // The fetch goes out at 2 seconds and is answered on its own thread, in real time.
        Seconds(2.1f);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (RemoteConfig::Current().info().lastFetchStatus == FetchStatus::Pending &&
               std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Frames(3);
        ASSERT_EQ(server.requests(), 1);
        EXPECT_EQ(Ads().timeShowAds, c.timeShowAds);
        EXPECT_EQ(Ads().showOpenAds, c.showOpenAds);
        EXPECT_EQ(Net().settings.fill, 1) << "bad house settings are skipped";
        // The launch placement ends whatever its choice.
        int ended = 0;
        Ads().onShowOpenAds = [&ended] { ++ended; };
        Ads().ShowAppOpenAd();
        PlayClosingAds(25);
        EXPECT_EQ(ended, 1);
        Load("Chapter 1");
        QuietClass();
        const Run run = Play(70);
        ExpectPlayable(run);
        EXPECT_GT(run.rewardedWatched, 0);
        EXPECT_EQ(run.interstitialsShown > 0, c.interstitials);
    }
}

TEST_F(ServiceFaults, RetryDelaysHoldWhenLoadsFailLate) {
    struct Case {
        const char* house;
        const char* format;
        double latency;
    };
    for (const Case c : {Case{"latency=10,fill=0", "interstitial", 10}, Case{"latency=10,fill=0", "rewarded", 10},
                         Case{"latency=0,fill=0", "rewarded", 0}}) {
        SCOPED_TRACE(std::string(c.house) + " " + c.format);
        TearDown();
        SetUp();
        Build(c.house);
        Load("MainMenu");
        const bool inter = std::string(c.format) == "interstitial";
        const int& attempt = inter ? Ads().retryAttemptInterstitialAd : Ads().retryAttemptRewardedAds;
        std::vector<double> loads, failures;
        int lastLoads = 0, lastAttempt = 0;
        for (int f = 0; f < 400 * 60; ++f) {
            Frames(1);
            if (Loads(c.format) != lastLoads) loads.push_back(Time::time());
            if (attempt != lastAttempt) failures.push_back(Time::time());
            lastLoads = Loads(c.format);
            lastAttempt = attempt;
        }
        ASSERT_GE(loads.size(), 7u);
        ASSERT_GE(failures.size(), loads.size() - 1);
        const double delays[] = {2, 4, 8, 16, 32, 64, 64, 64, 64, 64, 64, 64};
        const double frame = 1.0 / 60;
        for (size_t k = 0; k + 1 < loads.size() && k < std::size(delays); ++k) {
            EXPECT_NEAR(failures[k] - loads[k], c.latency, 1.5 * frame) << "answer " << k;
            EXPECT_NEAR(loads[k + 1] - failures[k], delays[k], 1.5 * frame) << "retry " << k + 1;
        }
    }
}

TEST_F(ServiceFaults, ALoadThatNeverAnswersIsSentOnceAndNothingWaitsOnIt) {
    Build("hang=interstitial+rewarded");
    Load("MainMenu");
    Seconds(300);
    EXPECT_EQ(Loads("interstitial"), 1);
    EXPECT_EQ(Loads("rewarded"), 1);
    EXPECT_EQ(Ads().retryAttemptInterstitialAd, 0) << "no answer, so no retry";
    int paid = 0, went = 0;
    Ads().ShowRewarded([&paid](bool) { ++paid; });
    Ads().ShowInterstitial([&went] { ++went; });
    EXPECT_EQ(went, 1) << "the caller goes on at once";
    Seconds(60);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Loads("rewarded"), 2) << "asking again sends one more load";
}

// A mediation SDK that says an interstitial is ready whatever it has, the house network's ads
// behind it.
class AlwaysReady final : public MediationSdk {
public:
    explicit AlwaysReady(MediationSdk& inner) : in(inner) {}
    MediationSdk& in;
    void SetSdkKey(const std::string& key) override { in.SetSdkKey(key); }
    void Initialize(std::function<void()> done) override { in.Initialize(std::move(done)); }
    void SetHasUserConsent(bool consent) override { in.SetHasUserConsent(consent); }
    void LoadInterstitial(const std::string& unit) override { in.LoadInterstitial(unit); }
    bool IsInterstitialReady(const std::string&) const override { return true; }
    void ShowInterstitial(const std::string& unit) override { in.ShowInterstitial(unit); }
    void LoadRewardedAd(const std::string& unit) override { in.LoadRewardedAd(unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return in.IsRewardedAdReady(unit); }
    void ShowRewardedAd(const std::string& unit) override { in.ShowRewardedAd(unit); }
    void CreateBanner(const std::string& unit, bool bottom) override { in.CreateBanner(unit, bottom); }
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override {
        in.SetBannerBackgroundColor(unit, r, g, b, a);
    }
    void LoadBanner(const std::string& unit) override { in.LoadBanner(unit); }
    void ShowBanner(const std::string& unit) override { in.ShowBanner(unit); }
    void HideBanner(const std::string& unit) override { in.HideBanner(unit); }
    void DestroyBanner(const std::string& unit) override { in.DestroyBanner(unit); }
};

TEST_F(ServiceFaults, ANegativeCountdownAndAnSdkThatIsAlwaysReadyShowOneAdAtATime) {
    Build("latency=0.2");
    Load("Chapter 9");
    Seconds(1);
    AlwaysReady lying(Net());
    Ads().mediation = &lying;
    Ads().timeShowAds = -1;  // from a remote configuration: the countdown ends as it starts
    // A shown interstitial restarts the countdown, which ends at once and asks again, while the
    // first is still on screen.
    Ads().AutoShowInter(true);
    EXPECT_EQ(analytics->Count("SHOW_INTER"), 1);
    ASSERT_TRUE(Player().playing());
    PlayClosingAds(15);  // the interstitial, then the native ad that follows it
    EXPECT_FALSE(Player().playing());
    EXPECT_FALSE(Ads().canvasChe->activeSelf());
    EXPECT_EQ(analytics->Count("SHOW_INTER"), 1);
    Ads().mediation = &Net();
}

// The network's own work allocates, as an outside SDK's would: the frame that sends a load and the
// frame its failure comes back in. Every other frame of the chapter stays off the heap, however
// long the failures go on.
TEST_F(ServiceFaults, FramesAllocateNothingBetweenTheNetworksFailures) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    struct Case {
        const char* house;
        double latency;  // seconds from a load to its answer
    };
    for (const Case c : {Case{"fill=0", 0.5}, Case{"latency=10,fill=0", 10}, Case{"hang=all", 0}}) {
        SCOPED_TRACE(c.house);
        TearDown();
        SetUp();
        Build(c.house);
        Load("Chapter 1");
        QuietClass();
        static_cast<NullAudioBackend&>(AudioBackend::Current()).SetRecording(false);
        analytics->SetAnalyticsCollectionEnabled(false);
        Seconds(150);  // the class settles, and every source is into its slowest retries
        const auto loadsSent = [this] {
            int n = 0;
            for (const auto& [format, count] : Net().loadRequests) n += count;
            return n;
        };
        std::vector<double> sentAt;
        int trafficFrames = 0;
        for (int f = 0; f < 120 * 60; ++f) {
            const int before = loadsSent();
            alloc_counter::Begin();
            Frames(1);
            const long allocations = alloc_counter::End();
            const double now = Time::time();
            const bool sent = loadsSent() != before;
            if (sent) sentAt.push_back(now);
            const bool answered = std::any_of(sentAt.begin(), sentAt.end(), [&](double t) {
                return std::abs(now - (t + c.latency)) < 1.5 / 60;
            });
            if (sent || answered) {
                ++trafficFrames;
                EXPECT_LE(allocations, 8) << "at " << now << " s";
            } else {
                EXPECT_EQ(allocations, 0) << "at " << now << " s, with no ad traffic";
            }
        }
        if (std::string(c.house) != "hang=all") {
            EXPECT_GT(trafficFrames, 0) << "the failures went on";
        }
    }
}

}  // namespace
