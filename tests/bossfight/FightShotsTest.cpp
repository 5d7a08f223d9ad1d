// The end of the fight drawn by the real GL renderer: the victory popup over the room, with the
// fight's HUD out of the way. Checked for what must be on it; with PRANK_SHOTS_DIR set the picture
// is also saved there. Skipped where no OpenGL 3.3 context can be made.
#include <cstdlib>

#include "BossFightFixture.h"
#include "platform/render/gl/GLRenderer.h"
#include "platform/render/gl/PixelImage.h"
#include "platform/render/gl/RenderDevice.h"
#include "platform/ui/RectTransform.h"
#include "screens/PopupGameOver.h"
#include "shell/ChapterNumber.h"

namespace {

constexpr int kW = 1280, kH = 720;

// One hidden window for the whole run: closing the last GL window unloads the driver, whose own
// globals would then read as leaked.
RenderDevice* SharedDevice() {
    static RenderDevice* device = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderDeviceOptions o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        o.vsync = false;
        o.resizable = false;
        return RenderDevice::Create(o).release();
    }();
    return device;
}

class FightShots : public BossFightTest {
protected:
    void SetUp() override {
        BossFightTest::SetUp();
        if (!SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    PixelImage Shoot(const char* name) {
        PixelImage img;
        std::unique_ptr<GLRenderer> gl = GLRenderer::Create(*SharedDevice());
        if (!gl) {
            ADD_FAILURE() << "the GL renderer did not start";
            return img;
        }
        render->SetRenderer(std::move(gl));
        Frames(1);  // one frame, so the images pick up their textures on the new renderer
        EXPECT_TRUE(render->renderer().ReadPixels(img.rgba, img.width, img.height));
        if (const char* dir = std::getenv("PRANK_SHOTS_DIR"); dir && name)
            render->renderer().SavePng(std::string(dir) + "/" + name + ".png");
        render->SetRenderer(std::make_unique<NullRenderer>(glm::ivec2(kW, kH)));
        return img;
    }
    static Rect ScreenRect(const Component& c) {
        return c.gameObject().GetComponent<RectTransform>()->GetScreenRect();
    }
    // The share of pixels inside `r` close to `c`.
    static float Share(const PixelImage& img, const Rect& r, const RenderColor& c, float tolerance = 0.1f) {
        int hits = 0, all = 0;
        for (float y = r.y + 1; y < r.yMax() - 1; y += 2)
            for (float x = r.x + 1; x < r.xMax() - 1; x += 2) {
                const int px = std::clamp(static_cast<int>(x), 0, img.width - 1);
                const int py = std::clamp(img.height - 1 - static_cast<int>(y), 0, img.height - 1);
                const uint8_t* p = img.At(px, py);
                const RenderColor got = RenderColor(p[0], p[1], p[2], p[3]) / 255.0f;
                ++all;
                hits += std::abs(got.x - c.x) < tolerance && std::abs(got.y - c.y) < tolerance &&
                        std::abs(got.z - c.z) < tolerance;
            }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
    }
};

TEST_F(FightShots, TheVictoryOverTheRoomWithTheHudOutOfTheWay) {
    ChapterNumber::current = 1;
    LoadFight();
    ASSERT_TRUE(PlayOpening());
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
