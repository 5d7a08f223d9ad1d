#pragma once
// One item of the item catalogue, as the designers describe it.
#include <string>

#include "shell/ObjectType.h"

struct ActionItemData {
    int id = 0;                               // names the saved use count "Save.Item.<id>"
    ObjectType type = ObjectType::PaperBall;  // picks the object pool and the analytics suffix
    std::string itemSprite;                   // icon name
    std::string itemName;
    int damage = 0;            // anger points a hit adds
    int cost = 0;              // coins; 0 or less is free
    int rewardActionCoin = 0;  // coins paid for a hit
    int buyQuantity = 0;       // uses granted per purchase or rewarded advertisement
    int cooldownTime = 0;      // whole seconds after each use
    bool unlockByAds = false;  // unlocked by a rewarded advertisement instead of coins

    bool operator==(const ActionItemData&) const = default;
};
