#include "shell/AdService.h"

#include "platform/core/Log.h"
#include "shell/Observer.h"
#include "shell/ObserverKey.h"

namespace {
NoAdService& StandIn() {
    static NoAdService standIn;
    return standIn;
}
IAdService* installed = nullptr;
}  // namespace

IAdService& IAdService::ins() { return installed ? *installed : StandIn(); }

void IAdService::Install(IAdService* service) { installed = service; }

void NoAdService::ShowInterstitial(Continuation callback) {
    if (callback) callback();
}

void NoAdService::ShowRewarded(RewardCallback /*callback*/) {
    Log::Info("Ads: no ad available");
    if (Observer* bus = Observer::Existing()) bus->Notify(ObserverKey::AdsNotReady);
}

void NoAdService::ShowAppOpenAd() {
    // Emptied before it runs, so a continuation that sets a new onShowOpenAds keeps it.
    Continuation done = std::move(onShowOpenAds);
    onShowOpenAds = nullptr;
    if (done) done();
}
