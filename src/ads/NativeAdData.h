#pragma once
// One loaded native ad of the pool, and which native ad view took it (-1: none yet).
#include <memory>

#include "platform/services/AdNetworkSdk.h"

struct NativeAdData {
    std::shared_ptr<NativeAd> nativeAd;
    int nativeAdsItemID = -1;
};
