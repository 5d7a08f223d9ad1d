/*
 * Decides which ad is shown and when, and installs itself as the game's ad service. The
 * IEShowInter countdown spaces interstitials through canShowInter. Showing one raises the cover;
 * its closing leads through AfterInterstitial, and perhaps a native ad, to FinalInterstitialStep,
 * which lowers the cover, runs the caller's continuation and refreshes the banner. Rewarded and
 * launch ads keep their continuation in a member that is emptied before the call, so it runs once.
 */
#include "ads/ManagerAds.h"

#include <cstdlib>
#include <string_view>

#include "ads/BannerMrec.h"
#include "ads/NativeBanner.h"
#include "ads/NativeCollap.h"
#include "ads/NativeInterstitial.h"
#include "classroom/GameManager.h"
#include "classroom/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Analytics.h"
#include "shell/Observer.h"
#include "shell/ObserverKey.h"

namespace {
Ref<ManagerAds> live;

bool ActiveSceneHas(std::string_view word) {
    const Scene* s = SceneManager::GetActiveScene();
    return s && s->name().find(word) != std::string::npos;
}

// Null when there is no game manager or it has no HUD, so callers must test the result.
UIManager* ChapterHud() {
    GameManager* gm = GameManager::Existing();
    return gm ? gm->uiManager.get() : nullptr;
}

// The first variable that is set and not empty decides: LC_ALL=en_US with LANG=vi_VN gives false.
// Only the first two letters count, so vi_VN.UTF-8 matches.
bool SystemLanguageIsVietnamese() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return std::string_view(v).substr(0, 2) == "vi";
    }
    return false;
}
}  // namespace

ManagerAds* ManagerAds::ins() {
    return live.get();
}

void ManagerAds::Awake() {
    // A second manager, for example from a scene loaded again, gives way to the one already in
    // charge.
    if (ManagerAds* other = live.get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    live = this;
    vietnameseDevice = SystemLanguageIsVietnamese();
    DontDestroyOnLoad(gameObject());
    IAdService::Install(this);
}

void ManagerAds::OnEnable() {
    // Keeps a manager that was refused in Awake from starting the ads a second time; Start tests
    // the same.
    if (live.get() != this) return;
    InitAds();
    // Collection goes on when the check completes, whatever it reports (it runs on a worker
    // thread and touches nothing else).
    Analytics::Current().CheckDependencies([](bool available) {
        Analytics::Current().SetAnalyticsCollectionEnabled(true);
        if (!available) Log::Error("Could not resolve all analytics dependencies: Unavailable");
    });
}

void ManagerAds::Start() {
    if (live.get() != this) return;
    // The in-game advertising SDK has nothing to do beyond starting on this desktop build.
    Log::Info("In-game advertising SDK initialised");
    StarCMP();
}

void ManagerAds::OnDestroy() {
    if (network && appStateSubscription_) network->UnsubscribeAppState(appStateSubscription_);
    appStateSubscription_ = 0;
    // Only the manager in charge takes the service down, so the end of a duplicate leaves the real
    // one installed.
    if (live.get() == this) {
        live.reset();
        IAdService::Install(nullptr);
    }
}

void ManagerAds::showCollapsible(bool value) {
    if (value) {
        LoadBannerAd();
        HideBannerAd();
    }
    _showCollapsible = value;
}

// ---- The interstitial countdown.

Routine ManagerAds::IEShowInter() {
    // Blocks ShowInterstitial until timeShowAds seconds have been counted. A setting of zero or
    // less skips the loop and lifts the block without waiting.
    canShowInter = false;
    remainingTime = timeShowAds;
    while (remainingTime > 0) {
        co_await WaitForSeconds(1);
        --remainingTime;
        if (ActiveSceneHas("Chapter")) {
            // With timeShowAds at 30, nothing shows for 25 steps. Then the bus hears of the last
            // five seconds, the HUD gets 5 down to 0, and at 0 its panel is hidden again.
            if (remainingTime == 5)
                if (Observer* bus = Observer::Existing()) bus->Notify(ObserverKey::_5SecRemaining);
            if (remainingTime <= 5)
                if (UIManager* hud = ChapterHud()) hud->SetAdsBreak(remainingTime);
            if (remainingTime == 0)
                if (UIManager* hud = ChapterHud())
                    if (GameObject* panel = hud->adsBreakObject.get()) panel->SetActive(false);
        }
    }
    canShowInter = true;
    // Cleared before the show, because ShowInterstitial restarts the countdown through
    // AutoShowInter, which would otherwise stop the coroutine that is still running here.
    corShowInter = {};
    if (ActiveSceneHas("Chapter") || ActiveSceneHas("Boss Fighter")) ShowInterstitial({});
}

void ManagerAds::AutoShowInter(bool resetTime) {
    // Two countdowns at once would both lower remainingTime, so the old one is stopped first.
    if (corShowInter) StopCoroutine(corShowInter);
    if (resetTime) remainingTime = timeShowAds;
    corShowInter = StartCoroutine(IEShowInter());
}

void ManagerAds::StopShowInter() {
    // canShowInter is left as it is, so a countdown stopped half-way keeps interstitials blocked.
    if (corShowInter) StopCoroutine(corShowInter);
    corShowInter = {};
}

// ---- Interstitials.

void ManagerAds::ShowInterstitial(Continuation callback) {
    // A countdown of 0 seconds or less ends as the show below restarts it, and asks again at once:
    // that ask finds the ad just shown, not ready, whatever the SDK says.
    if (restartingCountdown_ || !mediation || !mediation->IsInterstitialReady(interstitialAdUnitId)) {
        // A refused show still runs the callback at once, so the caller's flow goes on without an
        // ad.
        if (callback) callback();
        LoadInterstitial();
        return;
    }
    if (!canShowInter) {
        if (callback) callback();
        return;
    }
    canShowInter = false;
    SetupCover(true);
    mediation->ShowInterstitial(interstitialAdUnitId);
    IsInterReady = false;
    HideBanner();
    // Holds the caller's continuation until the ad closes; the Ref covers a manager that is gone
    // by then.
    OnInterstitialClosed = [self = Ref<ManagerAds>(this), callback = std::move(callback)]() mutable {
        if (ManagerAds* ads = self.get()) ads->AfterInterstitial(std::move(callback));
    };
    restartingCountdown_ = true;
    AutoShowInter(true);
    restartingCountdown_ = false;
    Analytics::Current().LogEvent("SHOW_INTER");
}

void ManagerAds::AfterInterstitial(Continuation callback) {
    NativeInterstitial* inter = nativeInter.get();
    // A loaded native ad follows the interstitial when IsNotVietnam holds and showNative is on.
    // The continuation then moves to its close event, so the caller waits for both ads and the
    // cover stays up between them.
    if (inter && inter->IsNativeFullLoaded() && IsNotVietnam() && showNative) {
        inter->OnInterCloseEvent = [self = Ref<ManagerAds>(this), callback = std::move(callback)] {
            if (ManagerAds* ads = self.get()) ads->FinalInterstitialStep(callback);
        };
        inter->ShowNativeFull();
        return;
    }
    FinalInterstitialStep(callback);
}

// The cover comes down before the callback, so whatever the callback opens is not hidden behind
// it.
void ManagerAds::FinalInterstitialStep(const Continuation& callback) {
    SetupCover(false);
    if (callback) callback();
    StartBannerRefresh();
}

void ManagerAds::SetupCover(bool on) {
    if (GameObject* cover = canvasChe.get()) cover->SetActive(on);
}

void ManagerAds::Show2Native(Continuation callback) {
    NativeInterstitial* inter = nativeInter.get();
    // Returns without running the callback, so callers must make sure a native ad is loaded first,
    // as ShowAppOpenAd does.
    if (!inter || !inter->IsNativeFullLoaded() || !IsNotVietnam()) return;
    SetupCover(true);
    // Ends the pair, either when the second ad closes or when its load fails.
    auto closing = [self = Ref<ManagerAds>(this), callback] {
        if (ManagerAds* ads = self.get()) ads->SetupCover(false);
        if (callback) callback();
    };
    // The next load to arrive is shown at once as the second ad. closing is attached only here, so
    // it is not tied to the close of the first ad.
    inter->OnInterLoadedEvent = [inter = Ref<NativeInterstitial>(inter), closing] {
        if (NativeInterstitial* i = inter.get()) {
            i->ShowNativeFull();
            i->OnInterCloseEvent = closing;
        }
    };
    inter->OnInterLoadedFailEvent = closing;
    inter->ShowNativeFull();
}

// ---- Rewarded ads.

void ManagerAds::ShowRewarded(RewardCallback callback) {
    if (IsRewardedAdReady()) {
        OnCompleteRewardMethod = std::move(callback);
        mediation->ShowRewardedAd(rewardedAdsAdUnitId);
        Analytics::Current().LogEvent("SHOW_REWARDED");
        return;
    }
    // With no ad ready the callback is dropped, not called with false; the player sees the notice
    // and a new load is asked for.
    if (Animator* notice = adsNotReady.get()) notice->SetTrigger("ads");
    // Screens without an animator of their own show the notice from the bus.
    if (Observer* bus = Observer::Existing()) bus->Notify(ObserverKey::AdsNotReady);
    LoadRewardedAd();
}

// Pays at most once for each stored callback: it is moved out before the call, so a repeated
// report finds nothing, and a callback that starts another rewarded ad does not lose the new one.
void ManagerAds::CompleteReward() {
    if (OnCompleteRewardMethod) {
        RewardCallback pay = std::move(OnCompleteRewardMethod);
        OnCompleteRewardMethod = nullptr;
        pay(true);
    }
}

// ---- Banners.

void ManagerAds::ShowBannerAll() {
    StartBannerRefresh();
}

void ManagerAds::StartBannerRefresh() {
    StartCoroutine(IEHIdeBannerThenShow());
}

// Hides every banner, then shows one after a short pause: the loaded banner ad first, the native
// banner next, the mediation banner last.
Routine ManagerAds::IEHIdeBannerThenShow() {
    HideBanner();
    co_await WaitForSeconds(0.2f);
    // Tested after the pause, so a change made meanwhile still counts.
    if (!isShowBanner) co_return;
    if (bannerAdLoaded) {
        ShowBannerAd();
        co_return;
    }
    if (NativeBanner* nb = nativeBanner.get();
        IsNotVietnam() && nb && nb->IsNativeBannerLoaded() && showNative) {
        nb->ShowNativeBanner();
        co_return;
    }
    ShowMediationBanner();
}

void ManagerAds::HideBanner() {
    HideBannerAd();
    HideMediationBanner();
    // When IsNotVietnam is false the native ads are left alone, just as IEHIdeBannerThenShow
    // passes over the native banner then.
    if (!IsNotVietnam()) return;
    if (NativeCollap* c = nativeCollap.get()) c->HideNativeCollap();
    if (NativeBanner* b = nativeBanner.get()) b->Hide();
}

void ManagerAds::ShowMrec() {
    if (BannerMrec* m = bannerMRec.get()) m->ShowMrec();
}

void ManagerAds::HideMrec() {
    if (BannerMrec* m = bannerMRec.get()) m->HideMrec();
}

void ManagerAds::SetControlParram() {
    if (NativeInterstitial* i = nativeInter.get())
        i->SetControlParram(v1, v2, v3, ctaPos, setCloseButtonSize);
    if (NativeCollap* c = nativeCollap.get()) c->SetControlParram(v1, v2, v3, ctaPos);
}

// ---- The launch placement.

void ManagerAds::ShowAppOpenAd() {
    auto end = [self = Ref<ManagerAds>(this)] {
        if (ManagerAds* ads = self.get()) ads->OpenAdCallBack();
    };
    // Capturing this is enough because launchAd is called only before this method returns. end may
    // run much later, so it holds a Ref.
    auto launchAd = [this] {
        if (appOpenAd && appOpenAd->CanShowAd()) {
            CheckAndShowAppOpenAd();
        } else {
            OpenAdCallBack();
        }
    };
    // Here showOpenAds is not consulted: the launch ad is the only choice.
    if (!IsNotVietnam()) {
        launchAd();
        return;
    }
    NativeInterstitial* inter = nativeInter.get();
    const bool nativeLoaded = inter && inter->IsNativeFullLoaded();
    // canShowInter is part of the test because ShowInterstitial shows nothing while the countdown
    // runs; case 3 can then go on to the launch ad.
    const bool interReady = IsInterReady && canShowInter;
    switch (showOpenAds) {
        case 0:
            launchAd();
            break;
        case 1:
            if (interReady) {
                ShowInterstitial(end);
            } else {
                // With nothing to show the placement ends at once, so whoever set onShowOpenAds is
                // not kept waiting.
                OpenAdCallBack();
            }
            break;
        case 2:
            if (nativeLoaded) {
                Show2Native(end);
            } else {
                OpenAdCallBack();
            }
            break;
        // Takes the first kind that is ready: native ads, then an interstitial, then the launch
        // ad.
        case 3:
            if (nativeLoaded) {
                Show2Native(end);
            } else if (interReady) {
                ShowInterstitial(end);
            } else {
                launchAd();
            }
            break;
        default:
            // Unknown choices get the launch ad, so the loading screen still moves on.
            Log::Warning("Ads: unknown launch placement " + std::to_string(showOpenAds) +
                         "; using the launch ad");
            launchAd();
            break;
    }
}

void ManagerAds::OpenAdCallBack() {
    // Moved out before the call, so a callback that sets a new onShowOpenAds does not have it
    // wiped.
    Continuation done = std::move(onShowOpenAds);
    onShowOpenAds = nullptr;
    if (done) done();
}
