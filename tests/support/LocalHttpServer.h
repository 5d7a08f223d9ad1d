#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests, on a port of its own (so tests running side by
// side do not collide). Each path answers with the reply the test set for it, or the default
// reply; a reply may be slow, cut short, a redirect or never sent. Every request is recorded in
// order. Serves on its own threads until destroyed.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;        // before anything is sent
        bool truncate = false;  // promise the whole body, send half, close
        bool silent = false;    // accept, read, never answer (until the replies change or the server stops)
        std::string location;   // sent as Location (with a 3xx status: a redirect)
        std::string contentType = "application/json";
    };

    LocalHttpServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the listening loop is up would be lost and the join below would wait forever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        stop_ = true;
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The reply of every path without one of its own.
    void Set(Reply r) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(r);
        ++generation_;
    }
    // The reply of one path (without its query).
    void Route(const std::string& path, Reply r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
        ++generation_;
    }
    // Drops every route, the default reply and the record of requests.
    void Reset() {
        std::lock_guard lock(mutex_);
        routes_.clear();
        paths_.clear();
        reply_ = {};
        requests_ = 0;
        ++generation_;
    }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    int requests() const { return requests_; }
    // The paths asked for, queries included, in the order they came.
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    // Waits (real time) until at least n requests came; false when time ran out.
    bool WaitForRequests(int n, int timeoutMs = 3000) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (requests_ < n) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    void Answer(const httplib::Request& req, httplib::Response& res) {
        Reply r;
        int generation = 0;
        {
            std::lock_guard lock(mutex_);
            generation = generation_;
            std::string target = req.path;
            if (!req.params.empty()) {
                char sep = '?';
                for (const auto& [k, v] : req.params) {
                    target += sep + k + "=" + v;
                    sep = '&';
                }
            }
            paths_.push_back(target);
            auto it = routes_.find(req.path);
            r = it != routes_.end() ? it->second : reply_;
        }
        ++requests_;
        if (r.silent) {
            // Silent handlers hold a server thread each; a new reply lets them go, so a test that
            // moves on finds threads free.
            while (!stop_ && generation_ == generation) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = 503;
            return;
        }
        for (int waited = 0; waited < r.delayMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.status = r.status;
        if (!r.location.empty()) res.set_header("Location", r.location);
        if (r.truncate) {
            const std::string body = r.body;
            res.set_content_provider(body.size(), r.contentType.c_str(),
                                     [body](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write(body.data(), body.size() / 2);
                                         return false;  // the connection closes short of the promise
                                     });
            return;
        }
        res.set_content(r.body, r.contentType.c_str());
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> generation_{0};
    mutable std::mutex mutex_;
    Reply reply_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> paths_;
};
