/*
 * Checks the analytics services: one writes events as JSON lines to a file, the other keeps them
 * in memory for tests. File tests log events and read the file back while the logger may still be
 * open, so an event must have reached the file when LogEvent returns. Events logged while
 * collection is off are dropped, not held back. The later tests cover threading: a dependency
 * check calls back on a worker thread, and destroying or replacing the service has to wait for it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "store/TempDir.h"

using nlohmann::ordered_json;

namespace {

// Parsing throws on a malformed line, so a broken file fails the test here. ordered_json keeps
// keys as written, which the order checks need; the plain json type would sort them. A final
// newline adds no empty entry.
std::vector<ordered_json> ReadLines(const std::string& path) {
    std::vector<ordered_json> lines;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));
    return lines;
}

TEST(JsonLinesAnalytics, WritesOneOrderedObjectPerLineAndAppends) {
    TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    {
        // The scope closes the first logger, so the second one opens a file that already holds two
        // lines and has to append to it.
        JsonLinesAnalytics analytics(path, true);
        analytics.LogEvent("SHOW_INTER");
        analytics.LogEvent("ad_impression", {{"z_source", "test_network"},
                                             {"value", 0.0025},
                                             {"a_format", std::string("INTER")},
                                             {"count", 3}});
    }
    JsonLinesAnalytics again(path, true);
    again.LogEvent("bad\xff name", {{"txt", "\xc3"}});  // invalid UTF-8 is written replaced

    // The second logger is still open here, so its line must not be waiting in a buffer.
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "SHOW_INTER");
    EXPECT_EQ(lines[0]["params"], ordered_json::object());

    EXPECT_EQ(lines[1]["name"], "ad_impression");
    std::vector<std::string> order;
    for (const auto& [k, v] : lines[1]["params"].items()) order.push_back(k);
    // The names were chosen out of alphabetical order: sorting would give a_format, count, value,
    // z_source.
    EXPECT_EQ(order, (std::vector<std::string>{"z_source", "value", "a_format", "count"}));
    EXPECT_EQ(lines[1]["params"]["z_source"], "test_network");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["value"].get<double>(), 0.0025);
    EXPECT_EQ(lines[1]["params"]["count"], 3.0);

    // The stray byte becomes U+FFFD, which is EF BF BD in UTF-8, and the text around it is kept.
    EXPECT_EQ(lines[2]["name"], "bad\xEF\xBF\xBD name");

    static const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& l : lines) {
        // The time stamp must be the first key of the object, not merely present.
        ASSERT_EQ(l.begin().key(), "time");
        EXPECT_TRUE(std::regex_match(l["time"].get<std::string>(), iso)) << l["time"];
    }
    // Wall-clock: the stamp's year matches today's.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC, to match the Z at the end of the stamp; local time could give another year around New
    // Year. tm_year counts from 1900.
    gmtime_r(&now, &utc);
    EXPECT_EQ(lines[0]["time"].get<std::string>().substr(0, 4), std::to_string(1900 + utc.tm_year));
}

TEST(Analytics, NothingIsRecordedWhileCollectionIsOff) {
    TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    JsonLinesAnalytics file(path);  // the game's backend starts off
    RecordingAnalytics recorder;    // the test backend starts on
    EXPECT_FALSE(file.collectionEnabled());
    EXPECT_TRUE(recorder.collectionEnabled());

    recorder.SetAnalyticsCollectionEnabled(false);
    // Both services go through the same steps by way of the base class. The casts give the braced
    // list a single element type.
    for (Analytics* a : {static_cast<Analytics*>(&file), static_cast<Analytics*>(&recorder)}) {
        a->LogEvent("LOST");
        a->LogEvent("LOST", {{"p", 1.0}});
        a->SetAnalyticsCollectionEnabled(true);
        a->LogEvent("KEPT", {{"p", 1.0}});
    }
    const auto lines = ReadLines(path);
    // One line, not three: switching collection on does not bring back the two events lost before
    // it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "KEPT");
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(recorder.Count("LOST"), 0);
    EXPECT_EQ(recorder.Count("KEPT"), 1);
}

TEST(RecordingAnalytics, KeepsEventsAndParamsInOrder) {
    RecordingAnalytics recorder;
    recorder.LogEvent("THROW_ARC_SUCCESS");
    recorder.LogEvent("ad_impression", {{"ad_source", "net"}, {"value", 1.5}});
    recorder.LogEvent("THROW_ARC_SUCCESS");
    recorder.LogEvent("");  // refused: no name

    // Three of the four calls count, as the event with an empty name is not stored.
    ASSERT_EQ(recorder.events().size(), 3u);
    EXPECT_EQ(recorder.Count("THROW_ARC_SUCCESS"), 2);
    // Names are matched whole, so the beginning of a recorded name finds nothing.
    EXPECT_EQ(recorder.Count("THROW"), 0);
    const auto& params = recorder.events()[1].params;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].name, "ad_source");
    // std::get throws if the value was stored as another type, so this also checks that the
    // literal was kept as a std::string.
    EXPECT_EQ(std::get<std::string>(params[0].value), "net");
    EXPECT_EQ(params[1].name, "value");
    EXPECT_EQ(std::get<double>(params[1].value), 1.5);
}

// A power cut mid-line leaves the file without its last newline: the next start's first event
// still gets a line of its own instead of being glued to the torn one.
TEST(JsonLinesAnalytics, TornLastLineIsEndedBeforeTheNextEvent) {
    TempDir dir;
    // One complete line and the start of another without its newline, as an interrupted write
    // would leave it.
    const std::string path =
        dir.Write("analytics.jsonl", "{\"time\":\"x\",\"name\":\"KEPT\",\"params\":{}}\n{\"time\":\"2026-");
    LogCapture log;
    {
        JsonLinesAnalytics analytics(path, true);
        analytics.LogEvent("FIRST_AFTER_CUT");
        analytics.LogEvent("SECOND");
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "torn line"));
    // Read as plain text because ReadLines would throw on the torn line.
    std::istringstream in(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The old whole line, the torn line and the two new events. A second repair before "SECOND"
    // would add an empty fifth line.
    ASSERT_EQ(lines.size(), 4u) << ReadFile(path);
    EXPECT_EQ(lines[1], "{\"time\":\"2026-");
    EXPECT_EQ(ordered_json::parse(lines[2])["name"], "FIRST_AFTER_CUT");
    EXPECT_EQ(ordered_json::parse(lines[3])["name"], "SECOND");

    log.Clear();
    const std::string whole = ReadFile(path);
    { JsonLinesAnalytics again(path, true); }  // a file that ends its last line is left as it is
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ReadFile(path), whole);
}

TEST(JsonLinesAnalytics, UnopenableFileLogsAnErrorAndDropsEvents) {
    TempDir dir;
    dir.Write("somefile", "x");
    LogCapture log;
    // The parent of the path is an ordinary file, so opening fails even for a user whom no
    // permissions would stop.
    JsonLinesAnalytics analytics(dir / "somefile/analytics.jsonl", true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot open analytics log"));
    analytics.LogEvent("SHOW_INTER");  // must not crash
}

TEST(Analytics, DependencyCheckCompletesOnAWorkerThread) {
    struct Case {
        const char* what;
        bool writableDir;
        bool expected;
    };
    for (const Case c : {Case{"writable", true, true}, Case{"unwritable", false, false}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("somefile", "x");
        // Passing a file where a directory is expected makes the second case unwritable.
        RecordingAnalytics analytics(c.writableDir ? dir.path() : dir / "somefile");
        analytics.SetAnalyticsCollectionEnabled(false);

        std::promise<std::pair<bool, std::thread::id>> result;
        analytics.CheckDependencies([&](bool available) {
            // Done before set_value: fetching the future's result then guarantees that this thread
            // sees the flag. It is set for both outcomes, so the last check also shows that a
            // failed check still calls back.
            analytics.SetAnalyticsCollectionEnabled(true);
            result.set_value({available, std::this_thread::get_id()});
        });
        auto future = result.get_future();
        // The limit turns a callback that never comes into a failure instead of a hang.
        ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        const auto [available, thread] = future.get();
        EXPECT_EQ(available, c.expected);
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_TRUE(analytics.collectionEnabled());
    }
}

TEST(Analytics, DestroyingTheServiceWaitsForAPendingCheck) {
    TempDir dir;
    bool called = false;
    {
        auto analytics = std::make_unique<JsonLinesAnalytics>(dir / "analytics.jsonl");
        JsonLinesAnalytics* raw = analytics.get();
        analytics->CheckDependencies([raw, &called](bool) {
            // Long enough that the scope below would end first if the destructor did not wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            raw->SetAnalyticsCollectionEnabled(true);  // the object must still be alive here
            called = true;
        });
    }
    // A plain bool is enough, because the worker has finished and been waited for before it is
    // read.
    EXPECT_TRUE(called);
}

TEST(Analytics, CurrentIsARecorderUntilInstalled) {
    EXPECT_NE(dynamic_cast<RecordingAnalytics*>(&Analytics::Current()), nullptr);

    auto mine = std::make_unique<RecordingAnalytics>();
    // Used to read counts while the service is installed. After the replacement it is only
    // compared as an address, never followed.
    RecordingAnalytics* raw = mine.get();
    Analytics::Install(std::move(mine));
    Analytics::Current().LogEvent("ENTER_LEVEL_1");
    EXPECT_EQ(raw->Count("ENTER_LEVEL_1"), 1);

    // Replacing the service while its check runs: the callback may use Current() safely.
    std::promise<void> done;
    Analytics::Current().CheckDependencies([&](bool) {
        Analytics::Current().SetAnalyticsCollectionEnabled(true);
        done.set_value();
    });
    // Passing null removes the installed service and must wait for the running check first.
    Analytics::Install(nullptr);
    // A wait of zero seconds: the result has to be there already when Install returns, not just
    // soon afterwards.
    EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_NE(&Analytics::Current(), raw);
}

}  // namespace
