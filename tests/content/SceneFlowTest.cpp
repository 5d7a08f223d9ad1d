// The whole round a player goes: boot screen, menu, a chapter, the boss room, the victory, the
// next chapter and back to the menu, driven by keys and taps as a player drives it.
#include "ScreensFixture.h"
#include "bossfight/BF1GameManager.h"
#include "screens/BasePanel.h"
#include "screens/PopupSetting.h"
#include "shell/ChapterNumber.h"

namespace {

using SceneFlow = ScreensTest;

TEST_F(SceneFlow, FromTheBootScreenThroughAChapterAndTheBossRoomBackToTheMenu) {
    ASSERT_STREQ(DefaultStartScene(), "Loading");
    Load(DefaultStartScene());
    ASSERT_TRUE(RunUntilScene("MainMenu", 9)) << "the boot bar takes eight seconds";

    Key(Key::Return);  // the first chapter has the focus
    ASSERT_TRUE(RunUntilScene("Chapter 1", 3));
    EXPECT_EQ(analytics->Count("ENTER_LEVEL_1"), 1);
    QuietClass();
    GameManager::Instance().AddPoint(GameManager::kHandOverPoint);
    ASSERT_TRUE(RunUntilScene("Boss Fighter 1", 10)) << "the hand-over at 200";
    EXPECT_EQ(Time::timeScale(), 1.f);

    // The fight's own victory, as it comes up when the boss falls.
    BF1GameManager::Instance().GameComplete();
    ASSERT_TRUE(BF1GameManager::Instance().uimanager->popupGameOver->gameObject().activeSelf());
    Seconds(0.5f);
    EXPECT_EQ(analytics->Count("LEVEL_1_WIN"), 1);
    Pad(GamepadButton::A);  // next has the focus
    ASSERT_TRUE(RunUntilScene("Chapter 2", 3));
    EXPECT_EQ(GameManager::currentChapter, 2);
    EXPECT_EQ(Teacher().gameObject().name(), "MonkeyTeacher");
    EXPECT_EQ(analytics->Count("ENTER_LEVEL_2"), 1);

    Key(Key::Escape);
    PopupSetting& settings = static_cast<PopupSetting&>(*GameManager::Instance().uiManager->popupSetting);
    ASSERT_TRUE(settings.gameObject().activeSelf());
    Seconds(0.5f);
    Tap(*settings.homeButton);
    ASSERT_TRUE(RunUntilScene("MainMenu", 3));
    EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
