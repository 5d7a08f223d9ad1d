#include "platform/core/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace {
FILE* g_file = nullptr;
std::string g_path;
long g_fileSize = 0;
long g_fileLimit = Log::kDefaultFileLimit;
bool g_console = true;
LogCapture* g_capture = nullptr;
// Worker threads (the analytics check, the config fetch) may log too.
std::mutex g_mutex;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

// With the mutex held: moves a full file aside as "<path>.1" and starts a new one.
void RotateIfFull() {
    if (!g_file || g_fileSize < g_fileLimit) return;
    std::fclose(g_file);
    std::rename(g_path.c_str(), (g_path + ".1").c_str());
    g_file = std::fopen(g_path.c_str(), "a");
    g_fileSize = 0;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_console) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
    if (g_file) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm tmv{};
        localtime_r(&now, &tmv);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tmv);
        const int n = std::fprintf(g_file, "%s %s%.*s\n", stamp, Prefix(level), static_cast<int>(text.size()),
                                   text.data());
        std::fflush(g_file);
        if (n > 0) g_fileSize += n;
        RotateIfFull();
    }
    for (LogCapture* c = g_capture; c; c = c->previous_) c->lines_.push_back({level, std::string(text)});
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_path = path;
    g_file = std::fopen(path.c_str(), "a");
    if (!g_file) return false;
    std::fseek(g_file, 0, SEEK_END);
    g_fileSize = std::ftell(g_file);
    RotateIfFull();
    return g_file != nullptr;
}

void Log::CloseFile() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::SetConsole(bool on) { g_console = on; }

void Log::SetFileLimit(long bytes) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fileLimit = bytes;
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(g_mutex);
    previous_ = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    // Captures are scoped, so they unwind in reverse order.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_capture = previous_;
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
