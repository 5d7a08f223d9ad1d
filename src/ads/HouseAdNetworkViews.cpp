// The house-ad network's ad network side: launch ads, banner views, native ads, consent and the
// application's foreground changes.
#include "ads/ConsentForm.h"
#include "ads/ConsentStore.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseBannerSlot.h"
#include "platform/core/Log.h"

namespace {

// A launch ad that can be shown once. Show takes weak and shared pointers to the ad itself, so it
// must be owned by a shared_ptr, as LoadAppOpenAd arranges with make_shared.
class HouseAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<HouseAppOpenAd> {
public:
    HouseAppOpenAd(HouseAdNetwork& n, HouseCreative c) : network(&n), card(std::move(c)) {}
    Ref<HouseAdNetwork> network;
    HouseCreative card;
    bool canShow = true;

    bool CanShowAd() const override { return canShow && network; }
    void Show() override {
        HouseAdNetwork* n = network.get();
        if (!n || !canShow) return;
        // Cleared before the fault check, so a showing that fails uses up the ad as well.
        canShow = false;
        std::weak_ptr<HouseAppOpenAd> weak = shared_from_this();
        if (n->settings.ShowFails("appopen")) {
            // Held weakly: if the caller has dropped the ad by the next frame, nothing is
            // reported. The handler is copied before the call so that it can be replaced while it
            // runs.
            n->After(0, [weak] {
                if (auto ad = weak.lock(); ad && ad->onFailedToOpen) {
                    auto cb = ad->onFailedToOpen;
                    cb("The launch ad could not be shown");
                }
            });
            return;
        }
        // Opening, impression and payment arrive in that order on the next frame. The value passed
        // to onPaid lives only for that call, and the pointer is null when the paid figure is
        // missing.
        n->After(0, [weak, n] {
            auto ad = weak.lock();
            if (!ad) return;
            if (auto cb = ad->events.onOpened) cb();
            if (auto cb = ad->events.onImpression) cb();
            AdValue v;
            const bool has = n->PaidValue(v);
            if (auto cb = ad->events.onPaid) cb(has ? &v : nullptr);
        });
        auto self = shared_from_this();  // the ad stays alive while it is on screen
        n->PlayFullScreen(HouseAdScreen::Kind::AppOpen, card, n->settings.launchLock,
                          [self](HouseAdScreen::Outcome o) {
                              if (o.clicks)
                                  if (auto cb = self->events.onClicked) cb();
                              if (auto cb = self->events.onClosed) cb();
                          });
    }
    void Destroy() override { canShow = false; }
    std::string ResponseInfo() const override { return "house network, card " + card.id; }
};

// Serves both the bottom banner and the medium rectangle; mrec chooses the slot and the format
// name. Load and Show may come in either order, because loaded and shown are kept apart and the
// card goes up once both are true.
class HouseBannerView final : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
public:
    HouseBannerView(HouseAdNetwork& n, bool isMrec, AdSize s) : network(&n), mrec(isMrec), size(s) {}
    Ref<HouseAdNetwork> network;
    bool mrec;
    AdSize size;
    bool loaded = false, shown = false, destroyed = false, paid = false;
    HouseCreative card;

    void Load(const std::map<std::string, std::string>&) override {
        HouseAdNetwork* n = network.get();
        if (!n || destroyed || n->Hangs(mrec ? "mrec" : "adaptive")) return;
        std::weak_ptr<HouseBannerView> weak = shared_from_this();
        n->After(n->settings.latency, [weak, n] {
            auto self = weak.lock();
            if (!self || self->destroyed) return;
            if (n->Fills()) {
                self->loaded = true;
                self->paid = false;
                self->card = n->NextCard();
                if (auto cb = self->onLoaded) cb();
                // Reads shown after onLoaded, so the handler may change it. If the handler has
                // already called Show, this repeats the showing but not the payment, because paid
                // is set by then.
                if (self->shown) self->Show();
            } else {
                self->loaded = false;
                if (auto cb = self->onFailedToLoad) cb("No fill");
            }
        });
    }
    void Show() override {
        HouseAdNetwork* n = network.get();
        shown = true;
        // The medium rectangle is shown as a popup opens: the bottom banner makes room for its card.
        if (n && mrec)
            if (HouseBannerSlot* bottom = n->Slot(false)) bottom->PopupChanged(true);
        if (!n || !loaded || destroyed) return;
        HouseBannerSlot* slot = n->Slot(mrec);
        if (!slot) return;
        slot->Show(this, card);
        std::weak_ptr<HouseBannerView> weak = shared_from_this();
        // The slot keeps this function, so a weak pointer stops the slot from holding the view
        // alive.
        slot->onClick = [weak] {
            if (auto self = weak.lock())
                if (auto cb = self->events.onClicked) cb();
        };
        if (paid) return;
        paid = true;  // one impression per load
        n->After(0, [weak, n] {
            auto self = weak.lock();
            if (!self) return;
            if (auto cb = self->events.onImpression) cb();
            AdValue v;
            const bool has = n->PaidValue(v);
            if (auto cb = self->events.onPaid) cb(has ? &v : nullptr);
        });
    }
    // Clears shown so that a load still under way does not bring the card up. For the medium
    // rectangle the bottom banner is told that the popup has closed, even if no card was on
    // display.
    void Hide() override {
        shown = false;
        if (HouseAdNetwork* n = network.get()) {
            if (HouseBannerSlot* slot = n->Slot(mrec)) slot->Hide(this);
            if (mrec)
                if (HouseBannerSlot* bottom = n->Slot(false)) bottom->PopupChanged(false);
        }
    }
    void Destroy() override {
        Hide();
        destroyed = true;
    }
    float heightPx() const override { return Px(size.heightDp); }
    float widthPx() const override { return Px(size.widthDp); }
    std::string ResponseInfo() const override { return "house network, card " + card.id; }

private:
    // Converts density-independent units to pixels with 160 dpi as the base: 50 at 480 dpi is 150.
    // With the network gone it falls back to 160, which leaves the number unchanged.
    float Px(int dp) const {
        const HouseAdNetwork* n = network.get();
        return static_cast<float>(dp) * (n ? n->metrics.dpi : 160.f) / 160.f;
    }
};

class HouseNativeAd final : public NativeAd {
public:
    explicit HouseNativeAd(HouseAdNetwork& n) : network(&n) {}
    Ref<HouseAdNetwork> network;
    bool impression = false;

    // Pays at most once per ad, on the first headline registered. onPaid must be set before that:
    // the impression flag is up afterwards, so a later handler gets nothing.
    void RegisterView(NativeAsset asset, Object*) override {
        // The headline on screen is the impression.
        if (asset != NativeAsset::Headline || impression) return;
        impression = true;
        HouseAdNetwork* n = network.get();
        if (!n) return;
        AdValue v;
        const bool has = n->PaidValue(v);
        if (auto cb = onPaid) cb(has ? &v : nullptr);
    }
    void Click() override { Log::Info("Native ad clicked: " + headline); }
};

}  // namespace

void HouseAdNetwork::InitializeAds(std::function<void()> done) {
    After(settings.latency, [done = std::move(done)] {
        if (done) done();
    });
}

int HouseAdNetwork::SubscribeAppState(std::function<void(AppState)> handler) {
    // Numbers count up from 1 and are not reused, so an old id cannot remove a newer handler.
    const int id = nextSubscription_++;
    appState_[id] = std::move(handler);
    return id;
}

void HouseAdNetwork::UnsubscribeAppState(int id) {
    appState_.erase(id);
}

void HouseAdNetwork::LoadAppOpenAd(const std::string&,
                                   std::function<void(std::shared_ptr<AppOpenAd>, const std::string&)> done) {
    if (Hangs("appopen")) return;
    // A load that does not hang calls done once, with an ad or with null and an error text, unless
    // this component goes first.
    After(settings.latency, [this, done = std::move(done)] {
        if (Fills())
            done(std::make_shared<HouseAppOpenAd>(*this, NextCard()), "");
        else
            done(nullptr, "No fill");
    });
}

// Integer division, then the limits: 320 / 7 is 45 and becomes 50, 360 gives 51, and 728 gives
// 104, cut to 90.
AdSize HouseAdNetwork::AnchoredAdaptiveBannerSize(int widthDp) const {
    // The usual adaptive height: about a seventh of the width, between 50 and 90.
    return {widthDp, std::clamp(widthDp / 7, 50, 90)};
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateAnchoredBanner(const std::string&, AdSize size) {
    return std::make_shared<HouseBannerView>(*this, false, size);
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBannerAt(const std::string&, AdSize size, int, int) {
    return std::make_shared<HouseBannerView>(*this, true, size);
}

void HouseAdNetwork::LoadNativeAd(const std::string&, std::function<void(std::shared_ptr<NativeAd>)> loaded,
                                  std::function<void(const std::string&)> failed) {
    if (Hangs("native")) return;
    After(settings.latency, [this, loaded = std::move(loaded), failed = std::move(failed)] {
        if (!Fills()) {
            failed("No fill");
            return;
        }
        const HouseCreative& card = NextCard();
        auto ad = std::make_shared<HouseNativeAd>(*this);
        ad->headline = card.headline;
        ad->body = card.body;
        ad->callToAction = card.callToAction;
        ad->advertiser = card.advertiser;
        ad->icon = card.icon;
        ad->images = {card.picture};
        loaded(std::move(ad));
    });
}

void HouseAdNetwork::ResetConsent() {
    ConsentStore::Reset();
}

void HouseAdNetwork::RequestConsentInfoUpdate(bool, std::function<void(const std::string&)> done) {
    // The fault setting is read when the callback runs, a frame later, not at the time of the
    // request.
    After(0, [this, done = std::move(done)] {
        done(settings.consent == HouseAdSettings::ConsentFault::UpdateError
                 ? "Consent information could not be updated"
                 : "");
    });
}

bool HouseAdNetwork::CanRequestAds() const {
    // A stored refusal is enough here: "2~~dv." is 6 characters long.
    // ConsentStore::PersonalisedAdsAllowed is the one that looks at what was agreed.
    return ConsentStore::AddtlConsent().size() > 3;
}

// The checks run in order: a form fault wins over a stored answer, and a stored answer keeps the
// form from opening again. These outcomes, and a missing form, are reported on the next frame.
void HouseAdNetwork::LoadAndShowConsentFormIfRequired(std::function<void(const std::string&)> dismissed) {
    if (settings.consent == HouseAdSettings::ConsentFault::FormError) {
        After(0, [dismissed = std::move(dismissed)] { dismissed("The consent form could not be loaded"); });
        return;
    }
    if (CanRequestAds()) {
        After(0, [dismissed = std::move(dismissed)] { dismissed(""); });
        return;
    }
    ConsentForm* form = consentForm.get();
    if (!form) {
        After(0, [dismissed = std::move(dismissed)] { dismissed("No consent form to show"); });
        return;
    }
    form->Open([dismissed = std::move(dismissed)] { dismissed(""); });
    // Open must come first, since it stores the callback that the answer runs. These two settings
    // answer for the player, so dismissed is called before this function returns; otherwise the
    // form waits for a button.
    if (settings.consent == HouseAdSettings::ConsentFault::AcceptAll) form->AcceptAll();
    if (settings.consent == HouseAdSettings::ConsentFault::RejectAll) form->RejectAll();
}
