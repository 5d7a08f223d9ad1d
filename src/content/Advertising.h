#pragma once
// Builds the ad service with its house-ad network the way an editor would: one object that
// survives scene loads, carrying ManagerAds, the network, the native bridges, the remote
// configuration, the attribution start, the medium-rectangle banner and the ad screens (the
// full-screen player, the bottom banner, the medium rectangle and the consent form).
#include <string>

#include "platform/core/MathTypes.h"

class ConfigRemote;
class HouseAdNetwork;
class ManagerAds;
class NativeAdsItem;
class Transform;
class VastAdNetwork;

struct AdvertisingSetup {
    std::string houseSettings;  // the text form of HouseAdSettings (the --ads option)
    // Not empty: interstitials, rewarded ads and the mediation banner come from this VAST ad
    // tag (the house network keeps the rest). Builds without the VAST backend say so and keep
    // the house network for everything.
    std::string vastUrl;
    std::string settingsFile;   // default: assets/ads/settings.json
    std::string creativesFile;  // default: assets/ads/creatives.json
    bool remoteConfig = true;   // fetch the remote configuration 2 seconds after start
    int screenWidth = 1280, screenHeight = 720;
    unsigned seed = 7;
};

struct Advertising {
    ManagerAds* ads = nullptr;
    HouseAdNetwork* network = nullptr;
    VastAdNetwork* vast = nullptr;  // with a VAST tag, in builds that have the backend
    ConfigRemote* config = nullptr;
};

// Needs a running engine; the objects go into its persistent scene.
Advertising BuildAdvertising(const AdvertisingSetup& setup);

// A native ad view: picture, icon, headline, advertiser, call to action and the "Ad" badge,
// filled from the ad service's pool under view id `id`.
NativeAdsItem& BuildNativeAdView(Transform& parent, int id, Vector2 anchor, Vector2 position, Vector2 size);
