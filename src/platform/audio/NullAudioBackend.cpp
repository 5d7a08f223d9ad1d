/*
 * Simulates playback with a list of voices and a clock that moves only in Update(). PlayVoice()
 * adds a voice stamped with the current clock; being in the list is what counts as playing. A
 * voice leaves when it is stopped or, unless it loops, when Update() reaches its end. Clip samples
 * are never read, only names and lengths, so deferred clips stay unbuilt.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

NullAudioBackend::NullAudioBackend() {
    voices_.reserve(64);
}

void NullAudioBackend::ClearRecords() {
    records_.clear();
    playCounts_.clear();
}

VoiceId NullAudioBackend::PlayVoice(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return kNoVoice;
    volume = SanitizeVolume(volume);
    Voice v{NextVoiceId(), clip, volume, loop, clock_};
    voices_.push_back(v);
    Remember(Record::Kind::Play, v, volume);
    return v.id;
}

void NullAudioBackend::StopVoice(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    // Recorded before the erase, which destroys the voice being described. A one-shot that ran out
    // is already gone from the list, so stopping it late leaves no record.
    Remember(Record::Kind::Stop, *it, it->volume);
    voices_.erase(it);
}

void NullAudioBackend::SetVoiceVolume(VoiceId id, float volume) {
    for (Voice& v : voices_) {
        if (v.id == id) {
            v.volume = SanitizeVolume(volume);
            return;
        }
    }
}

bool NullAudioBackend::IsVoicePlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

void NullAudioBackend::StopAllVoices() {
    for (const Voice& v : voices_) Remember(Record::Kind::Stop, v, v.volume);
    voices_.clear();
}

void NullAudioBackend::Update(float dt) {
    // Written this way to turn away NaN too, which would stick in the clock and keep one-shots
    // from ever ending.
    if (!(dt > 0.0f)) return;
    clock_ += dt;
    // A one-shot sounds for [start, start + length); it has ended once the clock reaches the end.
    std::erase_if(voices_, [this](const Voice& v) {
        // For example, 22050 frames started at 2.0 s end at 2.5 s: the voice is kept at 2.49 and
        // dropped at 2.5.
        return !v.loop && clock_ >= v.start + static_cast<double>(v.clip->frames()) / AudioClip::kSampleRate;
    });
}

std::optional<float> NullAudioBackend::VoiceVolume(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? std::optional<float>(v->volume) : std::nullopt;
}

int NullAudioBackend::PlayCount(std::string_view clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

bool NullAudioBackend::IsClipPlaying(std::string_view clip) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [clip](const Voice& v) { return v.clip->name() == clip; });
}

void NullAudioBackend::Remember(Record::Kind kind, const Voice& v, float volume) {
    if (!recording_) return;
    // Halving rather than dropping one at a time keeps the cost per record constant.
    if (records_.size() >= kMaxRecords)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    records_.push_back(Record{kind, v.id, v.clip->name(), volume, v.loop, clock_});
    if (kind != Record::Kind::Play) return;
    const std::string& name = v.clip->name();
    if (auto it = playCounts_.find(name); it != playCounts_.end())
        ++it->second;
    else
        playCounts_.emplace(name, 1);
}

// The result points into voices_, so it is good only until a voice is added or removed.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
