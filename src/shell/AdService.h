#pragma once
// The game's one way to advertising. Every screen that shows or pays for an advertisement calls
// these operations and nothing else; the live service is whatever was installed last, and until a
// real one is installed it is the stand-in below, which never has an ad to show.
//
// Continuations may be empty. A reward callback runs only on a granted reward, always with true;
// an ad closed early calls nothing.
#include <functional>

class IAdService {
public:
    using Continuation = std::function<void()>;
    using RewardCallback = std::function<void(bool)>;

    virtual ~IAdService() = default;

    // Restarts the interstitial countdown.
    virtual void AutoShowInter(bool resetTime) = 0;
    virtual void StopShowInter() = 0;
    // Shows an interstitial when one is ready and the countdown allows it, else runs callback at once.
    virtual void ShowInterstitial(Continuation callback) = 0;
    // Shows a rewarded ad; with none ready, the "no ad available" notice plays and callback is dropped.
    virtual void ShowRewarded(RewardCallback callback) = 0;
    virtual void ShowBannerAll() = 0;
    virtual void HideBanner() = 0;
    // The launch placement; ends by running (and emptying) onShowOpenAds exactly once.
    virtual void ShowAppOpenAd() = 0;
    virtual bool IsAdAvailable() const = 0;
    // The medium-rectangle banner inside popups.
    virtual void ShowMrec() = 0;
    virtual void HideMrec() = 0;

    Continuation onShowOpenAds;

    // The live service: the installed one, else the stand-in.
    static IAdService& ins();
    // Installs service (not owned; nullptr puts the stand-in back).
    static void Install(IAdService* service);
};

// Answers "no ad available" to everything: interstitials run their continuation at once, rewarded
// ads pay nothing and post "AdsNotReady" on the event bus so the screen can show its notice.
class NoAdService final : public IAdService {
public:
    void AutoShowInter(bool) override {}
    void StopShowInter() override {}
    void ShowInterstitial(Continuation callback) override;
    void ShowRewarded(RewardCallback callback) override;
    void ShowBannerAll() override {}
    void HideBanner() override {}
    void ShowAppOpenAd() override;
    bool IsAdAvailable() const override { return false; }
    void ShowMrec() override {}
    void HideMrec() override {}
};
