// The launch placement chooses by showOpenAds and always ends by running onShowOpenAds once; the
// launch ad comes back on every return to the foreground.
#include "AdsFixture.h"
#include "ads/NativeInterstitial.h"
#include "platform/render/Application.h"

namespace {

class LaunchAd : public AdsTest {
protected:
    // Starts the placement; returns how often onShowOpenAds ran right away.
    void Place() {
        ended = 0;
        Ads().onShowOpenAds = [this] { ++ended; };
        Ads().ShowAppOpenAd();
    }
    int ended = 0;
};

TEST_F(LaunchAd, PlacementVariants) {
    using K = HouseAdScreen::Kind;
    struct Case {
        int showOpenAds;
        const char* house;
        bool shows;
        K kind;
    };
    const Case cases[] = {
        {0, "latency=0.2", true, K::AppOpen},
        {1, "latency=0.2", true, K::Interstitial},
        {1, "latency=0.2,fill=0", false, K::AppOpen},  // no interstitial: over at once
        {2, "latency=0.2", true, K::NativeFull},
        {2, "latency=0.2,hang=nativefull", false, K::AppOpen},
        {3, "latency=0.2", true, K::NativeFull},
        {3, "latency=0.2,hang=nativefull", true, K::Interstitial},
        {3, "latency=0.2,hang=nativefull+interstitial", true, K::AppOpen},
        {7, "latency=0.2", true, K::AppOpen},  // unknown choices get the launch ad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.showOpenAds) + " " + c.house);
        TearDown();
        SetUp();
        Build(c.house);
        Load("MainMenu");
        Seconds(1);
        Ads().showOpenAds = c.showOpenAds;
        Place();
        EXPECT_EQ(Player().playing(), c.shows);
        EXPECT_EQ(ended, c.shows ? 0 : 1);
        if (!c.shows) continue;
        EXPECT_EQ(Player().kind(), c.kind);
        PlayClosingAds(25);  // two native ads in a row for 2 and 3
        EXPECT_FALSE(Player().playing());
        EXPECT_EQ(ended, 1) << "the placement ends once, when the ad is over";
        EXPECT_EQ(Ads().onShowOpenAds, nullptr);
    }
}

TEST_F(LaunchAd, TwoNativeAdsInARowThenTheContinuation) {
    Build("latency=0.2");
    Load("MainMenu");
    Seconds(1);
    Ads().showOpenAds = 2;
    Place();
    int natives = 0;
    for (int i = 0; i < 30 * 60 && !ended; ++i) {
        const bool before = Player().playing();
        Frames(1);
        if (Player().playing() && Player().remaining() <= 0) {
            Player().Close();
            ++natives;
        }
        (void)before;
    }
    EXPECT_EQ(natives, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Ads().canvasChe->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LaunchAd, AFailedShowEndsAtOnceAndReloadsElevenTimesAtMost) {
    Build("latency=0,showfail=appopen");
    Load("MainMenu");
    for (int i = 0; i < 12; ++i) {  // the first ad and its eleven reloads
        Frames(6);
        ASSERT_TRUE(Ads().IsAdAvailable()) << i;
        Place();
        Frames(2);
        EXPECT_EQ(ended, 1) << i;
    }
    Frames(3);
    EXPECT_EQ(Ads().countLoadOpenAds, 11);
    EXPECT_FALSE(Ads().IsAdAvailable()) << "no reload after the eleventh";
    EXPECT_EQ(Loads("appopen"), 12);
}

TEST_F(LaunchAd, ForegroundShowsTheLaunchAdOrEndsThePlacement) {
    Build("latency=0.2");
    Load("Chapter 9");
    Seconds(1);
    Application::SetPaused(true);
    Application::SetPaused(false);
    ASSERT_TRUE(Player().playing());
    EXPECT_EQ(Player().kind(), HouseAdScreen::Kind::AppOpen);
    Net().settings.fill = 0;  // the reload after the close gets nothing
    PlayClosingAds(4);
    // No launch ad now: a return just ends a waiting placement, and loads nothing.
    const int loads = Loads("appopen");
    ended = 0;
    Ads().onShowOpenAds = [this] { ++ended; };
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_FALSE(Player().playing());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Loads("appopen"), loads);
}

}  // namespace
