#pragma once
// One VAST ad-serving response (versions 2 to 4) read into plain values: its InLine ads and the
// Wrappers that point elsewhere, with their tracking URLs, static image creatives and pricing.
// Anything that does not fit (an unknown element, a URL that is not http or https, a pricing that
// is not a number) is left out with a note in `warnings`, so a hostile document yields at worst
// an ad without the bad parts. Sizes are capped so a response cannot grow the result unbounded.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct VastPricing {
    bool present = false;
    std::string model;     // lower case: "cpm", "cpc", ...
    std::string currency;  // three capital letters
    double value = 0;
};

struct VastImage {
    std::string url, mime;  // mime: "image/png" or "image/jpeg"
    int width = 0, height = 0;
    std::string clickThrough;
    std::vector<std::string> clickTracking;
};

struct VastTracking {
    std::string event;  // as written: "creativeView", "start", "complete", ...
    std::string url;
};

struct VastAd {
    enum class Kind { InLine, Wrapper };
    Kind kind = Kind::InLine;
    std::string id, title, description;
    std::string adTagUri;  // Wrapper: where the next document is
    std::vector<std::string> impressions, errors;
    std::vector<VastTracking> tracking;
    std::string clickThrough;  // of the linear creative
    std::vector<std::string> clickTracking;
    std::vector<VastImage> images;  // static image resources, in document order
    VastPricing pricing;
    double durationSeconds = 0;  // of the linear creative; 0 when absent
};

struct VastDocument {
    // VAST error codes a response can earn (sent to its Error URLs).
    static constexpr int kXmlParseError = 100;
    static constexpr int kSchemaError = 101;
    static constexpr int kWrapperError = 300;
    static constexpr int kWrapperTimeout = 301;
    static constexpr int kWrapperLimit = 302;
    static constexpr int kNoAdAfterWrapper = 303;
    static constexpr int kNonLinearFetchError = 502;
    static constexpr int kNoSupportedResource = 503;
    static constexpr int kUndefinedError = 900;

    static constexpr size_t kMaxBytes = 512 * 1024;
    static constexpr size_t kMaxAds = 8;
    static constexpr size_t kMaxUrls = 16;     // per list (impressions, errors, tracking, ...)
    static constexpr size_t kMaxImages = 8;
    static constexpr size_t kMaxText = 2048;   // longer texts and URLs are cut or dropped

    bool ok = false;     // a VAST root was read; it may still hold no ad (no fill)
    int errorCode = 0;   // when !ok
    std::string error;   // when !ok, for the log
    std::string version;
    std::vector<std::string> rootErrors;  // Error URLs of a VAST root without ads
    std::vector<VastAd> ads;
    std::vector<std::string> warnings;  // what was left out, for the log

    static VastDocument Parse(std::string_view xml);
};

// Whether a URL taken from a response may be fetched: http or https only, no spaces or control
// characters, at most VastDocument::kMaxText long.
bool IsFetchableVastUrl(std::string_view url);

// Replaces the [ERRORCODE] and [CACHEBUSTING] macros of a tracking URL.
std::string ExpandVastMacros(std::string url, int errorCode, unsigned cacheBuster);
