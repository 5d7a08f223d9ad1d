/*
 * Sends each log line to the console, to an optional size-limited file and to every live
 * LogCapture. All of them hang off one shared Outputs record, whose mutex Write holds for the
 * whole line, so lines from different threads do not interleave. Captures form a linked list with
 * the newest at its head, and each constructor and destructor pushes or pops itself there.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/core/ProcessState.h"

namespace {
struct Outputs {
    FILE* file = nullptr;
    std::string path;
    long fileSize = 0;
    long fileLimit = Log::kDefaultFileLimit;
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

// With the mutex held: moves a full file aside as "<path>.1" and starts a new one.
void RotateIfFull(Outputs& o) {
    // Checked after a line is written, so a file can pass the limit by part of one line: at the
    // default it rotates once it holds 4194304 bytes or more.
    if (!o.file || o.fileSize < o.fileLimit) return;
    std::fclose(o.file);
    std::rename(o.path.c_str(), (o.path + ".1").c_str());
    // If this open fails, the file stays null and later writes go on to the console and captures
    // alone.
    o.file = std::fopen(o.path.c_str(), "a");
    o.fileSize = 0;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.console) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        // The precision bounds the read, since a string_view need not end in a null character.
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
    if (o.file) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm tmv{};
        localtime_r(&now, &tmv);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tmv);
        const int n =
            std::fprintf(o.file, "%s %s%.*s\n", stamp, Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(o.file);
        // A failed fprintf returns a negative count, which must not shrink the tracked size.
        if (n > 0) o.fileSize += n;
        RotateIfFull(o);
    }
    // Walks the whole chain, so an outer capture also records what is logged while an inner one is
    // alive.
    for (LogCapture* c = o.capture; c; c = c->previous_) c->lines_.push_back({level, std::string(text)});
}

bool Log::OpenFile(const std::string& path) {
    // Must come before the lock below: CloseFile takes the same mutex, which is not recursive.
    CloseFile();
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.path = path;
    o.file = std::fopen(path.c_str(), "a");
    if (!o.file) return false;
    // Lines from earlier runs count towards the limit, so the size starts at the existing file's
    // end.
    std::fseek(o.file, 0, SEEK_END);
    o.fileSize = std::ftell(o.file);
    RotateIfFull(o);
    return o.file != nullptr;
}

void Log::CloseFile() {
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.file) std::fclose(o.file);
    o.file = nullptr;
}

void Log::SetConsole(bool on) { O().console = on; }

void Log::SetFileLimit(long bytes) {
    Outputs& o = O();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.fileLimit = bytes;
}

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
