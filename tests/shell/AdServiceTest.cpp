// The stand-in ad service never has an ad: continuations run at once, rewards are never paid.
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "ScriptedAds.h"
#include "shell/AdService.h"
#include "shell/Observer.h"

namespace {

// Counts posts, so the test can tell one notification from none or several.
struct Notice : Component {
    int seen = 0;
    void OnNotice() { ++seen; }
};

class AdServiceTest : public ShellTest {};

TEST_F(AdServiceTest, TheStandInRunsContinuationsAndNeverPays) {
    GameObject& go = GameObject::Create("Notice");
    Notice& notice = go.AddComponent<Notice>();
    // Registered ahead of the ad requests, since a post reaches only the receivers already on the
    // list.
    Observer::Instance().AddObserver(ObserverKey::AdsNotReady, {notice, &Notice::OnNotice});

    IAdService& ads = IAdService::ins();
    int closed = 0, paid = 0, opened = 0;
    ads.ShowInterstitial([&] { ++closed; });
    // The lambda counts any call whatever its flag, so zero means the callback never ran, not
    // merely that it got false.
    ads.ShowRewarded([&](bool) { ++paid; });
    EXPECT_FALSE(ads.IsAdAvailable());
    ads.onShowOpenAds = [&] { ++opened; };
    ads.ShowAppOpenAd();
    // The first call runs the action and clears it, so this one finds nothing to run and opened
    // stays at 1.
    ads.ShowAppOpenAd();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(notice.seen, 1) << "the screen is told there was no ad";
    EXPECT_EQ(opened, 1) << "the launch placement ends once";
    EXPECT_FALSE(ads.onShowOpenAds);
}

TEST_F(AdServiceTest, AnInstalledServiceReplacesTheStandInUntilItGoes) {
    IAdService* standIn = &IAdService::ins();
    {
        ScriptedAds scripted;
        EXPECT_EQ(&IAdService::ins(), &scripted);
    }
    EXPECT_EQ(&IAdService::ins(), standIn);
}

}  // namespace
