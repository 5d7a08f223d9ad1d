#pragma once
// The game's longer music: a song is a plan (key, tempo, progressions, instruments) laid out as a
// form of sections, intro, verses, chorus, bridge, so that a track runs well over a minute
// before it comes round again. Each bar of chords and bass, each kind of drum bar and each
// section's tune is synthesized once and mixed in wherever it recurs, which keeps the cost of a
// long track close to that of a short loop.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/synth/Music.h"

namespace sounds {

enum class Section {
    Intro,    // the progression's first half: chords and a light beat
    Verse,    // the first progression with the tune
    Chorus,   // the second progression, a second tune, the full beat
    Reprise,  // the first progression again, the tune an octave up over a busier beat
    Bridge,   // four bars of pad and bells over the kick alone
};

// Which parts of the band play. The boss fight's layers are one plan played by different parts.
struct SongParts {
    bool bass = true, chords = true, drums = true, tune = true;
    bool stabs = false;      // brass on the downbeats
    bool extraBeat = false;  // toms and claps over the beat, sixteenth hats
};

enum class DrumFeel { Soft, Straight, Waltz, Drive };

struct SongPlan {
    float bpm = 120.0f;
    int beatsPerBar = 4;
    std::uint32_t seed = 1;
    float tonic = 36.0f;  // MIDI note of the bass's tonic
    bool minor = false;
    // Scale degrees, 0 = the tonic's chord.
    std::array<int, 8> verse{};
    std::array<int, 8> chorus{};
    std::array<int, 4> bridge{};
    synth::Instrument lead = synth::Instrument::SquareLead;
    synth::Instrument comp = synth::Instrument::Pluck;
    synth::Instrument low = synth::Instrument::Bass;
    DrumFeel feel = DrumFeel::Straight;
    std::span<const Section> form;
    SongParts parts;
};

int BarsOf(Section s);
int BarsOf(std::span<const Section> form);
// The plan's length in seconds, known without synthesizing it.
float SecondsOf(const SongPlan& plan);
// The finished, seamlessly looping track.
synth::Buffer Compose(const SongPlan& plan);

}  // namespace sounds
