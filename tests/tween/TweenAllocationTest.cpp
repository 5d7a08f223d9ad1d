// Steady-state tweening must not touch the heap.
#include "support/AllocationCounter.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

using TweenAllocationTest = EngineTest;

TEST_F(TweenAllocationTest, RunningAndRecycledTweensAllocateNothing) {
    engine->AddSystem<TweenManager>();
    std::vector<Transform*> boxes;
    for (int i = 0; i < 40; ++i) boxes.push_back(&GameObject::Create("Box").transform());
    const Vector3 path[] = {{1, 1, 0}, {2, 0, 1}, {3, 1, 2}};
    float sink = 0;
    auto startAll = [&] {
        for (Transform* b : boxes) {
            Tweens::Path(*b, path, 0.3f).OnUpdate([&sink] { sink += 1; });
            Tweens::Rotate(*b, {0, 90, 0}, 0.2f).SetEase(Ease::OutBack);
            Tweens::To(Ref<Object>(b), 0, 1, 0.25f, [&sink](float v) { sink += v; }).SetUpdate(true);
        }
    };
    startAll();  // warms the pool: records and path buffers
    Seconds(0.5f);

    alloc_counter::Begin();
    for (int round = 0; round < 3; ++round) {
        startAll();  // reuses the finished records
        Seconds(0.5f);
    }
    EXPECT_EQ(alloc_counter::End(), 0);
    EXPECT_GT(sink, 0.f);
}

// The case the warm-up above hides: a reserved pool whose slots never carried a path. The first
// path in each slot, and a mix of kinds landing in any slot, must find the buffers already there.
TEST_F(TweenAllocationTest, ReservedPoolTakesFirstPathsWithoutGrowing) {
    TweenManager& tweens = engine->AddSystem<TweenManager>();
    std::vector<Transform*> boxes;
    for (int i = 0; i < 30; ++i) boxes.push_back(&GameObject::Create("Box").transform());
    // The engine's own first-use state (not the tweens') is made before counting.
    Tweens::Scale(*boxes[0], 2.f, 0.01f);
    Frames(2);
    tweens.Reserve(64);
    const Vector3 path[] = {{1, 1, 0}, {2, 0, 1}, {3, 1, 2}, {4, 0, 2}, {5, 1, 1}, {6, 0, 0}};
    float sink = 0;
    LogCapture log;

    alloc_counter::Begin();
    for (Transform* b : boxes) Tweens::Rotate(*b, {0, 90, 0}, 0.2f);
    Seconds(0.3f);
    for (Transform* b : boxes) Tweens::Path(*b, path, 0.3f, PathType::CatmullRom, 20);
    Seconds(0.4f);
    for (Transform* b : boxes)
        Tweens::To(Ref<Object>(b), 0, 1, 0.25f, [&sink](float v) { sink += v; });
    Seconds(0.3f);
    EXPECT_EQ(alloc_counter::End(), 0);
    EXPECT_EQ(tweens.poolSize(), 64u);
    EXPECT_GT(sink, 0.f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenAllocationTest, PathOverThePooledSizeWarnsAndStillPlays) {
    engine->AddSystem<TweenManager>();
    Transform& box = GameObject::Create("Box").transform();
    LogCapture log;
    std::vector<Vector3> path;
    for (size_t i = 0; i < TweenRecord::kPathPoints + 4; ++i)
        path.push_back({static_cast<float>(i + 1), 0, 0});
    Tweens::Path(box, path, 0.5f, PathType::Linear);
    Seconds(0.6f);
    EXPECT_NEAR(box.position().x, path.back().x, 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "over the pooled"));
}
