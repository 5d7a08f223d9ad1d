/*
 * Builds the ad settings in three layers: the struct's defaults, then the values of the JSON file
 * that have the right type, then the token from the environment. Each key is judged by itself, so
 * one bad value costs only that setting. Load always returns a usable struct and reports problems
 * through the log.
 */
#include "ads/AdBuildSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace {
// Overwrites out only with a JSON string. An absent key keeps the default silently, while a
// present one of another type, null included, keeps it with a warning.
void Read(const nlohmann::json& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Log::Warning(std::string("Ad settings: \"") + key + "\" is not a string; keeping " + out);
}
}  // namespace

AdBuildSettings AdBuildSettings::Load(const std::string& path) {
    AdBuildSettings s;
    std::ifstream in(path);
    nlohmann::json doc;
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns parse exceptions off: malformed text gives a discarded value,
        // and a file that did not open leaves doc null. Neither is an object, so both end in the
        // warning below.
        doc = nlohmann::json::parse(text.str(), nullptr, false);
    }
    if (!doc.is_object()) {
        Log::Warning("Ad settings: cannot read " + path + "; using the built-in ones");
    } else {
        Read(doc, "sdkKey", s.sdkKey);
        Read(doc, "interstitialAdUnitId", s.interstitialAdUnitId);
        Read(doc, "rewardedAdsAdUnitId", s.rewardedAdsAdUnitId);
        Read(doc, "bannerAdUnitId", s.bannerAdUnitId);
        Read(doc, "appOpenAdUnitId", s.appOpenAdUnitId);
        Read(doc, "adaptiveBannerAdUnitId", s.adaptiveBannerAdUnitId);
        Read(doc, "mrecAdUnitId", s.mrecAdUnitId);
        Read(doc, "nativeAdUnitId", s.nativeAdUnitId);
        Read(doc, "nativeKeys", s.nativeKeys);
        Read(doc, "mediationPlatformLabel", s.mediationPlatformLabel);
        Read(doc, "adNetworkSourceLabel", s.adNetworkSourceLabel);
        Read(doc, "attributionAppToken", s.attributionAppToken);
        if (auto it = doc.find("numberAdToLoad"); it != doc.end()) {
            // The type test comes first because get<int> would accept a real number and cut it. So
            // 5.0 and 21 are both refused, and 0 and 20 are both accepted.
            if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 20)
                s.numberAdToLoad = it->get<int>();
            else
                Log::Warning(
                    "Ad settings: \"numberAdToLoad\" must be a whole number from 0 to 20; keeping 5");
        }
        if (auto it = doc.find("colorBanner"); it != doc.end()) {
            // The loop stops at once when ok is false, so nothing is indexed unless the value is
            // an array of four. [1, 0.5, 0] has three entries and leaves the banner white.
            bool ok = it->is_array() && it->size() == 4;
            for (size_t i = 0; ok && i < 4; ++i) ok = (*it)[i].is_number();
            if (ok)
                s.colorBanner = Color((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                                      (*it)[3].get<float>());
            else
                Log::Warning("Ad settings: \"colorBanner\" must be four numbers; keeping white");
        }
    }
    // Read after the file, so it also applies when the file could not be read. A variable that is
    // set but empty changes nothing.
    if (const char* token = std::getenv("PRANK_ATTRIBUTION_TOKEN"); token && *token)
        s.attributionAppToken = token;
    return s;
}
