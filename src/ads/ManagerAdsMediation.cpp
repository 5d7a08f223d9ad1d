// The mediation SDK's side of the ad service: start-up, events, load retries and its banner.
#include <algorithm>
#include <cmath>

#include "ads/ManagerAds.h"
#include "platform/core/Log.h"

void ManagerAds::InitializeMediation() {
    if (!mediation) return;
    // The key is set before Initialize, and everything that needs a running SDK waits for the
    // completion callback, which leads to InitEvents.
    mediation->SetSdkKey(SDK_KEY);
    mediation->Initialize([self = Ref<ManagerAds>(this)] {
        if (ManagerAds* ads = self.get()) ads->InitEvents();
    });
}

float ManagerAds::RetryDelay(int attempt) {
    // Callers raise their counter first, so the first failure passes 1 and waits 2 seconds. The
    // exponent stops at 6: attempt 9 still waits 64 seconds, not 512.
    return std::pow(2.f, static_cast<float>(std::min(6, attempt)));
}

void ManagerAds::InitEvents() {
    // Lets the set-up run once. A second pass would create the banner again and repeat the first
    // loads.
    if (!mediation || eventsSubscribed_) return;
    // One stream carries every format's events; they are only heard from here on.
    eventsSubscribed_ = true;
    LoadRewardedAd();
    mediation->onEvent = [self = Ref<ManagerAds>(this)](const MediationEvent& e) {
        if (ManagerAds* ads = self.get()) ads->OnMediationEvent(e);
    };
    LoadInterstitial();
    // The banner must exist before its colour is set and its content loaded, since the later calls
    // refer to it by the same unit id. It ends up hidden until ShowMediationBanner.
    mediation->CreateBanner(bannerAdUnitId, true);
    mediation->SetBannerBackgroundColor(bannerAdUnitId, colorBanner.r, colorBanner.g, colorBanner.b,
                                        colorBanner.a);
    LoadMediationBanner();
    HideMediationBanner();
}

void ManagerAds::OnMediationEvent(const MediationEvent& e) {
    using T = MediationEventType;
    switch (e.format) {
        case MediationFormat::Rewarded:
            switch (e.type) {
                case T::Loaded:
                    // A success ends the streak, so the next failure starts again from the
                    // shortest delay.
                    retryAttemptRewardedAds = 0;
                    break;
                case T::LoadFailed:
                    ++retryAttemptRewardedAds;
                    Invoke([this] { LoadRewardedAd(); }, RetryDelay(retryAttemptRewardedAds));
                    break;
                case T::RevenuePaid:
                    OnMediationRevenuePaid(e.adUnitId, &e.impression);
                    break;
                // Closed or never shown, the ad is done with; another is requested so that one can
                // be ready for the next placement.
                case T::Hidden:
                case T::DisplayFailed:
                    LoadRewardedAd();
                    break;
                // The reward is granted on this event and not on Hidden, so closing the ad without
                // earning the reward does not reach CompleteReward from here.
                case T::RewardReceived:
                    CompleteReward();
                    LoadRewardedAd();
                    break;
                default:
                    break;
            }
            break;
        case MediationFormat::Interstitial:
            switch (e.type) {
                case T::Loaded:
                    retryAttemptInterstitialAd = 0;
                    IsInterReady = true;
                    break;
                case T::LoadFailed:
                    ++retryAttemptInterstitialAd;
                    Invoke([this] { LoadInterstitial(); }, RetryDelay(retryAttemptInterstitialAd));
                    break;
                case T::Hidden:
                    // The next ad is requested before the continuation runs, so loading is under
                    // way whatever the continuation does.
                    LoadInterstitial();
                    if (OnInterstitialClosed) {
                        // The callback is taken out and the field cleared before the call. If the
                        // callback shows another interstitial and stores a new continuation,
                        // clearing afterwards would wipe it; and a repeated event cannot run the
                        // same callback twice.
                        Continuation closed = std::move(OnInterstitialClosed);
                        OnInterstitialClosed = nullptr;
                        closed();
                    }
                    break;
                case T::DisplayFailed:
                    LoadInterstitial();
                    // The cover and the caller (the launch placement waits on it) are released as
                    // if the ad had closed at once.
                    if (OnInterstitialClosed) {
                        Log::Warning("Ads: the interstitial failed to show: " + e.error);
                        Continuation closed = std::move(OnInterstitialClosed);
                        OnInterstitialClosed = nullptr;
                        closed();
                    }
                    break;
                case T::RevenuePaid:
                    OnMediationRevenuePaid(e.adUnitId, &e.impression);
                    break;
                default:
                    break;
            }
            break;
        case MediationFormat::Banner:
            // Only revenue is acted on for banners; their load and display events are passed over,
            // so no retry is scheduled from here.
            if (e.type == T::RevenuePaid) OnMediationRevenuePaid(e.adUnitId, &e.impression);
            break;
    }
}

// Without a mediation SDK this does nothing, as do the other load and banner calls below, so
// callers and delayed retries need no check of their own.
void ManagerAds::LoadInterstitial() {
    if (mediation) mediation->LoadInterstitial(interstitialAdUnitId);
}

void ManagerAds::LoadRewardedAd() {
    if (mediation) mediation->LoadRewardedAd(rewardedAdsAdUnitId);
}

// Asks the SDK each time rather than keeping a flag, unlike IsInterReady for interstitials.
// Without an SDK the answer is false.
bool ManagerAds::IsRewardedAdReady() const {
    return mediation && mediation->IsRewardedAdReady(rewardedAdsAdUnitId);
}

void ManagerAds::LoadMediationBanner() {
    Log::Info("Loading the mediation banner");
    if (mediation) mediation->LoadBanner(bannerAdUnitId);
}

void ManagerAds::ShowMediationBanner() {
    Log::Info("Showing the mediation banner");
    if (mediation) mediation->ShowBanner(bannerAdUnitId);
}

void ManagerAds::HideMediationBanner() {
    if (mediation) mediation->HideBanner(bannerAdUnitId);
}

void ManagerAds::DestroyMediationBanner() {
    if (mediation) mediation->DestroyBanner(bannerAdUnitId);
}
