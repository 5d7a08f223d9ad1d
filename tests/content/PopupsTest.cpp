// The chapter's popups as a player uses them: victory, defeat, free coins, settings and the
// ad-break notice, with what they save, pause, log, play and ask of the ad service.
#include <functional>

#include "ScreensFixture.h"
#include "content/Popups.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "screens/AdsNotReadyNotice.h"
#include "screens/LoadingCanvas.h"
#include "screens/PopupAdsBreak.h"
#include "screens/PopupBusted.h"
#include "screens/PopupFailed.h"
#include "screens/PopupGameOver.h"
#include "screens/PopupGetCoin.h"
#include "screens/PopupSetting.h"
#include "shell/ChapterNumber.h"
#include "shell/Observer.h"
#include "shell/Prefs.h"
#include "shell/ScriptedAds.h"
#include "shell/SoundManager.h"

namespace {

// Each test starts in a loaded Chapter 1 with the class quieted and ui pointing at that scene's
// UIManager. A popup is opened by switching its object on or through the HUD, and its buttons are
// then tapped. What it did is read from ads for banners and ad requests, analytics for logged
// events, Audio() for sounds and Time::timeScale for the pause. RunUntilScene confirms where a
// button leads; popups and UIManager belong to the scene they came from, so a test that goes on
// after a scene change must fetch them again.
class PopupsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Load("Chapter 1");
        QuietClass();
        // A raw pointer into the loaded scene, so it is taken after Load; a test that loads
        // another scene has to take it anew before using it.
        ui = &UI();
    }
    UIManager& UI() const { return *GameManager::Instance().uiManager; }
    template <class P>
    P& Popup(const Ref<BasePanel>& ref) {
        // The HUD's fields are typed BasePanel, so the concrete popup, with its own buttons and
        // hooks, is reached by a downcast; dynamic_cast gives null for any other type.
        P* p = dynamic_cast<P*>(ref.get());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // An empty reference counts as hidden: a missing control fails a check that wants it shown,
    // but passes one that wants it hidden.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }

    // Tests answer its queued rewarded requests by hand and compare its banner counters before and
    // after a step.
    ScriptedAds ads;
    UIManager* ui = nullptr;
};

TEST_F(PopupsTest, TheHudHoldsEveryPopupClosed) {
    for (const Ref<BasePanel>* p :
         {&ui->popupGameOver, &ui->popupFailed, &ui->popupGetCoin, &ui->popupSetting}) {
        ASSERT_TRUE(*p);
        EXPECT_FALSE((*p)->gameObject().activeSelf()) << (*p)->gameObject().name();
        // PopupGetCoin is let off because its buttons lead back into the same chapter; the other
        // three have to hold the overlay, or their way to another scene would have nothing to run
        // through.
        EXPECT_TRUE((*p)->loadingCanvas || dynamic_cast<PopupGetCoin*>(p->get()))
            << (*p)->gameObject().name() << " changes scene through the overlay";
    }
}

TEST_F(PopupsTest, VictoryOffersTheNextChapterUntilTheLastAndLeadsThere) {
    struct Case {
        int chapter;
        bool next;            // next shown (and replay hidden)
        std::string leadsTo;  // where next leads
    };
    // Chapters 1 to 3 lead to the number after them: for 2, current becomes 3, ENTER_LEVEL_3 is
    // logged and the scene is "Chapter 3". Chapter 4 is the last, so replay takes the place of
    // next and the path ends in the menu.
    for (const Case& c : {Case{1, true, "Chapter 2"}, Case{2, true, "Chapter 3"}, Case{3, true, "Chapter 4"},
                          Case{4, false, "MainMenu"}}) {
        SCOPED_TRACE(c.chapter);
        // The first pass is still in the chapter SetUp loaded. Later ones stand where the pass
        // before led, for instance in Chapter 2, and need a fresh Chapter 1 with its closed
        // popups.
        if (ActiveScene() != "Chapter 1") Load("Chapter 1");
        Frames(1);
        ui = &UI();
        // The popup goes by this number and not by the scene: all four cases open it in the
        // Chapter 1 scene and still get different buttons and targets.
        ChapterNumber::current = c.chapter;
        analytics->Clear();
        Audio().ClearRecords();
        ads.interstitials.clear();
        // The banner counters run on through all four passes, unlike the records cleared above, so
        // the checks below compare with these starting values.
        const int mrecShown = ads.mrecShown, mrecHidden = ads.mrecHidden;
        PopupGameOver& win = Popup<PopupGameOver>(ui->popupGameOver);
        win.gameObject().SetActive(true);
        Frames(1);
        EXPECT_EQ(Time::timeScale(), 0.f);
        EXPECT_EQ(ads.mrecShown, mrecShown + 1);
        EXPECT_EQ(Audio().PlayCount(StringConst::SOUND_WIN), 1);
        EXPECT_EQ(analytics->Count("LEVEL_1_WIN"), 1) << "the same name in every chapter";
        EXPECT_EQ(Shown(win.nextButton), c.next);
        EXPECT_EQ(Shown(win.replayButton), !c.next);
        EXPECT_EQ(Shown(win.contentContinue), c.next);
        EXPECT_EQ(Shown(win.endContent), !c.next);

        if (c.next) {
            Tap(*win.nextButton);
            EXPECT_EQ(ChapterNumber::current, c.chapter + 1);
            EXPECT_EQ(analytics->Count("ENTER_LEVEL_" + std::to_string(c.chapter + 1)), 1);
        } else {
            win.OnNextButtonClick();  // hidden, but a wired path must still end somewhere sane
        }
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(ads.mrecHidden, mrecHidden + 1);
        EXPECT_EQ(ads.interstitials.size(), 1u);
        // The overlay is up at once, while the scene itself follows later, within the 2.5 seconds
        // allowed.
        EXPECT_TRUE(ui->loadingCanvas->gameObject().activeSelf());
        EXPECT_TRUE(RunUntilScene(c.leadsTo, 2.5f));
    }
}

TEST_F(PopupsTest, VictoryReplayAndHomeReloadTheChapterOrTheMenu) {
    // Replay is offered for the last chapter only. The scene underneath is still Chapter 1, so
    // arriving in Chapter 4 shows that replay follows the number and does not simply reload the
    // active scene.
    ChapterNumber::current = 4;
    PopupGameOver& win = Popup<PopupGameOver>(ui->popupGameOver);
    win.gameObject().SetActive(true);
    Frames(1);
    Tap(*win.replayButton);
    EXPECT_EQ(analytics->Count("ENTER_LEVEL_4"), 1);
    EXPECT_TRUE(RunUntilScene("Chapter 4", 2.5f));

    // The first popup went with its scene; this one is held by the HUD of the newly loaded Chapter
    // 4.
    PopupGameOver& again = Popup<PopupGameOver>(UI().popupGameOver);
    again.gameObject().SetActive(true);
    Frames(1);
    Tap(*again.homeButton);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(RunUntilScene("MainMenu", 2.5f));
}

TEST_F(PopupsTest, DefeatRevivesOnlyWhenTheAdPaysAndCallsTheFightsHooksInOrder) {
    PopupFailed& lose = Popup<PopupFailed>(ui->popupFailed);
    std::vector<std::string> calls;
    // Both hooks write into one list, so the comparison further down checks their order and that
    // each ran exactly once, not merely that they ran.
    lose.resetStudentStateUI = [&] { calls.push_back("ui"); };
    lose.reviveAll = [&] { calls.push_back("revive"); };
    Audio().ClearRecords();
    lose.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Audio().PlayCount(StringConst::SOUND_LOSE), 1);
    EXPECT_EQ(Time::timeScale(), 0.f);

    Tap(*lose.reviveAllButton);
    ASSERT_EQ(ads.rewarded.size(), 1u);
    // Answering false means the reward was not earned: no hook runs, and the popup stays open with
    // the game paused, so the player can still try again or leave.
    ads.rewarded.back()(false);  // closed early
    // The answered request is taken out by hand, so that the list holds just the one from the next
    // tap.
    ads.rewarded.clear();
    EXPECT_TRUE(lose.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(calls.empty());

    Tap(*lose.reviveAllButton);
    ads.WatchRewarded();
    EXPECT_FALSE(lose.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui", "revive"}));

    lose.gameObject().SetActive(true);
    Frames(1);
    Tap(*lose.homeButton);
    EXPECT_TRUE(RunUntilScene("MainMenu", 2.5f));
}

TEST_F(PopupsTest, FreeCoinsPayTwoHundredWhenTheCoinsLandAndCloseWithoutPaying) {
    PopupGetCoin& offer = Popup<PopupGetCoin>(ui->popupGetCoin);
    // Starting from 50 tells adding from overwriting: 50 + 200 gives 250, while a payment that
    // replaced the balance would leave 200.
    Prefs::SAVE_MONEY(50);
    offer.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.f);
    Tap(*offer.getCoinButton);
    EXPECT_EQ(analytics->Count("REWARD_COINS_LEVEL_1"), 1) << "logged at the click, before any ad";
    ads.WatchRewarded();
    // Two waits on purpose. Ten frames are too few for the coins to arrive, so a payment made
    // straight from the ad's callback would fail the next check; the second after that gives them
    // time to land.
    Frames(10);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 50) << "paid when the coins arrive";
    Seconds(1);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 250);
    EXPECT_EQ(ui->moneyText->text(), "250");
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);

    offer.gameObject().SetActive(true);
    Seconds(0.5f);  // popped in: the corner button stands still under the finger
    // Read once the popup is open, so the difference of one counts only what the close button
    // does.
    const int hidden = ads.mrecHidden;
    Tap(*offer.closeButton);
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_EQ(ads.mrecHidden, hidden + 1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 250);
}

// The medium banner goes with the busted popup by each way out: Continue, B, and the scene going
// from under it; hidden once each time, never without having been shown.
TEST_F(PopupsTest, TheBustedPopupShowsTheMediumBannerAndHidesItOnEveryWayOut) {
    PopupBusted& busted = *ui->popupBusted;
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    // The scene change has to stay last: it takes the chapter away, and busted with it. The two
    // ways before it only close the popup, which the next pass opens again.
    const Way ways[] = {
        {"continue", [&] { Tap(*busted.continueButton); }},
        {"pad B", [&] { Pad(GamepadButton::B); }},
        {"scene change", [&] { ASSERT_TRUE(engine->LoadSceneNow("MainMenu")); }},
    };
    for (const Way& way : ways) {
        const int shown = ads.mrecShown, hidden = ads.mrecHidden;
        busted.gameObject().SetActive(true);
        // Checked with no frame in between, so switching the popup on has to show the banner by
        // itself.
        EXPECT_EQ(ads.mrecShown, shown + 1) << way.name;
        Seconds(0.5f);
        EXPECT_EQ(ads.mrecHidden, hidden) << way.name << ": up while the popup is";
        way.leave();
        Frames(1);
        EXPECT_EQ(ads.mrecHidden, hidden + 1) << way.name;
    }
    // Totals this time, not differences: a banner left up or a hide without a show, in whichever
    // pass, would make the two counts unequal.
    EXPECT_EQ(ads.mrecShown, ads.mrecHidden);
}

TEST_F(PopupsTest, WithNoAdTheRewardedButtonsPayNothingAndSaySo) {
    // The fixture's service stays out until the last line of the test puts it back.
    IAdService::Install(nullptr);  // the stand-in: no ad is ever available
    AdsNotReadyNotice& hud = *UI().GetComponentInChildren<AdsNotReadyNotice>(true);
    // The free coins popup sits below the same UIManager and has a notice of its own, so the
    // search could have met that one first; the checks below need two different notices.
    ASSERT_FALSE(hud.GetComponentInParent<PopupGetCoin>()) << "the HUD's own notice comes first";
    Tap(*ui->add200CoinButton);
    EXPECT_TRUE(hud.label->activeSelf()) << "the +200 button found no ad";
    Seconds(3);
    EXPECT_FALSE(hud.label->activeSelf()) << "the notice goes after a moment";

    PopupGetCoin& offer = Popup<PopupGetCoin>(ui->popupGetCoin);
    offer.gameObject().SetActive(true);
    Frames(1);
    AdsNotReadyNotice& notice = *offer.GetComponentInChildren<AdsNotReadyNotice>(true);
    Tap(*offer.getCoinButton);
    // One second and then two more make the same three the HUD's notice was given, split so that
    // the label is also seen while it is up. The time scale stays 0 throughout, so a timer on game
    // time would never run out.
    Seconds(1);
    EXPECT_TRUE(offer.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Covers both taps: neither the +200 button nor this one may have added to the starting 0.
    EXPECT_EQ(Prefs::SAVE_MONEY(), 0);
    EXPECT_TRUE(notice.label->activeSelf());
    EXPECT_FALSE(hud.label->activeSelf()) << "only the popup in front tells";
    Seconds(2);
    EXPECT_FALSE(notice.label->activeSelf()) << "on real time, while the game is paused";
    IAdService::Install(&ads);
}

TEST_F(PopupsTest, SettingsShowTheSavedValuesAndSaveAndApplyEachChangeAtOnce) {
    // Three different values, saved before the popup opens, so that a slider showing another one's
    // setting is noticed.
    SoundManager::Instance().SetSoundFxVolume(0.3f);
    SoundManager::Instance().SetMusicVolme(0.6f);
    Prefs::SAVE_SETTING_SENSITIVITY(0.2f);
    Tap(*ui->settingButton);
    PopupSetting& s = Popup<PopupSetting>(ui->popupSetting);
    ASSERT_TRUE(s.gameObject().activeSelf()) << "the HUD's settings button opens the settings";
    EXPECT_EQ(Time::timeScale(), 0.f) << "the game is paused while they are open";
    EXPECT_FLOAT_EQ(s.soundSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(s.musicSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(s.sensitivitySlider->value(), 0.2f);
    EXPECT_TRUE(s.vibrateOn->activeSelf());
    EXPECT_FALSE(s.vibrateOff->activeSelf());

    KeyValueStore& store = KeyValueStore::Current();
    // Setting the value runs the slider's change handler. Store and audio source are read straight
    // after, with no frame and no closing of the popup in between, so the handler itself must save
    // and apply.
    s.soundSlider->value(0.5f);
    EXPECT_FLOAT_EQ(store.GetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::Instance().default_audio_source_fx->volume(), 0.5f);
    s.musicSlider->value(0.25f);
    EXPECT_FLOAT_EQ(store.GetFloat(StringConst::SAVE_MUSIC_VOLUME), 0.25f);
    EXPECT_FLOAT_EQ(SoundManager::Instance().default_audio_source_music->volume(), 0.25f);
    s.sensitivitySlider->value(0.8f);
    EXPECT_FLOAT_EQ(Prefs::SAVE_SETTING_SENSITIVITY(), 0.8f);
    // The saved figure is the slider's 0.8 while the camera's is 1.3: the camera uses a scale of
    // its own, so the two must not be expected to be equal.
    EXPECT_FLOAT_EQ(Cam().sensitivity, 1.3f) << "the look controls follow at once";

    Tap(*s.vibrateButton);
    EXPECT_TRUE(SoundManager::IsHapticDisabled());
    // The stored flag is the negative one: 1 means vibration is off, which is why vibrateOff shows
    // next to it.
    EXPECT_EQ(store.GetInt(StringConst::SAVE_DISABLE_HAPTIC), 1);
    EXPECT_FALSE(s.vibrateOn->activeSelf());
    EXPECT_TRUE(s.vibrateOff->activeSelf());
    Tap(*s.vibrateButton);
    EXPECT_FALSE(SoundManager::IsHapticDisabled());

    Key(Key::Escape);
    EXPECT_FALSE(s.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Escape over the chapter opens them again, and their home button leaves for the menu.
    Key(Key::Escape);
    ASSERT_TRUE(s.gameObject().activeSelf());
    Tap(*s.homeButton);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(RunUntilScene("MainMenu", 2.5f));
}

TEST_F(PopupsTest, TheAdBreakNoticePopsInAndIsCounted) {
    // The notice is raised through the observer rather than by a call on the UIManager, so the
    // HUD's subscription to this key is tested as well.
    Observer::Instance().Notify(ObserverKey::_5SecRemaining);
    ASSERT_TRUE(ui->adsBreakObject->activeSelf());
    EXPECT_EQ(analytics->Count("POPUP_AD_BREAK"), 1);
    PopupAdsBreak& notice = *ui->adsBreakObject->GetComponent<PopupAdsBreak>();
    // Measured before a frame has passed, while the animation is still near its start; half a
    // second later it must have reached full size.
    EXPECT_LT(notice.main->localScale().x, 1.f) << "popping in";
    Seconds(0.5f);
    EXPECT_NEAR(notice.main->localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(Time::timeScale(), 1.f) << "the notice does not pause the game";
}

}  // namespace
