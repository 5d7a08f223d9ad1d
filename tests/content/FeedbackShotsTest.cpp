// The feedback of hits and dangers drawn by the real GL renderer from the player's seat: the "+N"
// over a hit, the eye of the cue before she turns, the "!" over a classmate's prank and the throw
// button cooling down. Each picture is checked for what must be on it; with PRANK_SHOTS_DIR set
// the pictures are also saved there. Skipped where no OpenGL 3.3 context can be made.
#include <algorithm>

#include "ChapterFixture.h"
#include "classroom/BossAnimation.h"
#include "classroom/ClassmateWarning.h"
#include "classroom/TurnCue.h"
#include "content/ThrowButtonView.h"
#include "platform/render/Camera.h"
#include "player/Ball.h"
#include "player/ObjectPools.h"
#include "screens/FloatingPoints.h"
#include "screens/HeadMarker.h"
#include "shell/DataContainer.h"
#include "support/GlShots.h"

namespace {

using glshots::SharedDevice;

class FeedbackShots : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        if (!SharedDevice()) GTEST_SKIP() << "no OpenGL 3.3 context here";
        Load("Chapter 1");
        QuietClass();
        Look(YawToTeacher(), 8);
    }
    PixelImage Shoot(const char* name) { return glshots::Shoot(*engine, *render, name); }
    static RenderColor At(const PixelImage& img, Vector2 p) { return glshots::At(img, p); }
    // The brightest-yellow share of pixels in a box round `p`, as a check that something golden
    // is drawn there.
    static float Golden(const PixelImage& img, Vector2 p, float half) {
        return glshots::Share(img, Rect{p.x - half, p.y - half, 2 * half, 2 * half},
                              RenderColor(1.0f, 0.86f, 0.2f, 1), 0.2f);
    }
    static Vector2 ScreenOf(const Transform& t) { return Vector2(t.position()); }
};

TEST_F(FeedbackShots, TheAngerPointsRiseFromAHit) {
    Seconds(1);
    Ball* ball = ObjectPools::Instance().GetObject(ObjectType::WaterBall);
    ball->transform().SetParent(nullptr, true);
    ball->transform().position(Teacher().transform().position() + Vector3(0, 1.3f, -0.3f));
    ball->owner = &ThePlayer();
    ball->isHitted = false;
    ball->damage = 12;
    Teacher().OnHitBall(ball);
    Seconds(0.25f);
    FloatingPoints& points = *Find<FloatingPoints>();
    ASSERT_EQ(points.showing(), 1);
    const Text* label = nullptr;
    for (const Ref<Text>& t : points.labels)
        if (t && t->gameObject().activeSelf()) label = t.get();
    ASSERT_NE(label, nullptr);
    const PixelImage img = Shoot("chapter1-hit-points");
    EXPECT_GT(Golden(img, ScreenOf(label->transform()), 24), 0.05f) << "a golden +12 over her";
}

TEST_F(FeedbackShots, AnEyeOverHerHalfASecondBeforeSheTurns) {
    TurnCue& cue = *Find<TurnCue>();
    ASSERT_TRUE(RunUntil(6, [&] { return cue.cueing(); }));
    Seconds(0.2f);
    ASSERT_TRUE(cue.cueing());
    ASSERT_EQ(State(), BossState::Teaching);
    const PixelImage img = Shoot("chapter1-turn-cue");
    // The eye's white round its blue iris, over her head.
    const Vector2 at = ScreenOf(cue.hint->transform());
    const RenderColor white = At(img, at + Vector2(-14, 0));
    EXPECT_GT(std::min({white.x, white.y, white.z}), 0.8f) << "the white of the eye";
    const RenderColor iris = At(img, at + Vector2(-6, 0));
    EXPECT_GT(iris.z, iris.x + 0.2f) << "its blue iris";
}

TEST_F(FeedbackShots, AMarkOverHerWhileAClassmatesPrankFlies) {
    std::vector<ActionItemData>& items = DataContainer::Instance().Items;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const ActionItemData& d) { return d.type != ObjectType::PaperBall; }),
                items.end());
    Seconds(0.5f);
    Find<StudentManager>()->listStudent[2]->thisAnimation->Throw();
    ClassmateWarning& warning = *Find<ClassmateWarning>();
    ASSERT_TRUE(RunUntil(1, [&] { return warning.shown(); }));
    Seconds(0.3f);
    ASSERT_TRUE(warning.shown());
    const PixelImage img = Shoot("chapter1-classmate-warning");
    const RenderColor c = At(img, ScreenOf(warning.marker->transform()) + Vector2(0, 24));
    EXPECT_GT(c.x, c.z + 0.4f) << "the orange disc of the mark";
}

TEST_F(FeedbackShots, TheThrowButtonCoolsDownWithTheThrownItem) {
    TakeFromPanel(ObjectType::PaperBall);
    Frames(2);
    Throw();
    Seconds(0.4f);
    ThrowButtonView& view = *Find<ThrowButtonView>();
    ASSERT_GT(view.cooldownLeft(), 0.3f);
    Shoot("chapter1-throw-cooldown");
    EXPECT_TRUE(view.sweep->gameObject().activeInHierarchy());
}

}  // namespace
