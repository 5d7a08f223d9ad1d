#pragma once
// One card of the house-ad network: the game's own cross-promotion, read from
// assets/ads/creatives.json. Pictures are named; the game's art code draws them.
#include <string>
#include <vector>

struct HouseCreative {
    std::string id;
    std::string headline, body, callToAction, advertiser;
    std::string picture;  // the large art
    std::string icon;     // the small square art
};

// Reads the cards of a creatives file. A file that is missing or bad, and cards without an id or
// headline, are logged; with no good card left, one built-in card stands in, so ads still show.
std::vector<HouseCreative> LoadHouseCreatives(const std::string& path);
