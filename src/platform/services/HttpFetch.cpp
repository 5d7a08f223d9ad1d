/*
 * Runs one transfer through libcurl on the calling thread and turns the outcome into a result with
 * either the body or an error text. HttpFetch sets up the handle, steps it until it finishes or is
 * canceled, and then sorts the outcome. Body bytes arrive through Write, which appends them to the
 * result by way of a Sink on HttpFetch's stack and stops the transfer at the size cap.
 */
#include "platform/services/HttpFetch.h"

#include <curl/curl.h>

#include <mutex>

namespace {
struct Sink {
    std::string* body;
    size_t maxBytes;
    bool overflow = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    // A body of exactly maxBytes passes. With the default 262144, 260000 bytes held and 4000
    // arriving make 264000, so the chunk is refused whole.
    if (sink.body->size() + n > sink.maxBytes) {
        sink.overflow = true;
        return 0;  // aborts the transfer
    }
    sink.body->append(data, n);
    return n;
}
}  // namespace

HttpFetchResult HttpFetch(const std::string& url, const HttpFetchOptions& options) {
    // Fetches may start on several threads, and libcurl's global setup should be done once, before
    // the first handle is made.
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpFetchResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the HTTP client could not start";
        return r;
    }
    Sink sink{&r.body, options.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS timeouts
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Driven step by step rather than in one blocking call, so a cancel is seen between steps.
    CURLcode code = CURLE_FAILED_INIT;
    bool canceled = false;
    if (CURLM* multi = curl_multi_init()) {
        curl_multi_add_handle(multi, curl);
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            // Tested before the cancel flag, so a transfer that has just finished is not reported
            // as canceled.
            if (!running) break;
            if (options.cancel && options.cancel->load()) {
                canceled = true;
                break;
            }
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE) code = msg->data.result;
        curl_multi_remove_handle(multi, curl);
        curl_multi_cleanup(multi);
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    // The order matters: a cancel leaves `code` at its initial failure, and an overflow shows up
    // there as a write error, so both are named before `code` is read.
    if (canceled) {
        r.error = "canceled";
    } else if (sink.overflow) {
        r.error = "response larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
    } else if (r.status >= 400) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
        return r;
    }
    r.body.clear();
    return r;
}
