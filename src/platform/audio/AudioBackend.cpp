/*
 * Keeps the process's one backend in a slot that is filled with a null backend on first use, and
 * gives backends shared helpers for voice ids, volumes and starting layers.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {
struct Installed {
    std::unique_ptr<AudioBackend> backend;
};
std::unique_ptr<AudioBackend>& Slot() { return ProcessState::Part<Installed>().backend; }
}  // namespace

AudioBackend& AudioBackend::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<NullAudioBackend>();
    return *slot;
}

// References obtained earlier from Current or Install dangle after this call.
AudioBackend& AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    auto& slot = Slot();
    // The old backend goes first, so its voices have stopped before the new one takes over.
    slot.reset();
    slot = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    return *slot;
}

VoiceId AudioBackend::NextVoiceId() {
    // Starts at 1 because 0 is kNoVoice. Relaxed order is enough, as the ids only have to differ.
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

float AudioBackend::SanitizeVolume(float volume) {
    // Tested first because NaN fails both range comparisons below and would be returned unchanged.
    if (std::isnan(volume)) {
        Log::Warning("Audio: voice volume is NaN; using 0");
        return 0.0f;
    }
    if (volume < 0.0f || volume > 1.0f) {
        Log::Warning("Audio: voice volume " + std::to_string(volume) + " is outside 0..1; clamped");
        return volume < 0.0f ? 0.0f : 1.0f;
    }
    return volume;
}

void AudioBackend::PlayVoicesInStep(std::span<const AudioClipPtr> clips, std::span<const float> volumes,
                                    std::span<VoiceId> out) {
    // The shortest span sets the count; entries of `out` past it are left untouched.
    const std::size_t n = std::min({clips.size(), volumes.size(), out.size()});
    for (std::size_t i = 0; i < n; ++i) out[i] = PlayVoice(clips[i], volumes[i], true);
}
