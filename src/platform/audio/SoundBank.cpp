/*
 * Keeps one process-wide table of named sounds behind SoundBank's static functions. Register turns
 * a name, length and recipe into a deferred clip and stores it beside the sound's settings;
 * lookups search the clips by name and use the resulting index in both vectors. Get hands out the
 * shared clip as it stands, Synthesize and SynthesizeAll also have samples built, and Render runs
 * the recipe again for a separate clip. The table has no lock, so a call that changes it must not
 * overlap another call.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/audio/ClipPreparer.h"
#include "platform/core/Log.h"

namespace {

struct Sound {
    float seconds;
    SoundBank::Recipe recipe;
    bool loop;
};

struct Bank {
    // Parallel, in registration order; clips is what Clips() hands out.
    std::vector<Sound> sounds;
    std::vector<AudioClipPtr> clips;
};
// Built on first use, so it exists even when a static initializer elsewhere registers a sound.
Bank& TheBank() {
    static Bank bank;
    return bank;
}

// Rounds to the nearest frame, so a positive length under half a frame gives 0, which Register
// refuses.
std::size_t FramesOf(float seconds) {
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * AudioClip::kSampleRate));
}

// The index of the sound, or -1.
long Find(std::string_view name) {
    const auto& clips = TheBank().clips;
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i]->name() == name) return static_cast<long>(i);
    return -1;
}

void WarnUnknown(std::string_view name) {
    Log::Warning("SoundBank: no sound named \"" + std::string(name) + "\"");
}

}  // namespace

void SoundBank::Register(std::string_view name, float seconds, Recipe recipe, bool loop) {
    // The negated comparison also refuses NaN, and its place before FramesOf keeps NaN out of the
    // rounding.
    if (name.empty() || !recipe || !(seconds > 0.0f) || FramesOf(seconds) == 0) {
        Log::Error("SoundBank: sound \"" + std::string(name) +
                   "\" needs a name, a recipe and a length; not added");
        return;
    }
    Bank& bank = TheBank();
    auto clip = std::make_shared<const AudioClip>(std::string(name), FramesOf(seconds), recipe);
    const Sound sound{seconds, recipe, loop};
    const long at = Find(name);
    if (at < 0) {
        bank.sounds.push_back(sound);
        bank.clips.push_back(std::move(clip));
        return;
    }
    Sound& old = bank.sounds[static_cast<std::size_t>(at)];
    // An identical repeat keeps the old clip, along with any samples it has already built.
    if (old.recipe == recipe && old.seconds == seconds && old.loop == loop) return;
    Log::Warning("SoundBank: sound \"" + std::string(name) +
                 "\" registered again; the new recipe replaces it");
    // Overwriting in place keeps the index, so both vectors stay parallel and registration order
    // holds.
    old = sound;
    bank.clips[static_cast<std::size_t>(at)] = std::move(clip);
}

void SoundBank::Clear() {
    TheBank() = Bank{};
}

const std::vector<AudioClipPtr>& SoundBank::Clips() {
    return TheBank().clips;
}

std::vector<std::string_view> SoundBank::Names() {
    std::vector<std::string_view> names;
    names.reserve(Clips().size());
    for (const AudioClipPtr& clip : Clips()) names.push_back(clip->name());
    return names;
}

bool SoundBank::Has(std::string_view name) {
    return Find(name) >= 0;
}

bool SoundBank::IsLoop(std::string_view name) {
    const long at = Find(name);
    return at >= 0 && TheBank().sounds[static_cast<std::size_t>(at)].loop;
}

AudioClipPtr SoundBank::Get(std::string_view name) {
    const long at = Find(name);
    if (at < 0) {
        WarnUnknown(name);
        return nullptr;
    }
    return TheBank().clips[static_cast<std::size_t>(at)];
}

AudioClipPtr SoundBank::Synthesize(std::string_view name) {
    AudioClipPtr clip = Get(name);
    if (clip) clip->Prepare();
    return clip;
}

// hardware_concurrency may return 0 when it cannot tell; the clamp makes that one thread and holds
// 16 cores to four.
const std::vector<AudioClipPtr>& SoundBank::SynthesizeAll() {
    // Nothing else runs meanwhile, so every core may help.
    ClipPreparer preparer(std::clamp(std::thread::hardware_concurrency(), 1u, 4u), false);
    preparer.Prepare(Clips());
    preparer.WaitIdle();
    return Clips();
}

std::shared_ptr<AudioClip> SoundBank::Render(std::string_view name) {
    const long at = Find(name);
    if (at < 0) {
        WarnUnknown(name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(name),
                                       TheBank().sounds[static_cast<std::size_t>(at)].recipe());
}
