/*
 * Declares the full-screen ad with handlers its owner sets before loading or showing.
 */
#pragma once
// The native full-screen ad of the native-ad library; the game is paused while it is up.
#include "ads/NativeAdBridge.h"

class NativeInterstitial final : public NativeAdBridge {
public:
    // Each may be empty. The close and loaded handlers are used up by one call and must be set
    // again for the next ad.
    std::function<void()> OnInterCloseEvent, OnInterLoadedEvent, OnInterLoadedFailEvent;

    void LoadNativeAd();
    bool IsNativeFullLoaded();
    void ShowNativeFull();
    void SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos,
                          const std::string& setCloseButtonSize);

protected:
    const char* LibraryClass() const override { return "NativeFullAds"; }
    void Load() override { LoadNativeAd(); }
    const char* LoadName() const override { return "LoadNativeAd"; }
    bool LogsStartSteps() const override { return false; }
    void OnCallback(std::string_view method, std::string_view argument) override;

private:
    Routine IELoadAds();
    // True from a show request until its close or failure; a show failure without it leaves the
    // time scale and the close handler alone.
    bool paused_ = false;
};
