#pragma once
// What the bot saw of its run: one record per chapter played and per boss fight, written as one
// JSON document.
#include <map>
#include <string>
#include <vector>

struct ChapterRecord {
    int chapter = 0;
    double seconds = 0;        // game time in the chapter
    double timeTo200 = -1;     // game time when the anger first reached 200; -1 if it never did
    int anger = 0;             // every point added, by anyone
    int playerAnger = 0;       // of those, the points of the player's own hits
    int throws = 0, hits = 0;  // misses are the throws that did not score
    int caught = 0;
    int coinsEarned = 0, coinsSpent = 0;
    std::map<std::string, int> itemsUsed;  // thrown, by kind

    double playerShare() const { return anger > 0 ? static_cast<double>(playerAnger) / anger : 0; }
    int misses() const { return throws - hits; }
};

struct FightRecord {
    int chapter = 0;
    double seconds = 0;
    std::string result = "unfinished";  // "win", "loss" or "unfinished"
    int knockOuts = 0, revives = 0;
    int throws = 0, hits = 0;  // the player's own room objects thrown, and those that hurt her
    int bossHPLeft = -1;  // her hit points at the end; -1 before the fight has begun
};

struct AutoplayReport {
    std::string skill;
    unsigned seed = 0;
    std::vector<ChapterRecord> chapters;
    std::vector<FightRecord> fights;

    std::string ToJson() const;
    // False, with a log line, when the file cannot be written.
    bool Write(const std::string& path) const;
};
