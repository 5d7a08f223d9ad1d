#pragma once
// An append-only file of one record a line (the analytics and attribution logs). A crash or power
// cut can leave its last line torn, without its newline; opening the file ends that line first,
// so the next record starts a line of its own instead of being glued to the torn one and lost
// with it. Each line is flushed as it is written.
#include <cstdio>
#include <string>
#include <string_view>

class AppendLineFile {
public:
    // `what` names the file in log lines ("analytics log"). A file that cannot be opened logs an
    // error; lines are then dropped.
    AppendLineFile(std::string path, std::string what);
    ~AppendLineFile();
    AppendLineFile(const AppendLineFile&) = delete;
    AppendLineFile& operator=(const AppendLineFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    // Writes `line` and its newline. A failed write (disk full) logs once.
    bool Append(std::string_view line);

private:
    std::string path_;
    std::string what_;
    std::FILE* file_ = nullptr;
    bool reportedWriteError_ = false;
};
