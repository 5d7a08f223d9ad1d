/*
 * Turns a JSON file of ad cards into a list that is never empty. Unusable files and cards are
 * logged and passed over, usable cards get defaults for missing fields, and a built-in card is
 * added when nothing else is left.
 */
#include "ads/HouseCreative.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace {
// A missing key and a value of another type both give an empty string, so a headline written as a
// number counts as no headline.
std::string Field(const nlohmann::json& card, const char* key) {
    auto it = card.find(key);
    return it != card.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::vector<HouseCreative> LoadHouseCreatives(const std::string& path) {
    std::vector<HouseCreative> cards;
    std::ifstream in(path);
    if (!in) {
        Log::Warning("House ads: cannot read " + path + "; using the built-in card");
    } else {
        std::stringstream text;
        text << in.rdbuf();
        // The false turns exceptions off: broken JSON gives a discarded value, which is not an
        // object and so ends in the warning about the missing list.
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        const nlohmann::json* list = nullptr;
        if (doc.is_object() && doc.contains("creatives") && doc["creatives"].is_array())
            list = &doc["creatives"];
        if (!list) Log::Warning("House ads: " + path + " has no \"creatives\" list; using the built-in card");
        for (size_t i = 0; list && i < list->size(); ++i) {
            const nlohmann::json& c = (*list)[i];
            HouseCreative card;
            if (c.is_object()) {
                card.id = Field(c, "id");
                card.headline = Field(c, "headline");
                card.body = Field(c, "body");
                card.callToAction = Field(c, "callToAction");
                card.advertiser = Field(c, "advertiser");
                card.picture = Field(c, "picture");
                card.icon = Field(c, "icon");
            }
            // An entry that is not an object comes here with its fields still empty and is dropped
            // by the same test.
            if (card.id.empty() || card.headline.empty()) {
                Log::Warning("House ads: card " + std::to_string(i) + " of " + path +
                             " has no id or headline; skipped");
                continue;
            }
            if (card.callToAction.empty()) card.callToAction = "PLAY";
            if (card.advertiser.empty()) card.advertiser = "Prank Class";
            // A card that names only a picture uses it for both; with neither named, both stay
            // empty.
            if (card.icon.empty()) card.icon = card.picture;
            cards.push_back(std::move(card));
        }
    }
    // Reached by an unreadable file, a missing or empty list, and a list in which no card was
    // usable.
    if (cards.empty())
        cards.push_back({"builtin", "Prank Class", "Throw paper balls while she is not looking!", "PLAY",
                         "Prank Class", "chapter1", "chapter1"});
    return cards;
}
