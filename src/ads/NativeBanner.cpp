/*
 * Drives the library's native banner by sending it named calls and reacting to the callback names
 * it sends back. Loading and showing are separate steps: a show request goes out only when the
 * library reports a loaded banner, and otherwise starts a load. Failed loads go through the
 * inherited Retry, and a successful one resets its counter.
 */
#include "ads/NativeBanner.h"

#include <string>

#include "platform/core/Log.h"

void NativeBanner::LoadNativeBanner() {
    Call("loadNativeBanner", {objectName()});
}

bool NativeBanner::IsNativeBannerLoaded() {
    return CallBool("isNativeBannerLoaded");
}

void NativeBanner::ShowNativeBanner() {
    // Without the library object there is nothing to ask or show, so not even the log line is
    // written.
    if (!nativeAdUtils) return;
    const bool loaded = IsNativeBannerLoaded();
    Log::Info(std::string("Show Nativ Banner:") + (loaded ? "True" : "False"));
    if (loaded) {
        Call("showNativeBanner", {objectName()});
    } else {
        // This only starts the load. Nothing in OnCallback shows the banner afterwards, so the
        // caller has to ask again.
        LoadNativeBanner();
    }
}

void NativeBanner::Hide() {
    Call("inactiveNativeBanner", {});
}

void NativeBanner::Show() {
    Log::Info("Show Native Banner");
    Call("activeNativeBanner", {});
}

void NativeBanner::DestroyNativeBanner() {
    // The library's "hide" call belongs here, not to Hide, which sends "inactiveNativeBanner". A
    // new load follows at once so that a later show can find a banner.
    Call("hideNativeBanner", {});
    LoadNativeBanner();
}

void NativeBanner::SetAutoReload(bool autoReload) {
    Call("setAutoReload", {autoReload});
}

void NativeBanner::SetTimeReloadBanner(int timeReloadInMillisecond) {
    // The interval travels as text, so 30000 is sent as "30000".
    Call("setTimeReload", {std::to_string(timeReloadInMillisecond)});
}

// Names are compared exactly, including the capital O of "OnAdPaidEvent"; an unknown name is
// ignored.
void NativeBanner::OnCallback(std::string_view method, std::string_view argument) {
    if (method == "onAdLoading") {
        Log::Info("Đang tải quảng cáo banner");
    } else if (method == "onLoadSuccess") {
        Log::Info("Tải xong quảng cáo banner");
        retryCount = 0;
    } else if (method == "onLoadFail") {
        Log::Info("Không tải được quảng cáo banner");
        Retry();
    } else if (method == "onAdClosed") {
        Log::Info("Đóng quảng cáo banner");
    } else if (method == "OnAdPaidEvent") {
        Log::Info("On Ad Paid Event Banner");
        HandlePaid(argument);
    }
}
