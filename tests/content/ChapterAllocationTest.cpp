// Once the class has settled, a chapter frame does not touch the heap (every malloc-family call
// counts, Bullet's included): the teacher at her cycle, the player sweeping the aim across the
// room so the preview lays a new arc every frame, and paper balls thrown up again and again at
// the back of the room, each throw switching a body from kinematic to dynamic and back.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ChapterFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/Ball.h"
#include "player/ObjectPools.h"
#include "shell/Prefs.h"
#include "support/AllocationCounter.h"

namespace {

// Throws each ball up again once it has come down, away from the teacher.
class Juggler : public Component {
public:
    std::vector<Ref<Ball>> balls;
    int throws = 0;

    void Update() override {
        for (size_t i = 0; i < balls.size(); ++i) {
            Ball* b = balls[i].get();
            if (b && (b->body()->isKinematic() || b->transform().position().y < 0.15f))
                Launch(*b, static_cast<int>(i));
        }
    }
    void Launch(Ball& b, int i) {
        b.StopAllCoroutines();  // it never goes back to its pool
        b.Freeze();
        b.transform().position({-3.0f + 0.6f * static_cast<float>(i), 1.0f, -4.2f});
        b.Throw({0.02f * static_cast<float>(i % 3 - 1), 2.6f, 0.4f}, false);
        ++throws;
    }
};

class ChapterAllocation : public ChapterTest {};

TEST_F(ChapterAllocation, SteadyFramesAllocateNothing) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    Load("Chapter 1");
    QuietClass();
    TakeFromPanel();  // a paper ball in the hand, so the preview runs
    // What the headless services keep for tests to read would grow with every sound and event.
    static_cast<NullAudioBackend&>(AudioBackend::Current()).SetRecording(false);
    analytics->SetAnalyticsCollectionEnabled(false);

    Juggler& juggler = GameObject::Create("Juggler").AddComponent<Juggler>();
    for (int i = 0; i < 6; ++i) {
        Ball* b = ObjectPools::Instance().GetObject(ObjectType::PaperBall);
        ASSERT_NE(b, nullptr);
        b->transform().SetParent(nullptr, true);
        juggler.balls.emplace_back(b);
        juggler.Launch(*b, i);
    }
    const float yaw = YawToTeacher();
    int frame = 0;
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            Look(yaw + 8.0f * std::sin(0.05f * static_cast<float>(frame)), 4);
            Frames(1);
        }
    };
    play(20 * 60);  // warm-up: pools, lists and contact caches grow to their working size

    PhysicsWorld& preview = *ThePlayer()._projection->_physicsScene;
    const uint64_t previewSteps = preview.stepCount();
    const int throws = juggler.throws;
    alloc_counter::Begin();
    play(10 * 60);
    EXPECT_EQ(alloc_counter::End(), 0);

    // The frames did the work described above.
    EXPECT_EQ(preview.stepCount() - previewSteps, 10u * 60u * ThePlayer()._projection->listCircle.size())
        << "a new arc every frame";
    EXPECT_GT(juggler.throws - throws, 20);
    EXPECT_EQ(Errors(), "");
}

// The item panel open, a row's cool-down counting down on its button, the aim sweeping: the
// panel neither builds text nor rows from frame to frame.
TEST_F(ChapterAllocation, AnOpenItemPanelWithACoolDownCountingAllocatesNothing) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    Load("Chapter 1");
    QuietClass();
    static_cast<NullAudioBackend&>(AudioBackend::Current()).SetRecording(false);
    analytics->SetAnalyticsCollectionEnabled(false);
    TakeFromPanel();
    TogglePanel();
    ActionItem& poison = Row(ObjectType::Poison);
    Prefs::SAVE_MONEY(poison.data.cost);
    poison.useCoinButton->Press();
    ASSERT_EQ(poison.amount, poison.data.buyQuantity);
    const float yaw = YawToTeacher();
    int frame = 0;
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            Look(yaw + 8.0f * std::sin(0.05f * static_cast<float>(frame)), 4);
            Frames(1);
        }
    };
    poison.UseItem();  // one whole cool-down in the warm-up
    play(20 * 60);
    ASSERT_FALSE(poison.coolingDown());
    poison.UseItem();
    ASSERT_TRUE(poison.coolingDown());
    const std::string before = poison.useButtonText->text();
    alloc_counter::Begin();
    play(8 * 60);
    EXPECT_EQ(alloc_counter::End(), 0);
    EXPECT_NE(poison.useButtonText->text(), before) << "the count went on";
    EXPECT_TRUE(ItemPanel().isShowing);
    EXPECT_TRUE(ThePlayer().currentBall);
    EXPECT_EQ(Errors(), "");
}

// The whole class at play, as in the frame benchmark: classmates take every kind of object from
// the pools and give it back, the mouse walks, routines pile up and end. Rare first uses (a pooled
// copy's first time out, a new peak of routines, an agent joining the crowd) are what this catches,
// so the run is long: a couple of minutes to settle, then one counted. It also caught a new peak
// of touching pairs, the first play of a hidden effect and the first draw of a mesh.
TEST_F(ChapterAllocation, LongClassRunAllocatesNothingOnceSettled) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    Load("Chapter 1");
    static_cast<NullAudioBackend&>(AudioBackend::Current()).SetRecording(false);
    analytics->SetAnalyticsCollectionEnabled(false);
    GameManager& gm = GameManager::Instance();
    ObjectPools& pools = ObjectPools::Instance();
    size_t fewestIdle = SIZE_MAX, mostIdle = 0;
    auto play = [&](int seconds) {
        for (int s = 0; s < seconds; ++s) {
            Frames(60);
            if (gm.currentPoint > 150) gm.currentPoint = 0;  // keep the chapter going
            size_t idle = 0;
            for (const auto& pool : pools.listPool) idle += pool->reusableInstances.size();
            fewestIdle = std::min(fewestIdle, idle);
            mostIdle = std::max(mostIdle, idle);
        }
    };
    play(150);
    fewestIdle = SIZE_MAX;
    mostIdle = 0;
    alloc_counter::Begin();
    play(90);
    EXPECT_EQ(alloc_counter::End(), 0);
    EXPECT_LT(fewestIdle, mostIdle) << "the classmates took nothing from the pools";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
