// A VAST ad server's response. Whatever the parser keeps must be safe to act on: URLs that may be
// fetched, pictures of a supported type, pricing that is a real amount, sizes within the caps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/VastDocument.h"

namespace {
// Aborts by hand, so unlike an assert the check also runs in a build that defines NDEBUG.
void Check(bool ok) {
    if (!ok) std::abort();
}
void CheckUrls(const std::vector<std::string>& urls) {
    Check(urls.size() <= VastDocument::kMaxUrls);
    for (const std::string& u : urls) Check(IsFetchableVastUrl(u));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes carry no terminating zero, so the length has to travel with the pointer.
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const VastDocument d = VastDocument::Parse(xml);
    // A refused document must carry both a code and a text, and no half-read ads; the later checks
    // are for accepted ones.
    if (!d.ok) {
        Check(d.errorCode != 0 && !d.error.empty() && d.ads.empty());
        return 0;
    }
    Check(d.ads.size() <= VastDocument::kMaxAds);
    CheckUrls(d.rootErrors);
    for (const VastAd& ad : d.ads) {
        CheckUrls(ad.impressions);
        CheckUrls(ad.errors);
        CheckUrls(ad.clickTracking);
        // An InLine ad may leave this address empty; any other kind must have a fetchable one.
        Check(ad.kind == VastAd::Kind::InLine || IsFetchableVastUrl(ad.adTagUri));
        Check(ad.title.size() <= VastDocument::kMaxText && ad.description.size() <= VastDocument::kMaxText);
        // Entries pair an event name with a URL, so CheckUrls cannot take this list, which has its
        // own, larger cap.
        Check(ad.tracking.size() <= 4 * VastDocument::kMaxUrls);
        for (const VastTracking& t : ad.tracking) Check(!t.event.empty() && IsFetchableVastUrl(t.url));
        Check(ad.images.size() <= VastDocument::kMaxImages);
        for (const VastImage& i : ad.images) {
            Check(i.mime == "image/png" || i.mime == "image/jpeg");
            Check(IsFetchableVastUrl(i.url));
            // Zero passes; only a negative size fails.
            Check(i.width >= 0 && i.height >= 0);
            Check(i.clickThrough.empty() || IsFetchableVastUrl(i.clickThrough));
            CheckUrls(i.clickTracking);
        }
        if (ad.pricing.present)
            Check(std::isfinite(ad.pricing.value) && ad.pricing.value >= 0 && ad.pricing.currency.size() == 3);
        // Infinity would pass the comparison alone, hence the isfinite test.
        Check(std::isfinite(ad.durationSeconds) && ad.durationSeconds >= 0);
        for (const std::string& e : ad.errors) Check(!ExpandVastMacros(e, 303, 7).empty());
    }
    return 0;
}
