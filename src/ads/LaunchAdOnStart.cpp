/*
 * Looks for a launch ad every quarter of a second; done_ turns true once the ad has been asked
 * for, the patience has run out or no ad manager exists, without waiting for the ad to close.
 */
#include "ads/LaunchAdOnStart.h"

#include "ads/ManagerAds.h"
#include "platform/core/Time.h"

void LaunchAdOnStart::Start() {
    StartCoroutine(IEWaitAndShow());
}

Routine LaunchAdOnStart::IEWaitAndShow() {
    const double until = Time::unscaledTime() + patience;
    for (;;) {
        ManagerAds* ads = ManagerAds::ins();
        if (!ads || Time::unscaledTime() >= until) break;
        if (!ads->consentPending && ads->IsAdAvailable()) {
            ads->ShowAppOpenAd();
            break;
        }
        co_await WaitForSecondsRealtime(0.25f);
    }
    done_ = true;
}
