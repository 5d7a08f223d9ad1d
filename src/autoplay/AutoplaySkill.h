#pragma once
// How well the bot plays: how it times its throws against the teacher's turn, how close it aims,
// and whether it spends coins on the panel's better items.
#include <optional>
#include <string_view>

// Idle only closes popups and keeps the record: the classmates alone, as a baseline.
enum class AutoplayLevel { Idle, Novice, Average, Expert };

struct AutoplaySkill {
    AutoplayLevel level = AutoplayLevel::Average;
    float aimError = 0;         // degrees of yaw error, drawn per throw from -aimError..aimError
    bool waitsForGreen = true;  // raises the aim until the preview says it lands
    bool readsArc = false;      // aims the preview's dots at her back's centre instead
    // Throws only while she writes, and only this long into her back-turned time; a novice
    // throws whenever its hand is full.
    bool watchesTeacher = true;
    float safeTeachSeconds = 3.f;
    float readChance = 1;  // chance per throw that it looks at her at all
    bool hitsOnTheWayBack = false;   // throws while she walks back to the board, when hits do not turn her
    bool watchesClassmates = false;  // holds its throw while a classmate's prank is about to turn her
    bool buysItems = false;  // and then takes the strongest item that has been reaching her
    float reactionSeconds = 0.3f;  // between deciding and tapping

    static AutoplaySkill For(AutoplayLevel level);
    // "idle", "novice", "average", "expert"; nothing for anything else.
    static std::optional<AutoplayLevel> Parse(std::string_view name);
    static std::string_view Name(AutoplayLevel level);
};
