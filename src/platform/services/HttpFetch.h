#pragma once
// One blocking GET over http, https or file URLs, with timeouts and a size cap. Call it from a
// worker thread, never from the main loop.
#include <cstddef>
#include <string>

struct HttpFetchOptions {
    long connectTimeoutMs = 3000;
    long timeoutMs = 5000;         // the whole transfer
    size_t maxBytes = 256 * 1024;  // a longer body fails the fetch
};

struct HttpFetchResult {
    bool ok = false;
    long status = 0;  // HTTP status; 0 for file URLs and transport failures
    std::string body;
    std::string error;  // why it failed, for the log
};

HttpFetchResult HttpFetch(const std::string& url, const HttpFetchOptions& options = {});
