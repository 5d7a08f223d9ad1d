#include "ads/ConfigRemote.h"

#include "ads/ManagerAds.h"
#include "platform/core/Log.h"

namespace {
RemoteConfig& Service() {
    return RemoteConfig::Current();
}
}  // namespace

void ConfigRemote::Start() {
    Invoke([this] { DelayGetData(); }, fetchDelay);
}

void ConfigRemote::DelayGetData() {
    FetchDataAsync();
}

void ConfigRemote::FetchDataAsync() {
    Log::Info("Fetching data...");
    Service().FetchAsync(0, [self = Ref<ConfigRemote>(this)](FetchTaskResult r) {
        if (ConfigRemote* c = self.get()) c->FetchComplete(r);
    });
}

void ConfigRemote::FetchComplete(FetchTaskResult fetchTask) {
    const RemoteConfigInfo& info = Service().info();
    bool failed = false;
    switch (info.lastFetchStatus) {
        case FetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
        case FetchStatus::Failure:
            failed = true;
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + FormatDateTime(info.throttledEndTime));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                Log::Info("Fetch failed for unknown reason");
            break;
        case FetchStatus::Success:
            Service().ActivateAsync([self = Ref<ConfigRemote>(this)](bool) {
                if (ConfigRemote* c = self.get()) c->Apply();
            });
            break;
        case FetchStatus::NoFetchYet:
            break;
    }
    if (fetchTask == FetchTaskResult::Canceled)
        Log::Info("Fetch canceled.");
    else if (fetchTask == FetchTaskResult::Faulted)
        Log::Info("Fetch encountered an error.");
    else
        Log::Info("Fetch completed successfully!");
    if (failed && Service().hasActiveValues()) {
        Log::Info("Using the remote configuration kept from an earlier run.");
        Apply();
    }
}

int ConfigRemote::GetTimeShowAds() const {
    const int t = static_cast<int>(Service().GetLong("Time_Show_Ads"));
    return t == 0 ? 30 : t;
}
int ConfigRemote::GetShowOpenAds() const {
    return static_cast<int>(Service().GetLong("activeOpenads"));
}
bool ConfigRemote::GetShowCollapsible() const {
    return Service().GetBool("activeCollapseBanner");
}
bool ConfigRemote::GetShowNativeInter() const {
    return Service().GetBool("activeNative");
}
bool ConfigRemote::GetIsShowBanner() const {
    return Service().GetBool("isShowBanner");
}

void ConfigRemote::GetRemoteValue() const {
    ManagerAds* ads = ManagerAds::ins();
    if (!ads) return;
    ads->v1 = Service().GetBool("v1");
    ads->v2 = Service().GetBool("v2");
    ads->v3 = Service().GetBool("v3");
    ads->ctaPos = Service().GetString("ctaPos");
    ads->setCloseButtonSize = Service().GetString("setCloseButtonSize");
    ads->SetControlParram();
}

void ConfigRemote::Apply() {
    ManagerAds* ads = ManagerAds::ins();
    if (!ads) {
        Log::Warning("Remote config: no ad service to apply the values to");
        return;
    }
    ads->timeShowAds = GetTimeShowAds();
    ads->showOpenAds = GetShowOpenAds();
    ads->showCollapsible(GetShowCollapsible());
    ads->showNative = GetShowNativeInter();
    ads->isShowBanner = GetIsShowBanner();
    GetRemoteValue();
    if (onHouseAds)
        if (const std::string house = Service().GetString("house_ads"); !house.empty()) onHouseAds(house);
    Log::Info("Remote data loaded and ready (last fetch time " + FormatDateTime(Service().info().fetchTime) +
              ").");
}
