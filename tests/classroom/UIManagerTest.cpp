// The chapter HUD: anger bar and mood, coins, the ad-break countdown and the two buttons.
#include <functional>
#include <vector>

#include "TeacherTest.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "shell/Observer.h"
#include "shell/ScriptedAds.h"

namespace {
// Puts touch input on top of the finished room. The systems and the button's layout come after
// TeacherTest::SetUp, because ui is null before it.
class UIManagerTest : public TeacherTest {
protected:
    void SetUp() override {
        TeacherTest::SetUp();
        // Touches reach the HUD the way a player's finger does.
        engine->AddSystem<InputSystem>();
        engine->AddSystem<EventSystem>();
        engine->AddSystem<UISystem>().SetScreenSize({1920, 1080});
        // The +200 button as the HUD lays it out: a box near the top right corner.
        GameObject& button = ui->add200CoinButton->gameObject();
        auto& rect = button.AddComponent<RectTransform>();
        // Anchor and pivot are both the top right corner. On a 1920 by 1080 screen the box ends at
        // (1820, 980) and measures 160 by 80, so Tap aims at (1740, 940).
        rect.pivot({1, 1});
        rect.Place({1, 1}, {-100, -100}, {160, 80});
        button.AddComponent<Image>();
    }
    // A finger down and up on the middle of this control.
    void Tap(const Component& control) {
        // The control must have a RectTransform, as the pointer is used unchecked. In this
        // fixture's setup that holds for the +200 button, not for the settings button.
        const Vector2 at = control.gameObject().GetComponent<RectTransform>()->GetScreenRect().center();
        Input::InjectTouch(1, at, TouchPhase::Began);
        // A frame runs between down and up, so the press and the release are seen as two separate
        // steps.
        Frames(1);
        Input::InjectTouch(1, at, TouchPhase::Ended);
        Frames(2);  // the end frame, then the touch is gone
    }
};
}  // namespace

TEST_F(UIManagerTest, TheMoodFollowsTheAngerPoints) {
    struct Case {
        int points;
        const char* word;
        Color color;
        uint32_t index;
    };
    // Each mood is tried at both ends of its 40-point band: 39 is still Calm, 40 already
    // Irritated. The last case, 230, lies above the maximum of 200: the mood stays Insane and the
    // bar stops at full.
    const Case cases[] = {
        {0, "Calm", {0, 1, 0, 1}, 0},       {39, "Calm", {0, 1, 0, 1}, 0},
        {40, "Irritated", {1, 1, 0, 1}, 1}, {79, "Irritated", {1, 1, 0, 1}, 1},
        {80, "Angry", {1, 0.6f, 0, 1}, 2},  {119, "Angry", {1, 0.6f, 0, 1}, 2},
        {120, "Furious", {0, 0, 1, 1}, 3},  {159, "Furious", {0, 0, 1, 1}, 3},
        {160, "Insane", {1, 0, 0, 1}, 4},   {230, "Insane", {1, 0, 0, 1}, 4},
    };
    Frames(1);
    for (const Case& c : cases) {
        // Cleared for each case, so the single event counted below belongs to this call.
        analytics->Clear();
        ui->SetAngry(c.points, 200);
        EXPECT_EQ(ui->teacherStatusText->text(), c.word) << c.points;
        EXPECT_EQ(ui->teacherStatusText->color(), c.color) << c.points;
        EXPECT_EQ(ui->statusImage->sprite.value, 100 + c.index) << c.points;
        EXPECT_EQ(ui->statusImageBG->sprite.value, 200 + c.index) << c.points;
        EXPECT_EQ(ui->angryText->text(), std::to_string(c.points));
        ASSERT_EQ(analytics->events().size(), 1u);
        EXPECT_EQ(analytics->events()[0].name, std::string("TEACHER_MOOD_") + c.word)
            << "logged on every call";
        // The word and sprites change at once, but the bar eases, so its check waits: 39 points
        // end at 0.195.
        Seconds(0.55f);
        EXPECT_NEAR(ui->angryProgress->fillAmount(), std::min(1.f, c.points / 200.f), 1e-5f) << c.points;
    }
}

TEST_F(UIManagerTest, TheBarEasesToTheLatestValue) {
    ui->SetAngry(100, 200);
    Seconds(0.25f);
    const float mid = ui->angryProgress->fillAmount();
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 0.5f);
    // The new target has to replace the ease still under way. If the first one went on, the bar
    // would finish at 0.5 instead of 40 / 200 = 0.2.
    ui->SetAngry(40, 200);  // a punishment before the bar got there
    Seconds(0.6f);
    EXPECT_NEAR(ui->angryProgress->fillAmount(), 0.2f, 1e-5f);
}

TEST_F(UIManagerTest, CoinsShowWhereverTheyAreEarnedAndNotAfterTheSceneEnds) {
    Prefs::SAVE_MONEY(120);
    Frames(1);
    EXPECT_EQ(ui->moneyText->text(), "120");
    Prefs::SAVE_MONEY(345);  // any writer of the balance: the bus carries it here
    // No frame runs after the save, so the text must change within the call itself.
    EXPECT_EQ(ui->moneyText->text(), "345");

    auto& listeners = Observer::Instance().dictObserver[std::string(ObserverKey::MoneyChange)];
    const size_t before = listeners.size();
    Destroy(ui->gameObject());
    Frames(1);
    // Exactly one listener must go, the HUD's own, while others on the same key stay. The list is
    // looked up afresh after the frame in which the object is destroyed.
    EXPECT_EQ(Observer::Instance().dictObserver[std::string(ObserverKey::MoneyChange)].size(), before - 1);
    Prefs::SAVE_MONEY(1);  // nobody left to update, and nothing breaks
}

TEST_F(UIManagerTest, TheAdBreakCountdown) {
    const std::pair<int, const char*> cases[] = {
        {5, "ADS IN: 00:05"}, {1, "ADS IN: 00:01"}, {0, "ADS IN: 00:00"}, {10, "ADS IN: 00:10"}};
    for (auto [seconds, text] : cases) {
        ui->SetAdsBreak(seconds);
        EXPECT_EQ(ui->adsBreakText->text(), text);
    }
    Frames(1);
    // Setting the countdown text does not show the panel; only the notification below does.
    EXPECT_FALSE(ui->adsBreakObject->activeSelf());
    Observer::Instance().Notify(ObserverKey::_5SecRemaining);
    EXPECT_TRUE(ui->adsBreakObject->activeSelf());
}

TEST_F(UIManagerTest, TheRewardButtonAsksForTheAdAndTheRewardFliesIntoTheBalance) {
    // The advertisement plays until the test says it was watched.
    ScriptedAds ads;
    Prefs::SAVE_MONEY(50);
    Frames(1);
    audio->ClearRecords();
    Tap(*ui->add200CoinButton);
    EXPECT_EQ(audio->PlayCount(StringConst::SOUND_CLICK), 1);
    EXPECT_EQ(analytics->Count("REWARD_COINS_LEVEL_1"), 1);
    ASSERT_EQ(ads.rewarded.size(), 1u) << "one rewarded advertisement asked for";
    // Longer than the coins' flight, which pays between 0.5 and 0.8 s, so a payment made too early
    // would show here.
    Seconds(2.f);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 50) << "nothing is paid before the ad is watched";

    ads.WatchRewarded();
    // Checked before any frame runs: the coins exist as soon as the ad is reported watched.
    ASSERT_FALSE(flyMoney->moneyList.empty());
    EXPECT_EQ(flyMoney->moneyList[0]->position(), ui->add200CoinButton->transform().position())
        << "the coins set off from the button";
    Seconds(0.5f);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 50);
    Seconds(0.3f);
    // The full 200 arrives in one payment on top of the 50. Ten coin sounds are heard, yet the
    // balance must not grow again in the next second.
    EXPECT_EQ(Prefs::SAVE_MONEY(), 250);
    EXPECT_EQ(ui->moneyText->text(), "250");
    Seconds(1.f);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 250) << "paid once";
    EXPECT_EQ(audio->PlayCount(StringConst::SOUND_COIN_IN), 10);
}

TEST_F(UIManagerTest, WithNoAdToShowTheRewardButtonSaysSoAndPaysNothing) {
    LogCapture log;
    Prefs::SAVE_MONEY(50);
    Frames(1);
    // No ScriptedAds object exists in this test, so the tap finds no ad to play.
    Tap(*ui->add200CoinButton);
    Seconds(2.f);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 50);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no ad available"));
}

TEST_F(UIManagerTest, TheSettingsButtonOpensTheSettings) {
    Frames(1);
    audio->ClearRecords();
    // Pressed directly, because this button has no rect for a touch to land on. The popup was
    // switched off in BuildHud, so being active proves that the press opened it.
    ui->settingButton->Press();
    EXPECT_EQ(audio->PlayCount(StringConst::SOUND_CLICK), 1);
    EXPECT_TRUE(ui->popupSetting->gameObject().activeSelf());
}
