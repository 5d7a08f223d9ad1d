#pragma once
// The build settings of the advertising layer (assets/ads/settings.json): SDK key, ad unit ids,
// the native library's keys, the banner colour, the pool size, the report labels and the
// attribution token. Missing or mistyped values keep the defaults below, with a log line. The
// attribution token is a secret of a release build: the environment variable
// PRANK_ATTRIBUTION_TOKEN overrides the file's placeholder.
#include <string>

#include "platform/core/MathTypes.h"

struct AdBuildSettings {
    std::string sdkKey = "house-sdk-key";
    std::string interstitialAdUnitId = "house-interstitial", rewardedAdsAdUnitId = "house-rewarded",
                bannerAdUnitId = "house-banner";
    std::string appOpenAdUnitId = "house-app-open", adaptiveBannerAdUnitId = "house-adaptive-banner",
                mrecAdUnitId = "house-mrec", nativeAdUnitId = "house-native";
    std::string nativeKeys = "house-native-keys";
    Color colorBanner{1, 1, 1, 1};
    int numberAdToLoad = 5;
    std::string mediationPlatformLabel = "house_mediation", adNetworkSourceLabel = "house_network";
    std::string attributionAppToken;

    static AdBuildSettings Load(const std::string& path);
};
