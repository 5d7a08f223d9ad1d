// The designers' item catalogue: the shipped file, and what a broken one falls back to.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/AssetPaths.h"
#include "content/ItemCatalogue.h"
#include "platform/core/Log.h"
#include "store/TempDir.h"

namespace {

// Checks what ItemCatalogue::Load returns for the shipped items.json, for unusable files and for a
// partly broken one, and how PRANK_ASSET_DIR redirects the lookup. Broken inputs are written into
// a temporary directory and loaded by path, then both the returned records and the captured log
// lines are checked. Callers may index the result by ObjectType, so the tests hold it to one
// record per kind, in enum order, even when the input is damaged.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    // The variable belongs to the whole process, so it is cleared even after a failed test;
    // otherwise later tests would look for assets in a deleted directory.
    void TearDown() override { unsetenv("PRANK_ASSET_DIR"); }
    // The size is asserted first so that the loop cannot index past a short vector. ASSERT_EQ
    // returns from the function it stands in, which is why this one returns void.
    static void ExpectOnePerKindInOrder(const std::vector<ActionItemData>& items) {
        ASSERT_EQ(items.size(), static_cast<size_t>(kObjectTypeCount));
        for (int k = 0; k < kObjectTypeCount; ++k)
            EXPECT_EQ(static_cast<int>(items[static_cast<size_t>(k)].type), k);
    }
    LogCapture log;
    TempDir dir;
};

TEST_F(Catalogue, TheShippedFileHasTenKindsInOrderThatTakeAFewMinutesToAnger) {
    const auto items = ItemCatalogue::Load(std::string(PRANK_SOURCE_DIR) + "/assets/items.json");
    // The message is evaluated only on failure, when there is at least one line, so front() is
    // never called on an empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    ExpectOnePerKindInOrder(items);
    for (int k = 0; k < kObjectTypeCount; ++k) {
        const ActionItemData& r = items[static_cast<size_t>(k)];
        // Bought uses are saved under this id, so renumbering a record would detach players' saved
        // uses from their item.
        EXPECT_EQ(r.id, k);
        EXPECT_FALSE(r.itemName.empty());
        EXPECT_GT(r.damage, 0);
        EXPECT_GE(r.rewardActionCoin, 0);
    }
    // A paper ball is a small nuisance: dozens of hits would be needed for the boss fight.
    EXPECT_LE(items[0].damage, 8);
    EXPECT_EQ(items[0].cost, 0) << "the starting item is free";
    EXPECT_GT(items[9].damage, items[0].damage);
    EXPECT_LE(items[9].damage, 40);
}

TEST_F(Catalogue, BiggerItemsPayMoreCoinsAndEveryPriceIsWithinReachOfPaperBalls) {
    // The shipped file and the built-in table it stands in for.
    for (const auto& items : {ItemCatalogue::Load(std::string(PRANK_SOURCE_DIR) + "/assets/items.json"),
                              ItemCatalogue::Defaults()}) {
        ExpectOnePerKindInOrder(items);
        for (size_t k = 1; k < items.size(); ++k) {
            SCOPED_TRACE(items[k].itemName);
            EXPECT_GT(items[k].rewardActionCoin, items[k - 1].rewardActionCoin) << "a bigger hit pays more";
            // Damage may tie between neighbours, while the reward above must strictly rise.
            EXPECT_GE(items[k].damage, items[k - 1].damage);
            // A few minutes of free throws buy any of them.
            if (items[k].cost > 0) {
                // The limit follows the paper ball's reward: if it paid 5, no price could exceed
                // 200.
                EXPECT_LE(items[k].cost, 40 * items[0].rewardActionCoin);
                EXPECT_GT(items[k].buyQuantity, 0);
            }
        }
    }
    // Any edit to items.json needs the same edit in the built-in table.
    EXPECT_EQ(ItemCatalogue::Load(std::string(PRANK_SOURCE_DIR) + "/assets/items.json"), ItemCatalogue::Defaults())
        << "the built-in table is the shipped one";
}

TEST_F(Catalogue, AnUnusableFileFallsBackToTheBuiltInCatalogueWithAnErrorLine) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no file at all
    };
    const Case cases[] = {{"garbage.json", "{ this is not json"},
                          {"empty.json", ""},
                          {"no-items.json", "[]"},
                          {"wrong-shape.json", "{\"items\": 12}"},
                          {"missing.json", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must log its own error, not pass on an earlier one's.
        log.Clear();
        // An empty string is still a non-null pointer, so empty.json is written with no bytes;
        // only the null case leaves the path without a file.
        const std::string path = c.bytes ? dir.Write(c.name, c.bytes) : dir / c.name;
        const auto items = ItemCatalogue::Load(path);
        EXPECT_EQ(items, ItemCatalogue::Defaults());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.name));
    }
}

TEST_F(Catalogue, APartlyBrokenFileKeepsItsGoodRecordsAndFillsTheRest) {
    // Eraser missing, paper ball twice, a negative damage, one unreadable record.
    const std::string path = dir.Write("items.json", R"([
        {"id": 0, "type": "PaperBall", "itemName": "Big Ball", "damage": 7},
        {"id": 10, "type": "PaperBall", "itemName": "Second Ball", "damage": 99},
        {"id": 1, "type": 1, "damage": -3},
        {"id": 3, "type": "WaterBall", "damage": 11},
        {"id": 4, "type": "Mouse", "damage": 14}, {"id": 5, "type": "BeeHive", "damage": 17},
        {"id": 6, "type": "ElectricGun", "damage": 19}, {"id": 7, "type": "Diaper", "damage": 21},
        {"id": 8, "type": "FireBox", "damage": 23}, {"id": 9, "type": "Poison", "damage": 24},
        {"id": 11, "type": "Banana", "damage": 5}
    ])");
    const auto items = ItemCatalogue::Load(path);
    ExpectOnePerKindInOrder(items);
    EXPECT_EQ(items[0].itemName, "Big Ball") << "the first record of a kind wins";
    // This record gives its type as the number 1, so it also shows that a kind can be read by
    // number as well as by name.
    EXPECT_EQ(items[1].damage, 0) << "a negative damage reads as none";
    EXPECT_EQ(items[2], ItemCatalogue::Defaults()[2]) << "the missing eraser comes from the built-in table";
    EXPECT_EQ(items[9].damage, 24);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Eraser"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "second record for PaperBall"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "negative 'damage'"));
    EXPECT_TRUE(log.Contains("Banana"));
    // Messages about single records must avoid this phrase, which marks a fallback of the whole
    // file.
    EXPECT_FALSE(log.Contains("built-in catalogue")) << "the file was usable";
}

TEST_F(Catalogue, TheEnvironmentPointsTheGameAtAnotherAssetDirectory) {
    dir.Write("items.json", R"([{"id": 0, "type": "PaperBall", "damage": 3}])");
    setenv("PRANK_ASSET_DIR", dir.path().c_str(), 1);
    EXPECT_EQ(AssetPaths::File("items.json"), dir / "items.json");
    EXPECT_EQ(ItemCatalogue::LoadDefaultFile()[0].damage, 3);
    // Cleared here as well as in TearDown, because the next check needs the default path. It
    // passes only if the variable is read on each lookup, not remembered from the first.
    unsetenv("PRANK_ASSET_DIR");
    EXPECT_EQ(AssetPaths::File("items.json"), std::string(PRANK_SOURCE_DIR) + "/assets/items.json");
}

}  // namespace
