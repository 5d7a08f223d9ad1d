#pragma once
// The sounds a game plays, by name. There are no sound files: the game registers a recipe for
// each name at start-up (a function that synthesizes the samples) with the clip's length, and
// the bank hands out deferred clips that build their samples only when something needs them.
// A run without a sound device therefore never synthesizes anything.
//
// Registration and lookups are for the main thread; the clips themselves may be built on any
// thread (see AudioClip).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class SoundBank {
public:
    using Recipe = AudioClip::Builder;

    // Adds the sound `name`, `seconds` long, built by `recipe`; `loop` marks music made to loop
    // seamlessly. Registering a name again with the same recipe and length changes nothing;
    // anything else replaces it, with a warning (clips already handed out stay as they were).
    // A missing recipe or a length that is not positive is refused with an error line.
    static void Register(std::string_view name, float seconds, Recipe recipe, bool loop = false);
    // Forgets every sound (tests start from an empty bank).
    static void Clear();

    // Every clip, in registration order; their samples may not be built yet.
    static const std::vector<AudioClipPtr>& Clips();
    static std::vector<std::string_view> Names();
    static bool Has(std::string_view name);
    static bool IsLoop(std::string_view name);

    // The shared clip of that name, samples not necessarily built. nullptr, with a warning, for
    // a name the bank does not know (names are case-sensitive).
    static AudioClipPtr Get(std::string_view name);
    // The shared clip with its samples built (on this thread, if nobody has started them).
    static AudioClipPtr Synthesize(std::string_view name);
    // Builds every clip not built yet, on a few threads; returns Clips().
    static const std::vector<AudioClipPtr>& SynthesizeAll();
    // A freshly built, uncached copy, exactly as long as the recipe makes it.
    static std::shared_ptr<AudioClip> Render(std::string_view name);
};
