#include "bossfight/FightMusic.h"

#include <algorithm>

#include "bossfight/BF1GameManager.h"
#include "platform/core/Time.h"
#include "shell/SoundManager.h"

int FightMusic::LayersFor(int lost, int maxHp) {
    if (maxHp <= 0 || lost <= 0) return 1;
    // A third lost brings the second layer, two thirds the third.
    const int layers = 1 + (3 * std::min(lost, maxHp)) / maxHp;
    return std::clamp(layers, 1, kLayers);
}

void FightMusic::Start() {
    SoundManager& sound = SoundManager::Instance();
    // The fight's layers take over from whatever the music channel played.
    sound.StopMusic();
    std::array<AudioClipPtr, kLayers> clips;
    for (int i = 0; i < kLayers; ++i)
        clips[static_cast<std::size_t>(i)] = sound.GetAudio(kLayerClips[static_cast<std::size_t>(i)]);
    std::array<float, kLayers> silent{};
    AudioBackend::Current().PlayVoicesInStep(clips, silent, voices_);
    started_ = true;
    Update();
}

void FightMusic::Update() {
    if (!started_) return;
    BF1GameManager* gm = game.get();
    if (!gm) gm = BF1GameManager::Existing();
    if (gm) layers_ = LayersFor(gm->bossMaxHP - gm->currentBossHP(), gm->bossMaxHP);
    // Unscaled: the music fades in while a popup pauses the game, too.
    const float step = Time::unscaledDeltaTime() / kFadeSeconds;
    for (int i = 0; i < kLayers; ++i) {
        float& l = levels_[static_cast<std::size_t>(i)];
        const float target = i < layers_ ? 1.0f : 0.0f;
        l = target > l ? std::min(target, l + step) : std::max(target, l - step);
    }
    Apply();
}

void FightMusic::Apply() {
    const float volume = SoundManager::IsMusicMute() ? 0.0f : SoundManager::musicVolume();
    AudioBackend& audio = AudioBackend::Current();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const float v = volume * levels_[i];
        if (v == applied_[i]) continue;  // the device is locked only for a change
        audio.SetVoiceVolume(voices_[i], v);
        applied_[i] = v;
    }
}

void FightMusic::Stop() {
    if (!started_) return;
    AudioBackend& audio = AudioBackend::Current();
    for (VoiceId& v : voices_) {
        audio.StopVoice(v);
        v = kNoVoice;
    }
    applied_.fill(-1.0f);
    started_ = false;
}

void FightMusic::OnDisable() {
    Stop();
}

void FightMusic::OnDestroy() {
    Stop();
}
