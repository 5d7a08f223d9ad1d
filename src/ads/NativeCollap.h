#pragma once
// The native collapsible banner of the native-ad library: loaded at start, hidden and reloaded by
// every banner hide.
#include "ads/NativeAdBridge.h"

class NativeCollap final : public NativeAdBridge {
public:
    void LoadNativeCollap();
    bool IsNativeCollapLoaded();
    void ShowNativeCollap();
    void HideNativeCollap();
    void SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos);

protected:
    const char* LibraryClass() const override { return "NativeCollapseAds"; }
    void Load() override { LoadNativeCollap(); }
    const char* LoadName() const override { return "LoadNativeCollap"; }
    void OnCallback(std::string_view method, std::string_view argument) override;
};
