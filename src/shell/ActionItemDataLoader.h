#pragma once
// Reads the item catalogue from JSON: an array of records, or an object whose "items" member is
// one. A record:
//
//   {"id": 0, "type": "PaperBall", "itemSprite": "icon_paper", "itemName": "Paper Ball",
//    "damage": 5, "cost": 0, "rewardActionCoin": 2, "buyQuantity": 0, "cooldownTime": 1,
//    "unlockByAds": false}
//
// "id" and "type" are required ("type" by name, or by value 0 to 9); the others default to 0, ""
// or false. A bad record is skipped with a log line naming it and the rest still load, so a
// designer's typo costs one item, not the whole catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "shell/ActionItemData.h"

std::vector<ActionItemData> ParseActionItemData(std::string_view jsonText,
                                                std::string_view source = "item catalogue");
// Empty, with an error line, when the file cannot be read.
std::vector<ActionItemData> LoadActionItemDataFile(const std::string& path);
