// The boss fight's music builds with the hit points she has lost: its layers come in at a third
// and at two thirds lost, fading over a second, at the music channel's volume.
#include <array>

#include "BossFightFixture.h"
#include "bossfight/FightMusic.h"
#include "shell/SoundManager.h"

namespace {

TEST(FightMusicLayers, FollowTheHitPointsLost) {
    struct Case {
        int lost, maxHp, layers;
    };
    const Case cases[] = {{0, 100, 1},   {33, 100, 1},  {34, 100, 2},  {66, 100, 2}, {67, 100, 3},
                          {100, 100, 3}, {150, 100, 3}, {-20, 100, 1}, {5, 0, 1},    {10, 30, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(FightMusic::LayersFor(c.lost, c.maxHp), c.layers) << c.lost << " of " << c.maxHp;
}

class FightMusicTest : public BossFightTest {
protected:
    std::optional<float> Volume(std::string_view clip) const {
        for (const NullAudioBackend::Voice& v : audio->voices())
            if (v.clip && v.clip->name() == clip) return v.volume;
        return std::nullopt;
    }
    std::array<float, FightMusic::kLayers> Volumes() const {
        std::array<float, FightMusic::kLayers> out{};
        for (int i = 0; i < FightMusic::kLayers; ++i)
            out[static_cast<std::size_t>(i)] =
                Volume(FightMusic::kLayerClips[static_cast<std::size_t>(i)]).value_or(-1.0f);
        return out;
    }
};

TEST_F(FightMusicTest, LayersComeInAsTheBossLosesHitPoints) {
    SoundManager::Instance().SetMusicVolme(0.8f);
    LoadFight();
    Frames(2);
    // All three run from the start, in step; only the band is heard.
    using V = std::array<float, FightMusic::kLayers>;
    EXPECT_EQ(Volumes(), (V{0.8f, 0.0f, 0.0f}));
    EXPECT_EQ(Plays("bgm_boss"), 1);
    BF1GameManager& gm = Gm();
    gm.currentBossHP(gm.bossMaxHP * 6 / 10);  // 40 % lost
    Frames(30);
    const V half = Volumes();
    EXPECT_GT(half[1], 0.2f) << "the second layer fades in";
    EXPECT_LT(half[1], 0.6f) << "over a second, not at once";
    Seconds(1.0f);
    EXPECT_EQ(Volumes(), (V{0.8f, 0.8f, 0.0f}));
    gm.currentBossHP(gm.bossMaxHP / 4);  // 75 % lost
    Seconds(1.2f);
    EXPECT_EQ(Volumes(), (V{0.8f, 0.8f, 0.8f}));
    // The music channel's mute silences every layer.
    SoundManager::Instance().SetMusicMute(true);
    Frames(1);
    EXPECT_EQ(Volumes(), (V{0.0f, 0.0f, 0.0f}));
    SoundManager::Instance().SetMusicMute(false);
    // Each layer started once: the fight turns volumes, it never restarts a layer.
    for (std::string_view clip : FightMusic::kLayerClips) EXPECT_EQ(Plays(clip), 1) << clip;
}

}  // namespace
