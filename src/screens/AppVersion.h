#pragma once
// The application's version string as the platform reports it; empty when it reports none. The app
// sets it once at start-up, the loading screens show it.
#include <string>
#include <string_view>

class AppVersion {
public:
    AppVersion() = delete;
    static const std::string& Get() { return version_; }
    static void Set(std::string_view version) { version_.assign(version); }

private:
    static inline std::string version_;
};
