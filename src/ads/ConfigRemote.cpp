/*
 * Fetches the remote configuration after a delay and copies its values into the ad manager. Start
 * schedules the fetch, FetchComplete judges its outcome, and Apply writes the values, either after
 * a fresh document is activated or, when the fetch failed, from values kept earlier. The getters
 * ask the service directly, so their answers do not depend on Apply having run.
 */
#include "ads/ConfigRemote.h"

#include "ads/ManagerAds.h"
#include "ads/RemoteAdTuning.h"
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
    // The answer may come after this component is destroyed, so the callback holds a Ref and does
    // nothing once it is empty.
    Service().FetchAsync(0, [self = Ref<ConfigRemote>(this)](FetchTaskResult r) {
        if (ConfigRemote* c = self.get()) c->FetchComplete(r);
    });
}

// The service's own status decides what happens next; the fetchTask argument only picks the
// closing log line. A pending fetch, or none yet, applies nothing.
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
            // Fetched values are applied only from the activation callback, since reads before
            // that could still give the previous ones. Its bool is not used: Apply runs either
            // way.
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
    // Only a failed fetch falls back to kept values. With none active, the ad manager keeps the
    // settings it has.
    if (failed && Service().hasActiveValues()) {
        Log::Info("Using the remote configuration kept from an earlier run.");
        Apply();
    }
}

int ConfigRemote::GetTimeShowAds() const {
    return RemoteAdTuning::TimeShowAds(Service());
}
int ConfigRemote::GetShowOpenAds() const {
    return RemoteAdTuning::ShowOpenAds(Service());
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

namespace {
// SetControlParram takes no arguments, so the five fields must be written before it is called.
void ControlValues(ManagerAds& ads, const RemoteAdTuning& t) {
    ads.v1 = t.v1;
    ads.v2 = t.v2;
    ads.v3 = t.v3;
    ads.ctaPos = t.ctaPos;
    ads.setCloseButtonSize = t.setCloseButtonSize;
    ads.SetControlParram();
}
}  // namespace

// Refreshes just the five control values. The other members of t keep their defaults, but
// ControlValues does not copy them, so the countdown and the banner switches in the manager stay
// as they are.
void ConfigRemote::GetRemoteValue() const {
    ManagerAds* ads = ManagerAds::ins();
    if (!ads) return;
    RemoteAdTuning t;
    t.v1 = Service().GetBool("v1");
    t.v2 = Service().GetBool("v2");
    t.v3 = Service().GetBool("v3");
    t.ctaPos = Service().GetString("ctaPos");
    t.setCloseButtonSize = Service().GetString("setCloseButtonSize");
    ControlValues(*ads, t);
}

// Looks the manager up at the time of the call, because the fetch may end when none exists; the
// values are then dropped with a warning.
void ConfigRemote::Apply() {
    ManagerAds* ads = ManagerAds::ins();
    if (!ads) {
        Log::Warning("Remote config: no ad service to apply the values to");
        return;
    }
    // Every key is read (and checked) once; the writes keep their order, the collapsible
    // banner's setter with its side effect third.
    const RemoteAdTuning t = RemoteAdTuning::Read(Service());
    ads->timeShowAds = t.timeShowAds;
    ads->showOpenAds = t.showOpenAds;
    ads->showCollapsible(t.showCollapsible);
    ads->showNative = t.showNative;
    ads->isShowBanner = t.isShowBanner;
    ControlValues(*ads, t);
    // An empty text means no house-ad settings were sent, so the listener is not called and its
    // current ones stay.
    if (onHouseAds && !t.houseAds.empty()) onHouseAds(t.houseAds);
    Log::Info("Remote data loaded and ready (last fetch time " + FormatDateTime(Service().info().fetchTime) +
              ").");
}
