// The game's particle looks, filled into the engine's generic settings. Each must play exactly as
// it did when the looks were built into the particle system: the reference traces below were
// taken from that code (same seed, same pose, same steps), so a changed number shows as a changed
// trace.
#include <gtest/gtest.h>

#include "content/ParticlePresets.h"
#include "support/EngineTest.h"

namespace {

struct Sample {
    int frame;
    int count;
    Vector3 position;  // summed over the drawn particles
    float size;
    glm::vec4 color;
};

struct Look {
    const char* name;
    ParticlePresets::Fill fill;
    int maxParticles;
    Sample samples[3];
};

const Look kLooks[] = {
    {"HitSparks",
     ParticlePresets::HitSparks,
     56,
     {{4, 32, {16.66049f, 32.07590f, -62.43491f}, 2.70354f, {32.00000f, 26.51436f, 13.76258f, 32.00000f}},
      {20, 25, {13.87813f, 19.38869f, -47.06396f}, 0.98350f, {25.00000f, 10.56320f, 2.18851f, 8.66308f}},
      {50, 0, {0, 0, 0}, 0, {0, 0, 0, 0}}}},
    {"Fire",
     ParticlePresets::Fire,
     64,
     {{4, 3, {1.37986f, 3.01849f, -5.83586f}, 0.67168f, {3.00000f, 2.15840f, 0.59541f, 2.68988f}},
      {20, 15, {7.55198f, 17.14272f, -29.36150f}, 3.04422f, {14.88977f, 8.25129f, 1.71587f, 12.89362f}},
      {50, 35, {19.88153f, 48.47888f, -67.16640f}, 5.33103f, {28.41451f, 11.15210f, 1.89742f, 20.75252f}}}},
    {"Bees",
     ParticlePresets::Bees,
     32,
     {{4, 8, {3.72871f, 7.33018f, -15.57576f}, 0.82071f, {5.77632f, 4.38573f, 0.55292f, 1.53571f}},
      {20, 10, {4.39198f, 8.91427f, -18.74560f}, 1.05072f, {7.49229f, 5.74802f, 0.72137f, 9.03457f}},
      {50, 14, {6.33080f, 12.36217f, -26.43576f}, 1.49658f, {10.87933f, 8.42867f, 1.05326f, 13.28709f}}}},
    {"Lightning",
     ParticlePresets::Lightning,
     96,
     {{4, 13, {5.94485f, 14.48947f, -25.51372f}, 1.16782f, {9.65065f, 11.27847f, 13.00000f, 12.70754f}},
      {20, 37, {16.91077f, 40.94394f, -69.91793f}, 2.68221f, {21.18774f, 27.16525f, 37.00000f, 27.46042f}},
      {50, 39, {20.37829f, 37.69204f, -76.48220f}, 2.84385f, {22.29310f, 28.20347f, 39.00000f, 26.84243f}}}},
    {"Splash",
     ParticlePresets::Splash,
     48,
     {{4, 36, {19.20706f, 39.63760f, -70.39853f}, 3.31981f, {17.75252f, 27.71438f, 36.00000f, 33.84477f}},
      {20, 36, {24.61326f, 43.94431f, -63.93296f}, 3.31981f, {17.75252f, 27.71438f, 36.00000f, 31.95019f}},
      {50, 6, {6.90197f, -1.80190f, -8.52008f}, 0.55653f, {3.09669f, 4.72252f, 6.00000f, 0.69614f}}}},
};

class ParticlePresetsTest : public EngineTest {
protected:
    // A tilted effect away from the origin, so the shape's axis and the simulation space count.
    ParticleSystem& MakeEffect() {
        GameObject& go = GameObject::Create("fx");
        go.transform().position({0.5f, 1, -2});
        go.transform().eulerAngles({20, 40, 0});
        return go.AddComponent<ParticleSystem>();
    }

    // Plays the effect from a fixed seed, stepping it by hand, and compares it with the reference.
    static void ExpectTrace(ParticleSystem& ps, const Look& look) {
        ps.randomSeed = 12345;
        ps.Play();
        EXPECT_EQ(ps.maxParticles, look.maxParticles);
        int frame = 0;
        std::vector<ParticleDraw> drawn;
        for (const Sample& want : look.samples) {
            while (frame < want.frame) {
                ps.Simulate(1.f / 60.f);
                ++frame;
            }
            SCOPED_TRACE(std::string(look.name) + " at frame " + std::to_string(frame));
            drawn.clear();
            ps.AppendTo(drawn);
            Sample got{frame, ps.particleCount(), Vector3(0), 0, glm::vec4(0)};
            for (const ParticleDraw& p : drawn) {
                got.position += p.position;
                got.size += p.size;
                got.color += glm::vec4(p.color.r, p.color.g, p.color.b, p.color.a);
            }
            ASSERT_EQ(got.count, want.count);
            EXPECT_LT(glm::distance(got.position, want.position), 2e-3f);
            EXPECT_NEAR(got.size, want.size, 1e-4f);
            EXPECT_LT(glm::distance(got.color, want.color), 1e-3f);
        }
    }
};

TEST_F(ParticlePresetsTest, EachLookPlaysAsItAlwaysHas) {
    for (const Look& look : kLooks) {
        ParticleSystem& ps = MakeEffect();
        look.fill(ps);
        ExpectTrace(ps, look);
        Destroy(ps.gameObject());
    }
}

TEST_F(ParticlePresetsTest, ALookFilledOverAnotherKeepsNothingOfIt) {
    const size_t n = std::size(kLooks);
    for (size_t i = 0; i < n; ++i) {
        ParticleSystem& ps = MakeEffect();
        kLooks[(i + 1) % n].fill(ps);
        kLooks[(i + 3) % n].fill(ps);
        kLooks[i].fill(ps);
        ExpectTrace(ps, kLooks[i]);
        Destroy(ps.gameObject());
    }
}

TEST_F(ParticlePresetsTest, EveryLookShowsParticlesAndStaysInItsBuffer) {
    for (const Look& look : kLooks) {
        GameObject& go = GameObject::Create("fx");
        go.transform().position({0, 1, 0});
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        look.fill(ps);
        ps.Play();
        int most = 0;
        std::vector<ParticleDraw> d;
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            most = std::max(most, ps.particleCount());
            d.clear();
            ps.AppendTo(d);
            for (const ParticleDraw& p : d) {
                // Nothing flies off: every effect stays within a few metres of where it plays.
                ASSERT_LT(glm::distance(p.position, Vector3(0, 1, 0)), 6.0f) << look.name;
                ASSERT_GT(p.size, 0.0f);
            }
        }
        EXPECT_GT(most, 3) << look.name;
        EXPECT_LE(most, ps.maxParticles) << look.name;
        Destroy(go);
    }
}

}  // namespace
