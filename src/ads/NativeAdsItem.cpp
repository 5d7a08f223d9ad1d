/*
 * Fills a native ad view from the pool that ManagerAds keeps. OnEnable asks for an entry under
 * this view's id; if none is there, IEReload keeps asking, and both paths end in SetUp. SetUp
 * fills the widgets that are present and registers them with the ad. SetEnable works apart from
 * this, on the view's colliders.
 */
#include "ads/NativeAdsItem.h"

#include "ads/ManagerAds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void NativeAdsItem::OnEnable() {
    ManagerAds* ads = ManagerAds::ins();
    nativeAdData = ads ? ads->GetNativeAdData(nativeAdsItemId) : nullptr;
    if (nativeAdData && nativeAdData->nativeAd) {
        SetUp(*nativeAdData->nativeAd);
    } else {
        StartCoroutine(IEReload());
    }
}

Routine NativeAdsItem::IEReload() {
    // Tries every 3 seconds with no limit on attempts. The loop ends only with a loaded ad in
    // hand, which is why SetUp below needs no null check.
    for (;;) {
        co_await WaitForSeconds(3);
        ManagerAds* ads = ManagerAds::ins();
        nativeAdData = ads ? ads->GetNativeAdData(nativeAdsItemId) : nullptr;
        if (nativeAdData && nativeAdData->nativeAd) break;
    }
    SetUp(*nativeAdData->nativeAd);
}

void NativeAdsItem::SetUp(NativeAd& ad) {
    if (Image* icon = adsIcon.get()) {
        if (showPicture) showPicture(*icon, ad.icon);
        ad.RegisterView(NativeAsset::Icon, icon);
    }
    if (GameObject* logo = adChoicesLogo.get()) ad.RegisterView(NativeAsset::AdChoices, logo);
    if (Text* t = headingText.get()) {
        t->text(ad.headline);
        ad.RegisterView(NativeAsset::Headline, t);
    }
    if (Text* t = callToActionText.get()) {
        t->text(ad.callToAction);
        ad.RegisterView(NativeAsset::CallToAction, downloadButton.get());
        if (GameObject* b = downloadButton.get())
            if (Button* button = b->GetComponent<Button>()) {
                // SetUp can run again each time the view is enabled. Without this, listeners would
                // pile up and one press would call Click several times.
                button->onClick.RemoveAllListeners();
                // The listener keeps its own shared pointer, so the ad stays alive for as long as
                // the button can call it.
                button->onClick.AddListener([ad = nativeAdData ? nativeAdData->nativeAd : nullptr] {
                    if (ad) ad->Click();
                });
            }
    }
    if (Text* t = linkWebText.get()) {
        t->text(ad.advertiser);
        ad.RegisterView(NativeAsset::Advertiser, t);
    }
    if (!ad.images.empty())
        if (Image* img = adImage.get()) {
            if (showPicture) showPicture(*img, ad.images.front());
            ad.RegisterView(NativeAsset::Image, img);
        }
    if (GameObject* loaded = adsLoaded.get()) loaded->SetActive(true);
}

void NativeAdsItem::SetEnable(bool isEnable) {
    // The colliders are collected on the first call and reused. Children added after that are not
    // picked up, but an empty result is searched for again next time.
    if (listBoxCollider.empty()) {
        std::vector<BoxCollider*> found;
        gameObject().GetComponentsInChildren(found, true);
        for (BoxCollider* c : found) listBoxCollider.emplace_back(c);
    }
    for (auto& c : listBoxCollider)
        if (BoxCollider* box = c.get()) box->enabled(isEnable);
}
