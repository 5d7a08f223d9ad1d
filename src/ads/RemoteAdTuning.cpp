/*
 * Copies the remote ad settings into one plain struct, so later configuration changes need another
 * Read.
 */
#include "ads/RemoteAdTuning.h"

#include "platform/services/RemoteConfig.h"

int RemoteAdTuning::TimeShowAds(const RemoteConfig& config) {
    const int t = static_cast<int>(config.GetLong("Time_Show_Ads"));
    // Only an exact 0 is replaced: 0 gives 30, while 45 stays 45 and a negative number passes
    // through unchanged.
    return t == 0 ? 30 : t;
}

int RemoteAdTuning::ShowOpenAds(const RemoteConfig& config) {
    return static_cast<int>(config.GetLong("activeOpenads"));
}

RemoteAdTuning RemoteAdTuning::Read(const RemoteConfig& config) {
    RemoteAdTuning t;
    // Both numbers go through the public helpers, so reading one key alone gives the same value as
    // reading the whole set.
    t.timeShowAds = TimeShowAds(config);
    t.showOpenAds = ShowOpenAds(config);
    t.showCollapsible = config.GetBool("activeCollapseBanner");
    t.showNative = config.GetBool("activeNative");
    t.isShowBanner = config.GetBool("isShowBanner");
    t.v1 = config.GetBool("v1");
    t.v2 = config.GetBool("v2");
    t.v3 = config.GetBool("v3");
    t.ctaPos = config.GetString("ctaPos");
    t.setCloseButtonSize = config.GetString("setCloseButtonSize");
    t.houseAds = config.GetString("house_ads");
    return t;
}
