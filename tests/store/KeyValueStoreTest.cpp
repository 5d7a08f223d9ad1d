// Typed-value rules every store must follow, run against both backends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "store/TempDir.h"

namespace {

// One store implementation to test. The maker gets the test's own directory so a file-backed store
// can keep its file there; the memory store ignores it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> make;
};

class StoreRules : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store = GetParam().make(dir);
        // A fatal failure here makes gtest skip the test body, so the tests can dereference store
        // without checking it.
        ASSERT_TRUE(store);
    }
    // Declared before store, so it is destroyed after it: the store closes its file before the
    // directory is removed.
    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(StoreRules, AbsentKeyReadsCallersDefault) {
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("name", "pupil"), "pupil");
    EXPECT_EQ(store->GetString("name"), "");
}

TEST_P(StoreRules, KeyHoldingAnotherTypeReadsDefault) {
    store->SetInt("i", 5);
    store->SetFloat("f", 1.5f);
    store->SetString("s", "text");

    // The defaults differ from the stored values, so a store that converted 5 to 5.0f or "5" would
    // fail here.
    EXPECT_EQ(store->GetFloat("i", -1), -1);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1), -1);
    // A read of the wrong type must leave the key in place.
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(store->HasKey(key)) << key;
}

TEST_P(StoreRules, SetReplacesValueAndType) {
    store->SetString("k", "old");
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetInt("k"), 3);
    EXPECT_EQ(store->GetString("k", "gone"), "gone");
    store->SetInt("k", 4);
    EXPECT_EQ(store->GetInt("k"), 4);
}

TEST_P(StoreRules, NanIsRefusedAndOldValueKept) {
    store->SetFloat("sens", 2.0f);
    store->SetFloat("sens", std::numeric_limits<float>::quiet_NaN());
    // NaN compares unequal even to itself, so this would also fail if the NaN had been stored.
    EXPECT_EQ(store->GetFloat("sens"), 2.0f);
}

TEST_P(StoreRules, DeleteAllForgetsEverything) {
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 2);  // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, StoreRules,
    testing::Values(Backend{"Memory", [](const TempDir&) { return std::make_unique<MemoryStore>(); }},
                    Backend{"Sqlite",
                            [](const TempDir& d) { return SqliteStore::Open(d / "prefs.sqlite"); }}),
    [](const testing::TestParamInfo<Backend>& info) { return info.param.name; });

TEST(KeyValueStoreCurrent, InMemoryUntilInstalledAndResetByNull) {
    // The current store is shared by the whole process, so this test ends by resetting it.
    KeyValueStore::Current().SetInt("x", 1);
    EXPECT_EQ(KeyValueStore::Current().GetInt("x"), 1);

    auto mine = std::make_unique<MemoryStore>();
    // Taken before the move, which hands ownership to Install and leaves mine null.
    KeyValueStore* raw = mine.get();
    KeyValueStore::Install(std::move(mine));
    EXPECT_EQ(&KeyValueStore::Current(), raw);
    EXPECT_FALSE(KeyValueStore::Current().HasKey("x"));

    KeyValueStore::Install(nullptr);
    // "x" was set in the first default store. Its absence shows that a null install starts an
    // empty store and does not bring the earlier one back.
    EXPECT_FALSE(KeyValueStore::Current().HasKey("x"));
}

}  // namespace
