#pragma once
// A formant voice: a band-limited glottal buzz plus breath noise through four resonances that
// glide from vowel to vowel, with vibrato, pitch wander and roughness. Speak() turns a list of
// syllables into the curves the renderer follows, which is enough for cartoon speech, laughs,
// screams and animal hoots.
#include <string_view>
#include <vector>

#include "platform/audio/synth/Dsp.h"

namespace synth {

struct VoiceStyle {
    float formantScale = 1.0f;  // 1 a grown woman, ~1.2 a child, ~1.5 a small animal
    float breath = 0.04f;       // aspiration mixed into the voicing
    float vibratoHz = 5.5f;
    float vibratoDepth = 0.012f;  // fraction of the pitch
    float jitter = 0.01f;         // slow random pitch wander, fraction of the pitch
    float rough = 0.0f;           // growl: flutter and a subharmonic, for screams and gags
    float brightness = 1.0f;      // >1 pushes the upper harmonics (shouting)
    std::uint32_t seed = 1;
};

// Curves over the clip's time; levels are 0..1.
struct VoiceTrack {
    float seconds = 1.0f;
    Curve pitch;                                 // Hz
    Curve voiced;                                // glottal level
    Curve aspirate;                              // breath noise through the vocal tract ("h")
    Curve frication;                             // hiss in front of it ("s", "ch", bursts of stops)
    Curve fricHz;                                // centre of the hiss
    Curve vibrato;                               // scales the style's vibrato depth; empty means 1
    std::vector<std::pair<float, char>> vowels;  // time, vowel key (see VowelKeys)
};

// Vowel keys: a (father) e (bed) i (see) o (law) u (boot) @ (but) A (cat) I (bit) r (her)
// m/n (closed-mouth hum) l (liquid).
Buffer RenderVoice(const VoiceTrack& track, const VoiceStyle& style);

struct Syllable {
    float start;              // seconds, where the vowel begins
    float dur;                // seconds of vowel
    std::string_view vowels;  // one key, or several for a glide ("au" is "ow")
    float f0a, f0b;           // pitch at the start and at the end (or the peak, with f0c)
    float f0c = 0.0f;         // when set: pitch rises/falls a -> b (at 35%) -> c
    float loud = 1.0f;
    char onset = 0;  // h, k, t, p, g, b, d, m, n, l, w, y, or 0
    char coda = 0;   // s, c ("ch"), k, t, p, n, m, or 0
};

// Syllables must come in time order and must not overlap.
VoiceTrack Speak(const std::vector<Syllable>& syllables, float tail = 0.15f);

}  // namespace synth
