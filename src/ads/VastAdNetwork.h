#pragma once
// The interstitial, rewarded and banner formats served by a VAST ad server (`--ads vast:URL`),
// in place of the house network's cards. Each load follows the tag through its wrappers on a
// worker thread and comes back with one static image; it is played on the house network's own
// screens (the full-screen player with its countdown, the bottom banner), so an ad looks and
// closes like every other. Tracking URLs are sent as the ad plays: impression, creativeView and
// start when it shows, complete when it has run to its end, click tracking on every click, the
// Error URLs with the code of a failed load. `<Pricing>` becomes the impression's revenue, in the
// pricing's own currency. Everything else (start-up, consent, the launch ad, native ads) stays
// with the house network.
#include <atomic>
#include <map>
#include <memory>
#include <memory>
#include <string>
#include <thread>

#include "ads/HouseAdNetwork.h"
#include "ads/HouseCreative.h"
#include "platform/core/Component.h"
#include "platform/services/MediationSdk.h"
#include "platform/services/ImageDecode.h"
#include "platform/services/VastLoader.h"

class VastPinger;

class VastAdNetwork : public Component, public MediationSdk {
public:
    std::string tagUrl;
    Ref<HouseAdNetwork> house;  // its screens and settings (countdown lengths)
    VastLoadOptions load;

    // What tests and the log read back.
    int loadsStarted = 0, loadsFailed = 0;
    bool hasUserConsent = false;

    VastAdNetwork();
    ~VastAdNetwork() override;
    void Awake() override;
    void OnDestroy() override;

    void SetSdkKey(const std::string&) override {}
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

    // The revenue of one impression by the ad's pricing: a CPM price is per thousand; other
    // models are not paid per impression (negative: no figure).
    static double ImpressionRevenue(const VastPricing& pricing);

private:
    struct Unit {
        MediationFormat format = MediationFormat::Interstitial;
        bool loading = false, ready = false, shown = false, created = false, impressionSent = false;
        VastAd ad;
        HouseCreative card;
        std::thread worker;
    };
    void Load(const std::string& adUnit, MediationFormat format);
    void Finish(const std::string& adUnit, VastLoadedAd loaded, DecodedImage image);
    void ShowFullScreen(const std::string& adUnit, MediationFormat format);
    void ShowLoadedBanner(const std::string& adUnit, Unit& unit);
    void Impression(const std::string& adUnit, Unit& unit);
    void Track(const VastAd& ad, std::string_view event);
    void Ping(const std::vector<std::string>& urls, int errorCode = 0);
    void Emit(MediationFormat format, MediationEventType type, const std::string& adUnit,
              const VastPricing* pricing = nullptr, std::string error = {});
    void Forget(Unit& unit);

    std::map<std::string, Unit, std::less<>> units_;
    std::unique_ptr<VastPinger> pinger_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    unsigned pictures_ = 0;
};
