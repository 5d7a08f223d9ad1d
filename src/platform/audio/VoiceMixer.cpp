/*
 * Takes a fixed array of slots through Free, Playing, Stopping and Done, and sums the sounding
 * ones into a mono block. Start fills a slot, Stop and StopAll only set a zero target and change
 * the state, and Mix ramps the gain, moves the position and marks finished slots Done. Reclaim
 * then moves the clips out and frees the slots, so no clip is released during mixing. The slots
 * have no lock of their own, so control calls and Mix must not overlap.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool VoiceMixer::Start(VoiceId id, const AudioClipPtr& clip, float volume, bool loop,
                       AudioClipPtr& released, std::uint64_t group) {
    Slot* slot = nullptr;
    for (Slot& s : slots_) {
        // A Done slot can be reused before Reclaim sees it; its old clip then leaves through
        // `released`.
        if (s.state == State::Free || s.state == State::Done) {
            slot = &s;
            break;
        }
    }
    if (!slot) {
        // Overloaded: a fading voice is the cheapest to lose, then the oldest one-shot. Loops are
        // music and ambience and are never stolen.
        for (Slot& s : slots_) {
            if (s.state == State::Stopping) {
                slot = &s;
                break;
            }
        }
    }
    if (!slot) {
        for (Slot& s : slots_) {
            // order grows with each start, so the lowest is the oldest: among one-shots numbered
            // 7, 12 and 9, number 7 is cut.
            if (s.state == State::Playing && !s.loop && (!slot || s.order < slot->order)) slot = &s;
        }
    }
    if (!slot) return false;
    // Must come before keep is overwritten, or the old clip's last reference could be dropped here
    // instead of by the caller.
    released = std::move(slot->keep);
    slot->keep = clip;
    slot->clip = clip.get();
    slot->data = clip->readySamples();
    slot->frames = static_cast<std::uint32_t>(clip->frames());
    slot->pos = 0;
    slot->loop = loop;
    slot->id = id;
    slot->order = ++started_;
    slot->gain = volume;  // clips carry their own fade-in
    slot->target = volume;
    slot->group = group;
    slot->state = State::Playing;
    return true;
}

void VoiceMixer::Stop(VoiceId id) {
    if (Slot* s = Find(id)) {
        // Find matches Playing slots only, so a later SetVolume cannot lift a voice that is fading
        // out.
        s->state = State::Stopping;
        s->target = 0.0f;
        s->id = kNoVoice;
    }
}

void VoiceMixer::StopAll() {
    for (Slot& s : slots_) {
        if (s.state == State::Playing) {
            s.state = State::Stopping;
            s.target = 0.0f;
            s.id = kNoVoice;
        }
    }
}

void VoiceMixer::SetVolume(VoiceId id, float volume) {
    // Only the target moves; Mix walks the gain there, so going from 1.0 to 0.5 takes 128 samples.
    if (Slot* s = Find(id)) s->target = volume;
}

bool VoiceMixer::IsPlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

int VoiceMixer::ActiveCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.state == State::Playing; }));
}

int VoiceMixer::Reclaim(std::array<AudioClipPtr, kMaxVoices>& out) {
    int n = 0;
    for (Slot& s : slots_) {
        if (s.state == State::Done) {
            out[n++] = std::move(s.keep);
            s.clip = nullptr;
            s.data = nullptr;
            s.state = State::Free;
        }
    }
    return n;
}

// Free and Done slots keep their old group number, so the state is tested too; otherwise a
// finished member could hold the group back.
bool VoiceMixer::GroupReady(std::uint64_t group) const {
    for (const Slot& s : slots_)
        if (s.group == group && (s.state == State::Playing || s.state == State::Stopping) && !s.data)
            return false;
    return true;
}

VoiceMixer::Slot* VoiceMixer::Find(VoiceId id) {
    if (id == kNoVoice) return nullptr;
    for (Slot& s : slots_)
        if (s.state == State::Playing && s.id == id) return &s;
    return nullptr;
}

const VoiceMixer::Slot* VoiceMixer::Find(VoiceId id) const {
    return const_cast<VoiceMixer*>(this)->Find(id);
}

float VoiceMixer::SoftClip(float x) {
    constexpr float kKnee = 0.75f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The curve meets the straight part at the knee with slope 1, so there is no corner. An input
    // of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
    const float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return std::copysign(y, x);
}

void VoiceMixer::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(std::max(frames, 0)));
    // Voices in step look for their samples first, so a group starts in the block its last
    // member's samples arrive.
    for (Slot& s : slots_)
        if (s.group != 0 && !s.data && s.state == State::Playing) s.data = s.clip->readySamples();
    for (Slot& s : slots_) {
        if (s.state != State::Playing && s.state != State::Stopping) continue;
        if (!s.data) {
            // Stopped before its samples came: it ends without a sound.
            if (s.state == State::Stopping) {
                s.state = State::Done;
                continue;
            }
            s.data = s.clip->readySamples();
            if (!s.data) continue;  // still being built
        }
        // Only Playing voices wait here; a stopping one must go on fading, or it would hold its
        // slot until the whole group was ready.
        if (s.group != 0 && s.state == State::Playing && !GroupReady(s.group)) continue;
        for (int i = 0; i < frames; ++i) {
            if (s.gain != s.target) {
                const float d = s.target - s.gain;
                s.gain =
                    std::fabs(d) <= kRampPerSample ? s.target : s.gain + std::copysign(kRampPerSample, d);
            }
            // Tested before the sample is added, so a voice stopped at full volume ends on its
            // 256th ramp step.
            if (s.state == State::Stopping && s.gain <= 0.0f) {
                s.state = State::Done;
                break;
            }
            out[i] += s.data[s.pos] * s.gain;
            if (++s.pos >= s.frames) {
                if (s.loop) {
                    s.pos = 0;
                } else {
                    s.state = State::Done;
                    s.id = kNoVoice;
                    break;
                }
            }
        }
    }
    for (int i = 0; i < frames; ++i) out[i] = SoftClip(out[i]);
}
