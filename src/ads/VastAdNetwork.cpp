/*
 * Serves interstitial, rewarded and banner ads from a VAST tag, with one unit of state per ad unit
 * name. Load fetches and decodes on a worker thread, then posts the result to the main thread
 * queue, where Finish stores the ad and reports it. Showing relies on the house network for the
 * full-screen player and the banner slot; this class sends the tracking pings and the mediation
 * events. Units are changed only outside the workers, which get copies of what they need. Each
 * worker has to be joined before its unit is reused or removed.
 */
#include "ads/VastAdNetwork.h"

#if ENGINE_HAS_VAST

#include <algorithm>

#include "ads/AdPictures.h"
#include "ads/HouseBannerSlot.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/VastPinger.h"

namespace {
const char* FormatName(MediationFormat f) {
    return f == MediationFormat::Interstitial ? "interstitial" : f == MediationFormat::Rewarded ? "rewarded" : "banner";
}
}  // namespace

VastAdNetwork::VastAdNetwork() {
    // These limits are copied into every load as it starts, so a change affects later loads only.
    load.fetch.connectTimeoutMs = 3000;
    load.fetch.timeoutMs = 5000;
    load.fetch.maxBytes = 256 * 1024;
}

VastAdNetwork::~VastAdNetwork() {
    *cancel_ = true;  // when the object goes without OnDestroy: its workers still end first
    // Destroying a std::thread that is still joinable ends the program, so each one is joined
    // here. The cancel flag is set first to keep the wait short.
    for (auto& [name, unit] : units_)
        if (unit.worker.joinable()) unit.worker.join();
}

void VastAdNetwork::Awake() {
    pinger_ = std::make_unique<VastPinger>();
    Log::Info("VAST: interstitial, rewarded and banner ads come from " + tagUrl);
}

void VastAdNetwork::OnDestroy() {
    *alive_ = false;
    *cancel_ = true;  // transfers under way stop soon
    // Both flags are set before the joins: cancel shortens the transfers, and a Finish job already
    // in the queue sees that the object is no longer alive and does nothing.
    for (auto& [name, unit] : units_) {
        if (unit.worker.joinable()) unit.worker.join();
        Forget(unit);
    }
    // From here on Ping returns at once, because it tests for the pinger.
    pinger_.reset();
}

void VastAdNetwork::Initialize(std::function<void()> onInitialized) {
    if (HouseAdNetwork* h = house.get()) {
        h->Initialize(std::move(onInitialized));
        return;
    }
    // With no house network the callback is still posted, so it does not run inside this call.
    MainThreadQueue::Post(std::move(onInitialized));
}

double VastAdNetwork::ImpressionRevenue(const VastPricing& pricing) {
    // A cpm price is for a thousand impressions: 2.5 becomes 0.0025 for one. Other models give -1,
    // which the revenue reports treat as no figure.
    if (!pricing.present || pricing.model != "cpm") return -1;
    return pricing.value / 1000.0;
}

void VastAdNetwork::Emit(MediationFormat format, MediationEventType type, const std::string& adUnit,
                         const VastPricing* pricing, std::string error) {
    if (!onEvent) return;
    MediationEvent e = MakeEvent(format, type, adUnit, std::move(error), "VAST");
    if (type == MediationEventType::RevenuePaid) {
        // A revenue event is sent even without a usable price; its amount is then -1.
        e.impression.revenue = pricing ? ImpressionRevenue(*pricing) : -1;
        if (pricing && pricing->present) e.impression.currency = pricing->currency;
    }
    Deliver(e);
}

void VastAdNetwork::Ping(const std::vector<std::string>& urls, int errorCode) {
    if (!pinger_) return;
    // The counter is shared with the picture names and goes up for each URL. Multiplying by an odd
    // constant keeps different 32-bit counts different, so URLs of one batch do not get the same
    // number. Picture numbers therefore have gaps but do not repeat.
    for (const std::string& url : urls)
        pinger_->Ping(ExpandVastMacros(url, errorCode, static_cast<unsigned>(++pictures_ * 2654435761u)));
}

void VastAdNetwork::Track(const VastAd& ad, std::string_view event) {
    std::vector<std::string> urls;
    for (const VastTracking& t : ad.tracking)
        if (t.event == event) urls.push_back(t.url);
    Ping(urls);
}

void VastAdNetwork::Forget(Unit& unit) {
    // The picture has to go before the card is cleared, since the card holds the only name it can
    // be removed by. Format, created, shown and the worker are left alone: they belong to the
    // unit, not to the ad.
    if (!unit.card.picture.empty()) AdPictures::Remove(unit.card.picture);
    unit.card = {};
    unit.ad = {};
    unit.ready = false;
    unit.impressionSent = false;
}

// ---- Loads.

void VastAdNetwork::Load(const std::string& adUnit, MediationFormat format) {
    Unit& u = units_[adUnit];
    u.format = format;
    // The second request gets no event of its own; the running load's result answers both.
    if (u.loading) {
        Log::Info(std::string("VAST: a ") + FormatName(format) + " load is already under way");
        return;
    }
    // Joining is also needed because assigning to a joinable std::thread below would end the
    // program.
    if (u.worker.joinable()) u.worker.join();  // it has reported already
    // Banners are left out because a banner stays ready while it is on screen; without this
    // exception a refresh would never fetch a new one.
    if (u.ready && format != MediationFormat::Banner) {
        // The ad in hand is still unseen: it answers this load too.
        MainThreadQueue::Post([self = Ref<VastAdNetwork>(this), format, adUnit] {
            if (VastAdNetwork* n = self.get()) n->Emit(format, MediationEventType::Loaded, adUnit);
        });
        return;
    }
    // A banner on screen keeps its ad until Finish has a replacement, so a failed refresh leaves
    // the old one up.
    if (!u.shown) Forget(u);
    u.loading = true;
    ++loadsStarted;
    // The worker gets its own copy, so later changes to the load settings cannot race with it.
    VastLoadOptions options = load;
    options.fetch.cancel = cancel_;
    options.preferWide = format == MediationFormat::Banner;
    const std::string url = ExpandVastMacros(tagUrl, 0, static_cast<unsigned>(loadsStarted * 40503u));
    // The shared alive flag is captured by value, so it can still be read after the object is
    // gone. The object itself is used only in the posted job, after that check.
    u.worker = std::thread([this, alive = alive_, adUnit, url, options] {
        VastLoadedAd loaded = LoadVastAd(url, options);
        DecodedImage image;
        if (loaded.ok) {
            image = DecodeImage(loaded.imageBytes);
            // The encoded bytes are dropped once decoded, so the queued job carries only the
            // pixels.
            loaded.imageBytes.clear();
        }
        // The lambda is mutable because it moves the ad and the image out of its own captures.
        MainThreadQueue::Post([this, alive, adUnit, loaded = std::move(loaded), image = std::move(image)]() mutable {
            if (*alive) Finish(adUnit, std::move(loaded), std::move(image));
        });
    });
}

void VastAdNetwork::Finish(const std::string& adUnit, VastLoadedAd loaded, DecodedImage image) {
    Unit& u = units_[adUnit];
    u.loading = false;
    for (const std::string& note : loaded.notes) Log::Info("VAST: " + note);
    // An image that cannot be decoded is turned into an ordinary load failure, so it takes the
    // same logging, ping and event path below.
    if (loaded.ok && !image.ok()) {
        loaded.ok = false;
        loaded.errorCode = VastDocument::kNoSupportedResource;
        loaded.error = "the image " + loaded.image.url + " cannot be shown: " + image.error;
    }
    if (!loaded.ok) {
        ++loadsFailed;
        Log::Warning(std::string("VAST: ") + FormatName(u.format) + " load failed: " + loaded.error);
        // Without an error code there is nothing to tell the ad's error URLs, but the LoadFailed
        // event is still sent.
        if (loaded.errorCode) Ping(loaded.errorUrls, loaded.errorCode);
        Emit(u.format, MediationEventType::LoadFailed, adUnit, nullptr, loaded.noFill ? "No fill" : loaded.error);
        return;
    }
    // Forget also resets the impression mark, so the replacement banner counts its own impression.
    if (u.shown && u.format == MediationFormat::Banner) Forget(u);  // the new banner replaces it
    u.ad = std::move(loaded.ad);
    u.ad.errors = std::move(loaded.errorUrls);
    // The counter gives every loaded picture a new name, even when the same unit loads again.
    const std::string picture = "vast/" + adUnit + "/" + std::to_string(++pictures_);
    AdPictures::Set(picture, Texture::Create(image.width, image.height, image.rgba, true, picture));
    u.card.id = u.ad.id;
    u.card.headline = u.ad.title.empty() ? "Advertisement" : u.ad.title;
    u.card.body = u.ad.description;
    // The button text stays empty when neither the ad nor its image has a page to open.
    u.card.callToAction = u.ad.clickThrough.empty() && loaded.image.clickThrough.empty() ? "" : "LEARN MORE";
    // The ad's own page wins; the image's page is only a fallback. Click tracking is merged from
    // both.
    if (u.ad.clickThrough.empty()) u.ad.clickThrough = loaded.image.clickThrough;
    for (const std::string& c : loaded.image.clickTracking) u.ad.clickTracking.push_back(c);
    u.card.picture = picture;
    u.card.icon = picture;
    u.ready = true;
    if (u.ad.pricing.present && u.ad.pricing.model != "cpm")
        Log::Info("VAST: pricing model '" + u.ad.pricing.model + "' is not paid per impression; no revenue reported");
    Log::Info(std::string("VAST: ") + FormatName(u.format) + " ad '" + u.ad.id + "' loaded (" +
              std::to_string(image.width) + "x" + std::to_string(image.height) + ", " +
              std::to_string(loaded.documents) + " document(s))");
    Emit(u.format, MediationEventType::Loaded, adUnit);
    // Handles a banner that was asked for before it was loaded, or one being refreshed. It comes
    // after the Loaded event, so listeners get Loaded before Displayed.
    if (u.format == MediationFormat::Banner && u.shown) ShowLoadedBanner(adUnit, u);
}

void VastAdNetwork::LoadInterstitial(const std::string& adUnit) {
    Load(adUnit, MediationFormat::Interstitial);
}
void VastAdNetwork::LoadRewardedAd(const std::string& adUnit) {
    Load(adUnit, MediationFormat::Rewarded);
}

bool VastAdNetwork::IsInterstitialReady(const std::string& adUnit) const {
    // Uses find so that a query does not create a unit for an unknown name.
    auto it = units_.find(adUnit);
    return it != units_.end() && it->second.ready;
}
bool VastAdNetwork::IsRewardedAdReady(const std::string& adUnit) const {
    // Readiness is kept per unit whatever its format, so the same test serves both.
    return IsInterstitialReady(adUnit);
}

// ---- Full-screen formats.

void VastAdNetwork::Impression(const std::string& adUnit, Unit& u) {
    // The banner path tests this mark to avoid a second impression when the same ad is shown
    // again.
    u.impressionSent = true;
    Ping(u.ad.impressions);
    Track(u.ad, "creativeView");
    if (u.format != MediationFormat::Banner) Track(u.ad, "start");  // a banner does not play
    Emit(u.format, MediationEventType::Displayed, adUnit);
    Emit(u.format, MediationEventType::RevenuePaid, adUnit, &u.ad.pricing);
}

// Plays a loaded ad on the house network's screen and reports the outcome when it ends. A rewarded
// ad of 30 seconds runs for 30; one that states 90 is out of range and runs for the configured
// rewarded length.
void VastAdNetwork::ShowFullScreen(const std::string& adUnit, MediationFormat format) {
    Unit& u = units_[adUnit];
    HouseAdNetwork* h = house.get();
    if (!u.ready || !h) {
        MainThreadQueue::Post([self = Ref<VastAdNetwork>(this), format, adUnit] {
            if (VastAdNetwork* n = self.get())
                n->Emit(format, MediationEventType::DisplayFailed, adUnit, nullptr, "No VAST ad is loaded");
        });
        return;
    }
    // Used up before it plays, so a second show cannot repeat the ad and the next Load fetches a
    // new one.
    u.ready = false;
    const bool rewarded = format == MediationFormat::Rewarded;
    // A rewarded ad runs for its creative's own duration when it gives a sensible one.
    const double seconds = rewarded ? (u.ad.durationSeconds >= 5 && u.ad.durationSeconds <= 60
                                           ? u.ad.durationSeconds
                                           : h->settings.rewardedLength)
                                    : h->settings.interstitialLock;
    Impression(adUnit, u);
    // The callback carries its own copy of the ad, because a Load made during playback clears the
    // unit's copy.
    h->PlayFullScreen(rewarded ? HouseAdScreen::Kind::Rewarded : HouseAdScreen::Kind::Interstitial, u.card,
                      seconds, [self = Ref<VastAdNetwork>(this), adUnit, format, ad = u.ad](HouseAdScreen::Outcome o) {
                          VastAdNetwork* n = self.get();
                          if (!n) return;
                          // At most 8 clicks are passed on: 12 taps give 8 rounds of pings and 8
                          // events.
                          for (int i = 0; i < std::min(o.clicks, 8); ++i) {
                              n->Ping(ad.clickTracking);
                              n->Emit(format, MediationEventType::Clicked, adUnit);
                          }
                          if (o.clicks && !ad.clickThrough.empty())
                              Log::Info("VAST: the ad's page is " + ad.clickThrough);
                          // An interstitial cannot be closed before its countdown ends: it always
                          // ran to the end. A rewarded ad did only when it was watched.
                          const bool complete = format != MediationFormat::Rewarded || o.watchedToEnd;
                          if (complete) n->Track(ad, "complete");
                          // The reward is sent before Hidden, so a listener that settles things on
                          // Hidden already knows of it.
                          if (format == MediationFormat::Rewarded && o.watchedToEnd)
                              n->Emit(format, MediationEventType::RewardReceived, adUnit);
                          n->Emit(format, MediationEventType::Hidden, adUnit);
                      });
}

void VastAdNetwork::ShowInterstitial(const std::string& adUnit) {
    ShowFullScreen(adUnit, MediationFormat::Interstitial);
}
void VastAdNetwork::ShowRewardedAd(const std::string& adUnit) {
    ShowFullScreen(adUnit, MediationFormat::Rewarded);
}

// ---- Banner.

void VastAdNetwork::CreateBanner(const std::string& adUnit, bool) {
    Unit& u = units_[adUnit];
    u.format = MediationFormat::Banner;
    // Only marks the banner as created, which ShowBanner requires; loading is a separate call.
    u.created = true;
}

void VastAdNetwork::LoadBanner(const std::string& adUnit) {
    Load(adUnit, MediationFormat::Banner);
}

void VastAdNetwork::ShowLoadedBanner(const std::string& adUnit, Unit& u) {
    HouseAdNetwork* h = house.get();
    HouseBannerSlot* slot = h ? h->Slot(false) : nullptr;
    if (!slot) return;
    // The unit's address is handed to the slot here, and HideBanner passes the same one to name
    // the banner to hide.
    slot->Show(&u, u.card);
    slot->onClick = [self = Ref<VastAdNetwork>(this), adUnit] {
        VastAdNetwork* n = self.get();
        if (!n) return;
        // The unit is looked up at each click, because DestroyBanner may have erased it since the
        // handler was set.
        auto it = n->units_.find(adUnit);
        if (it == n->units_.end()) return;
        n->Ping(it->second.ad.clickTracking);
        n->Emit(MediationFormat::Banner, MediationEventType::Clicked, adUnit);
    };
    if (!u.impressionSent) Impression(adUnit, u);  // once per loaded banner
}

void VastAdNetwork::ShowBanner(const std::string& adUnit) {
    Unit& u = units_[adUnit];
    if (!u.created) return;
    // Remembered even when nothing is loaded, since Finish looks at it to decide whether to put
    // the banner up.
    u.shown = true;
    if (u.ready) ShowLoadedBanner(adUnit, u);  // else it appears once loaded
}

void VastAdNetwork::HideBanner(const std::string& adUnit) {
    auto it = units_.find(adUnit);
    if (it == units_.end()) return;
    // Cleared first, so that a load finishing later does not bring the banner back. The ad itself
    // is kept, and showing it again sends no second impression.
    it->second.shown = false;
    if (HouseAdNetwork* h = house.get())
        if (HouseBannerSlot* slot = h->Slot(false)) slot->Hide(&it->second);
}

void VastAdNetwork::DestroyBanner(const std::string& adUnit) {
    HideBanner(adUnit);
    auto it = units_.find(adUnit);
    if (it == units_.end()) return;
    if (it->second.loading) return;  // its load reports to a fresh unit; the banner stays hidden
    // The thread must be joined before erase destroys it, and Forget must run while the unit still
    // holds its picture's name.
    if (it->second.worker.joinable()) it->second.worker.join();
    Forget(it->second);
    units_.erase(it);
}

#endif  // ENGINE_HAS_VAST
