// The house-ad network: shared machinery and its mediation side.
#include "ads/HouseAdNetwork.h"

#include "ads/HouseBannerSlot.h"
#include "platform/core/Log.h"
#include "platform/render/Application.h"

void HouseAdNetwork::Awake() {
    // The same seed and the same order of calls give the same run of fills and misses.
    rng_.seed(seed);
    pauseListener_ = Application::pauseChanged().Add(*this, [this](bool paused) {
        const AppState state = paused ? AppState::Background : AppState::Foreground;
        // Handlers may unsubscribe while this runs.
        std::vector<std::function<void(AppState)>> handlers;
        // The functions are copied, so erasing an entry cannot upset the loop; a handler removed
        // during the pass can still be called in it.
        for (auto& [id, fn] : appState_) handlers.push_back(fn);
        for (auto& fn : handlers) fn(state);
    });
}

void HouseAdNetwork::OnDestroy() {
    Application::pauseChanged().Remove(pauseListener_);
    NativeBridge::InstallLibrary(nullptr);
}

// A delay of zero or less still waits for the next frame, so fn does not run inside the call that
// asked for it. The coroutine owns its copy of fn through the wait.
Routine HouseAdNetwork::IEAfter(double seconds, std::function<void()> fn) {
    if (seconds > 0)
        co_await WaitForSecondsRealtime(static_cast<float>(seconds));
    else
        co_await NextFrame();
    fn();
}

void HouseAdNetwork::After(double seconds, std::function<void()> fn) {
    StartCoroutine(IEAfter(seconds, std::move(fn)));
}

// Counts the request first, so loadRequests includes loads that hang. On true the caller must
// return without calling back.
bool HouseAdNetwork::Hangs(std::string_view format) {
    ++loadRequests[std::string(format)];
    if (!settings.Hangs(format)) return false;
    Log::Info("House ads: a " + std::string(format) + " load was sent and will never answer");
    return true;
}

bool HouseAdNetwork::Fills() {
    // The draw lies from 0 up to 1, so a fill of 0 gives no ads, 1 fills every load and 0.25 fills
    // about one in four.
    return std::uniform_real_distribution<double>(0, 1)(rng_) < settings.fill;
}

const HouseCreative& HouseAdNetwork::NextCard() {
    if (creatives.empty()) creatives = LoadHouseCreatives("");
    // The counter runs on and wraps by the list size: with 3 cards, a count of 4 picks index 1.
    // The result refers into creatives, so it holds only while that list is unchanged.
    const HouseCreative& c = creatives[nextCard_ % creatives.size()];
    ++nextCard_;
    return c;
}

void HouseAdNetwork::PlayFullScreen(HouseAdScreen::Kind kind, const HouseCreative& card, double seconds,
                                    std::function<void(HouseAdScreen::Outcome)> done) {
    if (HouseAdScreen* player = screenPlayer.get()) {
        player->Play(kind, card, seconds, std::move(done));
        return;
    }
    // Reports watched to the end with no clicks, so a rewarded ad still gives its reward without a
    // player.
    After(seconds, [done = std::move(done)] { done({true, 0}); });
}

// Returns false with value untouched when the figure is missing, which the ad views pass on as a
// null pointer. A malformed figure still returns true, with -1 micros.
bool HouseAdNetwork::PaidValue(AdValue& value) const {
    if (settings.paid == HouseAdSettings::Paid::Missing) return false;
    value.valueMicros = settings.paid == HouseAdSettings::Paid::Malformed ? -1 : settings.revenueMicros;
    value.currencyCode = "USD";
    return true;
}

// Text form of the same three cases: 2500 micros give "2500|USD", or just "2500" when malformed.
std::string HouseAdNetwork::PaidMessage() const {
    const std::string micros = std::to_string(settings.revenueMicros);
    switch (settings.paid) {
        case HouseAdSettings::Paid::Malformed:
            return micros;  // no separator
        case HouseAdSettings::Paid::Missing:
            return "n/a|USD";
        case HouseAdSettings::Paid::Normal:
            break;
    }
    return micros + "|USD";
}

// Converts micros to whole currency units, 2500 to 0.0025; either paid fault gives -1.
double HouseAdNetwork::MediationRevenue() const {
    return settings.paid == HouseAdSettings::Paid::Normal ? static_cast<double>(settings.revenueMicros) / 1e6
                                                          : -1;
}

HouseBannerSlot* HouseAdNetwork::Slot(bool mrec) const {
    return mrec ? mrecSlot.get() : bottomBanner.get();
}

// ---- Mediation.

void HouseAdNetwork::Initialize(std::function<void()> onInitialized) {
    After(settings.latency, [this, onInitialized = std::move(onInitialized)] {
        initialized = true;
        if (onInitialized) onInitialized();
    });
}

void HouseAdNetwork::Emit(MediationFormat format, MediationEventType type, const std::string& adUnit,
                          std::string error) {
    if (!onEvent) return;
    MediationEvent e = MakeEvent(format, type, adUnit, std::move(error), "House");
    if (type == MediationEventType::RevenuePaid) e.impression.revenue = MediationRevenue();
    Deliver(e);
}

void HouseAdNetwork::LoadUnit(const std::string& adUnit, MediationFormat format, const char* name) {
    Unit& u = units_[adUnit];
    u.format = format;
    if (Hangs(name)) return;
    // The callback looks the unit up again by name, because DestroyBanner may have erased it
    // during the wait and a kept reference would dangle.
    After(settings.latency, [this, adUnit, format] {
        Unit& unit = units_[adUnit];
        if (Fills()) {
            unit.ready = true;
            // Picks the card at load time from the counter shared with NextCard: a count of 5 with
            // 4 cards gives 1. The max avoids dividing by zero while no cards are loaded, and the
            // index is then 0.
            unit.card = static_cast<int>(nextCard_++ % std::max<size_t>(1, creatives.size()));
            Emit(format, MediationEventType::Loaded, adUnit);
            if (format == MediationFormat::Banner && unit.shown)
                if (HouseBannerSlot* slot = Slot(false))
                    slot->Show(&unit, creatives.empty() ? NextCard() : creatives[unit.card]);
        } else {
            Emit(format, MediationEventType::LoadFailed, adUnit, "No fill");
        }
    });
}

void HouseAdNetwork::LoadInterstitial(const std::string& adUnit) {
    LoadUnit(adUnit, MediationFormat::Interstitial, "interstitial");
}
void HouseAdNetwork::LoadRewardedAd(const std::string& adUnit) {
    LoadUnit(adUnit, MediationFormat::Rewarded, "rewarded");
}

bool HouseAdNetwork::IsInterstitialReady(const std::string& adUnit) const {
    // Uses find rather than [] so that asking about an unknown unit does not create it.
    auto it = units_.find(adUnit);
    return it != units_.end() && it->second.ready;
}
bool HouseAdNetwork::IsRewardedAdReady(const std::string& adUnit) const {
    return IsInterstitialReady(adUnit);
}

void HouseAdNetwork::ShowInterstitial(const std::string& adUnit) {
    Unit& u = units_[adUnit];
    const bool ready = u.ready;
    // Readiness is spent before the outcome is known, so a failed showing also needs a new load.
    u.ready = false;
    if (!ready || settings.ShowFails("interstitial")) {
        After(0, [this, adUnit] {
            Emit(MediationFormat::Interstitial, MediationEventType::DisplayFailed, adUnit,
                 "The ad could not be shown");
        });
        return;
    }
    // The index is wrapped again in case the list has changed size since the load.
    const HouseCreative& card =
        creatives.empty() ? NextCard() : creatives[static_cast<size_t>(u.card) % creatives.size()];
    After(0, [this, adUnit] {
        Emit(MediationFormat::Interstitial, MediationEventType::Displayed, adUnit);
        Emit(MediationFormat::Interstitial, MediationEventType::RevenuePaid, adUnit);
    });
    // The player may finish after this component is gone, so its callback holds a Ref and checks
    // it; callbacks given to After end with the component.
    PlayFullScreen(HouseAdScreen::Kind::Interstitial, card, settings.interstitialLock,
                   [self = Ref<HouseAdNetwork>(this), adUnit](HouseAdScreen::Outcome o) {
                       HouseAdNetwork* n = self.get();
                       if (!n) return;
                       if (o.clicks)
                           n->Emit(MediationFormat::Interstitial, MediationEventType::Clicked, adUnit);
                       n->Emit(MediationFormat::Interstitial, MediationEventType::Hidden, adUnit);
                   });
}

void HouseAdNetwork::ShowRewardedAd(const std::string& adUnit) {
    Unit& u = units_[adUnit];
    const bool ready = u.ready;
    u.ready = false;
    if (!ready || settings.ShowFails("rewarded")) {
        After(0, [this, adUnit] {
            Emit(MediationFormat::Rewarded, MediationEventType::DisplayFailed, adUnit,
                 "The ad could not be shown");
        });
        return;
    }
    const HouseCreative& card =
        creatives.empty() ? NextCard() : creatives[static_cast<size_t>(u.card) % creatives.size()];
    After(0, [this, adUnit] {
        Emit(MediationFormat::Rewarded, MediationEventType::Displayed, adUnit);
        Emit(MediationFormat::Rewarded, MediationEventType::RevenuePaid, adUnit);
    });
    PlayFullScreen(HouseAdScreen::Kind::Rewarded, card, settings.rewardedLength,
                   [self = Ref<HouseAdNetwork>(this), adUnit](HouseAdScreen::Outcome o) {
                       HouseAdNetwork* n = self.get();
                       if (!n) return;
                       if (o.clicks) n->Emit(MediationFormat::Rewarded, MediationEventType::Clicked, adUnit);
                       // The reward is reported before Hidden, so a listener knows by the time the
                       // ad closes whether it was earned; closing early gives no RewardReceived.
                       if (o.watchedToEnd)
                           n->Emit(MediationFormat::Rewarded, MediationEventType::RewardReceived, adUnit);
                       n->Emit(MediationFormat::Rewarded, MediationEventType::Hidden, adUnit);
                   });
}

void HouseAdNetwork::CreateBanner(const std::string& adUnit, bool) {
    Unit& u = units_[adUnit];
    u.format = MediationFormat::Banner;
    u.created = true;
}

void HouseAdNetwork::LoadBanner(const std::string& adUnit) {
    LoadUnit(adUnit, MediationFormat::Banner, "banner");
}

void HouseAdNetwork::ShowBanner(const std::string& adUnit) {
    Unit& u = units_[adUnit];
    if (!u.created) return;
    u.shown = true;
    if (!u.ready) return;  // it appears once loaded
    if (HouseBannerSlot* slot = Slot(false)) {
        // The unit's address is the key given to the slot, and HideBanner passes the same one. Map
        // entries do not move when others are added, so it stays valid until DestroyBanner. Unlike
        // the full-screen ads, a banner stays ready and can be shown again without a new load.
        slot->Show(
            &u, creatives.empty() ? NextCard() : creatives[static_cast<size_t>(u.card) % creatives.size()]);
        slot->onClick = [this, adUnit] {
            Emit(MediationFormat::Banner, MediationEventType::Clicked, adUnit);
        };
    }
    After(0, [this, adUnit] { Emit(MediationFormat::Banner, MediationEventType::RevenuePaid, adUnit); });
}

void HouseAdNetwork::HideBanner(const std::string& adUnit) {
    auto it = units_.find(adUnit);
    if (it == units_.end()) return;
    it->second.shown = false;
    if (HouseBannerSlot* slot = Slot(false)) slot->Hide(&it->second);
}

void HouseAdNetwork::DestroyBanner(const std::string& adUnit) {
    // Must come before the erase, because the slot was given the address of this entry.
    HideBanner(adUnit);
    units_.erase(adUnit);
}
