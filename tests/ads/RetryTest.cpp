// Retry schedules of every ad source, driven by loads that never fill.
#include "AdsFixture.h"
#include "ads/NativeAdsItem.h"
#include "platform/ui/Canvas.h"

namespace {

// Time is simulated: a test builds the house network with chosen settings, loads the menu, steps
// the clock and compares the number of loads sent per format with the expected schedule. The delay
// function is first checked alone, then through the running interstitial loads, whose attempt
// counter feeds it and drops to zero on a success. The other formats have their own limits and
// spacing. The last test lets loads fill, to check the stock of native ads that the views draw
// from.
TEST(RetryDelay, DoublesUpToSixtyFourSeconds) {
    // The delay is 2 to the power of the attempt, counted from 1, and reaches its cap at attempt
    // 6. Attempt 3 gives 8 seconds; attempt 7 would give 128 but stays at 64.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_EQ(ManagerAds::RetryDelay(attempt), expected[attempt - 1]) << attempt;
}

class Retries : public AdsTest {};

TEST_F(Retries, InterstitialBacksOffAndASuccessStartsAgainAtTwoSeconds) {
    Build("latency=0,fill=0");
    Load("MainMenu");
    // Loads at 0, then after 2, 4, 8, 16, 32, 64, 64 more seconds (plus a frame each).
    struct Point {
        float at;
        int loads;
    };
    float now = 0;
    // The delays add up to loads at 0, 2, 6, 14, 30, 62, 126 and 190 seconds. Sampling one second
    // after each leaves room for the extra frame that each retry adds.
    for (const Point p : {Point{1, 1}, Point{3, 2}, Point{7, 3}, Point{15, 4}, Point{31, 5}, Point{63, 6},
                          Point{127, 7}, Point{191, 8}}) {
        Seconds(p.at - now);
        now = p.at;
        EXPECT_EQ(Loads("interstitial"), p.loads) << "at " << p.at << " s";
    }
    Net().settings.fill = 1;
    // The eighth load failed at about 190 s, so its retry is due near 254; this step runs to 255
    // and catches it filling.
    Seconds(64);
    EXPECT_TRUE(Ads().IsInterReady);
    EXPECT_EQ(Ads().retryAttemptInterstitialAd, 0);
    Net().settings.fill = 0;
    const int loads = Loads("interstitial");
    Ads().LoadInterstitial();  // fails at once
    // Attempt 1 waits 2 seconds: at 1.5 s just the direct load counts, at 2.5 s its retry has
    // joined it.
    Seconds(1.5f);
    EXPECT_EQ(Loads("interstitial"), loads + 1);
    Seconds(1);
    EXPECT_EQ(Loads("interstitial"), loads + 2) << "two seconds again after a success";
}

TEST_F(Retries, EachSourceStopsWhereItShould) {
    Build("latency=0,fill=0");
    Load("MainMenu");
    Seconds(200);
    EXPECT_EQ(Loads("adaptive"), 11) << "ten immediate reloads after the first failure";
    EXPECT_EQ(Loads("nativebanner"), 4) << "three retries, 10 s apart";
    EXPECT_EQ(Loads("nativecollap"), 4);
    EXPECT_EQ(Loads("appopen"), 1) << "a failed launch-ad load is not retried";
    EXPECT_EQ(Loads("mrec"), 1) << "nor is the medium rectangle";
    // Native ads: after 6, 9, 12, ... seconds, without end: 0, 6, 15, 27, 42, 60, 81, 105, 132, 162, 195.
    EXPECT_EQ(Loads("native"), 11);
}

TEST_F(Retries, NativeBannerRetriesAreTenSecondsApart) {
    Build("latency=0,fill=0");
    Load("MainMenu");
    struct Point {
        float at;
        int loads;
    };
    float now = 0;
    // Loads are due near 0, 10, 20 and 30 s, so the samples fall midway between them; the one at
    // 80 s shows that the retries have ended.
    for (const Point p : {Point{5, 1}, Point{15, 2}, Point{25, 3}, Point{35, 4}, Point{80, 4}}) {
        Seconds(p.at - now);
        now = p.at;
        EXPECT_EQ(Loads("nativebanner"), p.loads) << "at " << p.at << " s";
    }
}

TEST_F(Retries, NativePoolFillsToFiveAndViewsTakeOneEach) {
    Build("latency=0.1");
    Load("MainMenu");
    Seconds(3);
    ASSERT_EQ(Ads().listNativeAdData.size(), 5u);
    Seconds(10);
    EXPECT_EQ(Ads().listNativeAdData.size(), 5u) << "never refilled past its size";
    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    std::vector<NativeAdsItem*> views;
    // Six views compete for five entries, so the last one asked must go without.
    for (int id = 0; id < 6; ++id)
        views.push_back(&BuildNativeAdView(canvas.transform(), id, {0.5f, 0.5f}, {0, 0}, {700, 220}));
    Frames(1);
    for (int id = 0; id < 5; ++id) {
        ASSERT_NE(views[static_cast<size_t>(id)]->nativeAdData, nullptr) << id;
        EXPECT_TRUE(views[static_cast<size_t>(id)]->adsLoaded->activeSelf());
    }
    EXPECT_EQ(views[5]->nativeAdData, nullptr);
    Seconds(7);
    EXPECT_FALSE(views[5]->adsLoaded->activeSelf()) << "the sixth keeps waiting";
    // A view enabled again takes the same entry.
    NativeAdData* mine = views[2]->nativeAdData;
    // Disabling a view must not give its entry back, or another view could take it in the
    // meantime.
    views[2]->gameObject().SetActive(false);
    views[2]->gameObject().SetActive(true);
    EXPECT_EQ(views[2]->nativeAdData, mine);
}

}  // namespace
