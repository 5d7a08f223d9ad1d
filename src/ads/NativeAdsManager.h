#pragma once
// The native ad views of a screen, switched on and off together.
#include <vector>

#include "platform/core/Component.h"

class NativeAdsItem;

class NativeAdsManager : public Component {
public:
    std::vector<Ref<NativeAdsItem>> listItems;
    void SetEnableNativeAdButton(bool isEnable);
};
