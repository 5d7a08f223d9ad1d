// The ads as the player sees them, drawn by the real GL renderer over chapter 1 and checked for
// what must be on them: an interstitial with its countdown, a rewarded ad counting down, the
// banner along the bottom edge, the main menu's native view with its "Ad" badge, and the consent
// form. With PRANK_SHOTS_DIR set the pictures are saved there. Skipped where no OpenGL 3.3 context exists.
#include <functional>

#include "AdsFixture.h"
#include "ads/ConsentForm.h"
#include "ads/NativeAdsItem.h"
#include "content/MainMenuScene.h"
#include "platform/ui/Image.h"
#include "screens/BasePanel.h"
#include "support/GlShots.h"

namespace {

using glshots::kW;
using glshots::SharedDevice;

// Each test brings an ad on screen, draws one frame into an image and measures what share of an
// element's rectangle has an expected colour. That tolerates small drawing differences that an
// exact picture comparison would not.
class AdShots : public AdsTest {
protected:
    // A skip raised in SetUp keeps the test body from running, so the tests need no check for a
    // device themselves.
    void SetUp() override {
        AdsTest::SetUp();
        if (!SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    // Passing false starts without consent given, which the consent form test needs.
    void Start(bool consented = true) {
        Build("latency=0.2", consented);
        Load("Chapter 1");
        QuietClass();
    }
    PixelImage Shoot(const char* name) { return glshots::Shoot(*engine, *render, name); }
    // Share of the pixels of a UI element's screen rectangle that pass `test`.
    static float Share(const PixelImage& img, const Transform& element,
                       const std::function<bool(RenderColor)>& test) {
        // The rectangle is cut to whole pixels with the far edge left out: x from 10.6 to 20.2
        // covers columns 10 to 19.
        const Rect r = element.gameObject().GetComponent<RectTransform>()->GetScreenRect();
        int hits = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                // Pixels off the image are left out of both counts, so a partly hidden element is
                // judged by its visible part. If nothing is visible the share is 0.
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                // Screen y grows upward from the bottom edge while image rows run downward, so y =
                // 0 reads the last row, height - 1.
                const uint8_t* p = img.At(x, img.height - 1 - y);
                // Bytes are scaled to 0..1 for the colour tests; a passing pixel adds 1.
                hits += test(RenderColor(p[0], p[1], p[2], p[3]) / 255.0f);
                ++all;
            }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
    }
    // A strong red and green with little blue: bytes (255, 200, 40) give about (1, 0.78, 0.16) and
    // pass, while white fails on blue.
    static bool Yellow(RenderColor c) { return c.x > 0.85f && c.y > 0.65f && c.z < 0.35f; }
    // The sum limit means an average below 0.3: grey 76 sums to 0.894 and passes, 77 sums to 0.906
    // and fails.
    static bool Dark(RenderColor c) { return c.x + c.y + c.z < 0.9f; }
    static bool Reddish(RenderColor c) { return c.x > 0.55f && c.y < 0.4f && c.z < 0.4f; }
    static bool Green(RenderColor c) { return c.y > 0.6f && c.x < 0.45f && c.z < 0.5f; }
    // A missing part fails the test but returns the root instead of dereferencing null, so the
    // remaining checks still run, measuring the root.
    static const Transform& Part(const Transform& root, std::string_view path) {
        const Transform* t = root.Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? *t : root;
    }
};

TEST_F(AdShots, AnInterstitialWithItsCountdown) {
    Start();
    Ads().timeShowAds = 3;
    Ads().AutoShowInter(true);
    // The countdown text expected below depends on this time together with the 3 set above; change
    // them together.
    Seconds(4.2f);
    ASSERT_TRUE(Player().playing());
    ASSERT_EQ(Player().kind(), HouseAdScreen::Kind::Interstitial);
    EXPECT_EQ(Player().countdown->text(), "Close in 4");
    const PixelImage img = Shoot("ad-interstitial");
    const Transform& card = Part(Player().root->transform(), "Card");
    EXPECT_GT(Share(img, Part(card, "Picture/AdBadge"), Yellow), 0.5f) << "the Ad badge";
    // The limit is low because glyph strokes fill only a small part of a text rectangle, unlike
    // the filled badge and button.
    EXPECT_GT(Share(img, Player().countdown->transform(), Reddish), 0.02f) << "the countdown is written";
    EXPECT_GT(Share(img, Part(card, "CallToAction"), Green), 0.6f);
    EXPECT_FALSE(Player().closeButton->interactable()) << "not closable yet";
}

TEST_F(AdShots, ARewardedAdCountingDown) {
    Start();
    Seconds(1);
    // The result callback is empty because only the picture and labels are under test.
    Ads().ShowRewarded([](bool) {});
    Seconds(3.2f);
    ASSERT_TRUE(Player().playing());
    EXPECT_EQ(Player().countdown->text(), "Reward in 12 s");
    EXPECT_EQ(Player().kindLabel->text(), "REWARDED AD");
    const PixelImage img = Shoot("ad-rewarded");
    EXPECT_GT(Share(img, Player().countdown->transform(), Reddish), 0.02f);
    EXPECT_GT(Share(img, Part(Player().root->transform(), "Card/Picture/AdBadge"), Yellow), 0.5f);
}

TEST_F(AdShots, ABannerAlongTheBottomOverTheChapter) {
    Start();
    Seconds(1.5f);
    // Loading and showing are separate steps: the banner must have loaded before it is asked to
    // show.
    ASSERT_TRUE(Ads().bannerAdLoaded);
    Ads().ShowBannerAll();
    Seconds(0.5f);
    HouseBannerSlot& slot = *Net().bottomBanner;
    ASSERT_TRUE(slot.visible());
    const PixelImage img = Shoot("ad-banner");
    const Transform& root = slot.root->transform();
    const Rect r = root.gameObject().GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_NEAR(r.w, kW, 1) << "as wide as the screen";
    EXPECT_NEAR(r.y, 0, 1) << "on the bottom edge";
    // White here means a channel average above 0.9. Less than half is enough, as the badge and
    // text lie in the same rectangle.
    EXPECT_GT(Share(img, root, [](RenderColor c) { return c.x + c.y + c.z > 2.7f; }), 0.4f)
        << "a white strip";
    EXPECT_GT(Share(img, Part(root, "AdBadge"), Yellow), 0.5f);
    EXPECT_FALSE(slot.headline->text().empty());
}

TEST_F(AdShots, ANativeViewWithItsAdBadge) {
    // Start() is not used because it loads chapter 1; the menu scene has to be registered before
    // it can be loaded by name.
    engine->RegisterScene(MainMenuScene::kName, MainMenuScene::Build);
    Build("latency=0.2");
    Load(MainMenuScene::kName);
    Seconds(4);
    NativeAdsItem* view = Find<NativeAdsItem>();
    ASSERT_NE(view, nullptr);
    // Stops here if the loaded part is not active, since the badge, button and heading measured
    // below are judged on it.
    ASSERT_TRUE(view->adsLoaded->activeSelf());
    EXPECT_FALSE(view->headingText->text().empty());
    EXPECT_FALSE(view->callToActionText->text().empty());
    const PixelImage img = Shoot("ad-native");
    const Transform& loaded = view->adsLoaded->transform();
    EXPECT_GT(Share(img, Part(loaded, "AdBadge"), Yellow), 0.5f);
    EXPECT_GT(Share(img, Part(loaded, "Download"), Green), 0.5f);
    EXPECT_GT(Share(img, view->headingText->transform(), Dark), 0.02f);
}

TEST_F(AdShots, TheConsentForm) {
    Start(false);
    Frames(3);
    ConsentForm& form = *Net().consentForm;
    ASSERT_TRUE(form.isOpen());
    const PixelImage img = Shoot("ad-consent");
    const Transform& main = Part(form.root->transform(), "Main");
    EXPECT_GT(Share(img, Part(main, "Title"), Dark), 0.03f);
    EXPECT_GT(Share(img, Part(main, "AcceptAll"), Green), 0.5f);
    // Looks for a muted button: red and blue nearly equal and red below 0.6. Mid grey at 0.5
    // passes, white at 1.0 does not.
    EXPECT_GT(Share(img, Part(main, "RejectAll"),
                    [](RenderColor c) { return std::abs(c.x - c.z) < 0.1f && c.x < 0.6f; }),
              0.5f);
}

}  // namespace
