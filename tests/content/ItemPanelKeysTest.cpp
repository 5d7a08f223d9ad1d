// The item panel and the tutorial with the keys and the pad: Tab or Y slides the panel, the
// panel takes the keys while it is out and Escape closes it before the settings open; under the
// tutorial's dimming a key reaches only the lit control, as a finger does.
#include "ScreensFixture.h"
#include "classroom/Tutorial.h"
#include "platform/ui/FocusNavigator.h"
#include "screens/PopupTutorial.h"
#include "shell/Prefs.h"

namespace {

class ItemPanelKeys : public ScreensTest {
protected:
    void Enter(bool firstRun) {
        Prefs::Save_Complete_Tutorial(!firstRun);
        Load("Chapter 1");
        QuietClass();
        Frames(1);
    }
    void Settle() { Seconds(ActionUI::kSlideTime + 0.1f); }
    Selectable* Focused() {
        FocusNavigator* nav = FocusNavigator::top();
        return nav ? nav->current() : nullptr;
    }
    bool SettingsOpen() { return GameManager::Instance().uiManager->popupSetting->gameObject().activeSelf(); }
};

TEST_F(ItemPanelKeys, TabOrYSlidesThePanelWhichTakesTheKeysUntilEscapeClosesIt) {
    Enter(false);
    ActionUI& panel = ItemPanel();
    Key(Key::Tab);
    Settle();
    ASSERT_TRUE(panel.isShowing);
    EXPECT_EQ(FocusNavigator::top(), panel.navigator.get());
    EXPECT_EQ(Focused(), panel.rows().front()->useButton.get()) << "the focus starts on the first row";
    Key(Key::DownArrow);
    Key(Key::DownArrow);
    EXPECT_EQ(Focused(), panel.rows()[1]->useCoinButton.get()) << "the next row's price";

    Key(Key::Escape);
    EXPECT_FALSE(SettingsOpen()) << "Escape closes the panel first";
    Settle();
    EXPECT_FALSE(panel.isShowing);
    EXPECT_NE(FocusNavigator::top(), panel.navigator.get());
    Key(Key::Escape);
    EXPECT_TRUE(SettingsOpen()) << "and opens the settings once it is away";

    Key(Key::Tab);
    Settle();
    EXPECT_FALSE(panel.isShowing) << "the settings cover the tab";
    Key(Key::Escape);
    Seconds(0.1f);
    ASSERT_FALSE(SettingsOpen());
    Pad(GamepadButton::Y);
    Settle();
    EXPECT_TRUE(panel.isShowing);
    Pad(GamepadButton::B);
    Settle();
    EXPECT_FALSE(panel.isShowing);
}

TEST_F(ItemPanelKeys, TheTutorialIsPlayedWithEnterAloneAndNoOtherKeySkipsItsLitControl) {
    Enter(true);
    Tutorial& tutorial = *Find<Tutorial>();
    PopupTutorial& pages = *tutorial.popupTutorial;
    ASSERT_TRUE(pages.gameObject().activeSelf());
    Key(Key::Escape);
    EXPECT_FALSE(SettingsOpen()) << "the pages keep Escape from the HUD";
    for (size_t i = 0; i < pages.tutorial.size(); ++i) {
        Seconds(0.45f);
        Key(Key::Return);
    }
    ASSERT_FALSE(pages.gameObject().activeSelf());
    ASSERT_EQ(tutorial.tutorialProcess, 1);

    Key(Key::DownArrow);
    EXPECT_EQ(Focused(), ItemPanel().actionButton.get()) << "the lit tab is all the keys can reach";
    Key(Key::Return);
    Settle();
    ASSERT_EQ(tutorial.tutorialProcess, 2);
    Key(Key::Escape);
    Key(Key::Tab);
    Settle();
    EXPECT_TRUE(ItemPanel().isShowing) << "the tab is dimmed while the first row is lit";
    EXPECT_EQ(tutorial.tutorialProcess, 2);
    Key(Key::DownArrow);
    EXPECT_EQ(Focused(), ItemPanel().rows().front()->useButton.get());
    Key(Key::Return);
    EXPECT_EQ(tutorial.tutorialProcess, 3);
    Key(Key::Tab);
    Settle();
    EXPECT_FALSE(ItemPanel().isShowing) << "the lit tab again, by its key";
    EXPECT_EQ(tutorial.tutorialProcess, 4);
}

// Too few coins for a price: the free-coins offer opens over the panel and takes the keys; Escape
// closes it with the game running again and gives the keys back to the panel, still out.
TEST_F(ItemPanelKeys, TheCoinOfferOverThePanelTakesTheKeysAndGivesThemBack) {
    Prefs::SAVE_MONEY(0);
    Enter(false);
    ActionUI& panel = ItemPanel();
    Key(Key::Tab);
    Settle();
    Key(Key::DownArrow);
    Key(Key::DownArrow);
    ASSERT_EQ(Focused(), panel.rows()[1]->useCoinButton.get());
    Key(Key::Return);
    const BasePanel& offer = *GameManager::Instance().uiManager->popupGetCoin;
    ASSERT_TRUE(offer.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    Seconds(0.5f);
    Key(Key::Escape);
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(panel.isShowing) << "the same Escape did not reach the panel";
    EXPECT_EQ(FocusNavigator::top(), panel.navigator.get());
    EXPECT_EQ(Prefs::SAVE_MONEY(), 0);
}

}  // namespace
