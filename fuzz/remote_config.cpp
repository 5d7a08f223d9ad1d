// The remote configuration document (fetched from a server the game does not control, and kept
// in the saved settings for the next start): any text is taken as a JSON object of values or
// refused with a log line, and every ad tuning key then reads as its own type or its default,
// never a crash or an exception. A countdown never reads as 0 seconds, and a key of another type
// reads as the default.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/RemoteAdTuning.h"
#include "platform/core/Log.h"
#include "platform/services/HttpRemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        Log::SetConsole(false);
        KeyValueStore::Install(std::make_unique<MemoryStore>());
        return true;
    }();
    (void)installed;
    const std::string text(reinterpret_cast<const char*>(data), size);
    HttpRemoteConfig::Options options;
    options.url = "file:///nonexistent";
    KeyValueStore::Current().SetString(options.storeKey, text);
    // The kept document answers the reads from the start, as on the next run after a fetch.
    const HttpRemoteConfig config(options);
    const RemoteAdTuning t = RemoteAdTuning::Read(config);
    Check(t.timeShowAds != 0);

    // Each value of a key the game reads is believed only when it has the type asked for.
    int depth = 0;
    const nlohmann::json doc = nlohmann::json::parse(
        text,
        [&depth](int d, nlohmann::json::parse_event_t, nlohmann::json&) {
            depth = std::max(depth, d);
            return true;
        },
        false);
    const bool object = !doc.is_discarded() && doc.is_object();
    // Taken: a JSON object with something in it, nested no deeper than the game takes.
    Check(config.hasActiveValues() == (object && !doc.empty() && depth <= HttpRemoteConfig::kMaxDepth));
    if (!config.hasActiveValues()) {
        Check(t.timeShowAds == 30 && t.showOpenAds == 0 && !t.isShowBanner && !t.showNative && t.ctaPos.empty());
        return 0;
    }
    const auto has = [&](const char* key, bool (nlohmann::json::*is)() const noexcept) {
        auto it = doc.find(key);
        return it != doc.end() && ((*it).*is)();
    };
    if (!has("isShowBanner", &nlohmann::json::is_boolean)) Check(!t.isShowBanner);
    if (!has("activeOpenads", &nlohmann::json::is_number_integer)) Check(t.showOpenAds == 0);
    if (!has("ctaPos", &nlohmann::json::is_string)) Check(t.ctaPos.empty());
    if (!has("Time_Show_Ads", &nlohmann::json::is_number_integer)) Check(t.timeShowAds == 30);
    return 0;
}
