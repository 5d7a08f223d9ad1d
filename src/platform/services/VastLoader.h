#pragma once
// Follows a VAST ad tag through its Wrappers to one InLine ad with a static image, and fetches
// that image. Blocking: run it on a worker thread. Every step can fail (the server, the document,
// too many wrappers, a wrapper that points back, no image of a supported type, an image that
// cannot be fetched); a failure comes back with its VAST error code and the Error URLs met on the
// way, for the caller to report.
#include <string>
#include <vector>

#include "platform/services/HttpFetch.h"
#include "platform/services/VastDocument.h"

struct VastLoadOptions {
    HttpFetchOptions fetch;             // for each document
    long totalTimeoutMs = 8000;         // the whole chain, the image included
    size_t maxImageBytes = 1024 * 1024;
    int maxWrappers = 4;                // wrappers followed before the InLine ad
    bool preferWide = false;            // banners: the widest picture rather than the largest
};

struct VastLoadedAd {
    bool ok = false;
    bool noFill = false;  // the server answered with no ad: nothing to report to it
    int errorCode = 0;
    std::string error;
    // The InLine ad, with the impression, error, tracking and click URLs of every wrapper before
    // it added ahead of its own (outermost first).
    VastAd ad;
    VastImage image;         // the picture chosen
    std::string imageBytes;  // as fetched, signature checked
    std::vector<std::string> errorUrls;
    std::vector<std::string> notes;  // what the documents had that was left out, for the log
    int documents = 0;               // fetched, wrappers included
};

VastLoadedAd LoadVastAd(const std::string& tagUrl, const VastLoadOptions& options);
