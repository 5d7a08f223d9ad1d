// The browser's HTTP client: the page's own fetch, asynchronous (a blocking request would stall
// the page's only thread). File URLs name the packaged files and are read from them directly.
#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/services/HttpFetch.h"
#include "platform/services/MainThreadQueue.h"

namespace {
constexpr const char kFileScheme[] = "file://";

bool IsFileUrl(const std::string& url) {
    // Matches only at position 0, so a URL with the scheme further on is not taken for a file.
    return url.rfind(kFileScheme, 0) == 0;
}

HttpFetchResult ReadFile(const std::string& url, const HttpFetchOptions& options) {
    HttpFetchResult r;
    const std::string path = url.substr(sizeof(kFileScheme) - 1);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = "cannot open " + path;
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > options.maxBytes) {
        r.error = "response larger than " + std::to_string(options.maxBytes) + " bytes";
        return r;
    }
    r.body = text.str();
    r.ok = true;
    return r;
}

// Carries what Complete needs across the asynchronous call; made with new in HttpFetchAsync and
// freed in Complete.
struct Request {
    size_t maxBytes;
    std::function<void(HttpFetchResult)> done;
};

// Ends a request for both the success and the error handler. It must run once per fetch, since it
// takes back the Request and closes the fetch.
void Complete(emscripten_fetch_t* fetch, bool transferred) {
    std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
    HttpFetchResult r;
    r.status = fetch->status;
    // Status 0 means there was no HTTP answer, so it counts as a failure even from the success
    // handler.
    if (!transferred || fetch->status == 0) {
        r.error = fetch->statusText[0] ? fetch->statusText : "the request failed or timed out";
    } else if (fetch->status >= 400) {
        r.error = "HTTP status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > request->maxBytes) {
        r.error = "response larger than " + std::to_string(request->maxBytes) + " bytes";
    } else {
        // Copied out, because closing the fetch below frees its buffer.
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        r.ok = true;
    }
    emscripten_fetch_close(fetch);
    // Through the queue like every other completion, so it runs at a frame's start.
    MainThreadQueue::Post([done = std::move(request->done), r = std::move(r)]() mutable { done(std::move(r)); });
}
}  // namespace

// Only file URLs can be answered without waiting; anything else fails at once, with status 0.
HttpFetchResult HttpFetch(const std::string& url, const HttpFetchOptions& options) {
    if (IsFileUrl(url)) return ReadFile(url, options);
    HttpFetchResult r;
    r.error = "a blocking request is not available in the browser";
    return r;
}

void HttpFetchAsync(const std::string& url, const HttpFetchOptions& options,
                    std::function<void(HttpFetchResult)> done) {
    if (!done) return;
    if (IsFileUrl(url)) {
        // The file is read now; only the callback waits in the queue, so `done` does not run
        // inside this call.
        MainThreadQueue::Post([done = std::move(done), r = ReadFile(url, options)]() mutable { done(std::move(r)); });
        return;
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        HttpFetchResult r;
        r.error = "unsupported URL " + url;
        MainThreadQueue::Post([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // The whole body is gathered in memory before success is reported, so Complete checks the size
    // cap after the transfer.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.timeoutMs);
    attr.userData = new Request{options.maxBytes, std::move(done)};
    // The handlers are plain C function pointers, so the lambdas capture nothing and find the
    // Request through userData.
    attr.onsuccess = [](emscripten_fetch_t* f) { Complete(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Complete(f, false); };
    emscripten_fetch(&attr, url.c_str());
}
