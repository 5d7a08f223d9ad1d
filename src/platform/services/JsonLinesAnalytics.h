#pragma once
// Appends each event as one JSON object a line to a file (the data directory's analytics.jsonl):
//   {"time":"2026-03-05T09:41:07.250Z","name":"SHOW_INTER","params":{"a":"x","b":2.5}}
// time is wall-clock UTC; params keep the order they were given in ({} when there are none). Each
// line is flushed as it is written, so a crash loses at most the line being written, and the next
// start ends that torn line before appending (AppendLineFile).
#include <string>

#include "platform/services/Analytics.h"
#include "platform/services/AppendLineFile.h"

class JsonLinesAnalytics final : public Analytics {
public:
    // Collection starts off (see Analytics.h). The dependency check verifies the file's directory.
    // A file that cannot be opened logs an error; events are then dropped.
    explicit JsonLinesAnalytics(std::string path, bool collectionEnabled = false);
    ~JsonLinesAnalytics() override;

    const std::string& path() const { return file_.path(); }

protected:
    void Record(std::string_view name, std::span<const AnalyticsParam> params) override;

private:
    AppendLineFile file_;
};
