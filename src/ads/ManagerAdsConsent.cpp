// The start of advertising: the consent flow, the ad network's start and the launch ad.
#include "ads/BannerMrec.h"
#include "ads/ConsentStore.h"
#include "ads/ManagerAds.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void ManagerAds::InitAds() {
    if (network) network->SetGlobalOptions(true, true);
}

// Four or more characters in the stored text count as an answer; fewer count as none. It does not
// look at what was chosen, so callers ask ConsentStore::PersonalisedAdsAllowed for that.
bool ManagerAds::isCMPConsent() const {
    // A desktop build keeps the answers in its saved settings, as the phone builds do in theirs.
    const std::string consent = ConsentStore::AddtlConsent();
    Log::Info("CMPString: " + consent);
    return consent.find("2878") != std::string::npos || consent.size() > 3;
}

// Starts the SDKs in both cases, then either applies the stored choice or opens the consent flow.
// The answer is read first, so the branch depends on what was stored before anything started.
void ManagerAds::StarCMP() {
    const bool answered = isCMPConsent();
    Log::Info(std::string("CMP: START :isCMPConsent: ") + TrueFalse(answered));
    InitLoadAds();
    if (answered) {
        // A stored answer is not the same as a yes: a refusal is stored too.
        const bool personal = ConsentStore::PersonalisedAdsAllowed();
        if (mediation) mediation->SetHasUserConsent(personal);
        // The two SDKs take opposite flags: a yes means user consent true for mediation and
        // non-personalised false for the network.
        if (network) network->SetNonPersonalizedAds(!personal);
    } else {
        ResetCMP();
    }
}

void ManagerAds::ResetCMP() {
    if (!network) return;
    // Set before the request goes out. If the answer came back at once, setting it afterwards
    // would leave it true with nothing left to clear it.
    consentPending = true;
    network->ResetConsent();
    network->RequestConsentInfoUpdate(false, [self = Ref<ManagerAds>(this)](const std::string& error) {
        if (ManagerAds* ads = self.get()) ads->OnConsentInfoUpdated(error);
    });
}

void ManagerAds::OnConsentInfoUpdated(const std::string& consentError) {
    // Without an answer there is no consent: ads still load, without personalisation.
    auto withoutConsent = [this](const std::string& error) {
        consentPending = false;
        if (mediation) mediation->SetHasUserConsent(false);
        if (network) network->SetNonPersonalizedAds(true);
        LoadInterstitial();
        LoadRewardedAd();
        Log::Error(error);
    };
    if (!consentError.empty()) {
        withoutConsent(consentError);
        return;
    }
    // The form can open over a game that is paused already (the settings popup, the tutorial's
    // pages); its answer gives back the pace it found rather than starting the game under them.
    const float scaleBefore = Time::timeScale();
    Time::timeScale(0);
    network->LoadAndShowConsentFormIfRequired(
        [self = Ref<ManagerAds>(this), withoutConsent, scaleBefore](const std::string& formError) {
            ManagerAds* ads = self.get();
            if (!ads) return;
            if (!formError.empty()) {
                Time::timeScale(scaleBefore);
                withoutConsent(formError);
                return;
            }
            // Stays false unless three things hold: the network may request ads, an answer is
            // stored, and that answer allows personalised ads. After a stored refusal the first
            // two hold and the third fails, so mediation gets false and the network is set to
            // non-personalised.
            bool consent = false;
            if (ads->network->CanRequestAds()) {
                const bool answered = ads->isCMPConsent();
                Log::Info(std::string("CMP: START 03 : ") + TrueFalse(answered));
                consent = answered && ConsentStore::PersonalisedAdsAllowed();
            }
            ads->consentPending = false;
            if (ads->mediation) ads->mediation->SetHasUserConsent(consent);
            ads->network->SetNonPersonalizedAds(!consent);
            Time::timeScale(scaleBefore);
            // The consent flags are set above first, so these two requests are made under the new
            // choice.
            ads->LoadInterstitial();
            ads->LoadRewardedAd();
        });
}

// Everything loaded from the ad network waits inside its start-up callback. The mediation SDK is
// started without waiting for that callback, so neither side may count on the other being ready.
void ManagerAds::InitLoadAds() {
    if (network)
        network->InitializeAds([self = Ref<ManagerAds>(this)] {
            ManagerAds* ads = self.get();
            if (!ads) return;
            ads->appStateSubscription_ = ads->network->SubscribeAppState([self](AppState state) {
                if (ManagerAds* a = self.get()) a->OnAppStateChanged(state);
            });
            ads->LoadAppOpenAd();
            ads->LoadBannerAd();
            // The banner is requested and then hidden at once, so it can load ahead of time and
            // stay out of sight until ShowBannerAd.
            ads->HideBannerAd();
            if (BannerMrec* mrec = ads->bannerMRec.get()) {
                mrec->network = ads->network;
                mrec->Load();
                mrec->HideMrec();
            }
            ads->RequestNativeAd(true);
        });
    Log::Info("Starting the mediation SDK");
    InitializeMediation();
}

// Holds at most one launch ad: the old one is destroyed before the request, and appOpenAd stays
// null until a load succeeds. IsAdAvailable therefore answers false in between.
void ManagerAds::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    if (!network) return;
    Log::Info("Loading the app open ad.");
    network->LoadAppOpenAd(
        _adUnitId, [self = Ref<ManagerAds>(this)](std::shared_ptr<AppOpenAd> ad, const std::string& error) {
            ManagerAds* ads = self.get();
            if (!ads) return;
            // A null ad or an error text each count as failure. No retry is started here; a later
            // CheckAndShowAppOpenAd finds no ad and asks again.
            if (!ad || !error.empty()) {
                Log::Error("app open ad failed to load an ad with error : " + error);
                return;
            }
            Log::Info("App open ad loaded with response : " + ad->ResponseInfo());
            ads->appOpenAd = ad;
            AppOpenAd* raw = ad.get();
            raw->events.onPaid = [self](const AdValue* v) {
                if (ManagerAds* a = self.get()) {
                    a->SendNetworkRevenueToAttribution(v);
                    a->SendNetworkRevenueToAnalytics(v);
                }
            };
            raw->events.onImpression = [] { Log::Info("App open ad recorded an impression."); };
            raw->events.onClicked = [] { Log::Info("App open ad was clicked."); };
            raw->events.onOpened = [] { Log::Info("App open ad full screen content opened."); };
            raw->events.onClosed = [self] {
                ManagerAds* a = self.get();
                if (!a) return;
                // Whatever follows the ad goes on first; only then is the next one requested, so
                // that it can be ready for the next showing.
                a->OpenAdCallBack();
                Log::Info("App open ad full screen content closed.");
                a->LoadAppOpenAd();
            };
            raw->onFailedToOpen = [self](const std::string& err) {
                ManagerAds* a = self.get();
                if (!a) return;
                a->OpenAdCallBack();
                Log::Error("App open ad failed to open full screen content with error : " + err);
                // Limits reloads after failures to open. Counting from 0, the eleventh failure
                // still passes the test and raises the count to 11; the twelfth loads nothing.
                if (a->countLoadOpenAds <= 10) {
                    ++a->countLoadOpenAds;
                    a->LoadAppOpenAd();
                }
            };
        });
}

bool ManagerAds::IsAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd();
}

// When no ad is ready this only starts a load: it shows nothing and does not run OpenAdCallBack. A
// caller with something waiting on the ad has to deal with that case itself.
void ManagerAds::CheckAndShowAppOpenAd() {
    if (appOpenAd && appOpenAd->CanShowAd()) {
        Log::Info("Showing app open ad.");
        appOpenAd->Show();
        return;
    }
    Log::Error("App open ad is not ready yet.");
    LoadAppOpenAd();
}

void ManagerAds::OnAppStateChanged(AppState state) {
    Log::Info(std::string("App State changed to : ") +
              (state == AppState::Foreground ? "Foreground" : "Background"));
    if (state != AppState::Foreground) return;
    // Readiness is tested here as well, because CheckAndShowAppOpenAd would not run OpenAdCallBack
    // without an ad. Returning to the game with none ready must still run it.
    if (appOpenAd && appOpenAd->CanShowAd()) {
        CheckAndShowAppOpenAd();
    } else {
        OpenAdCallBack();
    }
}
