// The boot screen and the main menu as a player meets them.
#include <vector>

#include "ScreensFixture.h"
#include "content/BootScene.h"
#include "platform/render/Application.h"
#include "screens/AppVersion.h"
#include "screens/Loading.h"
#include "screens/LoadingCanvas.h"
#include "screens/MainMenu.h"
#include "screens/PopupSetting.h"
#include "shell/ChapterNumber.h"
#include "shell/Prefs.h"
#include "shell/ScriptedAds.h"
#include "shell/SoundManager.h"

namespace {

// A launch advertisement that stays up until the test closes it.
class LaunchAd final : public IAdService {
public:
    // Registers a bare pointer as the current ad service, so a test must create the ad before
    // loading the scene that asks for it.
    LaunchAd() { IAdService::Install(this); }
    ~LaunchAd() override { IAdService::Install(nullptr); }
    bool available = true;
    int shown = 0;
    void Close() {
        // The callback is moved out and the member cleared before the call, so a callback that
        // sets a new one does not have it wiped, and a second Close runs nothing.
        Continuation done = std::move(onShowOpenAds);
        onShowOpenAds = nullptr;
        if (done) done();
    }
    void AutoShowInter(bool) override {}
    void StopShowInter() override {}
    void ShowInterstitial(Continuation c) override {
        if (c) c();
    }
    void ShowRewarded(RewardCallback) override {}
    void ShowBannerAll() override {}
    void HideBanner() override {}
    // Only counts the request and leaves onShowOpenAds unrun, which is what keeps the caller
    // waiting until Close.
    void ShowAppOpenAd() override { ++shown; }
    bool IsAdAvailable() const override { return available; }
    void ShowMrec() override {}
    void HideMrec() override {}
};

class BootTest : public ScreensTest {
protected:
    void TearDown() override {
        AppVersion::Set("");
        ScreensTest::TearDown();
    }
};

TEST_F(BootTest, TheBarFillsForEightSecondsThenTheMenuComesUp) {
    AppVersion::Set("2.3.4");
    // Starts from 30 so that the later check for 60 proves the boot scene set the rate itself.
    Application::targetFrameRate(30);
    Load(BootScene::kName);
    Frames(1);
    Loading& boot = *Find<Loading>();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(boot.versionTxt->text(), "v2.3.4");
    Ref<Image> bar = boot.loadingImage;
    Seconds(4);
    // An ASSERT, because the bar belongs to the boot scene and must not be read once that is gone.
    // One frame plus four seconds of eight gives about 0.502, inside the tolerance.
    ASSERT_EQ(ActiveScene(), BootScene::kName);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    // This brings the total to about 7.9 seconds, just short of full; the 0.3 allowed below
    // carries it past eight.
    Seconds(3.9f);
    EXPECT_EQ(ActiveScene(), BootScene::kName) << "no menu before the bar is full";
    EXPECT_TRUE(RunUntilScene("MainMenu", 0.3f)) << "with no launch ad the menu follows at once";
}

TEST_F(BootTest, ALaunchAdThatIsReadyShowsAndTheMenuWaitsForItToClose) {
    LaunchAd ad;
    Load(BootScene::kName);
    Seconds(8.2f);
    EXPECT_EQ(ad.shown, 1);
    Seconds(3);
    EXPECT_EQ(ActiveScene(), BootScene::kName);
    ad.Close();
    EXPECT_TRUE(RunUntilScene("MainMenu", 0.2f));
}

class MenuTest : public ScreensTest {
protected:
    MainMenu& Menu() {
        // Reuses a menu that is already up and otherwise loads one, so a loop that has moved on to
        // a chapter gets a fresh menu. The returned reference lasts only until the next scene
        // load.
        if (!engine->activeScene() || ActiveScene() != "MainMenu") Load("MainMenu");
        Frames(1);
        return *Find<MainMenu>();
    }
};

TEST_F(MenuTest, ItShowsTheSavedCoinsPlaysItsMusicAndShowsTheBanners) {
    ScriptedAds ads;
    Prefs::SAVE_MONEY(1234);
    MainMenu& menu = Menu();
    EXPECT_EQ(menu.moneyCountText->text(), "1234");
    EXPECT_EQ(ads.bannersShown, 1);
    AudioSource& music = *SoundManager::Instance().default_audio_source_music;
    ASSERT_TRUE(music.clip());
    EXPECT_EQ(music.clip()->name(), StringConst::SOUND_BGM_MAIN);
    EXPECT_TRUE(music.isPlaying());
    // Coins won meanwhile show at once.
    Prefs::SAVE_MONEY(1434);
    // No frame runs between the save and this read, so the label has to change within the
    // SAVE_MONEY call.
    EXPECT_EQ(menu.moneyCountText->text(), "1434");
    // Leaving stops the menu's music.
    engine->RegisterScene("Empty", [](Scene&) {});
    Load("Empty");
    Frames(1);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MenuTest, EachChapterButtonStartsItsChapterBehindTheOverlay) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        MainMenu& menu = Menu();
        // Cleared after the menu has loaded, so the later count of one event covers just the tap
        // and the press after it.
        analytics->Clear();
        ChapterNumber::current = 1;
        Button* buttons[] = {menu.chapter1Button.get(), menu.chapter2Button.get(), menu.chapter3Button.get(),
                             menu.chapter4Button.get()};
        Audio().ClearRecords();
        Tap(*buttons[n - 1]);
        EXPECT_EQ(Audio().PlayCount(StringConst::SOUND_CLICK), 1);
        EXPECT_EQ(GameManager::currentChapter, n);
        EXPECT_EQ(analytics->Count("ENTER_LEVEL_" + std::to_string(n)), 1);
        EXPECT_TRUE(menu.transition->gameObject().activeSelf());
        // The overlay takes the touches now, but keys and the pad still reach the buttons: a
        // second press while it loads changes nothing.
        buttons[n % 4]->Press();
        // The extra press went to index n % 4, the next chapter's button: for n = 1 that is
        // chapter 2, for n = 4 it wraps to chapter 1. Had it been let through, the chapter or the
        // event count would differ.
        EXPECT_EQ(GameManager::currentChapter, n);
        EXPECT_EQ(analytics->events().size(), 1u);
        Seconds(1.5f);
        EXPECT_EQ(ActiveScene(), "MainMenu") << "the overlay's bar takes two seconds";
        EXPECT_TRUE(RunUntilScene("Chapter " + std::to_string(n), 1.0f));
        EXPECT_EQ(GameManager::currentChapter, n);
    }
}

TEST_F(MenuTest, TheSettingsOpenByTheButtonOrEscapeAndTheChaptersAnswerTheKeys) {
    MainMenu& menu = Menu();
    PopupSetting& setting = static_cast<PopupSetting&>(*menu.popupSetting);
    EXPECT_FALSE(setting.homeButton) << "there is no game to leave in the menu";
    Tap(*menu.settingButton);
    EXPECT_TRUE(setting.gameObject().activeSelf());
    Key(Key::Escape);
    EXPECT_FALSE(setting.gameObject().activeSelf());
    Pad(GamepadButton::B);
    EXPECT_TRUE(setting.gameObject().activeSelf());
    Pad(GamepadButton::B);
    EXPECT_FALSE(setting.gameObject().activeSelf());
    // A pause left behind by either round of opening and closing would show here as a scale other
    // than 1.
    EXPECT_EQ(Time::timeScale(), 1.f);

    // Right twice from the first chapter, then A: chapter 2. The first press shows the focus.
    Pad(GamepadButton::DPadRight);
    Pad(GamepadButton::DPadRight);
    Pad(GamepadButton::A);
    EXPECT_EQ(GameManager::currentChapter, 2);
    EXPECT_TRUE(RunUntilScene("Chapter 2", 2.5f));
}

}  // namespace

namespace {
TEST_F(MenuTest, WhileAChapterLoadsTheKeysReachNothingUnderTheOverlay) {
    MainMenu& menu = Menu();
    menu.chapter3Button->Press();
    // The chapter must still load afterwards, so the key may neither open the settings nor cancel
    // the change of scene.
    Key(Key::Escape);
    EXPECT_FALSE(menu.popupSetting->gameObject().activeSelf());
    EXPECT_TRUE(RunUntilScene("Chapter 3", 2.5f));
}
}  // namespace
