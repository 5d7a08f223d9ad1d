/*
 * Checks how a JSON catalogue of action items becomes a list of ActionItemData, and what is logged
 * when it does not. Text goes through ParseActionItemData directly, or from a file through
 * LoadActionItemDataFile. A faulty record costs only itself, while a catalogue that cannot be read
 * as a whole gives an empty list; both leave an error in the log. Repeated ids are kept with a
 * warning. The fixture's LogCapture collects the lines these checks read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "shell/ActionItemDataLoader.h"

namespace {
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    // Collects lines for the whole test, so loops over several inputs clear it before each parse.
    LogCapture log;
};

TEST_F(LoaderTest, ReadsEveryFieldInListOrder) {
    const auto items = ParseActionItemData(R"([
        {"id": 3, "type": "WaterBall", "itemSprite": "icon_water", "itemName": "Water Balloon",
         "damage": 8, "cost": 150, "rewardActionCoin": 4, "buyQuantity": 5, "cooldownTime": 2,
         "unlockByAds": true},
        {"id": 0, "type": 9},
        {"id": 1, "type": "PaperBall", "extra": "ignored"}
    ])");
    ASSERT_EQ(items.size(), 3u);
    const ActionItemData water{3,   ObjectType::WaterBall, "icon_water", "Water Balloon", 8, 150, 4, 5, 2,
                               true};
    EXPECT_EQ(items[0], water);
    // Only id and type are given, so the other fields must equal the struct's own defaults; type 9
    // is Poison.
    EXPECT_EQ(items[1], (ActionItemData{.id = 0, .type = ObjectType::Poison}));
    EXPECT_EQ(items[2].type, ObjectType::PaperBall);
    EXPECT_TRUE(log.lines().empty());

    const auto wrapped = ParseActionItemData(R"({"items": [{"id": 7, "type": "FireBox"}]})");
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_EQ(wrapped[0].type, ObjectType::FireBox);
}

TEST_F(LoaderTest, BadRecordsAreSkippedWithAReasonAndTheRestLoad) {
    struct Case {
        const char* record;
        const char* reason;
    };
    // Nothing is converted or rounded: "1" is no id, 2.5 no damage and 1 no flag. Type values run
    // from 0 to 9, so 10 and -1 sit just outside, and 99999999999 does not fit a 32-bit int.
    const Case cases[] = {
        {R"({"type": "Eraser"})", "'id' is missing"},
        {R"({"id": 1})", "'type' is missing"},
        {R"({"id": 1, "type": "Rocket"})", "unknown type 'Rocket'"},
        {R"({"id": 1, "type": "paperball"})", "unknown type 'paperball'"},
        {R"({"id": 1, "type": 10})", "unknown type value 10"},
        {R"({"id": 1, "type": -1})", "unknown type value -1"},
        {R"({"id": 1, "type": true})", "'type' must be"},
        {R"({"id": "1", "type": 0})", "'id' must be a whole number"},
        {R"({"id": 1, "type": 0, "damage": 2.5})", "'damage' must be a whole number"},
        {R"({"id": 1, "type": 0, "cost": 99999999999})", "'cost' is out of range"},
        {R"({"id": 1, "type": 0, "itemName": 5})", "'itemName' must be a string"},
        {R"({"id": 1, "type": 0, "unlockByAds": 1})", "'unlockByAds' must be true or false"},
        {R"(["id", 1])", "not an object"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The bad record sits between two good ones. Records are counted from 0, so it is reported
        // as record 1, and 21 shows that reading went on after it.
        const std::string text =
            std::string(R"([{"id": 20, "type": 0}, )") + c.record + R"(, {"id": 21, "type": 2}])";
        const auto items = ParseActionItemData(text, "items.json");
        ASSERT_EQ(items.size(), 2u) << c.record;
        EXPECT_EQ(items[0].id, 20);
        EXPECT_EQ(items[1].id, 21);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "record 1 skipped")) << c.record;
        EXPECT_TRUE(log.Contains(c.reason))
            << c.record << " -> " << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

TEST_F(LoaderTest, UnreadableCataloguesGiveAnEmptyListAndAnError) {
    // Cut off, empty, not a list, no items, items of the wrong kind, and a number beyond the range
    // of a double.
    for (const char* text : {"[{\"id\": 1,", "", "42", R"({"things": []})", R"({"items": {}})",
                             R"([{"id": 1, "type": 0, "damage": 1e999}])"}) {
        log.Clear();
        EXPECT_TRUE(ParseActionItemData(text, "bad.json").empty()) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json")) << text;
    }
    log.Clear();
    EXPECT_TRUE(LoadActionItemDataFile("no/such/items.json").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be opened"));
}

TEST_F(LoaderTest, ReadsACatalogueFile) {
    const std::string path = ::testing::TempDir() + "catalogue_items.json";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // it is loaded.
    std::ofstream(path) << R"([{"id": 2, "type": "Eraser", "itemName": "Eraser"}])";
    const auto items = LoadActionItemDataFile(path);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].itemName, "Eraser");
    std::remove(path.c_str());
}

TEST_F(LoaderTest, RepeatedIdIsKeptWithAWarning) {
    const auto items = ParseActionItemData(R"([{"id": 4, "type": 0}, {"id": 4, "type": 1}])");
    EXPECT_EQ(items.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "repeats item id 4"));
}

// A catalogue of 300 000 records with one id, and many bad ones, logs a handful of lines at every
// start rather than one per record.
TEST_F(LoaderTest, ManyRepeatedOrBadRecordsAreSummed) {
    std::string text = "[";
    for (int i = 0; i < 300000; ++i) text += R"({"id": 7, "type": 0},)";
    for (int i = 0; i < 500; ++i) text += R"({"id": 8},)";
    text += R"({"id": 9, "type": 1}])";
    const auto items = ParseActionItemData(text, "big.json");
    // The 300000 records with id 7 and the final one; the 500 with id 8 have no type and are
    // skipped.
    EXPECT_EQ(items.size(), 300001u);
    // Ten skipped records are reported singly, the other 490 in one summary line, and the repeats
    // in one warning: 12 lines.
    EXPECT_LE(log.lines().size(), 12u);
    int warnings = 0;
    for (const LogLine& l : log.lines()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    // The first record with id 7 repeats nothing, which leaves 299999; record 1, counted from 0,
    // is the first repeat.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "299999 records repeat an item id"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "record 1 repeats item id 7"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "490 more records skipped (500 in all)"));
}

TEST(ObjectTypeTest, NamesAndValuesRoundTrip) {
    // In the order of the enum's values, since the loop uses v as the index.
    const char* names[] = {"PaperBall", "PaperClip",   "Eraser", "WaterBall", "Mouse",
                           "BeeHive",   "ElectricGun", "Diaper", "FireBox",   "Poison"};
    for (int v = 0; v < kObjectTypeCount; ++v) {
        const auto t = ObjectTypeFromValue(v);
        ASSERT_TRUE(t);
        EXPECT_EQ(static_cast<int>(*t), v);
        EXPECT_EQ(ObjectTypeName(*t), names[v]);
        EXPECT_EQ(ObjectTypeFromName(names[v]), t);
    }
    EXPECT_FALSE(ObjectTypeFromValue(kObjectTypeCount));
    EXPECT_FALSE(ObjectTypeFromName(""));
    EXPECT_EQ(ObjectTypeName(static_cast<ObjectType>(42)), "Unknown");
}
}  // namespace
