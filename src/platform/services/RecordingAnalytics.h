#pragma once
// Keeps every event in memory, in order: the backend tests assert on.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Analytics.h"

struct RecordedEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
};

class RecordingAnalytics final : public Analytics {
public:
    // Collection starts on. dependencyDirectory: what the dependency check verifies (empty: the
    // check always reports available).
    explicit RecordingAnalytics(std::string dependencyDirectory = {})
        : Analytics(true, std::move(dependencyDirectory)) {}
    ~RecordingAnalytics() override { JoinWorker(); }

    const std::vector<RecordedEvent>& events() const { return events_; }
    int Count(std::string_view name) const;
    void Clear() { events_.clear(); }

protected:
    void Record(std::string_view name, std::span<const AnalyticsParam> params) override;

private:
    std::vector<RecordedEvent> events_;
};
