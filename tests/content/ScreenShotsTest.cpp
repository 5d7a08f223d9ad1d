// The boot screen, the menu and the popups drawn by the real GL renderer, each checked for what
// must be on it; with PRANK_SHOTS_DIR set the pictures are also saved there. Skipped where no
// OpenGL 3.3 context can be made.
#include "ScreensFixture.h"
#include "content/BootScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/AppVersion.h"
#include "screens/Loading.h"
#include "screens/MainMenu.h"
#include "screens/PopupFailed.h"
#include "screens/PopupGameOver.h"
#include "screens/PopupGetCoin.h"
#include "screens/PopupSetting.h"
#include "shell/ChapterNumber.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"
#include "support/GlShots.h"

namespace {

using glshots::SharedDevice;

// Each test brings a screen to a settled state, takes one picture through glshots and checks
// colours in it. The places to look come from the live RectTransforms, so the checks move with the
// layout instead of relying on fixed pixels. Share measures how much of a rectangle is near a
// colour, which suits fills and lettering, and At reads a single point. The skip in SetUp also
// keeps the test body from running, so no test has to ask for the device again.
class ScreenShots : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        if (!SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    PixelImage Shoot(const char* name) { return glshots::Shoot(*engine, *render, name); }
    static RenderColor At(const PixelImage& img, Vector2 p) { return glshots::At(img, p); }
    static Rect ScreenRect(const Component& c) {
        return c.gameObject().GetComponent<RectTransform>()->GetScreenRect();
    }
    static Rect ScreenRect(const Transform& t) {
        return t.gameObject().GetComponent<RectTransform>()->GetScreenRect();
    }
    // The share of pixels inside `r` close to `c`.
    static float Share(const PixelImage& img, const Rect& r, const RenderColor& c, float tolerance = 0.12f) {
        // The tolerance decides how near a colour must be. The tests narrow it to 0.06 where
        // similar browns must be told apart and widen it to 0.25 for the version's text, whose
        // strokes blend with the background.
        return glshots::Share(img, r, c, tolerance);
    }
    // A popup of the chapter, opened and popped in.
    template <class P>
    P& OpenInChapter(Ref<BasePanel> UIManager::*field) {
        // The popup is named by a pointer to member because the UIManager it belongs to exists
        // only after this load; the pointer is applied to the new scene's one.
        Load("Chapter 1");
        QuietClass();
        P& p = *dynamic_cast<P*>((GameManager::Instance().uiManager.get()->*field).get());
        p.gameObject().SetActive(true);
        Seconds(0.6f);
        return p;
    }
    void ExpectHeader(const PixelImage& img, const BasePanel& popup, const RenderColor& colour) {
        const Transform* header = popup.main->Find("Header");
        ASSERT_NE(header, nullptr);
        Rect r = ScreenRect(*header);
        // For a header 1000 wide and 100 high at the origin this is the patch from x 20 to 120 and
        // y 30 to 70, clear of the edges as well.
        r = {r.x + r.w * 0.02f, r.y + r.h * 0.3f, r.w * 0.1f, r.h * 0.4f};  // left of the title
        EXPECT_GT(Share(img, r, colour), 0.9f) << "the header's colour";
    }
};

TEST_F(ScreenShots, TheBootScreen) {
    // Set before the load, so that the boot screen finds it; the label puts a v in front, hence
    // v1.0.0 below.
    AppVersion::Set("1.0.0");
    Load(BootScene::kName);
    Seconds(3);
    const PixelImage img = Shoot("screen-boot");
    const Loading& boot = *Find<Loading>();
    // The yellow sample runs from 5 to 30 % of the bar and the dark one sits at 70 %, both well
    // away from the fill's end at 3 / 8 = 37.5 %, so a few frames more or less change neither.
    const Rect bar = ScreenRect(*boot.loadingImage);
    // 3 of 8 seconds: the bar is yellow up to about 37 % and dark after it.
    EXPECT_GT(Share(img, {bar.x + bar.w * 0.05f, bar.y + bar.h * 0.3f, bar.w * 0.25f, bar.h * 0.4f},
                    RenderColor(1.0f, 0.8f, 0.2f, 1)),
              0.9f);
    const RenderColor empty = At(img, {bar.x + bar.w * 0.7f, bar.y + bar.h * 0.5f});
    // y is the green channel: the fill's yellow has 0.8 there, so a value below 0.5 cannot be the
    // fill.
    EXPECT_LT(empty.y, 0.5f);
    // The title in white letters, the version under the bar.
    const Transform& title = *Find<Canvas>()->transform().Find("Title");
    // Letters cover only part of their rectangle, so 15 % of white is enough here, and 0.2 % for
    // the version.
    EXPECT_GT(Share(img, ScreenRect(title), RenderColor(1, 1, 1, 1), 0.05f), 0.15f);
    EXPECT_EQ(boot.versionTxt->text(), "v1.0.0");
    EXPECT_GT(Share(img, ScreenRect(*boot.versionTxt), RenderColor(1, 1, 1, 1), 0.25f), 0.002f);
    AppVersion::Set("");
}

TEST_F(ScreenShots, TheMenuWithItsFourChaptersAndTheFocusOnTheFirst) {
    Prefs::SAVE_MONEY(1250);
    Load("MainMenu");
    Frames(2);
    // This first press only brings the frame up and does not move on: the frame is looked for
    // round the first card below.
    Key(Key::RightArrow);  // shows where the keys and the pad are
    Seconds(0.2f);
    const PixelImage img = Shoot("screen-menu");
    const MainMenu& menu = *Find<MainMenu>();
    const Button* cards[] = {menu.chapter1Button.get(), menu.chapter2Button.get(), menu.chapter3Button.get(),
                             menu.chapter4Button.get()};
    for (const Button* card : cards) {
        const Rect r = ScreenRect(*card);
        // A strip from 35 to 45 % of the card's height, 4 pixels in from either side; 40 % of it
        // is enough, so a picture or writing in the strip does no harm.
        EXPECT_GT(
            Share(img, {r.x + 4, r.y + r.h * 0.35f, r.w - 8, r.h * 0.1f}, RenderColor(1, 0.98f, 0.94f, 1)),
            0.4f)
            << "a light card";
    }
    // Chapter 2's picture is the monkey: brown fur where the others have a face.
    const Rect pic2 = ScreenRect(*menu.chapter2Button->transform().Find("Picture"));
    const Rect pic1 = ScreenRect(*menu.chapter1Button->transform().Find("Picture"));
    const RenderColor fur{0.5f, 0.32f, 0.18f, 1};
    // The same patch is cut from both pictures, 55 to 70 % across and 45 to 75 % of the height, so
    // a difference in fur can only come from the pictures themselves.
    const Rect head2{pic2.x + pic2.w * 0.55f, pic2.y + pic2.h * 0.45f, pic2.w * 0.15f, pic2.h * 0.3f};
    const Rect head1{pic1.x + pic1.w * 0.55f, pic1.y + pic1.h * 0.45f, pic1.w * 0.15f, pic1.h * 0.3f};
    EXPECT_GT(Share(img, head2, fur, 0.06f), 0.1f);
    EXPECT_LT(Share(img, head1, fur, 0.06f), 0.02f);
    EXPECT_EQ(menu.moneyCountText->text(), "1250");
    // The focus frame's yellow round the first card, just outside its left edge.
    const Rect first = ScreenRect(*cards[0]);
    const Transform* focus = Find<MainMenu>()->transform().Find("FocusFrame");
    ASSERT_NE(focus, nullptr);
    const Rect framed = ScreenRect(*focus);
    EXPECT_LT(framed.x, first.x);
    // Half a pixel inside the frame's left edge, at the middle of the card's height. Yellow shows
    // as high red and green with little blue, which the three limits below ask for.
    const RenderColor frame = At(img, {framed.x + 0.5f, first.y + first.h * 0.5f});
    EXPECT_GT(frame.x, 0.85f);
    EXPECT_GT(frame.y, 0.7f);
    EXPECT_LT(frame.z, 0.4f);
}

TEST_F(ScreenShots, TheVictory) {
    // Any chapter but the last makes the popup offer next, whose green is measured below; the
    // number has to be set before the popup opens.
    ChapterNumber::current = 1;
    PopupGameOver& win = OpenInChapter<PopupGameOver>(&UIManager::popupGameOver);
    const PixelImage img = Shoot("popup-victory");
    ExpectHeader(img, win, RenderColor(0.3f, 0.72f, 0.35f, 1));
    EXPECT_GT(Share(img, ScreenRect(*win.nextButton), RenderColor(0.3f, 0.75f, 0.35f, 1)), 0.5f);
}

TEST_F(ScreenShots, TheDefeat) {
    PopupFailed& lose = OpenInChapter<PopupFailed>(&UIManager::popupFailed);
    const PixelImage img = Shoot("popup-defeat");
    ExpectHeader(img, lose, RenderColor(0.55f, 0.2f, 0.25f, 1));
    const Transform* tag = lose.reviveAllButton->transform().Find("AdTag");
    ASSERT_NE(tag, nullptr);
    EXPECT_GT(Share(img, ScreenRect(*tag), RenderColor(0.98f, 0.8f, 0.2f, 1)), 0.4f) << "the revive is an ad";
}

TEST_F(ScreenShots, TheFreeCoins) {
    PopupGetCoin& offer = OpenInChapter<PopupGetCoin>(&UIManager::popupGetCoin);
    const PixelImage img = Shoot("popup-free-coins");
    ExpectHeader(img, offer, RenderColor(0.95f, 0.68f, 0.15f, 1));
    EXPECT_GT(Share(img, ScreenRect(*offer.closeButton), RenderColor(0.9f, 0.3f, 0.25f, 1)), 0.4f);
}

TEST_F(ScreenShots, TheSettings) {
    // Saved before the popup opens, because the sliders take their values from there.
    SoundManager::Instance().SetSoundFxVolume(0.8f);
    SoundManager::Instance().SetMusicVolme(0.3f);
    PopupSetting& s = OpenInChapter<PopupSetting>(&UIManager::popupSetting);
    const PixelImage img = Shoot("popup-settings");
    ExpectHeader(img, s, RenderColor(0.35f, 0.45f, 0.7f, 1));
    const RenderColor green{0.3f, 0.75f, 0.35f, 1};
    // The sliders' fills end where their values are.
    const Rect sound = ScreenRect(*s.soundSlider), music = ScreenRect(*s.musicSlider);
    // Looks at a column 6 pixels wide round the given share of the slider. Sound at 0.8 is filled
    // at 0.6; music at 0.3 is filled at 0.15 but not at 0.55. Each point keeps at least 0.15 away
    // from the end of its fill.
    auto filled = [&](const Rect& r, float at) {
        return Share(img, {r.x + r.w * at - 3, r.y + r.h * 0.3f, 6, r.h * 0.4f}, green) > 0.5f;
    };
    EXPECT_TRUE(filled(sound, 0.6f));
    EXPECT_TRUE(filled(music, 0.15f));
    EXPECT_FALSE(filled(music, 0.55f));
    EXPECT_GT(Share(img, ScreenRect(s.vibrateOn->transform()), green), 0.5f) << "vibration on";
}

TEST_F(ScreenShots, TheAdBreakNotice) {
    Load("Chapter 1");
    QuietClass();
    UIManager& ui = *GameManager::Instance().uiManager;
    // The notice is opened and its number set by direct calls, without waiting for an ad to fall
    // due. The text still reads 00:03 after the 0.6 seconds, so the label changes by such calls
    // and not by a clock of its own.
    ui.Open5SecPopup();
    ui.SetAdsBreak(3);
    Seconds(0.6f);
    const PixelImage img = Shoot("popup-ad-break");
    const Rect r = ScreenRect(*ui.adsBreakObject->GetComponent<RectTransform>());
    EXPECT_GT(Share(img, {r.x + r.w * 0.03f, r.y + r.h * 0.3f, r.w * 0.05f, r.h * 0.4f},
                    RenderColor(0.75f, 0.15f, 0.2f, 1), 0.15f),
              0.6f);
    EXPECT_EQ(ui.adsBreakText->text(), "ADS IN: 00:03");
}

}  // namespace
