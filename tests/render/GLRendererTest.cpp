// Drawing tests against a real GL context (Mesa's llvmpipe on CI). Skipped where no context
// can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/gl/CameraMath.h"
#include "platform/render/gl/GLRenderer.h"
#include "platform/render/gl/PixelImage.h"
#include "platform/render/gl/RenderDevice.h"

namespace {

// Probe positions below are worked out for this size, so changing it moves them.
constexpr int kW = 320, kH = 240;

// One hidden window for every GL test, kept until the process ends: destroying the last GL
// window unloads Mesa's driver, and LeakSanitizer then reports the driver's own globals.
RenderDevice* SharedDevice() {
    // Built on the first call only. If no context can be made the pointer stays null, later calls
    // return null without trying again, and callers must check. release() gives up ownership on
    // purpose, so nothing destroys the window.
    static RenderDevice* device = [] {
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

// A test fills frame_, calls Draw and probes pixels of the returned picture. The renderer is
// shared by the suite because it is costly state tied to one window, while meshes and the frame
// are set up afresh for each test, so nothing a test draws reaches the next.
class GLRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a device renderer_ stays null, which SetUp turns into a skip.
        if (SharedDevice()) renderer_ = GLRenderer::Create(*SharedDevice());
    }
    static void TearDownTestSuite() { renderer_.reset(); }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no OpenGL 3.3 context here";
        cube_ = renderer_->UploadMesh(MakeBox());
        plane_ = renderer_->UploadMesh(MakePlane({20, 20}));
        frame_.Clear();
        frame_.camera = CameraDesc{};
        // Five units back from the origin, where most tests put their subject; the default camera
        // looks along +z.
        frame_.camera.position = {0, 0, -5};
        frame_.clearColor = RenderColor(0, 0, 0, 1);
        frame_.light = LightDesc{};
        // Off unless a test asks for them, so colours and draw counts come from the camera pass
        // alone.
        frame_.light.shadows = false;
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after SetUp skipped, and then there are no meshes to free.
        if (!renderer_) return;
        renderer_->DestroyMesh(cube_);
        renderer_->DestroyMesh(plane_);
    }

    // Renders the frame and returns the picture, top row first.
    PixelImage Draw() {
        renderer_->Render(frame_);
        PixelImage img;
        EXPECT_TRUE(renderer_->ReadPixels(img.rgba, img.width, img.height));
        return img;
    }
    // Pixel at UI coordinates (bottom-left origin) as 0..1 colour.
    static RenderColor At(const PixelImage& img, glm::vec2 ui) {
        // The picture is stored top row first while UI y grows upwards, so y is flipped: in a
        // 240-row image UI y 0 is row 239 and UI y 239 is row 0. Fractions are cut off, and the
        // point must lie inside the picture.
        const int x = static_cast<int>(ui.x), y = img.height - 1 - static_cast<int>(ui.y);
        const uint8_t* p = img.At(x, y);
        return RenderColor(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    // The weights add up to 1, so white gives 1 and black 0.
    static float Luma(const RenderColor& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }
    // Alpha is not compared. The default tolerance allows about 7 steps out of 255 per channel.
    static bool Near(const RenderColor& a, const RenderColor& b, float tol = 0.03f) {
        return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
    }
    // Uses the camera as it stands in frame_ now, so set position and rotation before asking for
    // screen points.
    CameraMatrices Camera() const { return ComputeCamera(frame_.camera, renderer_->DrawableSize()); }

    static std::unique_ptr<GLRenderer> renderer_;
    MeshId cube_, plane_;
    RenderFrame frame_;
};

std::unique_ptr<GLRenderer> GLRendererTest::renderer_;

}  // namespace

TEST_F(GLRendererTest, CameraLooksAlongPlusZAndUiOriginIsBottomLeft) {
    ASSERT_EQ(renderer_->DrawableSize(), glm::ivec2(kW, kH));
    const RenderColor red(1, 0, 0, 1), green(0, 1, 0, 1);
    MeshDraw ahead{cube_, glm::translate(glm::mat4(1.0f), {0, 0, 0}), red};
    // Unlit, so the pixel shows the exact colour and can be compared without working out the
    // light.
    ahead.unlit = true;
    // With the camera at z = -5 this cube is 5 units behind it.
    MeshDraw behind{cube_, glm::translate(glm::mat4(1.0f), {0, 0, -10}), RenderColor(0, 0, 1, 1)};
    behind.unlit = true;
    // +x is to the right on screen: a small cube off to the right.
    MeshDraw right{cube_, glm::scale(glm::translate(glm::mat4(1.0f), {2.5f, 0, 0}), glm::vec3(0.5f)), green};
    right.unlit = true;
    frame_.meshes = {ahead, behind, right};
    frame_.AddQuad({0, 0, 12, 12}, RenderColor(1, 1, 0, 1));

    const PixelImage img = Draw();
    EXPECT_TRUE(Near(At(img, {kW / 2.0f, kH / 2.0f}), red));
    EXPECT_TRUE(Near(At(img, WorldToScreen(Camera(), {2.5f, 0, 0})), green));
    EXPECT_TRUE(Near(At(img, {kW - 5.0f, kH - 5.0f}), RenderColor(0, 0, 0, 1))) << "clear colour, nothing behind";
    EXPECT_TRUE(Near(At(img, {4, 4}), RenderColor(1, 1, 0, 1))) << "UI quad at the bottom-left";
    // Just above the 12-pixel quad, so the quad has not been stretched or shifted upwards.
    EXPECT_TRUE(Near(At(img, {4, 20}), RenderColor(0, 0, 0, 1)));
    EXPECT_EQ(renderer_->stats().meshesCulled, 1u) << "the cube behind the camera is culled";
}

TEST_F(GLRendererTest, FrontFacesAreTheOutsideOfLeftHandedMeshes) {
    MeshDraw floor{plane_, glm::mat4(1.0f), RenderColor(1, 1, 1, 1)};
    floor.unlit = true;
    frame_.meshes = {floor};
    // From above the floor faces the camera; from below it is culled away.
    frame_.camera.position = {0, 3, 0};
    // Looking straight down, the usual y up vector would be parallel to the view and give no valid
    // rotation, so z serves as up.
    frame_.camera.rotation = glm::quatLookAtLH(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));
    EXPECT_TRUE(Near(At(Draw(), {kW / 2.0f, kH / 2.0f}), RenderColor(1, 1, 1, 1)));
    frame_.camera.position = {0, -3, 0};
    frame_.camera.rotation = glm::quatLookAtLH(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
    EXPECT_TRUE(Near(At(Draw(), {kW / 2.0f, kH / 2.0f}), RenderColor(0, 0, 0, 1)));
}

TEST_F(GLRendererTest, LightingShadowsAndBatching) {
    frame_.camera.position = {0, 6, -6};
    frame_.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -6, 6)), glm::vec3(0, 1, 0));
    // The light falls one unit to -x for each unit down. The cube's centre is at (1, 1.5, 0), so
    // its shadow is centred at x = 1 - 1.5 = -0.5 on the floor, which is the point probed below.
    frame_.light.direction = glm::normalize(glm::vec3(-1, -1, 0));
    frame_.meshes.push_back({plane_, glm::mat4(1.0f), RenderColor(0.8f, 0.8f, 0.8f, 1)});
    frame_.meshes.push_back(
        {cube_, glm::translate(glm::mat4(1.0f), {1, 1.5f, 0}), RenderColor(0.8f, 0.2f, 0.2f, 1)});
    // The cube's shadow falls to its left (-x) on the floor.
    const glm::vec2 shadowPx = WorldToScreen(Camera(), {-0.5f, 0, 0});
    // Same x but 3 units nearer the camera. The light has no z part, so the shadow stays within
    // the cube's own z range of -0.5 to 0.5 and cannot reach here.
    const glm::vec2 openPx = WorldToScreen(Camera(), {-0.5f, 0, -3});

    const PixelImage unshadowed = Draw();
    frame_.light.shadows = true;
    const PixelImage shadowed = Draw();
    // Compared with the same pixel drawn without shadows, so the floor colour and the light's
    // angle cancel out.
    EXPECT_LT(Luma(At(shadowed, shadowPx)), 0.75f * Luma(At(unshadowed, shadowPx)));
    EXPECT_NEAR(Luma(At(shadowed, openPx)), Luma(At(unshadowed, openPx)), 0.02f) << "open floor unchanged";
    // Light from above at 45 degrees: the top face is brighter than the front (-z) face it misses.
    const glm::vec2 topFace = WorldToScreen(Camera(), {1.0f, 2.0f, 0});
    const glm::vec2 frontFace = WorldToScreen(Camera(), {1.2f, 1.5f, -0.5f});
    EXPECT_GT(Luma(At(shadowed, topFace)), Luma(At(shadowed, frontFace)) + 0.05f);

    // A hundred copies of one mesh: one instanced draw for the camera (shadows off).
    frame_.meshes.clear();
    frame_.light.shadows = false;
    for (int i = 0; i < 100; ++i) {
        // A 10 by 10 grid: i = 57 is column 7, row 5, so x = 7 * 0.4 - 2 = 0.8 and z = 2. Cubes
        // 0.2 wide at a spacing of 0.4 do not overlap.
        const glm::mat4 m = glm::scale(
            glm::translate(glm::mat4(1.0f), {(i % 10) * 0.4f - 2, 0, (i / 10) * 0.4f}), glm::vec3(0.2f));
        frame_.meshes.push_back({cube_, m, RenderColor(0.5f, 0.6f, 0.7f, 1)});
    }
    Draw();
    // meshDraws counts the copies and drawCalls the batches, so the pair shows that nothing was
    // culled and that everything went out in one call.
    EXPECT_EQ(renderer_->stats().meshDraws, 100u);
    EXPECT_EQ(renderer_->stats().drawCalls, 1u);
}

TEST_F(GLRendererTest, OutlineSpritesAndParticlesShowUp) {
    const RenderColor yellow(1, 0.85f, 0.1f, 1);
    MeshDraw box{cube_, glm::mat4(1.0f), RenderColor(0.2f, 0.2f, 0.8f, 1)};
    frame_.meshes = {box};
    // Valid for the whole test, since the camera is not moved again.
    const CameraMatrices cam = Camera();
    // Just outside the cube's silhouette on its right edge.
    const glm::vec2 edge = WorldToScreen(cam, {0.5f, 0, -0.5f}) + glm::vec2(2.0f, 0.0f);
    EXPECT_FALSE(Near(At(Draw(), edge), yellow, 0.1f));
    frame_.outlines.push_back({cube_, glm::mat4(1.0f), yellow, 5.0f});
    EXPECT_TRUE(Near(At(Draw(), edge), yellow, 0.1f));
    frame_.outlines.clear();

    frame_.meshes.clear();
    frame_.sprites.push_back({{-1.5f, 0, 0}, glm::vec2(0.8f), RenderColor(1, 0.5f, 0, 1)});
    frame_.particles.push_back({{1.5f, 0, 0}, 0.8f, RenderColor(0.2f, 0.9f, 1, 1)});
    const PixelImage img = Draw();
    EXPECT_TRUE(Near(At(img, WorldToScreen(cam, {-1.5f, 0, 0})), RenderColor(1, 0.5f, 0, 1)));
    EXPECT_TRUE(Near(At(img, WorldToScreen(cam, {1.5f, 0, 0})), RenderColor(0.2f, 0.9f, 1, 1), 0.1f));
    // A round dot, not a square: its bounding box corner stays clear.
    EXPECT_TRUE(Near(At(img, WorldToScreen(cam, {-1.5f + 0.38f, 0.38f, 0})), RenderColor(0, 0, 0, 1), 0.1f));
}

TEST_F(GLRendererTest, TextLandsWhereLayoutPutsIt) {
    const Rect rect{20, 100, 280, 60};
    frame_.AddText(rect, "Detention!", 36, RenderColor(1, 1, 1, 1), TextAlign::Center, true);
    const PixelImage img = Draw();
    std::vector<PlacedGlyph> glyphs;
    // Same text, size and alignment as the AddText call, so these boxes are where the renderer
    // should have put the glyphs. A change to one call must be made in the other.
    LayoutText("Detention!", {rect, 36, TextAlign::Center, TextVAlign::Middle, true}, glyphs);
    ASSERT_FALSE(glyphs.empty());
    // The bounds start inside out, so the first glyph replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const PlacedGlyph& g : glyphs) {
        x0 = std::min(x0, g.x0), x1 = std::max(x1, g.x1), y0 = std::min(y0, g.y0), y1 = std::max(y1, g.y1);
    }
    // Every lit pixel lies within the laid-out glyph boxes, and plenty are fully white (crisp).
    int lit = 0, solid = 0, stray = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint8_t v = img.At(x, y)[0];
            // Leaves out the background and the faintest edge pixels.
            if (v < 40) continue;
            // Tests the pixel's centre and flips the row into UI coordinates: row 0 of 240 becomes
            // y = 239.5.
            const float ux = x + 0.5f, uy = img.height - 1 - y + 0.5f;
            const bool inside = ux >= x0 && ux <= x1 && uy >= y0 && uy <= y1;
            ++lit;
            if (!inside) ++stray;
            if (v > 250) ++solid;
        }
    }
    EXPECT_EQ(stray, 0);
    EXPECT_GT(lit, 300);
    // Blurred text would still be lit but seldom fully white, so at least a third of the pixels
    // must be.
    EXPECT_GT(solid, lit / 3);
    EXPECT_EQ(renderer_->stats().uiTexts, 1u);
}

TEST_F(GLRendererTest, TextOutlineRimsTheGlyphsAndTheShadowFallsUnderThem) {
    const Rect rect{20, 100, 280, 60};
    std::vector<PlacedGlyph> glyphs;
    LayoutText("Furious", {rect, 36, TextAlign::Center, TextVAlign::Middle, true}, glyphs);
    ASSERT_FALSE(glyphs.empty());
    // Pixels of a colour, and how many of them lie outside the glyph boxes moved by `shift` and
    // grown by `grow`.
    struct Count {
        int all = 0, outside = 0;
    };
    // Takes any colour test as `is`. A pixel counts as outside only if no glyph box, moved and
    // grown, holds it.
    const auto count = [&](const PixelImage& img, auto is, glm::vec2 shift, float grow) {
        Count n;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                // At takes UI coordinates and does the flip itself, so y already grows upwards
                // here, unlike in the loop of the previous test.
                const RenderColor c = At(img, {x, y});
                if (!is(c)) continue;
                ++n.all;
                // Moving the pixel back by `shift` is the same as moving every box forward by it.
                const float ux = x + 0.5f - shift.x, uy = y + 0.5f - shift.y;
                bool in = false;
                for (const PlacedGlyph& g : glyphs)
                    in |= ux >= g.x0 - grow && ux <= g.x1 + grow && uy >= g.y0 - grow && uy <= g.y1 + grow;
                n.outside += !in;
            }
        }
        return n;
    };
    const auto blue = [](const RenderColor& c) { return c.z > 0.8f && c.x < 0.2f && c.y < 0.2f; };
    const auto white = [](const RenderColor& c) { return c.x > 0.8f && c.y > 0.8f && c.z > 0.8f; };
    const auto red = [](const RenderColor& c) { return c.x > 0.5f && c.y < 0.2f && c.z < 0.2f; };

    // t refers to the text inside frame_, so the changes made through it below show up in the next
    // Draw without adding the text again.
    UiDraw& t = frame_.AddText(rect, "Furious", 36, RenderColor(0, 0, 1, 1), TextAlign::Center, true);
    const PixelImage plain = Draw();
    EXPECT_EQ(count(plain, white, {0, 0}, 0).all, 0);
    // The plain letter area is the yardstick for the later counts, so they do not depend on the
    // exact shape of the font.
    const int letters = count(plain, blue, {0, 0}, 0).all;
    ASSERT_GT(letters, 200);

    t.outlineWidth = 3;
    t.outlineColor = RenderColor(1, 1, 1, 1);
    const PixelImage rimmed = Draw();
    // Grown by the outline width of 3 plus half a pixel, because pixel centres are what is tested.
    const Count rim = count(rimmed, white, {0, 0}, 3.5f);
    EXPECT_GT(rim.all, letters / 2) << "a white rim round the blue letters";
    EXPECT_EQ(rim.outside, 0) << "no wider than asked";
    EXPECT_GT(count(rimmed, blue, {0, 0}, 0).all, letters * 2 / 3) << "the letters stay blue, on top";

    t.outlineWidth = 0;
    // Five pixels right and five down, as UI y grows upwards.
    t.shadowOffset = {5, -5};
    t.shadowColor = RenderColor(1, 0, 0, 1);
    const Count shadow = count(Draw(), red, {5, -5}, 0.5f);
    // Only a quarter is asked for, because the letters are drawn over part of their own shadow.
    EXPECT_GT(shadow.all, letters / 4) << "the shadow shows beside the letters";
    EXPECT_EQ(shadow.outside, 0) << "moved by the offset";
}

TEST_F(GLRendererTest, TexturesShowTheRightWayUp) {
    // 2x2, first row on top: red, green / blue, white.
    const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const TextureId tex = renderer_->CreateTexture(2, 2, px, false);
    ASSERT_TRUE(tex);
    // The quad spans 20 to 120, so the 2x2 texture's quarters are centred on 45 and 95. The white
    // tint leaves the texture's colours as they are.
    UiDraw& image = frame_.AddQuad({20, 20, 100, 100}, RenderColor(1));
    image.texture = tex;
    frame_.sprites.push_back({{1.5f, 0, 0}, glm::vec2(1.2f), RenderColor(1), tex});
    const PixelImage img = Draw();
    struct Probe {
        glm::vec2 ui;
        RenderColor colour;
    };
    // The sprite is probed 8 pixels off its centre, up-left for red and down-right for white.
    // These opposite corners would betray a flip in either direction.
    const glm::vec2 s = WorldToScreen(Camera(), {1.5f, 0, 0});
    const Probe probes[] = {{{45, 95}, RenderColor(1, 0, 0, 1)},
                            {{95, 95}, RenderColor(0, 1, 0, 1)},
                            {{45, 45}, RenderColor(0, 0, 1, 1)},
                            {{95, 45}, RenderColor(1, 1, 1, 1)},
                            {s + glm::vec2(-8, 8), RenderColor(1, 0, 0, 1)},
                            {s + glm::vec2(8, -8), RenderColor(1, 1, 1, 1)}};
    for (const Probe& p : probes) {
        EXPECT_TRUE(Near(At(img, p.ui), p.colour)) << p.ui.x << "," << p.ui.y;
    }
    // frame_ still names this texture, so nothing may be drawn from it after this; SetUp clears it
    // for the next test.
    renderer_->DestroyTexture(tex);
}

TEST_F(GLRendererTest, ScreenshotFileMatchesTheFrameTopRowFirst) {
    frame_.AddQuad({0, kH - 10.0f, static_cast<float>(kW), 10}, RenderColor(1, 0, 0, 1));  // top strip
    frame_.AddQuad({0, 0, static_cast<float>(kW), 10}, RenderColor(0, 0, 1, 1));           // bottom strip
    const PixelImage frame = Draw();
    const std::string path = ::testing::TempDir() + "gl-renderer-shot.png";
    ASSERT_TRUE(renderer_->SavePng(path));
    PixelImage file;
    ASSERT_TRUE(ReadPng(path, file));
    // Deleted straight after reading, so a failed check below leaves no file behind.
    std::remove(path.c_str());
    ASSERT_EQ(file.width, kW);
    ASSERT_EQ(file.height, kH);
    // PNG is lossless, so the bytes must match exactly, with no tolerance.
    EXPECT_EQ(file.rgba, frame.rgba);
    EXPECT_EQ(file.At(5, 2)[0], 255) << "the top row of the file is the top of the screen";
    // Row 237 lies in the bottom strip, and byte 2 of a pixel is blue.
    EXPECT_EQ(file.At(5, kH - 3)[2], 255);
}

TEST_F(GLRendererTest, BadInputIsLoggedAndSkipped) {
    LogCapture log;
    EXPECT_FALSE(renderer_->UploadMesh(MeshData{}));
    // Four bytes are a single RGBA pixel, while a 2x2 texture needs 16.
    const std::vector<uint8_t> px(4, 255);
    EXPECT_FALSE(renderer_->CreateTexture(2, 2, px));
    // Ids the renderer never handed out. Both draws are skipped, and the warning carries the id so
    // the culprit can be found.
    frame_.meshes.push_back({MeshId{12345}});
    frame_.outlines.push_back({MeshId{12345}});
    UiDraw& q = frame_.AddQuad({0, 0, 50, 50}, RenderColor(0, 1, 0, 1));
    q.texture = TextureId{777};
    const PixelImage img = Draw();
    EXPECT_EQ(renderer_->stats().meshDraws, 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "12345"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "777"));
    EXPECT_TRUE(Near(At(img, {25, 25}), RenderColor(0, 1, 0, 1))) << "missing texture: drawn plain";
}

TEST(GLRendererAtlas, FrameWithMoreGlyphsThanTheAtlasHoldsStillDrawsAllText) {
    // Outside the fixture SetUp does not run, so the device must be checked here.
    if (!SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    GLRendererOptions ro;
    ro.glyphAtlasSize = 256;  // far too small for the text below: forces a regrow mid-frame
    auto renderer = GLRenderer::Create(*SharedDevice(), ro);
    ASSERT_TRUE(renderer);
    RenderFrame f;
    f.clearColor = RenderColor(0, 0, 0, 1);
    const Rect rect{0, 0, kW, kH};
    // More distinct glyphs than fit in 256x256 at this size; the first three lines are on screen.
    const std::string text = "ABCDEFGHIJ\nKLMNOPQRST\nUVWXYZabcd\nefghijklmn";
    UiDraw& t = f.AddText(rect, text, 56, RenderColor(1, 1, 1, 1), TextAlign::Left);
    t.valign = TextVAlign::Top;
    // Must exist before Render, as the warning is logged while the frame is being drawn.
    LogCapture log;
    renderer->Render(f);
    EXPECT_TRUE(log.Contains("glyph atlas full"));
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    // Each glyph's box holds some lit pixels: none was dropped for lack of atlas room.
    std::vector<PlacedGlyph> glyphs;
    LayoutText(text, {rect, 56, TextAlign::Left, TextVAlign::Top}, glyphs);
    // Four lines of ten letters; the line breaks produce no glyphs.
    ASSERT_EQ(glyphs.size(), 40u);
    int checked = 0;
    for (const PlacedGlyph& g : glyphs) {
        // A box that crosses the screen edge cannot be judged by its pixels.
        if (g.x0 < 0 || g.y0 < 0 || g.x1 > w || g.y1 > h) continue;
        ++checked;
        int lit = 0;
        for (int y = static_cast<int>(g.y0); y < static_cast<int>(g.y1); ++y) {
            for (int x = static_cast<int>(g.x0); x < static_cast<int>(g.x1); ++x) {
                // Rows are stored top first, so y is flipped, and the factor 4 steps over whole
                // RGBA pixels to reach the red byte.
                if (x >= 0 && x < w && y >= 0 && y < h && px[((h - 1 - y) * w + x) * 4] > 128) ++lit;
            }
        }
        EXPECT_GT(lit, 5) << "glyph U+" << std::hex << g.codepoint;
    }
    // Keeps the loop from passing merely because it skipped nearly every glyph.
    EXPECT_GE(checked, 20);
}
