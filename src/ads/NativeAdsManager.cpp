/*
 * Passes one on/off state to the listed ad views, skipping empty references.
 */
#include "ads/NativeAdsManager.h"

#include "ads/NativeAdsItem.h"

void NativeAdsManager::SetEnableNativeAdButton(bool isEnable) {
    for (auto& item : listItems)
        if (NativeAdsItem* i = item.get()) i->SetEnable(isEnable);
}
