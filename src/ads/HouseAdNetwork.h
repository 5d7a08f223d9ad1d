#pragma once
// The house-ad network: one in-process service that plays the three outside SDKs the ad service
// talks to (the mediation SDK, the ad network SDK with its consent form, and the native-ad
// library behind the native bridge). It serves the game's own cross-promotion cards with the
// fill rate, latency and faults of its settings, on real UI: the full-screen player, the banner
// along the bottom edge, the medium rectangle and the consent form. Loads take real time, so they
// finish while the game is paused.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/HouseAdScreen.h"
#include "ads/HouseAdSettings.h"
#include "ads/HouseCreative.h"
#include "platform/core/Component.h"
#include "platform/services/AdNetworkSdk.h"
#include "platform/services/MediationSdk.h"
#include "platform/services/NativeBridge.h"

class ConsentForm;
class HouseBannerSlot;

class HouseAdNetwork : public Component, public MediationSdk, public AdNetworkSdk {
public:
    HouseAdSettings settings;
    std::vector<HouseCreative> creatives;
    Ref<HouseAdScreen> screenPlayer;
    Ref<HouseBannerSlot> bottomBanner, mrecSlot;
    Ref<ConsentForm> consentForm;
    ScreenMetrics metrics;
    unsigned seed = 7;

    // What tests and the log read back.
    bool hasUserConsent = false, nonPersonalized = false, initialized = false;
    std::map<std::string, int, std::less<>> loadRequests;  // by format name
    std::string nativeKeys, ctaPos, closeButtonSize;
    bool v1 = false, v2 = false, v3 = false, autoReload = false;

    void Awake() override;
    void OnDestroy() override;
    // Serves NativeBridge::Create for the three native placements.
    void InstallNativeLibrary();

    // ---- MediationSdk.
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize(std::function<void()> onInitialized) override;
    void SetHasUserConsent(bool consent) override { hasUserConsent = consent; }
    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit) override;
    void CreateBanner(const std::string& adUnit, bool bottomCentre) override;
    void SetBannerBackgroundColor(const std::string&, float, float, float, float) override {}
    void LoadBanner(const std::string& adUnit) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void DestroyBanner(const std::string& adUnit) override;

    // ---- AdNetworkSdk.
    void SetGlobalOptions(bool, bool) override {}
    void InitializeAds(std::function<void()> done) override;
    int SubscribeAppState(std::function<void(AppState)> handler) override;
    void UnsubscribeAppState(int id) override;
    void LoadAppOpenAd(const std::string& adUnit,
                       std::function<void(std::shared_ptr<AppOpenAd>, const std::string&)> done) override;
    ScreenMetrics screen() const override { return metrics; }
    AdSize AnchoredAdaptiveBannerSize(int widthDp) const override;
    AdSize MediumRectangle() const override { return {300, 250}; }
    std::shared_ptr<BannerView> CreateAnchoredBanner(const std::string& adUnit, AdSize size) override;
    std::shared_ptr<BannerView> CreateBannerAt(const std::string& adUnit, AdSize size, int xDp,
                                               int yDp) override;
    void LoadNativeAd(const std::string& adUnit, std::function<void(std::shared_ptr<NativeAd>)> loaded,
                      std::function<void(const std::string&)> failed) override;
    void ResetConsent() override;
    void RequestConsentInfoUpdate(bool underAgeOfConsent,
                                  std::function<void(const std::string&)> done) override;
    void LoadAndShowConsentFormIfRequired(std::function<void(const std::string&)> dismissed) override;
    bool CanRequestAds() const override;
    void SetNonPersonalizedAds(bool on) override { nonPersonalized = on; }

    // ---- Shared by the formats.
    // Runs fn after `seconds` of real time, unless this component goes first.
    void After(double seconds, std::function<void()> fn);
    // Whether a load of this format gets an ad (false for a load that never answers: nothing is
    // to be called).
    bool Hangs(std::string_view format);
    bool Fills();
    const HouseCreative& NextCard();
    // Plays a card full screen; without a player the card "plays" for its seconds on its own and
    // counts as watched to the end.
    void PlayFullScreen(HouseAdScreen::Kind kind, const HouseCreative& card, double seconds,
                        std::function<void(HouseAdScreen::Outcome)> done);
    // The paid figures of one impression, by the settings.
    bool PaidValue(AdValue& value) const;
    std::string PaidMessage() const;
    double MediationRevenue() const;
    HouseBannerSlot* Slot(bool mrec) const;

private:
    struct Unit {
        MediationFormat format = MediationFormat::Interstitial;
        bool ready = false, shown = false, created = false;
        int card = 0;
    };
    void Emit(MediationFormat format, MediationEventType type, const std::string& adUnit,
              std::string error = {});
    void LoadUnit(const std::string& adUnit, MediationFormat format, const char* name);
    Routine IEAfter(double seconds, std::function<void()> fn);

    std::string sdkKey_;
    std::map<std::string, Unit, std::less<>> units_;
    std::map<int, std::function<void(AppState)>> appState_;
    int nextSubscription_ = 1;
    int pauseListener_ = 0;
    std::mt19937 rng_;
    size_t nextCard_ = 0;
};
