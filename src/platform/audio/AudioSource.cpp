/*
 * Turns a component's clip, volume, mute and loop settings into voices on the current audio
 * backend. The source keeps only voice ids; whether a voice still sounds is asked of the backend
 * each time. Starting a sound goes through CanPlay() and VoiceVolume(), and later volume or mute
 * changes reach the held ids through ApplyVolume(). OnDisable, OnDestroy and the destructor all
 * lead to Stop(), which forgets every id.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
AudioBackend& Mixer() {
    return AudioBackend::Current();
}
}  // namespace

AudioSource::AudioSource() {
    // Room for a few overlapping hits, so a burst of one-shots does not allocate.
    oneShots_.reserve(8);
}

AudioSource::~AudioSource() {
    // Normally OnDisable has already stopped everything; this covers a source that was played
    // while its scene was still being built and went before it ever woke.
    if (main_ != kNoVoice || !oneShots_.empty()) Stop();
}

void AudioSource::volume(float v) {
    // NaN has to be caught first: both range comparisons below are false for it, so it would be
    // stored and sent to the voices.
    if (std::isnan(v)) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': volume is NaN; keeping " +
                     std::to_string(volume_));
        return;
    }
    if (v < 0.0f || v > 1.0f) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': volume " + std::to_string(v) +
                     " is outside 0..1; clamped");
        v = std::clamp(v, 0.0f, 1.0f);
    }
    if (v == volume_) return;
    volume_ = v;
    ApplyVolume();
}

void AudioSource::mute(bool on) {
    if (on == mute_) return;
    mute_ = on;
    ApplyVolume();
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled() && !isDestroying()) return true;
    Log::Warning("AudioSource on '" + gameObject().name() + "': cannot play while disabled or inactive");
    return false;
}

float AudioSource::VoiceVolume(float scale) const {
    // Muting is volume 0 in the mixer: the voice keeps its place and comes back on unmute.
    if (mute_) return 0.0f;
    // A scale above 1 can lift a quiet source, but not past full volume: 0.5 at scale 1.5 gives
    // 0.75, at scale 3 it gives 1.
    return std::clamp(volume_ * scale, 0.0f, 1.0f);
}

void AudioSource::ApplyVolume() {
    AudioBackend& mixer = Mixer();
    if (main_ != kNoVoice) mixer.SetVoiceVolume(main_, VoiceVolume(1.0f));
    for (const OneShot& s : oneShots_) mixer.SetVoiceVolume(s.voice, VoiceVolume(s.scale));
}

void AudioSource::PruneOneShots() {
    const AudioBackend& mixer = Mixer();
    std::erase_if(oneShots_, [&mixer](const OneShot& s) { return !mixer.IsVoicePlaying(s.voice); });
}

void AudioSource::Play() {
    AudioBackend& mixer = Mixer();
    // The old voice goes before the checks, so a Play() refused by CanPlay() still ends what was
    // sounding.
    mixer.StopVoice(main_);
    main_ = kNoVoice;
    if (!clip_ || !CanPlay()) return;
    main_ = mixer.PlayVoice(clip_, VoiceVolume(1.0f), loop_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    // Negated so that NaN, for which >= is false, is caught along with the negatives.
    if (!(volumeScale >= 0.0f)) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': one-shot volume scale " +
                     std::to_string(volumeScale) + " is negative or NaN; playing silently");
        volumeScale = 0.0f;
    }
    if (!CanPlay()) return;
    PruneOneShots();
    const VoiceId id = Mixer().PlayVoice(oneShot, VoiceVolume(volumeScale), false);
    if (id != kNoVoice) oneShots_.push_back(OneShot{id, volumeScale});
}

void AudioSource::Stop() {
    AudioBackend& mixer = Mixer();
    mixer.StopVoice(main_);
    main_ = kNoVoice;
    for (const OneShot& s : oneShots_) mixer.StopVoice(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioBackend& mixer = Mixer();
    if (main_ != kNoVoice && mixer.IsVoicePlaying(main_)) return true;
    // Ids of ended one-shots stay in the list until the next PlayOneShot() or Stop(), so a
    // non-empty list alone does not mean sound.
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&mixer](const OneShot& s) { return mixer.IsVoicePlaying(s.voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}
