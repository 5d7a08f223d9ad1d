// The ad network's adaptive banner and the pool of native ads.
#include <cstdio>

#include "ads/ManagerAds.h"
#include "ads/NativeAdsItem.h"
#include "platform/core/Log.h"

void ManagerAds::CreateBannerView() {
    Log::Info("Creating banner view");
    if (bannerView) {
        Log::Info("Destroy banner view");
        DestroyBannerView();
    }
    if (!network) return;
    const ScreenMetrics screen = network->screen();
    // Converts pixels to density-independent units, in which 160 dpi is one to one. A screen 1080
    // px wide at 480 dpi gives 1080 / (480 / 160) = 360; the cast drops any fraction.
    const int widthDp = static_cast<int>(static_cast<float>(screen.widthPx) / (screen.dpi / 160.f));
    bannerView = network->CreateAnchoredBanner(_bannerAdUnitId, network->AnchoredAdaptiveBannerSize(widthDp));
    // The handlers go on while the view is still idle, before LoadBannerAd calls Load, so no load
    // result can come before there is something to hear it.
    ListenToAdEvents();
}

// Each load builds a new view: CreateBannerView destroys the old one and attaches fresh handlers.
// Without a network there is no view and nothing is requested.
void ManagerAds::LoadBannerAd() {
    CreateBannerView();
    if (!bannerView) return;
    Log::Info("Loading banner ad.");
    bannerView->Load({{"collapsible", "bottom"}});
}

void ManagerAds::ShowBannerAd() {
    Log::Info("Show Banner Ad");
    // The flag is read at the moment of showing, so clearing it later does not by itself take down
    // a banner that is already up.
    if (isShowBanner && bannerView) bannerView->Show();
}

void ManagerAds::HideBannerAd() {
    if (!bannerView) return;
    Log::Info("Hide Banner");
    bannerView->Hide();
}

void ManagerAds::DestroyBannerView() {
    if (!bannerView) return;
    Log::Info("Destroying banner view.");
    bannerView->Destroy();
    bannerView.reset();
}

void ManagerAds::ListenToAdEvents() {
    BannerView* view = bannerView.get();
    if (!view) return;
    // The handlers hold a Ref and test it on each call, so an event that arrives after this
    // component is gone does nothing.
    const Ref<ManagerAds> self(this);
    view->onLoaded = [self] {
        ManagerAds* a = self.get();
        if (!a || !a->bannerView) return;
        a->countLoadBannerAds = 0;
        Log::Info("Banner view loaded an ad with response : " + a->bannerView->ResponseInfo());
        char size[64];
        std::snprintf(size, sizeof size, "Ad Height: %g, width: %g", a->bannerView->heightPx(),
                      a->bannerView->widthPx());
        Log::Info(size);
        a->bannerAdLoaded = true;
    };
    view->onFailedToLoad = [self](const std::string& error) {
        ManagerAds* a = self.get();
        if (!a) return;
        Log::Error("Banner view failed to load an ad with error : " + error);
        // Counts failures in a row, since onLoaded sets it back to 0. Failures 1 to 10 each start
        // another load; the eleventh does not.
        ++a->countLoadBannerAds;
        if (a->countLoadBannerAds <= 10) a->LoadBannerAd();
        a->bannerAdLoaded = false;
    };
    view->events.onPaid = [self](const AdValue* v) {
        if (ManagerAds* a = self.get()) {
            a->SendNetworkRevenueToAttribution(v);
            a->SendNetworkRevenueToAnalytics(v);
        }
    };
    view->events.onImpression = [] { Log::Info("Banner view recorded an impression."); };
    view->events.onClicked = [] { Log::Info("Banner view was clicked."); };
    view->events.onOpened = [self] {
        if (ManagerAds* a = self.get()) a->HideMediationBanner();
        Log::Info("Banner view full screen content opened.");
    };
    view->events.onClosed = [] { Log::Info("Banner view full screen content closed."); };
}

void ManagerAds::RequestNativeAd(bool resetCountRetry) {
    // A fresh request cancels the waiting retry and starts the delays over. The retry coroutine
    // passes false instead, so its count keeps growing from one failure to the next.
    if (resetCountRetry) {
        countRetry = 0;
        if (corRetryLoadAd) StopCoroutine(corRetryLoadAd);
        corRetryLoadAd = {};
    }
    if (!network) return;
    const Ref<ManagerAds> self(this);
    network->LoadNativeAd(
        _nativeAdUnitId,
        [self](std::shared_ptr<NativeAd> ad) {
            if (ManagerAds* a = self.get()) a->HandleNativeAdLoaded(std::move(ad));
        },
        [self](const std::string& message) {
            if (ManagerAds* a = self.get()) a->HandleNativeAdFailedToLoad(message);
        });
}

void ManagerAds::HandleNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    if (!ad) return;
    Log::Info("Native ad loaded: " + ad->headline);
    countRetry = 0;
    ad->onPaid = [self = Ref<ManagerAds>(this)](const AdValue* v) {
        if (ManagerAds* a = self.get()) {
            a->SendNetworkRevenueToAttribution(v);
            a->SendNetworkRevenueToAnalytics(v);
        }
    };
    // The ad is moved into the pool here, so its onPaid handler has to be set above this line. The
    // -1 marks the entry as free for any view.
    listNativeAdData.push_back({std::move(ad), -1});
    // Ads are requested one after another, each success asking for the next. With numberAdToLoad
    // at 5, the fifth ad is stored and the chain ends.
    if (static_cast<int>(listNativeAdData.size()) < numberAdToLoad) RequestNativeAd(true);
}

void ManagerAds::HandleNativeAdFailedToLoad(const std::string& message) {
    Log::Info("Native ad failed to load: " + message);
    RetryLoadAds();
}

void ManagerAds::RetryLoadAds() {
    ++countRetry;
    corRetryLoadAd = StartCoroutine(IERetryLoadAds());
}

Routine ManagerAds::IERetryLoadAds() {
    // The wait grows by 3 seconds per failure: the first failure makes countRetry 1 and waits 6
    // seconds, the second waits 9.
    co_await WaitForSeconds(static_cast<float>(countRetry * 3 + 3));
    // Cleared before the request, because a failure reported at once would store a new retry in
    // this field, and clearing afterwards would lose it.
    corRetryLoadAd = {};
    RequestNativeAd(false);
}

// Takes the first entry that is free or already held by this id, and marks it as held. With
// holders {7, -1}, id 7 gets the first entry again and id 3 claims the second. The result is
// nullptr when the pool is empty or other ids hold every entry.
NativeAdData* ManagerAds::GetNativeAdData(int id) {
    for (NativeAdData& d : listNativeAdData)
        if (d.nativeAdsItemID == -1 || d.nativeAdsItemID == id) {
            d.nativeAdsItemID = id;
            return &d;
        }
    return nullptr;
}
