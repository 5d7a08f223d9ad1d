/*
 * Follows a chain of VAST documents in one loop, then picks a picture and downloads it. Each pass
 * fetches and parses one URL; a Wrapper adds its URLs to a running collection and names the next
 * URL, while an InLine ad takes over that collection and ends the loop. A single deadline set at
 * entry bounds the document fetches and the image fetch alike. Failures leave through Fail with
 * the result built so far, so Error URLs and notes met earlier still reach the caller.
 */
#include "platform/services/VastLoader.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "platform/services/ImageDecode.h"

namespace {

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Moves the caller's r into the return value, so r is spent afterwards: use it only as `return
// Fail(...)`.
VastLoadedAd Fail(VastLoadedAd& r, int code, std::string error) {
    r.ok = false;
    r.errorCode = code;
    r.error = std::move(error);
    return std::move(r);
}

// Returns a pointer into `images`, valid only while that vector is unchanged, or null when it is
// empty.
const VastImage* Choose(const std::vector<VastImage>& images, bool preferWide) {
    const VastImage* best = nullptr;
    auto score = [preferWide](const VastImage& i) {
        const double area = static_cast<double>(i.width) * i.height;
        if (!preferWide) return area;
        const double aspect = i.height > 0 ? static_cast<double>(i.width) / i.height : 0;
        // The ratio outweighs the area: 728x90 scores about 8.09e9 and 300x250 about 1.2e9, so the
        // banner wins although its area is smaller (65520 against 75000).
        return aspect * 1e9 + area;
    };
    // The strict comparison keeps the earlier image in document order on a tie.
    for (const VastImage& i : images)
        if (!best || score(i) > score(*best)) best = &i;
    return best;
}

}  // namespace

VastLoadedAd LoadVastAd(const std::string& tagUrl, const VastLoadOptions& options) {
    VastLoadedAd r;
    VastAd collected;  // the wrappers' URLs, outermost first
    std::set<std::string> seen;
    std::string url = tagUrl;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.totalTimeoutMs);
    // Each fetch gets what is left of the whole load's time, so a chain of slow wrappers ends too.
    auto fetchOptions = [&](HttpFetchOptions o) {
        // Can be zero or negative once the deadline has passed, hence the floor of 1 ms below.
        // With 1500 ms left, a 3000 ms timeout and a 2000 ms connect timeout both become 1500.
        const long left = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                deadline - std::chrono::steady_clock::now())
                                                .count());
        o.timeoutMs = std::max(1L, std::min(o.timeoutMs, left));
        o.connectTimeoutMs = std::max(1L, std::min(o.connectTimeoutMs, o.timeoutMs));
        return o;
    };
    // `wrappers` counts the wrappers already followed, so 0 means the ad server's own answer.
    for (int wrappers = 0;; ++wrappers) {
        if (options.fetch.cancel && options.fetch.cancel->load()) return Fail(r, 0, "cancelled");
        if (std::chrono::steady_clock::now() >= deadline)
            return Fail(r, VastDocument::kWrapperTimeout, "the wrappers took longer than the load may");
        // Compares whole URL strings; a chain whose URLs differ at every hop is ended by
        // maxWrappers or the deadline instead.
        if (!seen.insert(url).second)
            return Fail(r, VastDocument::kWrapperError, "a wrapper points back to " + url + " (a loop)");
        HttpFetchResult got = HttpFetch(url, fetchOptions(options.fetch));
        ++r.documents;
        if (!got.ok) {
            // Leaving out the first letter matches both "Timed out" and "timed out".
            const bool timeout = got.error.find("imed out") != std::string::npos;
            if (wrappers == 0) {
                r.noFill = true;  // the ad server itself failed: nobody to report to
                return Fail(r, 0, "the ad server answered " + got.error);
            }
            return Fail(r, timeout ? VastDocument::kWrapperTimeout : VastDocument::kWrapperError,
                        "the wrapped tag " + url + " failed: " + got.error);
        }
        VastDocument doc = VastDocument::Parse(got.body);
        Append(r.notes, doc.warnings);
        if (!doc.ok) return Fail(r, doc.errorCode, doc.error);
        if (doc.ads.empty()) {
            if (wrappers == 0) {
                r.noFill = true;
                return Fail(r, 0, "no ad in the response");
            }
            Append(r.errorUrls, doc.rootErrors);
            return Fail(r, VastDocument::kNoAdAfterWrapper, "no ad after " + std::to_string(wrappers) + " wrapper(s)");
        }
        VastAd& ad = doc.ads.front();  // one ad at a time; pods are not played
        // Taken before the kind is looked at, so a wrapper that then exceeds the limit still has
        // its Error URLs reported.
        Append(r.errorUrls, ad.errors);
        if (ad.kind == VastAd::Kind::Wrapper) {
            Append(collected.impressions, ad.impressions);
            Append(collected.tracking, ad.tracking);
            Append(collected.clickTracking, ad.clickTracking);
            // The first wrapper with a pricing keeps it, so the outermost one wins among wrappers.
            if (!collected.pricing.present && ad.pricing.present) collected.pricing = ad.pricing;
            // With maxWrappers at 4, the wrappers met at counts 0 to 3 are followed and a fifth
            // one fails here.
            if (wrappers >= options.maxWrappers)
                return Fail(r, VastDocument::kWrapperLimit,
                            "more than " + std::to_string(options.maxWrappers) + " wrappers");
            url = ad.adTagUri;
            continue;
        }
        // The InLine ad: its own pricing wins over a wrapper's; the wrappers' URLs go first.
        if (!ad.pricing.present) ad.pricing = collected.pricing;
        // Collected {outer, inner} and the ad's own {own} become {outer, inner, own}. This empties
        // the collected list, which is fine because the loop ends right after.
        auto before = [](auto& mine, auto& theirs) {
            Append(theirs, mine);
            mine = std::move(theirs);
        };
        before(ad.impressions, collected.impressions);
        before(ad.tracking, collected.tracking);
        before(ad.clickTracking, collected.clickTracking);
        // `ad` refers into `doc`, which dies with this pass, so its contents must move out before
        // the break.
        r.ad = std::move(ad);
        break;
    }
    const VastImage* img = Choose(r.ad.images, options.preferWide);
    if (!img) return Fail(r, VastDocument::kNoSupportedResource, "the ad has no PNG or JPEG static image");
    r.image = *img;
    HttpFetchOptions imageFetch = options.fetch;
    imageFetch.maxBytes = options.maxImageBytes;
    HttpFetchResult got = HttpFetch(r.image.url, fetchOptions(imageFetch));
    if (!got.ok) return Fail(r, VastDocument::kNonLinearFetchError, "the image " + r.image.url + " failed: " + got.error);
    // Judges the bytes received, not the type the document declared.
    if (SniffImageType(got.body).empty())
        return Fail(r, VastDocument::kNoSupportedResource, "the image " + r.image.url + " is not a PNG or JPEG file");
    r.imageBytes = std::move(got.body);
    r.ok = true;
    return r;
}
