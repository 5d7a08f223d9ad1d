/*
 * Checks the typed settings layer against the raw key-value store beneath it, and the change posts
 * it sends. Tests write through one side and read through the other, which pins down both the key
 * names and the stored form of each value. A counter component registered on the money and
 * sensitivity topics shows how many posts a write caused. Each test starts from an empty in-memory
 * store, so defaults and stored values cannot mix between tests.
 */
#include <limits>
#include <set>
#include <string>

#include "ShellTest.h"
#include "platform/store/KeyValueStore.h"
#include "shell/Observer.h"
#include "shell/Prefs.h"
#include "shell/StringConst.h"

namespace {
// Keeps one count per topic, so a post sent under the wrong key shows up as a change in the other
// number.
class Counter : public Component {
public:
    void OnMoney() { ++money; }
    void OnSensitivity() { ++sensitivity; }
    int money = 0;
    int sensitivity = 0;
};

class PrefsTest : public ShellTest {
protected:
    // The base step comes first, so the new store and the engine are in place before the counter's
    // object is created and registered.
    void SetUp() override {
        ShellTest::SetUp();
        counter = &GameObject::Create("counter").AddComponent<Counter>();
        Observer::Instance().AddObserver(ObserverKey::MoneyChange, {*counter, &Counter::OnMoney});
        Observer::Instance().AddObserver(ObserverKey::SensitivityChange, {*counter, &Counter::OnSensitivity});
    }
    // Looks up the installed store on each call instead of holding a reference that a later
    // Install could leave dangling.
    KeyValueStore& store() { return KeyValueStore::Current(); }
    Counter* counter = nullptr;
};

TEST_F(PrefsTest, FirstRunReadsTheDefaults) {
    EXPECT_EQ(Prefs::SAVE_MONEY(), 0);
    EXPECT_FLOAT_EQ(Prefs::SAVE_SETTING_SENSITIVITY(), 0.55f);
    EXPECT_FALSE(Prefs::Save_Complete_Tutorial());
    for (int id : {0, 3, 12}) EXPECT_EQ(Prefs::Get_Item(id), 0) << id;
    EXPECT_FALSE(Prefs::GetBool(StringConst::SAVE_MUTE_MUSIC));
    EXPECT_FALSE(Prefs::GetBool(StringConst::SAVE_DISABLE_HAPTIC));
    // Checked after the reads above, so a getter that saved its default would be caught here.
    EXPECT_FALSE(store().HasKey(StringConst::SAVE_MONEY)) << "reading writes nothing";
}

TEST_F(PrefsTest, BooleansAreStoredAsOneOrZeroAndOnlyOneReadsTrue) {
    Prefs::Save_Complete_Tutorial(true);
    // The fallback -5 is neither 0 nor 1, so a missing key cannot pass for a stored boolean.
    EXPECT_EQ(store().GetInt("Save.Complete.Tutorial", -5), 1);
    EXPECT_TRUE(Prefs::Save_Complete_Tutorial());
    Prefs::Save_Complete_Tutorial(false);
    EXPECT_EQ(store().GetInt("Save.Complete.Tutorial", -5), 0);

    // Written straight to the store, since the setter can produce only 0 and 1. A plain non-zero
    // test would wrongly read 2, -1 and 100 as true.
    for (int stored : {0, 2, -1, 100}) {
        store().SetInt("Save.Complete.Tutorial", stored);
        EXPECT_FALSE(Prefs::Save_Complete_Tutorial()) << stored;
    }
    store().SetString("Save.Complete.Tutorial", "1");
    EXPECT_FALSE(Prefs::Save_Complete_Tutorial()) << "a string is not the int 1";
}

TEST_F(PrefsTest, SettersStoreUnderTheirKeysAndPostOncePerWrite) {
    Prefs::SAVE_MONEY(250);
    EXPECT_EQ(store().GetInt("Money"), 250);
    EXPECT_EQ(counter->money, 1);
    Prefs::SAVE_MONEY(250);
    EXPECT_EQ(counter->money, 2) << "every write posts, even an unchanged value";
    EXPECT_EQ(counter->sensitivity, 0);

    Prefs::SAVE_SETTING_SENSITIVITY(0.8f);
    EXPECT_FLOAT_EQ(store().GetFloat("Save.Sensitivity"), 0.8f);
    EXPECT_EQ(counter->sensitivity, 1);
    // Still 2 from the two money writes, so the sensitivity write did not post on the money topic.
    EXPECT_EQ(counter->money, 2);

    Prefs::Set_Item(12, 4);
    Prefs::Set_Item(0, 7);
    EXPECT_EQ(store().GetInt("Save.Item.12"), 4);
    EXPECT_EQ(store().GetInt("Save.Item.0"), 7);
    EXPECT_EQ(Prefs::Get_Item(12), 4);
    // The id is appended as plain decimal text, sign included, and no range check rejects a
    // negative one.
    EXPECT_EQ(Prefs::ItemKey(-3), "Save.Item.-3");
}

TEST_F(PrefsTest, SensitivityThatIsNotANumberFallsBack) {
    LogCapture log;
    Prefs::SAVE_SETTING_SENSITIVITY(0.7f);
    // NaN must be stopped at the setter: the earlier 0.7 stays and the post count remains at the 1
    // from the first write.
    Prefs::SAVE_SETTING_SENSITIVITY(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Prefs::SAVE_SETTING_SENSITIVITY(), 0.7f);
    EXPECT_EQ(counter->sensitivity, 1) << "an ignored write posts nothing";
    // Goes around the setter, as a damaged save would, so the getter itself has to reject the
    // value and return the default 0.55.
    store().SetFloat("Save.Sensitivity", std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(Prefs::SAVE_SETTING_SENSITIVITY(), 0.55f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sensitivity"));
}

TEST_F(PrefsTest, UseMoneySpendsOnlyWhatTheBalanceCovers) {
    struct Case {
        int balance, amount;
        bool succeeds;
        int after;
        // Kept apart from succeeds because a free purchase changes no balance yet still posts.
        int posts;  // "MoneyChange" posts by UseMoney itself
    };
    const Case cases[] = {
        {100, 40, true, 60, 1},    {100, 100, true, 0, 1},  // all of it
        {100, 0, true, 100, 1},                             // free, but the balance is still written
        {100, 101, false, 100, 0}, {0, 1, false, 0, 0},
        {100, -5, false, 100, 0},  // a negative price would pay the player
    };
    for (const Case& c : cases) {
        Prefs::SAVE_MONEY(c.balance);
        // Taken after the balance is set, because that write posts too. For 100 - 40 the set-up
        // post is left out and only the write of 60 counts, giving 1.
        const int postsBefore = counter->money;
        int success = 0, fail = 0;
        Prefs::UseMoney(
            c.amount, [&] { ++success; }, [&] { ++fail; });
        const std::string what = std::to_string(c.balance) + " - " + std::to_string(c.amount);
        EXPECT_EQ(success, c.succeeds ? 1 : 0) << what;
        EXPECT_EQ(fail, c.succeeds ? 0 : 1) << what;
        EXPECT_EQ(Prefs::SAVE_MONEY(), c.after) << what;
        EXPECT_EQ(counter->money - postsBefore, c.posts) << what;
    }
    // Both outcomes run without actions: 10 - 5 leaves 5, then 50 is more than 5 and is refused,
    // so the balance stays at 5.
    Prefs::SAVE_MONEY(10);
    Prefs::UseMoney(5);  // no actions at all
    Prefs::UseMoney(50);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 5);
}

TEST(StringConstTest, EverySavedKeyIsDistinct) {
    const std::set<std::string_view> keys = {
        StringConst::SAVE_MONEY,
        StringConst::SAVE_SETTING_SENSITIVITY,
        StringConst::SAVE_COMPLETE_TUTORIAL,
        StringConst::SAVE_ITEM_,
        StringConst::SAVE_SOUND_EFFECT_VOLUME,
        StringConst::SAVE_MUSIC_VOLUME,
        StringConst::SAVE_VIDEO_VOLUME,
        StringConst::SAVE_MUTE_MUSIC,
        StringConst::SAVE_MUTE_SOUND_EFFECT,
        StringConst::SAVE_DISABLE_HAPTIC,
    };
    // A set merges equal strings, so two constants sharing a key would give 9. A key added to the
    // list needs this number raised with it.
    EXPECT_EQ(keys.size(), 10u);
}
}  // namespace
