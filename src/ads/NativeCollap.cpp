/*
 * Sends load, show and hide requests for the collapsible banner to the library and handles its
 * callbacks. A fresh ad is requested after each hide and each minimize, while a plain close is
 * only logged. Failures go through the inherited Retry, and paid messages through HandlePaid.
 */
#include "ads/NativeCollap.h"

#include "platform/core/Log.h"
#include "platform/services/MainThreadQueue.h"

void NativeCollap::LoadNativeCollap() {
    Call("loadCollapse", {objectName()});
}

bool NativeCollap::IsNativeCollapLoaded() {
    return CallBool("isNativeCollapseLoaded");
}

// Does not ask whether an ad is loaded; a caller that needs to know calls IsNativeCollapLoaded
// first.
void NativeCollap::ShowNativeCollap() {
    Log::Info("Show Native Collap");
    Call("showCollapse", {objectName()});
}

void NativeCollap::HideNativeCollap() {
    Call("hideNativeCollapse", {});
    // Reloading right after the hide prepares the ad for the next show.
    LoadNativeCollap();
}

void NativeCollap::SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos) {
    Call("setControlParams", {v1, v2, v3, ctaPos});
}

void NativeCollap::OnCallback(std::string_view method, std::string_view argument) {
    if (method == "onAdLoading") {
        Log::Info("Đang tải quảng cáo collap");
    } else if (method == "onLoadSuccess") {
        // A success ends the run of failures, so the next Retry counts from zero again.
        retryCount = 0;
        Log::Info("Tải xong quảng cáo collap");
    } else if (method == "onLoadFail") {
        Log::Info("Không tải được quảng cáo collap");
        Retry();
    } else if (method == "onAdClosed") {
        Log::Info("Đóng quảng cáo collap");
    } else if (method == "onMinimize") {
        // May come from the library's own thread.
        MainThreadQueue::Post([self = Ref<NativeCollap>(this)] {
            // The queued job runs later, when the object may be gone, so the reference is tested
            // before it is used.
            if (NativeCollap* c = self.get()) c->LoadNativeCollap();
        });
    } else if (method == "OnAdPaidEvent") {
        Log::Info("On Ad Paid Event Collap");
        HandlePaid(argument);
    }
}
