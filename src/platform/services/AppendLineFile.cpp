#include "platform/services/AppendLineFile.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace {
// True when the file is empty or ends with a newline.
bool EndsWithNewline(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return true;
    const long size = std::ftell(file);
    if (size <= 0) return true;
    if (std::fseek(file, -1, SEEK_END) != 0) return true;
    const int last = std::fgetc(file);
    return last == '\n' || last == EOF;
}
}  // namespace

AppendLineFile::AppendLineFile(std::string path, std::string what)
    : path_(std::move(path)), what_(std::move(what)) {
    // "a+" to read the last byte; every write still goes to the end.
    file_ = std::fopen(path_.c_str(), "a+");
    if (!file_) {
        Log::Error("Cannot open " + what_ + " " + path_ + ": " + std::strerror(errno) +
                   "; its records are not kept");
        return;
    }
    if (!EndsWithNewline(file_)) {
        Log::Warning("The " + what_ + " " + path_ +
                     " ended in a torn line (the game was stopped while writing it)");
        std::fseek(file_, 0, SEEK_END);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
}

AppendLineFile::~AppendLineFile() {
    if (file_) std::fclose(file_);
}

bool AppendLineFile::Append(std::string_view line) {
    if (!file_) return false;
    // Switching from reading to writing on one stream needs a positioning call in between.
    std::fseek(file_, 0, SEEK_END);
    const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                    std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!ok && !reportedWriteError_) {
        reportedWriteError_ = true;
        Log::Error("Cannot write " + what_ + " " + path_ + ": " + std::strerror(errno));
    }
    return ok;
}
