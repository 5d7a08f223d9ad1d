/*
 * Shows the library's full-screen ad and stops game time while it is up. ShowNativeFull sets the
 * pause, and the close or show-failure callback lifts it, runs the waiting close handler and sees
 * to another load. The load and close handlers run once and are then dropped, while the
 * load-failure handler stays set.
 */
#include "ads/NativeInterstitial.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void NativeInterstitial::LoadNativeAd() {
    Call("loadNativeFull", {objectName()});
}

bool NativeInterstitial::IsNativeFullLoaded() {
    return CallBool("isNativeFullLoaded");
}

void NativeInterstitial::ShowNativeFull() {
    // This check must come before the pause: without the library no callback would arrive to set
    // the time scale back to 1.
    if (!nativeAdUtils) return;
    Call("showNativeFull", {objectName()});
    Time::timeScale(0);
    paused_ = true;
}

void NativeInterstitial::SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos,
                                          const std::string& setCloseButtonSize) {
    Call("setControlParams", {v1, v2, v3, ctaPos});
    Call("setCloseButtonSize", {setCloseButtonSize});
}

Routine NativeInterstitial::IELoadAds() {
    // Waits one frame, so the load starts outside the callback that reported the close.
    co_await NextFrame();
    LoadNativeAd();
}

void NativeInterstitial::OnCallback(std::string_view method, std::string_view argument) {
    if (method == "onAdLoading") {
        Log::Info("Đang tải quảng cáo interstital");
    } else if (method == "onLoadSuccess") {
        Log::Info("Tải xong quảng cáo interstital");
        retryCount = 0;
        if (OnInterLoadedEvent) {
            // The handler is moved out and the field cleared before the call. A handler that sets
            // a new one for the next load therefore keeps it; clearing afterwards would wipe it.
            auto run = std::move(OnInterLoadedEvent);
            OnInterLoadedEvent = nullptr;
            run();
        }
    } else if (method == "onLoadFail") {
        Log::Info("Không tải được quảng cáo interstital");
        Retry();
        if (OnInterLoadedFailEvent) {
            // Running a copy lets the handler replace or clear the field while it is still
            // executing.
            auto run = OnInterLoadedFailEvent;  // kept: a later failure runs it again
            run();
        }
    } else if (method == "onAdShowFailed") {
        Log::Info("Không có quảng cáo để hiển thị interstital");
        Retry();
        // Nothing came up: the pause and whoever waits for the close are released as by a close.
        if (paused_) {
            // Cleared before the handler runs, so a repeated failure report does not release the
            // same pause twice.
            paused_ = false;
            Time::timeScale(1);
            if (OnInterCloseEvent) {
                auto run = std::move(OnInterCloseEvent);
                OnInterCloseEvent = nullptr;
                run();
            }
        }
    } else if (method == "onAdClosed") {
        Log::Info("Đóng quảng cáo");
        // A close releases the pause without testing the flag, unlike a failed show.
        paused_ = false;
        Time::timeScale(1);
        if (OnInterCloseEvent) {
            auto run = std::move(OnInterCloseEvent);
            OnInterCloseEvent = nullptr;
            run();
        }
        // Started after the close handler, so whatever waited for the close goes on before the
        // next ad is requested.
        StartCoroutine(IELoadAds());
    } else if (method == "OnAdPaidEvent") {
        Log::Info("On Ad Paid Event Inter");
        const double revenue = HandlePaid(argument);
        // A negative result means the paid message was not reported, so there is no amount to log.
        if (revenue >= 0) Log::Info("Inter Value:" + std::to_string(revenue));
    }
}
