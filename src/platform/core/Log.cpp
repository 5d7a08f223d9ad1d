#include "platform/core/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/core/ProcessState.h"

namespace {
struct Outputs {
    FILE* file = nullptr;
    bool console = true;
    LogCapture* capture = nullptr;
    // Worker threads (the analytics check, the config fetch) may log too.
    std::mutex mutex;
    Outputs() = default;
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;
    ~Outputs() {
        if (file) std::fclose(file);
    }
};
Outputs& O() { return ProcessState::Part<Outputs>(); }

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.console) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
    if (o.file) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm tmv{};
        localtime_r(&now, &tmv);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tmv);
        std::fprintf(o.file, "%s %s%.*s\n", stamp, Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(o.file);
    }
    for (LogCapture* c = o.capture; c; c = c->previous_) c->lines_.push_back({level, std::string(text)});
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.file = std::fopen(path.c_str(), "a");
    return o.file != nullptr;
}

void Log::CloseFile() {
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.file) std::fclose(o.file);
    o.file = nullptr;
}

void Log::SetConsole(bool on) { O().console = on; }

LogCapture::LogCapture() {
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    previous_ = o.capture;
    o.capture = this;
}

LogCapture::~LogCapture() {
    // Captures are scoped, so they unwind in reverse order.
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.capture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
