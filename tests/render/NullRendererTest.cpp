/*
 * Checks a renderer that counts draws per frame, and the frame container that feeds it. The first
 * two tests upload resources and read the outcome from returned ids, counters and the captured
 * log; the first also fills a RenderFrame by hand and passes it to Render. The last test needs no
 * renderer: it compares buffer pointers from before and after Clear() to see whether the storage
 * was kept.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/gl/NullRenderer.h"

TEST(NullRenderer, CountsWhatARealBackendWouldDrawEachFrame) {
    LogCapture log;
    NullRenderer r;
    const MeshId box = r.UploadMesh(MakeBox());
    const MeshId ball = r.UploadMesh(MakeSphere());
    ASSERT_TRUE(box);
    ASSERT_TRUE(ball);
    EXPECT_NE(box, ball);
    EXPECT_FALSE(r.UploadMesh(MeshData{}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "mesh"));

    RenderFrame f;
    f.meshes.push_back({box});
    f.meshes.push_back({ball});
    f.meshes.push_back({MeshId{999}});  // never uploaded
    f.outlines.push_back({box});
    f.sprites.resize(3);
    f.particles.resize(40);
    f.AddQuad({0, 0, 10, 10}, RenderColor(1));
    f.AddText({0, 0, 100, 20}, "Score 10", 20, RenderColor(1));
    f.AddText({0, 0, 100, 20}, "", 20, RenderColor(1));  // nothing to draw
    r.Render(f);
    RenderStats s = r.stats();
    EXPECT_EQ(s.frames, 1u);
    // Three meshes were queued, but id 999 matches no upload, so it is skipped and only box and
    // ball count.
    EXPECT_EQ(s.meshDraws, 2u);
    EXPECT_EQ(s.outlineDraws, 1u);
    EXPECT_EQ(s.spriteDraws, 3u);
    EXPECT_EQ(s.particleDraws, 40u);
    EXPECT_EQ(s.uiQuads, 1u);
    EXPECT_EQ(s.uiTexts, 1u);

    // Counts are per frame; a destroyed mesh is no longer drawn.
    r.DestroyMesh(ball);
    f.Clear();
    f.meshes.push_back({box});
    f.meshes.push_back({ball});
    r.Render(f);
    s = r.stats();
    EXPECT_EQ(s.frames, 2u);
    // The frame still lists both ids. Whether a mesh is live is decided at Render, so ball drops
    // out and box alone counts.
    EXPECT_EQ(s.meshDraws, 1u);
    EXPECT_EQ(s.particleDraws, 0u);
    EXPECT_EQ(s.uiTexts, 0u);
    EXPECT_EQ(r.liveMeshes(), 1u);
}

TEST(NullRenderer, TexturesAndScreenshotsFailCleanly) {
    LogCapture log;
    NullRenderer r({640, 360});
    EXPECT_EQ(r.DrawableSize(), glm::ivec2(640, 360));
    const std::vector<uint8_t> pixels(2 * 2 * 4, 255);
    EXPECT_TRUE(r.CreateTexture(2, 2, pixels));
    // Four bytes per pixel: 2x2 needs the 16 bytes given, while 3x2 would need 24 and is refused.
    EXPECT_FALSE(r.CreateTexture(3, 2, pixels));
    EXPECT_FALSE(r.CreateTexture(0, 0, {}));
    EXPECT_EQ(r.liveTextures(), 1u);
    EXPECT_FALSE(r.SavePng(::testing::TempDir() + "never-written.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "never-written.png"));
}

TEST(RenderFrame, RefillingAfterClearReusesStorage) {
    RenderFrame f;
    const auto fill = [&f] {
        for (int i = 0; i < 50; ++i) {
            f.meshes.push_back({MeshId{1}});
            f.particles.push_back({});
            f.AddText({0, 0, 10, 10}, "Anger 120 / 200", 18, RenderColor(1));
        }
    };
    fill();
    const auto* meshes = f.meshes.data();
    const auto* ui = f.ui.data();
    const auto* text = f.uiText.data();
    f.Clear();
    EXPECT_TRUE(f.meshes.empty());
    EXPECT_TRUE(f.ui.empty());
    fill();
    // Same buffers: a steady frame costs no allocations.
    EXPECT_EQ(f.meshes.data(), meshes);
    EXPECT_EQ(f.ui.data(), ui);
    EXPECT_EQ(f.uiText.data(), text);
    EXPECT_EQ(f.TextOf(f.ui[7]), "Anger 120 / 200");

    UiDraw bad = f.ui[0];
    // The offset lies far past the 50 x 15 = 750 characters one fill adds, so TextOf has to check
    // its range and return empty text.
    bad.textOffset = 1u << 30;
    EXPECT_TRUE(f.TextOf(bad).empty());
}
