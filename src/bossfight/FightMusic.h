#pragma once
// The boss fight's music builds as she loses hit points: the band plays from the start, the
// brass and a busier beat come in once she has lost a third, the lead once she has lost two
// thirds. The three layers are loops of one length started in step; the fight only turns each
// layer's volume up or down (over a second), following the music channel's volume and mute.
#include <array>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BF1GameManager;

class FightMusic : public Component {
public:
    static constexpr int kLayers = 3;
    static constexpr std::array<std::string_view, kLayers> kLayerClips = {"bgm_boss", "bgm_boss_drive",
                                                                          "bgm_boss_fury"};
    static constexpr float kFadeSeconds = 1.0f;

    // How many layers sound with `lost` of `maxHp` hit points gone: 1 to kLayers. A maximum that is
    // not positive counts as nothing lost.
    static int LayersFor(int lost, int maxHp);

    Ref<BF1GameManager> game;  // whose boss's hit points count; the live fight's when unset

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    int layers() const { return layers_; }
    // The layer's current level, 0..1, before the music volume.
    float level(int layer) const { return levels_[static_cast<std::size_t>(layer)]; }

private:
    void Stop();
    void Apply();

    std::array<VoiceId, kLayers> voices_{};
    std::array<float, kLayers> levels_{1.0f, 0.0f, 0.0f};
    std::array<float, kLayers> applied_{-1.0f, -1.0f, -1.0f};
    int layers_ = 1;
    bool started_ = false;
};
