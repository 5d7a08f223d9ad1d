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
