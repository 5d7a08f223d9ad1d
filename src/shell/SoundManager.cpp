#include "shell/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "shell/Prefs.h"
#include "shell/StringConst.h"

namespace {
KeyValueStore& Store() {
    return KeyValueStore::Current();
}

// Sliders give 0..1; anything else is a bug or a damaged save, and the mixer only knows 0..1.
float SaneVolume(float value, std::string_view what, float fallback) {
    if (!std::isfinite(value)) {
        Log::Warning("SoundManager: " + std::string(what) + " volume is not a number; using " +
                     std::to_string(fallback));
        return fallback;
    }
    if (value < 0.0f || value > 1.0f) {
        Log::Warning("SoundManager: " + std::string(what) + " volume " + std::to_string(value) +
                     " is outside 0..1; clamped");
        return std::clamp(value, 0.0f, 1.0f);
    }
    return value;
}

float LoadVolume(std::string_view key, std::string_view what) {
    return SaneVolume(Store().GetFloat(key, SoundManager::defaultVolumeValue), what,
                      SoundManager::defaultVolumeValue);
}
}  // namespace

void SoundManager::soundFXVolume(float value) {
    soundFXVolume_ = SaneVolume(value, "effects", soundFXVolume_);
    Store().SetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, soundFXVolume_);
}

void SoundManager::videoVolume(float value) {
    videoVolume_ = SaneVolume(value, "video", videoVolume_);
    Store().SetFloat(StringConst::SAVE_VIDEO_VOLUME, videoVolume_);
}

void SoundManager::musicVolume(float value) {
    musicVolume_ = SaneVolume(value, "music", musicVolume_);
    Store().SetFloat(StringConst::SAVE_MUSIC_VOLUME, musicVolume_);
}

void SoundManager::IsMusicMute(bool value) {
    Prefs::SetBool(StringConst::SAVE_MUTE_MUSIC, value);
    isMusicMute_ = value;
}

void SoundManager::IsFxMuted(bool value) {
    Prefs::SetBool(StringConst::SAVE_MUTE_SOUND_EFFECT, value);
    isFxMuted_ = value;
}

void SoundManager::IsHapticDisabled(bool value) {
    Prefs::SetBool(StringConst::SAVE_DISABLE_HAPTIC, value);
    isHapticDisabled_ = value;
}

void SoundManager::Awake() {
    dontDestroyOnLoad = true;
    GameSingleton::Awake();
    // A later copy has just sent its object away; the persistent one keeps settings and clips.
    if (Existing() != this) return;

    // Each volume is written back as it is read, so a first run saves the defaults; the write-backs
    // are saved together, as one sync rather than one per key.
    const StoreBatch writeBack;
    soundFXVolume(LoadVolume(StringConst::SAVE_SOUND_EFFECT_VOLUME, "saved effects"));
    videoVolume(LoadVolume(StringConst::SAVE_VIDEO_VOLUME, "saved video"));
    musicVolume(LoadVolume(StringConst::SAVE_MUSIC_VOLUME, "saved music"));
    isMusicMute_ = Prefs::GetBool(StringConst::SAVE_MUTE_MUSIC);
    isFxMuted_ = Prefs::GetBool(StringConst::SAVE_MUTE_SOUND_EFFECT);
    isHapticDisabled_ = Prefs::GetBool(StringConst::SAVE_DISABLE_HAPTIC);

    MakeMissingChannels();
    // Our choice: the saved music volume goes onto the music channel right away, so the slider's
    // setting still holds after a restart instead of the music coming back at the channel's own
    // volume until the slider moves. The effects channel is left alone: its one-shots already
    // carry soundFXVolume as their scale.
    if (AudioSource* music = default_audio_source_music.get()) music->volume(musicVolume_);
    SetMusicMute(isMusicMute_);
    SetSoundMute(isFxMuted_);

    // The bank's clips are names and lengths until a sound device needs their samples.
    if (audioClips.empty()) audioClips = SoundBank::Clips();
    BuildClipMap();
}

void SoundManager::MakeMissingChannels() {
    if (!default_audio_source_fx) {
        default_audio_source_fx = &AddChannel(GameObject::Create("SoundFx", &transform()));
        default_audio_source_fx->loop(false);
    }
    if (!default_audio_source_music) {
        default_audio_source_music = &AddChannel(GameObject::Create("Music", &transform()));
        default_audio_source_music->loop(true);
    }
    if (!loopAudioSourceTf) loopAudioSourceTf = &GameObject::Create("LoopAudioSources", &transform());
}

AudioSource& SoundManager::AddChannel(GameObject& holder) {
    AudioSource& source = holder.AddComponent<AudioSource>();
    source.playOnAwake(false);
    return source;
}

void SoundManager::BuildClipMap() {
    dictAudios.reserve(audioClips.size());
    for (std::size_t i = 0; i < audioClips.size(); ++i) {
        const AudioClipPtr& clip = audioClips[i];
        if (!clip) {
            Log::Warning("SoundManager: audioClips slot " + std::to_string(i) +
                         " is empty; name lookups stop scanning there");
            continue;
        }
        dictAudios.try_emplace(clip->name(), clip);  // the first clip of a name wins
    }
}

AudioClipPtr SoundManager::GetAudio(std::string_view audio_name) {
    if (audio_name.empty()) return nullptr;
    if (auto it = dictAudios.find(audio_name); it != dictAudios.end()) return it->second;
    for (const AudioClipPtr& clip : audioClips) {
        if (!clip) break;
        if (clip->name() == audio_name) {
            dictAudios.try_emplace(clip->name(), clip);
            return clip;
        }
    }
    return nullptr;  // plays nothing, and says nothing: callers rely on that
}

void SoundManager::PlaySoundFx(std::string_view soundfx, bool isLoop) {
    AudioClipPtr clip = GetAudio(soundfx);
    if (!isLoop) {
        AudioSource* fx = default_audio_source_fx.get();
        if (!fx) return;
        fx->mute(isFxMuted_);
        fx->loop(false);
        fx->clip(clip);
        fx->PlayOneShot(clip, soundFXVolume_);
        return;
    }
    AudioSource* channel = PickLoopChannel(soundfx);
    if (!channel) return;
    channel->mute(isFxMuted_);
    channel->loop(true);
    channel->clip(std::move(clip));
    channel->Play();
}

AudioSource* SoundManager::PickLoopChannel(std::string_view name) {
    // A loop of the same name restarts on its own channel; otherwise the last idle channel is reused.
    AudioSource* candidate = nullptr;
    for (const Ref<AudioSource>& ref : listLoopAudioSource) {
        AudioSource* source = ref.get();
        if (!source) continue;
        const bool same = source->clip() && source->clip()->name() == name;
        if (same) source->Stop();
        if (same || !source->isPlaying()) candidate = source;
    }
    if (candidate) return candidate;
    if (!loopAudioSourceTf) loopAudioSourceTf = &GameObject::Create("LoopAudioSources", &transform());
    AudioSource& added = AddChannel(*loopAudioSourceTf);
    // A new channel starts where the effects slider stands, as the older ones do.
    added.volume(soundFXVolume_);
    listLoopAudioSource.emplace_back(&added);
    return &added;
}

void SoundManager::Click() {
    PlaySoundFx(StringConst::SOUND_CLICK, false);
}

void SoundManager::PlayMusic(std::string_view sound) {
    AudioSource* music = default_audio_source_music.get();
    if (!music) return;
    music->clip(GetAudio(sound));
    music->Play();
}

void SoundManager::StopMusic() {
    if (AudioSource* music = default_audio_source_music.get()) music->Stop();
}

void SoundManager::SetSoundFxVolume(float volume) {
    soundFXVolume(volume);
    if (AudioSource* fx = default_audio_source_fx.get()) fx->volume(soundFXVolume_);
    for (const Ref<AudioSource>& ref : listLoopAudioSource)
        if (AudioSource* source = ref.get()) source->volume(soundFXVolume_);
}

void SoundManager::SetMusicVolme(float volume) {
    musicVolume(volume);
    if (AudioSource* music = default_audio_source_music.get()) music->volume(musicVolume_);
}

void SoundManager::SetSoundMute(bool isMuted) {
    IsFxMuted(isMuted);
    if (AudioSource* fx = default_audio_source_fx.get()) fx->mute(isMuted);
    for (const Ref<AudioSource>& ref : listLoopAudioSource)
        if (AudioSource* source = ref.get()) source->mute(isMuted);
}

void SoundManager::SetMusicMute(bool isMuted) {
    IsMusicMute(isMuted);
    if (AudioSource* music = default_audio_source_music.get()) music->mute(isMuted);
}

void SoundManager::PlayHaptic(HapticPreset type) {
    if (isHapticDisabled_) return;
    Haptics::Play(type);
}

void SoundManager::PlayLightHaptic(HapticPreset type) {
    PlayHaptic(type);
}

void SoundManager::PlayLongHaptic(HapticPreset type) {
    PlayHaptic(type);
}
