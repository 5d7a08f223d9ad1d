/*
 * Keeps one process-wide attribution service and supplies the default one, which records locally
 * instead of contacting a server. Current creates that default on first use unless Install has put
 * another service in the slot. Start answers through the configured callbacks before it returns.
 * TrackAdRevenue stores each record in memory and then, when a log file is open, writes it as one
 * JSON line, whether or not Start has succeeded.
 */
#include "platform/services/Attribution.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {
std::unique_ptr<Attribution>& Slot() {
    static std::unique_ptr<Attribution> slot;
    return slot;
}
}  // namespace

Attribution& Attribution::Current() {
    if (!Slot()) Slot() = std::make_unique<JsonLinesAttribution>();
    return *Slot();
}

void Attribution::Install(std::unique_ptr<Attribution> service) {
    // The old service is held until the new one is in place, so its destructor runs last. After a
    // null `service`, the next Current makes a memory-only recorder.
    std::unique_ptr<Attribution> old = std::move(Slot());
    Slot() = std::move(service);
}

JsonLinesAttribution::JsonLinesAttribution(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_)
        Log::Error("Cannot open attribution log " + path_ + ": " + std::strerror(errno) +
                   "; revenue records are kept in memory only");
}

JsonLinesAttribution::~JsonLinesAttribution() {
    if (file_) std::fclose(file_);
}

void JsonLinesAttribution::Start(const AttributionConfig& config) {
    config_ = config;
    if (config.appToken.empty()) {
        if (config_.sessionTrackingFailed) config_.sessionTrackingFailed("message: no app token");
        return;
    }
    started_ = true;
    // Offline there is no campaign to attribute to: the install counts as organic.
    if (config_.sessionTracked) config_.sessionTracked("message: session tracked\nadid: local");
    if (config_.attributionChanged) config_.attributionChanged("network: Organic\ntrackerName: Organic");
}

void JsonLinesAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
    records_.push_back(record);
    if (!file_) return;
    // The ordered variant keeps the fields in this order, for example
    // {"name":"ad_revenue","source":"mediation_sdk","revenue":0.25,"currency":"USD"}; empty
    // optional fields are left out.
    nlohmann::ordered_json line;
    line["name"] = "ad_revenue";
    line["source"] = record.source;
    line["revenue"] = record.revenue;
    line["currency"] = record.currency;
    if (!record.network.empty()) line["network"] = record.network;
    if (!record.adUnit.empty()) line["ad_unit"] = record.adUnit;
    if (!record.placement.empty()) line["placement"] = record.placement;
    // The names come from the ad SDKs; bytes that are not UTF-8 are replaced rather than thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}
