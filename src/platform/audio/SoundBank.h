#pragma once
// Every sound the game plays is synthesized here, by name; there are no sound files. A clip is
// built the first time it is asked for and then shared for the rest of the run.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class SoundBank {
public:
    // Every clip name, in a fixed order.
    static const std::vector<std::string_view>& Names();
    static bool Has(std::string_view name);
    // Whether the clip is made to loop seamlessly (the music); all others are one-shots.
    static bool IsLoop(std::string_view name);

    // The shared clip of that name, built on first use (thread-safe). nullptr, with a warning,
    // for a name the bank does not know.
    static std::shared_ptr<const AudioClip> Synthesize(std::string_view name);
    // Builds every clip not built yet; returns all of them in Names() order. Call it at start-up
    // (or from a loading thread) so no clip is built in the middle of play.
    static std::vector<std::shared_ptr<const AudioClip>> SynthesizeAll();
    // A freshly built, uncached copy.
    static std::shared_ptr<AudioClip> Render(std::string_view name);
};
