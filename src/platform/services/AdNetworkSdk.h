#pragma once
// An ad network SDK: launch (app-open) ads, banner views at an anchored or a custom position,
// native ads through an ad loader, the consent information and form, and the application's
// foreground and background changes. Handlers and events run on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Object;

struct AdValue {
    int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
};

enum class AppState { Foreground, Background };

// The events every ad view of the network raises.
struct AdViewEvents {
    std::function<void(const AdValue*)> onPaid;  // null when the SDK has no value
    std::function<void()> onImpression, onClicked, onOpened, onClosed;
};

// A loaded launch ad.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    AdViewEvents events;
    std::function<void(const std::string& error)> onFailedToOpen;
};

struct AdSize {
    int widthDp = 0, heightDp = 0;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load(const std::map<std::string, std::string>& extras) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual float heightPx() const = 0;
    virtual float widthPx() const = 0;
    virtual std::string ResponseInfo() const = 0;

    AdViewEvents events;
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
};

enum class NativeAsset { Icon, Headline, CallToAction, Advertiser, AdChoices, Image };

class NativeAd {
public:
    virtual ~NativeAd() = default;
    std::string headline, callToAction, advertiser, body;
    std::string icon;  // names of pictures the game draws
    std::vector<std::string> images;
    std::function<void(const AdValue*)> onPaid;  // null when the SDK has no value
    // The views that show each asset; a click on a registered call-to-action view is the ad's click.
    virtual void RegisterView(NativeAsset asset, Object* view) = 0;
    virtual void Click() = 0;
};

struct ScreenMetrics {
    int widthPx = 1280, heightPx = 720;
    float dpi = 160;
};

class AdNetworkSdk {
public:
    virtual ~AdNetworkSdk() = default;

    virtual void SetGlobalOptions(bool pauseAppWhileFullScreen, bool eventsOnMainThread) = 0;
    virtual void InitializeAds(std::function<void()> done) = 0;
    virtual int SubscribeAppState(std::function<void(AppState)> handler) = 0;
    virtual void UnsubscribeAppState(int id) = 0;

    virtual void LoadAppOpenAd(
        const std::string& adUnit,
        std::function<void(std::shared_ptr<AppOpenAd>, const std::string& error)> done) = 0;

    virtual ScreenMetrics screen() const = 0;
    virtual AdSize AnchoredAdaptiveBannerSize(int widthDp) const = 0;
    virtual AdSize MediumRectangle() const = 0;
    virtual std::shared_ptr<BannerView> CreateAnchoredBanner(const std::string& adUnit, AdSize size) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerAt(const std::string& adUnit, AdSize size, int xDp,
                                                       int yDp) = 0;

    virtual void LoadNativeAd(const std::string& adUnit,
                              std::function<void(std::shared_ptr<NativeAd>)> loaded,
                              std::function<void(const std::string& message)> failed) = 0;

    // Consent. Handlers get an empty string for no error.
    virtual void ResetConsent() = 0;
    virtual void RequestConsentInfoUpdate(bool underAgeOfConsent,
                                          std::function<void(const std::string&)> done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(const std::string&)> dismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    // The consent answers may ask for ads without personalisation.
    virtual void SetNonPersonalizedAds(bool on) = 0;
};
