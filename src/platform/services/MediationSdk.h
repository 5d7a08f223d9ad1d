#pragma once
// An ad mediation SDK: interstitial, rewarded and banner formats addressed by ad unit, with one
// event stream. Events arrive on the main thread, and only after the operation that caused them
// has returned.
#include <functional>
#include <string>
#include <utility>

enum class MediationFormat { Interstitial, Rewarded, Banner };
enum class MediationEventType {
    Loaded,
    LoadFailed,
    Displayed,
    Clicked,
    RevenuePaid,
    Hidden,
    DisplayFailed,
    RewardReceived,
    Expanded,
    Collapsed
};

struct ImpressionRecord {
    double revenue = -1;  // in currency units; negative when the SDK has no figure
    std::string networkName, adUnitId, placement, adFormat;
    std::string currency = "USD";  // of `revenue`
};

struct MediationEvent {
    MediationFormat format = MediationFormat::Interstitial;
    MediationEventType type = MediationEventType::Loaded;
    std::string adUnitId;
    ImpressionRecord impression;
    std::string error;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit) = 0;

    virtual void CreateBanner(const std::string& adUnit, bool bottomCentre) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, float r, float g, float b, float a) = 0;
    virtual void LoadBanner(const std::string& adUnit) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;

    // Every event of every format; set once by the game.
    std::function<void(const MediationEvent&)> onEvent;

protected:
    // An event of this SDK; a paid one names the network, the unit and the format of its
    // impression, the revenue left for the SDK to fill in.
    static MediationEvent MakeEvent(MediationFormat format, MediationEventType type, const std::string& adUnit,
                                    std::string error, const char* networkName) {
        MediationEvent e;
        e.format = format;
        e.type = type;
        e.adUnitId = adUnit;
        e.error = std::move(error);
        if (type == MediationEventType::RevenuePaid) {
            e.impression.networkName = networkName;
            e.impression.adUnitId = adUnit;
            e.impression.adFormat = format == MediationFormat::Interstitial ? "INTER"
                                    : format == MediationFormat::Rewarded   ? "REWARDED"
                                                                            : "BANNER";
        }
        return e;
    }
    void Deliver(const MediationEvent& e) {
        if (!onEvent) return;
        auto handler = onEvent;  // a handler may replace onEvent
        handler(e);
    }
};
