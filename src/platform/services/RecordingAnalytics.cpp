/*
 * Copies each recorded event into a list, and counts those with a given name by linear scan.
 */
#include "platform/services/RecordingAnalytics.h"

int RecordingAnalytics::Count(std::string_view name) const {
    int n = 0;
    for (const auto& e : events_) n += e.name == name ? 1 : 0;
    return n;
}

void RecordingAnalytics::Record(std::string_view name, std::span<const AnalyticsParam> params) {
    events_.push_back({std::string(name), std::vector<AnalyticsParam>(params.begin(), params.end())});
}
