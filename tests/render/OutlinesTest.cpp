/*
 * Checks how objects registered with Outlines become outline draws in the collected frame. Each
 * test places boxes, changes the registry or the objects themselves, runs frames and then reads
 * render->frame(). Registration goes through static functions that take a game object, while the
 * draws follow the state of its renderers when a frame runs.
 */
#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "platform/render/Outlines.h"

namespace {

class OutlinesTest : public RenderSceneTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it starts the engine in which the camera object is
        // created.
        RenderSceneTest::SetUp();
        MakeCamera("cam", {0, 2, -6}, {0, 0, 0});
    }
};

TEST_F(OutlinesTest, OutlinedObjectsGetAnOutlinePerMesh) {
    MeshRenderer& chair = MakeBox("chair", {1, 0, 0});
    MeshRenderer& leg = MakeBox("leg", {1, -0.5f, 0}, &chair.transform());  // a part on a child
    MakeBox("desk", {-1, 0, 0});
    EXPECT_FALSE(Outlines::Contains(chair.gameObject()));

    Outlines::Add(chair.gameObject(), {0, 1, 0, 1}, 5);
    EXPECT_TRUE(Outlines::Contains(chair.gameObject()));
    // Only the object passed to Add is registered. The child is reached through its parent, so it
    // gets an outline although Contains is false for it.
    EXPECT_FALSE(Outlines::Contains(leg.gameObject()));
    Frames(1);
    const RenderFrame& f = render->frame();
    ASSERT_EQ(f.outlines.size(), 2u);
    for (const OutlineDraw& o : f.outlines) {
        EXPECT_EQ(o.color, RenderColor(0, 1, 0, 1));
        EXPECT_FLOAT_EQ(o.widthPx, 5);
        // Both boxes share the fixture's cube, so one mesh id fits both draws.
        EXPECT_EQ(o.mesh, chair.mesh->GpuId());
    }
    EXPECT_NEAR(f.outlines[1].model[3].y, -0.5f, 1e-5f);  // the child's own placement
    EXPECT_EQ(renderer->stats().outlineDraws, 2u);

    // Adding again restyles instead of doubling; a switched-off part is not outlined.
    Outlines::Add(chair.gameObject(), {1, 0, 0, 1}, 2);
    leg.enabled(false);
    Frames(1);
    ASSERT_EQ(render->frame().outlines.size(), 1u);
    EXPECT_EQ(render->frame().outlines[0].color, RenderColor(1, 0, 0, 1));
    // count() is the number of registered objects, not of draws: it is 1 here, as it would be with
    // both parts outlined.
    EXPECT_EQ(Outlines::count(), 1);

    // A hidden object keeps its registration but draws nothing until shown again.
    chair.gameObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(render->frame().outlines.empty());
    chair.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(render->frame().outlines.size(), 1u);

    Outlines::Remove(chair.gameObject());
    EXPECT_FALSE(Outlines::Contains(chair.gameObject()));
    Frames(1);
    EXPECT_TRUE(render->frame().outlines.empty());
}

TEST_F(OutlinesTest, DestroyedObjectsDropOut) {
    MeshRenderer& ball = MakeBox("ball", {0, 0, 0});
    Outlines::Add(ball.gameObject());
    Destroy(ball.gameObject());
    Frames(2);
    // Remove was not called; the registry drops a destroyed object by itself.
    EXPECT_EQ(Outlines::count(), 0);
    EXPECT_TRUE(render->frame().outlines.empty());

    LogCapture log;
    MeshRenderer& other = MakeBox("other", {0, 0, 0});
    Outlines::Add(other.gameObject(), Outlines::kDefaultColor, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "width"));
    Frames(1);
    ASSERT_EQ(render->frame().outlines.size(), 1u);
    // The width of -1 is replaced by 3 pixels, so a bad width still gives a visible outline.
    EXPECT_FLOAT_EQ(render->frame().outlines[0].widthPx, 3);
}

}  // namespace
