/*
 * Turns the collected run record into indented JSON and saves it. ToJson builds the document in
 * one string, the run's own fields first, then the chapters and the fights in vector order, and
 * Write streams that string to the file. Commas are placed from the loop index or a first flag, so
 * empty lists and maps still give well-formed brackets.
 */
#include "autoplay/AutoplayReport.h"

#include <cstdio>
#include <fstream>

#include "platform/core/Log.h"

namespace {

// Rounds to three decimals: 12.3456 is written as 12.346.
std::string Number(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // A quote or backslash gets a backslash in front, so a"b is written as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string AutoplayReport::ToJson() const {
    std::string j = "{\n  \"skill\": " + Quoted(skill) + ",\n  \"seed\": " + std::to_string(seed) +
                    ",\n  \"chapters\": [";
    for (size_t i = 0; i < chapters.size(); ++i) {
        const ChapterRecord& c = chapters[i];
        j += i ? ",\n    {" : "\n    {";
        // A negative timeTo200 means the mark was not reached; null keeps a reader from taking -1
        // for a time.
        j += "\"chapter\": " + std::to_string(c.chapter) + ", \"seconds\": " + Number(c.seconds) +
             ", \"time_to_200\": " + (c.timeTo200 < 0 ? std::string("null") : Number(c.timeTo200)) +
             ", \"anger\": " + std::to_string(c.anger) + ", \"player_anger\": " + std::to_string(c.playerAnger) +
             ", \"player_share\": " + Number(c.playerShare()) + ", \"throws\": " + std::to_string(c.throws) +
             ", \"hits\": " + std::to_string(c.hits) + ", \"misses\": " + std::to_string(c.misses()) +
             ", \"caught\": " + std::to_string(c.caught) + ", \"coins_earned\": " + std::to_string(c.coinsEarned) +
             ", \"coins_spent\": " + std::to_string(c.coinsSpent) + ", \"items_used\": {";
        bool first = true;
        // The map iterates in key order, so the same items come out in the same order on each run.
        for (const auto& [kind, n] : c.itemsUsed) {
            j += (first ? "" : ", ") + Quoted(kind) + ": " + std::to_string(n);
            first = false;
        }
        j += "}}";
    }
    // An empty list closes on its own line as [], a filled one on a new line under its records.
    j += chapters.empty() ? "],\n  \"fights\": [" : "\n  ],\n  \"fights\": [";
    for (size_t i = 0; i < fights.size(); ++i) {
        const FightRecord& f = fights[i];
        j += i ? ",\n    {" : "\n    {";
        j += "\"chapter\": " + std::to_string(f.chapter) + ", \"seconds\": " + Number(f.seconds) +
             ", \"result\": " + Quoted(f.result) + ", \"knock_outs\": " + std::to_string(f.knockOuts) +
             ", \"revives\": " + std::to_string(f.revives) + ", \"throws\": " + std::to_string(f.throws) +
             ", \"hits\": " + std::to_string(f.hits) + ", \"boss_hp_left\": " + std::to_string(f.bossHPLeft) +
             "}";
    }
    j += fights.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return j;
}

bool AutoplayReport::Write(const std::string& path) const {
    // An earlier report at this path is replaced; binary mode keeps the line ends as plain \n on
    // each platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson();
    // Tested after the write, so a failed open and a stream error while writing both end here.
    if (!out) {
        Log::Error("autoplay: the report could not be written to '" + path + "'");
        return false;
    }
    return true;
}
