// The four chapters from the player's seat, drawn by the real GL renderer: each room in its own
// paint and light, with its own board. With PRANK_SHOTS_DIR set, the four frames are saved side
// by side as chapters-side-by-side.png. Skipped where no OpenGL 3.3 context can be made.
#include <array>
#include <cstdlib>

#include "ChapterFixture.h"
#include "content/ChapterLook.h"
#include "platform/render/Camera.h"
#include "support/GlShots.h"

namespace {

using glshots::kH;
using glshots::kW;

class ChapterLookShots : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        if (!glshots::SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
};

// The mean colour of a screen rectangle (bottom-left origin).
Vector3 Mean(const PixelImage& img, const Rect& r) {
    Vector3 sum(0);
    int n = 0;
    for (float y = r.y; y < r.yMax(); y += 4)
        for (float x = r.x; x < r.xMax(); x += 4) {
            const RenderColor c = glshots::At(img, {x, y});
            sum += Vector3(c.x, c.y, c.z);
            ++n;
        }
    return n ? sum / static_cast<float>(n) : sum;
}

// Four frames at half size in a two-by-two grid, top-down rows as a PNG wants them.
void SaveSideBySide(const std::array<PixelImage, 4>& shots, const std::string& path) {
    const int w = kW / 2, h = kH / 2;
    std::vector<uint8_t> out(static_cast<std::size_t>(kW) * kH * 4, 255);
    for (int i = 0; i < 4; ++i) {
        const PixelImage& img = shots[static_cast<std::size_t>(i)];
        if (img.width < kW || img.height < kH) continue;
        const int ox = (i % 2) * w, oy = (i / 2) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) sum += img.At(2 * x + dx, 2 * y + dy)[ch];
                    out[(static_cast<std::size_t>(oy + y) * kW + static_cast<std::size_t>(ox + x)) * 4 +
                        static_cast<std::size_t>(ch)] = static_cast<uint8_t>(sum / 4);
                }
    }
    EXPECT_TRUE(WritePng(path, out.data(), kW, kH));
}

TEST_F(ChapterLookShots, EachChapterFromThePlayersSeat) {
    std::array<PixelImage, 4> shots;
    std::array<Vector3, 4> wall{}, board{};
    for (int c = 1; c <= 4; ++c) {
        ASSERT_NE(Load("Chapter " + std::to_string(c)), nullptr);
        QuietClass();
        Seconds(2);
        PixelImage& img = shots[static_cast<std::size_t>(c - 1)];
        img = glshots::Shoot(*engine, *render, nullptr);
        ASSERT_FALSE(img.empty());
        Camera& cam = *Camera::main();
        // Above the board's right half, and its face left of the teacher.
        const Vector2 onWall(cam.WorldToScreenPoint({1.2f, 2.6f, 2.68f}));
        const Vector2 onBoard(cam.WorldToScreenPoint({-0.6f, 1.3f, 2.6f}));
        wall[static_cast<std::size_t>(c - 1)] = Mean(img, {onWall.x - 20, onWall.y - 10, 40, 20});
        board[static_cast<std::size_t>(c - 1)] = Mean(img, {onBoard.x - 10, onBoard.y - 10, 20, 20});
    }
    for (std::size_t a = 0; a < 4; ++a) {
        SCOPED_TRACE("chapter " + std::to_string(a + 1));
        // The board stays a dark board on a lighter wall, whatever the light.
        EXPECT_LT(board[a].x + board[a].y + board[a].z, 1.2f);
        EXPECT_GT(wall[a].x + wall[a].y + wall[a].z, board[a].x + board[a].y + board[a].z + 0.5f);
        for (std::size_t b = a + 1; b < 4; ++b)
            EXPECT_GT(glm::distance(wall[a], wall[b]), 0.03f)
                << "the walls of chapters " << a + 1 << " and " << b + 1;
    }
    // Chapter 1's wall keeps its warm cream: red above blue.
    EXPECT_GT(wall[0].x, wall[0].z + 0.05f);
    if (const char* dir = std::getenv("PRANK_SHOTS_DIR"))
        SaveSideBySide(shots, std::string(dir) + "/chapters-side-by-side.png");
}

}  // namespace
