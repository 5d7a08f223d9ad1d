/*
 * Turns a skill level into the numbers and switches the bot plays by, and converts levels to and
 * from their lower-case names. For starts from the struct's defaults and overrides fields per
 * level, so a field a case leaves out keeps its header value.
 */
#include "autoplay/AutoplaySkill.h"

AutoplaySkill AutoplaySkill::For(AutoplayLevel level) {
    AutoplaySkill s;
    s.level = level;
    switch (level) {
        // Idle keeps the default switches, so only the level itself tells it apart.
        case AutoplayLevel::Idle:
            break;
        case AutoplayLevel::Novice:
            s.aimError = 6;
            s.waitsForGreen = false;
            s.safeTeachSeconds = 5.f;
            // At 0.75, about one throw in four is made without looking at her.
            s.readChance = 0.75f;
            s.buysItems = true;
            s.reactionSeconds = 0.8f;
            break;
        case AutoplayLevel::Average:
            s.aimError = 2;
            s.readsArc = true;
            s.safeTeachSeconds = 3.6f;
            s.readChance = 0.95f;
            s.watchesClassmates = true;
            s.hitsOnTheWayBack = true;
            s.buysItems = true;
            s.reactionSeconds = 0.4f;
            break;
        case AutoplayLevel::Expert:
            s.aimError = 0.3f;
            s.readsArc = true;
            s.safeTeachSeconds = 4.0f;
            s.readChance = 1;
            s.watchesClassmates = true;
            s.hitsOnTheWayBack = true;
            s.buysItems = true;
            s.reactionSeconds = 0.15f;
            break;
    }
    return s;
}

// The match is exact and case-sensitive: "Expert" gives nullopt.
std::optional<AutoplayLevel> AutoplaySkill::Parse(std::string_view name) {
    if (name == "idle") return AutoplayLevel::Idle;
    if (name == "novice") return AutoplayLevel::Novice;
    if (name == "average") return AutoplayLevel::Average;
    if (name == "expert") return AutoplayLevel::Expert;
    return std::nullopt;
}

std::string_view AutoplaySkill::Name(AutoplayLevel level) {
    switch (level) {
        case AutoplayLevel::Idle:
            return "idle";
        case AutoplayLevel::Novice:
            return "novice";
        case AutoplayLevel::Expert:
            return "expert";
        // Average shares this branch with values outside the enum, so the function returns a name
        // for whatever it is given.
        default:
            return "average";
    }
}
