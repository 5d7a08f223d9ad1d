/*
 * Writes analytics events to a file as JSON text. The constructor hands the path to the line file
 * and its directory to the Analytics base; Record then builds a timestamped object and appends it.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {
// A bare file name has an empty parent: "a.jsonl" gives "." and "logs/a.jsonl" gives "logs".
std::string DirectoryOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// strftime has no milliseconds, so they are appended after it: 1250 ms past the epoch leaves 250
// and ends in "01.250Z".
std::string UtcNowIso8601() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tmv{};
    gmtime_r(&secs, &tmv);
    char buf[40];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tmv);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(millis));
    return buf;
}
}  // namespace

// The base is initialised before file_, so DirectoryOf reads path before it is moved from.
JsonLinesAnalytics::JsonLinesAnalytics(std::string path, bool collectionEnabled)
    : Analytics(collectionEnabled, DirectoryOf(path)), file_(std::move(path), "analytics log") {}

// Joined here because file_ is destroyed once this body ends, ahead of the base class.
JsonLinesAnalytics::~JsonLinesAnalytics() {
    JoinWorker();
}

void JsonLinesAnalytics::Record(std::string_view name, std::span<const AnalyticsParam> params) {
    if (!file_.isOpen()) return;
    nlohmann::ordered_json line;
    line["time"] = UtcNowIso8601();
    line["name"] = name;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // A repeated name overwrites the earlier value and keeps its first position.
    for (const auto& p : params) {
        // A NaN or infinity has no JSON form and is written as null.
        std::visit([&](const auto& v) { fields[p.name] = v; }, p.value);
    }
    line["params"] = std::move(fields);
    // Names come from game code; invalid UTF-8 is replaced rather than thrown on.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    file_.Append(text);
}
