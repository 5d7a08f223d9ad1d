#pragma once
// A place sounds come from: one main voice started by Play() and any number of one-shots laid
// over it by PlayOneShot(). All of them go through AudioBackend::Current().
//
// A voice plays at the source's volume (times the one-shot's scale), or silently while the source
// is muted; volume and mute changes reach the voices already sounding. The loop flag and the clip
// are read when Play() starts the main voice. Disabling, deactivating or destroying the source
// stops everything it plays, so a hidden character never keeps talking.
//
// The mixer is mono: there is no position, no distance fall-off and no listener to place.
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void clip(AudioClipPtr c) { clip_ = std::move(c); }
    float volume() const { return volume_; }
    // 0..1; values outside are clamped and NaN is ignored, each with a warning.
    void volume(float v);
    bool mute() const { return mute_; }
    void mute(bool on);
    bool loop() const { return loop_; }
    void loop(bool on) { loop_ = on; }
    // Off unless asked for: when on, every OnEnable starts the clip.
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool on) { playOnAwake_ = on; }

    // Restarts the clip on the main voice. Without a clip the main voice just stops: an unknown
    // sound name plays nothing, quietly.
    void Play();
    // An extra voice over whatever plays, at volume() * volumeScale. A null clip plays nothing.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void Stop();
    // True while the main voice or any one-shot is still sounding.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    bool CanPlay() const;
    float VoiceVolume(float scale) const;
    void ApplyVolume();
    void PruneOneShots();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = false;
    VoiceId main_ = kNoVoice;
    std::vector<OneShot> oneShots_;  // reused: finished entries are dropped before each new one
};
