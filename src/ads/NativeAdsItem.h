#pragma once
// One native ad view of the interface: takes an ad from the ad service's pool when enabled (and
// keeps asking every 3 seconds until there is one), then shows its headline, advertiser, icon,
// picture and call to action; the view's own "Ad" badge is part of what adsLoaded shows.
#include <vector>

#include "ads/NativeAdData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Image;
class Text;
class Button;
class BoxCollider;

class NativeAdsItem : public Component {
public:
    int nativeAdsItemId = 0;
    Ref<Image> adsIcon, adImage;
    Ref<Text> headingText, linkWebText, callToActionText;
    Ref<GameObject> downloadButton, adChoicesLogo;
    Ref<GameObject> adsLoaded;
    NativeAdData* nativeAdData = nullptr;
    std::vector<Ref<BoxCollider>> listBoxCollider;
    // Turns the ad's picture names into images (set by whoever builds the view).
    std::function<void(Image&, const std::string& picture)> showPicture;

    void OnEnable() override;
    void SetUp(NativeAd& nativeAd);
    void SetEnable(bool isEnable);

private:
    Routine IEReload();
};
