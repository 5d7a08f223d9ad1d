#include "content/ItemCatalogue.h"

#include <array>
#include <optional>

#include "content/AssetPaths.h"
#include "platform/core/Log.h"
#include "shell/ActionItemDataLoader.h"

namespace {

ActionItemData Record(int id, ObjectType type, const char* sprite, const char* name, int damage, int cost,
                      int reward, int quantity, int cooldown, bool byAds) {
    return ActionItemData{.id = id,
                          .type = type,
                          .itemSprite = sprite,
                          .itemName = name,
                          .damage = damage,
                          .cost = cost,
                          .rewardActionCoin = reward,
                          .buyQuantity = quantity,
                          .cooldownTime = cooldown,
                          .unlockByAds = byAds};
}

// A negative damage would calm the teacher down, a negative price would pay the buyer: such values
// are designer typos, read as 0.
void SanitizeNumbers(ActionItemData& r, std::string_view source) {
    auto fix = [&](int& v, const char* field) {
        if (v >= 0) return;
        Log::Warning(std::string(source) + ": record " + std::to_string(r.id) + " has a negative '" + field +
                     "'; reading it as 0");
        v = 0;
    };
    fix(r.damage, "damage");
    fix(r.cost, "cost");
    fix(r.rewardActionCoin, "rewardActionCoin");
    fix(r.buyQuantity, "buyQuantity");
    fix(r.cooldownTime, "cooldownTime");
}

}  // namespace

const std::vector<ActionItemData>& ItemCatalogue::Defaults() {
    // The same as assets/items.json. The classmates pick any record at random, the player picks
    // and pays: so every kind but one is a small nuisance that keeps the class slow, and the one
    // the player buys (poison) hits hard and fast for a handful of uses. A bigger item pays more
    // coins, and any price is a few minutes of paper balls.
    static const std::vector<ActionItemData> items = {
        Record(0, ObjectType::PaperBall, "icon_paper_ball", "Paper Ball", 1, 0, 6, 0, 1, false),
        Record(1, ObjectType::PaperClip, "icon_paper_clip", "Paper Clip", 1, 10, 7, 10, 1, false),
        Record(2, ObjectType::Eraser, "icon_eraser", "Eraser", 1, 12, 8, 8, 2, false),
        Record(3, ObjectType::WaterBall, "icon_water_balloon", "Water Balloon", 1, 15, 9, 6, 3, false),
        Record(4, ObjectType::Mouse, "icon_toy_mouse", "Toy Mouse", 1, 0, 10, 3, 5, true),
        Record(5, ObjectType::BeeHive, "icon_bee_hive", "Bee Hive", 1, 18, 11, 4, 5, false),
        Record(6, ObjectType::ElectricGun, "icon_electric_gun", "Electric Gun", 1, 20, 12, 4, 5, false),
        Record(7, ObjectType::Diaper, "icon_diaper", "Diaper", 1, 0, 13, 2, 8, true),
        Record(8, ObjectType::FireBox, "icon_fire_box", "Fire Box", 2, 30, 22, 3, 6, false),
        Record(9, ObjectType::Poison, "icon_poison", "Poison Bottle", 18, 30, 26, 8, 1, false),
    };
    return items;
}

std::vector<ActionItemData> ItemCatalogue::Complete(std::vector<ActionItemData> records,
                                                    std::string_view source) {
    std::array<std::optional<ActionItemData>, kObjectTypeCount> byKind;
    for (ActionItemData& r : records) {
        const int k = static_cast<int>(r.type);
        if (k < 0 || k >= kObjectTypeCount) continue;  // the loader only makes known kinds
        SanitizeNumbers(r, source);
        if (byKind[static_cast<size_t>(k)]) {
            Log::Warning(std::string(source) + ": a second record for " +
                         std::string(ObjectTypeName(r.type)) + " (id " + std::to_string(r.id) +
                         ") is ignored");
            continue;
        }
        byKind[static_cast<size_t>(k)] = std::move(r);
    }
    std::vector<ActionItemData> out;
    out.reserve(kObjectTypeCount);
    for (int k = 0; k < kObjectTypeCount; ++k) {
        if (auto& r = byKind[static_cast<size_t>(k)]) {
            out.push_back(std::move(*r));
            continue;
        }
        const ActionItemData& fallback = Defaults()[static_cast<size_t>(k)];
        Log::Warning(std::string(source) + ": no record for " + std::string(ObjectTypeName(fallback.type)) +
                     "; using the built-in one");
        out.push_back(fallback);
    }
    return out;
}

std::vector<ActionItemData> ItemCatalogue::Load(const std::string& path) {
    std::vector<ActionItemData> records = LoadActionItemDataFile(path);
    if (records.empty()) {
        Log::Error("item catalogue '" + path + "' gave no items; using the built-in catalogue");
        return Defaults();
    }
    return Complete(std::move(records), path);
}

std::vector<ActionItemData> ItemCatalogue::LoadDefaultFile() {
    return Load(AssetPaths::File(kFileName));
}
