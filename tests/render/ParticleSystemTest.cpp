#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "platform/render/ParticleSystem.h"

namespace {

class ParticleTest : public RenderSceneTest {
protected:
    ParticleSystem& MakeEffect(bool playOnAwake = false) {
        GameObject& go = GameObject::Create("fx");
        go.transform().position({0, 1, 0});
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.rateOverTime = 0;
        ps.startLifetime = 1.0f;
        ps.startSpeed = 0;
        ps.randomSeed = 3;
        return ps;
    }
};

TEST_F(ParticleTest, ParticlesLiveTheirLifetimeThenDie) {
    ParticleSystem& ps = MakeEffect();
    ps.startLifetime = {0.5f, 1.0f};
    ps.looping = false;
    ps.duration = 0.2f;
    ps.bursts = {{0.0f, 20}};
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 20);
    EXPECT_TRUE(ps.isPlaying());
    Seconds(0.45f);
    EXPECT_EQ(ps.particleCount(), 20);  // nobody is older than the shortest lifetime yet
    EXPECT_FALSE(ps.isEmitting());      // the 0.2 s cycle is over and does not loop
    Seconds(0.3f);
    const int half = ps.particleCount();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 20);
    Seconds(0.3f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, GameTimeDrivesTheSimulation) {
    ParticleSystem& ps = MakeEffect();
    ps.rateOverTime = 30;
    ps.startSpeed = 2;
    ps.gravityModifier = 1;
    ps.Play();
    Seconds(0.5f);
    const int alive = ps.particleCount();
    EXPECT_NEAR(alive, 15, 1);  // 30 per second for half a second
    std::vector<ParticleDraw> before, after;
    ps.AppendTo(before);

    // At time scale 0 nothing is born, moves or dies.
    Time::timeScale(0);
    Seconds(2);
    EXPECT_EQ(ps.particleCount(), alive);
    ps.AppendTo(after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].position, before[i].position);

    // Back at normal speed they fly and fall again.
    Time::timeScale(1);
    Seconds(0.1f);
    after.clear();
    ps.AppendTo(after);
    float lowest = 10;
    for (const ParticleDraw& p : after) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, 1.0f);
}

TEST_F(ParticleTest, LoopingRateBurstsAndTheFixedBuffer) {
    ParticleSystem& ps = MakeEffect();
    ps.duration = 0.5f;
    ps.looping = true;
    ps.startLifetime = 10;
    ps.bursts = {{0.25f, 5}};
    ps.maxParticles = 12;
    ps.Play();
    Seconds(0.2f);
    EXPECT_EQ(ps.particleCount(), 0);
    Seconds(0.1f);
    EXPECT_EQ(ps.particleCount(), 5);
    Seconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 10);  // once per cycle
    Seconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 12);  // the buffer is full; the rest are dropped
    ps.Emit(100);
    EXPECT_EQ(ps.particleCount(), 12);

    // Stopping lets particles in flight live on; clearing removes them; emitting works stopped.
    ps.Stop();
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.Emit(3);
    EXPECT_EQ(ps.particleCount(), 3);
    Seconds(1);
    EXPECT_EQ(ps.particleCount(), 3);  // not emitting: no burst came
}

TEST_F(ParticleTest, AChangedBufferSizeTakesEffectAtTheNextFrame) {
    ParticleSystem& ps = MakeEffect();
    ps.startLifetime = 10;
    ps.rateOverTime = 60;
    ps.maxParticles = 12;
    ps.Play();
    Seconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 12);
    // Settings filled in while it already plays (no new Play): a smaller buffer drops the
    // surplus, a bigger one takes more.
    ps.maxParticles = 5;
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.maxParticles = 20;
    Seconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 20);
}

TEST_F(ParticleTest, EnablingPlaysFromTheStartAndDisablingClears) {
    ParticleSystem& ps = MakeEffect(true);
    ps.bursts = {{0.0f, 8}};
    ps.looping = false;
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 8);
    // The game restarts an effect by switching its object off and on.
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 8);
    MakeCamera("cam", {0, 1, -5}, {0, 1, 0});
    Frames(1);
    EXPECT_EQ(render->frame().particles.size(), 8u);
    ps.gameObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(render->frame().particles.empty());
}

TEST_F(ParticleTest, ColourAndSizeFollowTheLifetime) {
    ParticleSystem& ps = MakeEffect();
    ps.startColor = ps.startColor2 = {1, 0.5f, 0.5f, 1};
    ps.startSize = 0.2f;
    ps.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {0, 1, 1, 0}}};
    ps.sizeOverLifetimeStart = 1;
    ps.sizeOverLifetimeEnd = 0;
    ps.startLifetime = 2;
    ps.Emit(1);
    Seconds(1);  // half-way through its life
    std::vector<ParticleDraw> d;
    ps.AppendTo(d);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0].color.r, 0.5f, 0.02f);
    EXPECT_NEAR(d[0].color.g, 0.5f, 0.02f);
    EXPECT_NEAR(d[0].color.a, 0.5f, 0.02f);
    EXPECT_NEAR(d[0].size, 0.1f, 0.005f);
}

TEST_F(ParticleTest, BadSettingsFallBackQuietlyButSayWhy) {
    LogCapture log;
    ParticleSystem& ps = MakeEffect();
    ps.maxParticles = -5;
    ps.rateOverTime = NAN;
    ps.duration = 0;
    ps.Play();
    Frames(10);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "maxParticles"));
}

}  // namespace
