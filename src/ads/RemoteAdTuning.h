#pragma once
// The ad tuning keys of the remote configuration, read and type-checked the way the ad service
// takes them: each key as its own type, 0, false or empty when it is missing or of another type,
// and a countdown of 0 seconds read as 30.
#include <string>

class RemoteConfig;

struct RemoteAdTuning {
    int timeShowAds = 30;
    int showOpenAds = 0;
    bool showCollapsible = false, showNative = false, isShowBanner = false;
    bool v1 = false, v2 = false, v3 = false;
    std::string ctaPos, setCloseButtonSize;
    std::string houseAds;  // the house network's fault settings, when the document sets them

    static RemoteAdTuning Read(const RemoteConfig& config);

    static int TimeShowAds(const RemoteConfig& config);
    static int ShowOpenAds(const RemoteConfig& config);
};
