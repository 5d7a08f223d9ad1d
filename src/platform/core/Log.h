#pragma once
// The engine's log: plain, warning and error lines to the console and, once a file is opened,
// to game.log. Tests capture lines with LogCapture.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Appends every later line to this file (the data directory's game.log). False when the
    // file cannot be opened; the console keeps working. The file never grows much past the size
    // limit: once there, it becomes "<path>.1" (replacing the one before) and a new one starts,
    // so a long-lived install keeps at most two files' worth of lines.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static constexpr long kDefaultFileLimit = 4L << 20;
    // For tests; back to the default on ProcessState::Reset.
    static void SetFileLimit(long bytes);
    // Console output on/off (tests and benchmarks keep it quiet).
    static void SetConsole(bool on);
};

// While alive, records every line written (on top of the normal outputs).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_ = nullptr;
};
