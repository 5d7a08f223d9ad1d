// A chapter frame stays off the heap with the ad service running: the countdown ticking (its
// five-second warning and the ad-break panel included) and a banner up.
#include "AdsFixture.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/AllocationCounter.h"

namespace {

TEST_F(AdsTest, ChapterFramesWithTheServiceRunningAllocateNothing) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    // No interstitial ever comes, so the countdown ends without an ad screen and can run again.
    Build("latency=0.2,hang=interstitial");
    Load("Chapter 1");
    QuietClass();
    static_cast<NullAudioBackend&>(AudioBackend::Current()).SetRecording(false);
    analytics->SetAnalyticsCollectionEnabled(false);
    Seconds(150);  // the class settles, as in the chapter's own long allocation test
    Ads().ShowBannerAll();
    // Warm-up: a whole short countdown, the first post of its warning included.
    Ads().timeShowAds = 8;
    Ads().AutoShowInter(true);
    Seconds(10);
    ASSERT_TRUE(Ads().canShowInter);
    ASSERT_TRUE(Net().bottomBanner->visible());
    Ads().timeShowAds = 12;
    Ads().AutoShowInter(true);
    Seconds(1);
    alloc_counter::Begin();
    Seconds(10);  // 11 seconds left to 1: the warning, the panel and its seconds
    EXPECT_EQ(alloc_counter::End(), 0);
    EXPECT_EQ(Ads().remainingTime, 1);
    EXPECT_TRUE(Find<UIManager>()->adsBreakObject->activeSelf());
    EXPECT_EQ(Find<UIManager>()->adsBreakText->text(), "ADS IN: 00:01");
}

}  // namespace
