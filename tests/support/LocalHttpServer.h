#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: each request gets the reply the test set, which
// may be slow, cut short or never sent. Runs on its own thread until destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;        // before anything is sent
        bool truncate = false;  // promise the whole body, send half, close
        bool silent = false;    // accept, read, never answer (until the server stops)
    };

    LocalHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    void Set(Reply r) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(r);
    }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            char buf[4096];
            ::recv(c, buf, sizeof buf, 0);  // one small GET
            ++requests_;
            Reply r;
            {
                std::lock_guard lock(mutex_);
                r = reply_;
            }
            if (r.silent) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ::close(c);
                continue;
            }
            for (int waited = 0; waited < r.delayMs && !stop_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::string head =
                "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: application/json\r\n" +
                "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
            const std::string body = r.truncate ? r.body.substr(0, r.body.size() / 2) : r.body;
            const std::string all = head + body;
            ::send(c, all.data(), all.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    Reply reply_;
};
