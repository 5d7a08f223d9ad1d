/*
 * Picks the data directory from the command line, the environment or the password database, in
 * that order, and tries to create it. Resolve returns a path even when creation failed, so call
 * IsWritable on the result before relying on it.
 */
#include "platform/store/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFallbackName = "app";

// One component of a path: a name cannot reach outside the data root or be the root itself.
std::string DirectoryName(std::string_view appName) {
    // A slash would add path components and a NUL would cut the path short in system calls; "a/b"
    // therefore becomes "app".
    const bool plain = !appName.empty() && appName != "." && appName != ".." &&
                       appName.find('/') == std::string_view::npos &&
                       appName.find('\0') == std::string_view::npos;
    if (plain) return std::string(appName);
    Log::Warning("DataDirectory: '" + std::string(appName) + "' is not a directory name; using '" +
                 kFallbackName + "'");
    return kFallbackName;
}

// Makes an unset variable and an empty one look the same, so both fall through to the next choice.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string HomeDirectory() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // Covers processes started without HOME by asking for the real user's entry, which may not
    // exist.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}
}  // namespace

std::string DataDirectory::Resolve(const std::string& fromCommandLine, std::string_view appName) {
    std::string dir = fromCommandLine;
    if (dir.empty()) {
        const std::string name = DirectoryName(appName);
        const std::string xdg = Env("XDG_DATA_HOME");
        if (!xdg.empty() && fs::path(xdg).is_absolute()) {
            dir = (fs::path(xdg) / name).string();
        } else {
            if (!xdg.empty()) Log::Warning("Ignoring relative XDG_DATA_HOME '" + xdg + "'");
            const std::string home = HomeDirectory();
            if (home.empty()) {
                Log::Warning("No home directory; keeping the data in the current directory");
                dir = name + "-data";
            } else {
                dir = (fs::path(home) / ".local" / "share" / name).string();
            }
        }
    }
    // The error_code overload keeps a failure from throwing; the code is deliberately not read.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

bool DataDirectory::IsWritable(const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return false;
    // mkstemp replaces the X's in place with a unique name, so an existing file is never
    // overwritten and unlink below gets the real name.
    std::string probe = (fs::path(dir) / ".write-test-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) return false;
    // Creating a file can succeed on a full disk, so a byte is written too.
    const bool wrote = write(fd, "x", 1) == 1;
    close(fd);
    unlink(probe.c_str());
    return wrote;
}
