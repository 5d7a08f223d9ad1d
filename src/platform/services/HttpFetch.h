#pragma once
// One GET over http, https or file URLs, with timeouts and a size cap. The build picks the client:
// libcurl on the desktop, the page's fetch in the browser.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct HttpFetchOptions {
    long connectTimeoutMs = 3000;
    long timeoutMs = 5000;         // the whole transfer
    size_t maxBytes = 256 * 1024;  // a longer body fails the fetch
    // When set and true, a fetch under way gives up within a tenth of a second (a quitting game
    // does not wait out a server that never answers).
    std::shared_ptr<const std::atomic<bool>> cancel;
};

struct HttpFetchResult {
    bool ok = false;
    long status = 0;  // HTTP status; 0 for file URLs and transport failures
    std::string body;
    std::string error;  // why it failed, for the log
};

// Blocks until done: call it from a worker thread, never from the main loop. In the browser (no
// threads) only file URLs, read from the packaged files, are served this way.
HttpFetchResult HttpFetch(const std::string& url, const HttpFetchOptions& options = {});

// Returns at once; `done` runs later on the main thread, through MainThreadQueue. For builds
// without threads (the browser); the others run HttpFetch on a worker.
void HttpFetchAsync(const std::string& url, const HttpFetchOptions& options,
                    std::function<void(HttpFetchResult)> done);

