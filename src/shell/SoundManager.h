#pragma once
// The game's sound and vibration settings and its two shared channels: interface and reward
// sounds on the effects channel, the background music on the music channel. Persistent: the first
// copy survives every scene change and later copies (a scene that brings its own) remove
// themselves at creation.
//
// Characters with a voice of their own play on their own AudioSource, but take their clips from
// GetAudio and set that source's mute to IsFxMuted() before each play.
//
// Volumes and flags are process-wide statics backed by saved settings; each setter writes its key.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/services/Haptics.h"
#include "shell/GameSingleton.h"

class SoundManager : public GameSingleton<SoundManager> {
public:
    static constexpr float defaultVolumeValue = 1.0f;

    // 0 until the creation step loads them; each setter clamps to 0..1 and writes its key.
    static float soundFXVolume() { return soundFXVolume_; }
    static void soundFXVolume(float value);
    static float videoVolume() { return videoVolume_; }
    static void videoVolume(float value);
    static float musicVolume() { return musicVolume_; }
    static void musicVolume(float value);
    static bool IsMusicMute() { return isMusicMute_; }
    static void IsMusicMute(bool value);
    static bool IsFxMuted() { return isFxMuted_; }
    static void IsFxMuted(bool value);
    // Vibration off; saved under "Disable.Haptic".
    static bool IsHapticDisabled() { return isHapticDisabled_; }
    static void IsHapticDisabled(bool value);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    // Every clip the game plays by name. Left empty by the scene, it gets every clip registered
    // with the sound bank at creation.
    std::vector<AudioClipPtr> audioClips;
    // Built at creation from audioClips (the first clip of a name wins); grows on demand.
    std::unordered_map<std::string, AudioClipPtr, NameHash, std::equal_to<>> dictAudios;
    // The channels; the creation step makes child objects for those the scene left empty.
    Ref<AudioSource> default_audio_source_fx;
    Ref<AudioSource> default_audio_source_music;
    Ref<GameObject> loopAudioSourceTf;
    // Looping-effect channels on the holder, created on demand and never removed.
    std::vector<Ref<AudioSource>> listLoopAudioSource;

    void Awake() override;

    // The clip of that exact name, or none (which plays nothing).
    AudioClipPtr GetAudio(std::string_view audio_name);
    void PlaySoundFx(std::string_view soundfx, bool isLoop = false);
    // The button sound.
    void Click();
    void PlayMusic(std::string_view sound);
    void StopMusic();

    // The settings sliders.
    void SetSoundFxVolume(float volume);
    void SetMusicVolme(float volume);
    void SetMusicMute(bool isMuted);
    void SetSoundMute(bool isMuted);

    // Vibration presets; nothing while vibration is disabled. The three behave the same.
    void PlayHaptic(HapticPreset type);
    void PlayLightHaptic(HapticPreset type);
    void PlayLongHaptic(HapticPreset type);

private:
    void MakeMissingChannels();
    AudioSource& AddChannel(GameObject& holder);
    void BuildClipMap();
    AudioSource* PickLoopChannel(std::string_view name);

    static inline float soundFXVolume_ = 0.0f;
    static inline float videoVolume_ = 0.0f;
    static inline float musicVolume_ = 0.0f;
    static inline bool isMusicMute_ = false;
    static inline bool isFxMuted_ = false;
    static inline bool isHapticDisabled_ = false;
};
