#pragma once
// Fetches the ad pacing and placement switches once per run, 2 seconds after it starts, and copies
// them into the live ad service. A fetch that fails leaves the service as it is, unless a good
// document from an earlier run was kept, which is then applied instead.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/RemoteConfig.h"

class ConfigRemote : public Component {
public:
    float fetchDelay = 2;
    // Receives the "house_ads" value (the house network's fault settings) when it is not empty.
    std::function<void(const std::string&)> onHouseAds;

    void Start() override;
    void DelayGetData();
    void FetchDataAsync();
    void FetchComplete(FetchTaskResult fetchTask);
    void Apply();

    int GetTimeShowAds() const;
    int GetShowOpenAds() const;
    bool GetShowCollapsible() const;
    bool GetShowNativeInter() const;
    bool GetIsShowBanner() const;
    void GetRemoteValue() const;
};
