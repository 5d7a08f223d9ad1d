// The end of the fight drawn by the real GL renderer: the victory popup over the room, with the
// fight's HUD out of the way. Checked for what must be on it; with PRANK_SHOTS_DIR set the picture
// is also saved there. Skipped where no OpenGL 3.3 context can be made.
#include "BossFightFixture.h"
#include "platform/ui/RectTransform.h"
#include "screens/PopupGameOver.h"
#include "shell/ChapterNumber.h"
#include "support/GlShots.h"

namespace {

using glshots::SharedDevice;

class FightShots : public BossFightTest {
protected:
    void SetUp() override {
        BossFightTest::SetUp();
        if (!SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    PixelImage Shoot(const char* name) { return glshots::Shoot(*engine, *render, name); }
    static Rect ScreenRect(const Component& c) {
        return c.gameObject().GetComponent<RectTransform>()->GetScreenRect();
    }
    // The share of pixels inside `r` close to `c`.
    static float Share(const PixelImage& img, const Rect& r, const RenderColor& c, float tolerance = 0.1f) {
        return glshots::Share(img, r, c, tolerance);
    }
};

TEST_F(FightShots, TheVictoryOverTheRoomWithTheHudOutOfTheWay) {
    ChapterNumber::current = 1;
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    // The room alone behind the popup: a pupil in green where the button was would pass for it.
    for (const Ref<BF1Student>& s : Gm().listStudents) s->gameObject().SetActive(false);
    Seconds(1);
    Gm().currentBossHP(0);  // the last hit
    ASSERT_TRUE(RunUntil(8, [&] { return Shown(Gm().uimanager->popupGameOver); }));
    Seconds(0.6f);  // popped in
    auto& win = static_cast<PopupGameOver&>(*Gm().uimanager->popupGameOver);
    ASSERT_TRUE(Hud().jumpButton->activeSelf()) << "the player is up: JUMP would show";
    const PixelImage img = Shoot("bossfight-victory");
    EXPECT_GT(Share(img, ScreenRect(*win.nextButton), RenderColor(0.3f, 0.75f, 0.35f, 1)), 0.5f);
    const Transform* header = win.main->Find("Header");
    ASSERT_NE(header, nullptr);
    const Rect h = header->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_GT(Share(img, {h.x + h.w * 0.02f, h.y + h.h * 0.3f, h.w * 0.1f, h.h * 0.4f},
                    RenderColor(0.3f, 0.72f, 0.35f, 1)),
              0.9f);
    // The JUMP button's green, under the popup's dim, is gone with the rest of the HUD.
    const Transform* face = Hud().jumpButton->transform().Find("Face");
    ASSERT_NE(face, nullptr);
    EXPECT_LT(Share(img, face->gameObject().GetComponent<RectTransform>()->GetScreenRect(),
                    RenderColor(0.3f * 0.45f, 0.75f * 0.45f, 0.4f * 0.45f, 1), 0.06f),
              0.1f);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
