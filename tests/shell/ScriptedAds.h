#pragma once
// An ad service for tests: every request is kept until the test decides its outcome. Installed for
// the fixture's lifetime.
#include <functional>
#include <vector>

#include "shell/AdService.h"

class ScriptedAds final : public IAdService {
public:
    ScriptedAds() { IAdService::Install(this); }
    ~ScriptedAds() override { IAdService::Install(nullptr); }

    std::vector<Continuation> interstitials;
    std::vector<RewardCallback> rewarded;
    int autoShowInter = 0, bannersShown = 0, bannersHidden = 0, mrecShown = 0, mrecHidden = 0;
    bool adAvailable = false;

    void AutoShowInter(bool) override { ++autoShowInter; }
    void StopShowInter() override {}
    void ShowInterstitial(Continuation callback) override { interstitials.push_back(std::move(callback)); }
    void ShowRewarded(RewardCallback callback) override { rewarded.push_back(std::move(callback)); }
    void ShowBannerAll() override { ++bannersShown; }
    void HideBanner() override { ++bannersHidden; }
    void ShowAppOpenAd() override {
        Continuation done = std::move(onShowOpenAds);
        onShowOpenAds = nullptr;
        if (done) done();
    }
    bool IsAdAvailable() const override { return adAvailable; }
    void ShowMrec() override { ++mrecShown; }
    void HideMrec() override { ++mrecHidden; }

    // Watches the latest rewarded ad to the end.
    void WatchRewarded() {
        if (rewarded.empty()) return;
        RewardCallback pay = std::move(rewarded.back());
        rewarded.pop_back();
        if (pay) pay(true);
    }
};
