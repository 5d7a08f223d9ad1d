#pragma once
// The native banner of the native-ad library, one of the banners of the banner refresh.
#include "ads/NativeAdBridge.h"

class NativeBanner final : public NativeAdBridge {
public:
    void LoadNativeBanner();
    bool IsNativeBannerLoaded();
    void ShowNativeBanner();
    void Hide();
    void Show();
    void DestroyNativeBanner();
    void SetAutoReload(bool autoReload);
    void SetTimeReloadBanner(int timeReloadInMillisecond);

protected:
    const char* LibraryClass() const override { return "NativeBannerAds"; }
    void Load() override { LoadNativeBanner(); }
    const char* LoadName() const override { return "LoadNativeBanner"; }
    void AfterStart() override { SetAutoReload(true); }
    void OnCallback(std::string_view method, std::string_view argument) override;
};
