#pragma once
// The game's ad service: which network serves each placement, when an interstitial may appear
// (a countdown with a five-second warning in the chapters), what follows it, which banner is
// shown, the launch ad and the consent start, and the revenue reports. It lives on an object that
// survives scene loads and installs itself as IAdService, so every caller reaches it through
// IAdService::ins().
//
// The outside SDKs are reached through platform interfaces (MediationSdk, AdNetworkSdk and the
// native bridges); whoever builds the service wires them before its Start.
#include <memory>
#include <string>
#include <vector>

#include "ads/NativeAdData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/services/AdNetworkSdk.h"
#include "platform/services/MediationSdk.h"
#include "shell/AdService.h"

class Animator;
class BannerMrec;
class NativeBanner;
class NativeCollap;
class NativeInterstitial;

class ManagerAds : public Component, public IAdService {
public:
    // The live service, or nullptr.
    static ManagerAds* ins();

    // ---- Build settings.
    std::string SDK_KEY;
    std::string bannerAdUnitId, interstitialAdUnitId, rewardedAdsAdUnitId;  // mediation units
    Color colorBanner{1, 1, 1, 1};
    std::string _adUnitId;        // launch ad
    std::string _bannerAdUnitId;  // adaptive banner
    std::string _nativeAdUnitId;
    int numberAdToLoad = 5;
    // Labels naming the outside SDKs in the analytics reports.
    std::string mediationPlatformLabel = "mediation";
    std::string adNetworkSourceLabel = "ad_network";

    // ---- Tuning, written by the remote configuration.
    int timeShowAds = 30;
    int showOpenAds = 0;
    bool showCollapsible() const { return _showCollapsible; }
    void showCollapsible(bool value);
    bool showNative = true;
    bool isShowBanner = true;
    bool v1 = false, v2 = false, v3 = false;
    std::string ctaPos, setCloseButtonSize;

    // ---- State.
    bool canShowInter = true;
    int remainingTime = 0;
    Coroutine corShowInter;
    Continuation OnInterstitialClosed;
    RewardCallback OnCompleteRewardMethod;
    bool IsInterReady = false;
    // From the consent information update until the form's answer (or error) is in.
    bool consentPending = false;
    int retryAttemptInterstitialAd = 0, retryAttemptRewardedAds = 0;
    std::shared_ptr<AppOpenAd> appOpenAd;
    int countLoadOpenAds = 0;
    std::shared_ptr<BannerView> bannerView;
    int countLoadBannerAds = 0;
    bool bannerAdLoaded = false;
    std::vector<NativeAdData> listNativeAdData;
    int countRetry = 0;
    Coroutine corRetryLoadAd;

    // ---- Scene references.
    Ref<NativeInterstitial> nativeInter;
    Ref<NativeBanner> nativeBanner;
    Ref<NativeCollap> nativeCollap;
    Ref<BannerMrec> bannerMRec;
    Ref<Animator> adsNotReady;
    Ref<GameObject> canvasChe;  // full-screen cover while a full-screen ad is up

    // The SDKs (not owned; they live on this object or beside it).
    MediationSdk* mediation = nullptr;
    AdNetworkSdk* network = nullptr;
    // The platform reports the system language as Vietnamese (see IsNotVietnam).
    bool vietnameseDevice = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // ---- IAdService.
    void AutoShowInter(bool resetTime) override;
    void StopShowInter() override;
    void ShowInterstitial(Continuation callback) override;
    void ShowRewarded(RewardCallback callback) override;
    void ShowBannerAll() override;
    void HideBanner() override;
    void ShowAppOpenAd() override;
    bool IsAdAvailable() const override;
    void ShowMrec() override;
    void HideMrec() override;

    void Show2Native(Continuation callback);
    void StartBannerRefresh();  // runs IEHIdeBannerThenShow
    bool IsNotVietnam() const { return !vietnameseDevice; }
    void SetControlParram();
    // Reward completion: the stored callback with true, once.
    void CompleteReward();

    // ---- Mediation SDK.
    void InitializeMediation();
    void InitEvents();
    void LoadInterstitial();
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    void InitializeInterstitialAds() { LoadInterstitial(); }
    void InitializeRewardedAds() { LoadRewardedAd(); }
    void LoadMediationBanner();
    void ShowMediationBanner();
    void HideMediationBanner();
    void DestroyMediationBanner();
    void OnMediationEvent(const MediationEvent& e);
    // The next retry delay after one more failure, in seconds: 2, 4, 8, 16, 32, then 64.
    static float RetryDelay(int attempt);

    // ---- Launch ad and consent.
    void InitAds();
    void StarCMP();
    void ResetCMP();
    bool isCMPConsent() const;
    void InitLoadAds();
    void OnConsentInfoUpdated(const std::string& consentError);
    void LoadAppOpenAd();
    void CheckAndShowAppOpenAd();
    void OpenAdCallBack();
    void OnAppStateChanged(AppState state);

    // ---- Ad network banners and native ads.
    void CreateBannerView();
    void LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerView();
    void RequestNativeAd(bool resetCountRetry);
    NativeAdData* GetNativeAdData(int id);
    void RetryLoadAds();
    void HandleNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

    // ---- Revenue.
    void OnMediationRevenuePaid(const std::string& adUnitId, const ImpressionRecord* impression);
    void SendMediationRevenueToAttribution(const ImpressionRecord* impression);
    void SendMediationRevenueToAnalytics(const ImpressionRecord* impression);
    void SendNetworkRevenueToAttribution(const AdValue* value);
    void SendNetworkRevenueToAnalytics(const AdValue* value);
    void SendNetworkRevenue(const AdValue* value);
    // The single-precision conversion the network reports use.
    static double NetworkRevenue(const AdValue& value);

private:
    Routine IEShowInter();
    Routine IEHIdeBannerThenShow();
    Routine IERetryLoadAds();
    void AfterInterstitial(Continuation callback);
    void FinalInterstitialStep(const Continuation& callback);
    void ListenToAdEvents();
    void SetupCover(bool on);

    bool _showCollapsible = false;
    int appStateSubscription_ = 0;
    bool eventsSubscribed_ = false;
    bool restartingCountdown_ = false;  // within ShowInterstitial's restart of the countdown
};
