#pragma once
// A tiny loop sequencer. Every note is rendered straight into the loop buffer and wraps past the
// end, so tails of the last bar ring on into the first one and the loop has no seam.
#include <cstdint>

#include "platform/audio/synth/Dsp.h"

namespace synth {

enum class Instrument {
    SquareLead,  // chiptune-ish lead with vibrato
    Pluck,       // marimba-like FM pluck
    Bell,        // bright FM bell
    Bass,        // filtered saw bass
    SubBass,     // triangle bass
    Brass,       // saw stack with a filter swell
    Pad,         // detuned saws, slow attack
    Organ,       // sine drawbars, for the menu tune's chords
};

enum class Drum { Kick, Snare, HatClosed, HatOpen, Clap, Tom, Shaker };

class Loop {
public:
    // `beats` beats at `bpm`; the buffer's length is exactly that many beats.
    Loop(float bpm, int beats, std::uint32_t seed);

    void Note(Instrument inst, float beat, float lengthBeats, float midi, float gain);
    void Chord(Instrument inst, float beat, float lengthBeats, std::initializer_list<float> midi, float gain);
    void Hit(Drum drum, float beat, float gain);

    Buffer& buffer() { return buf_; }
    float secondsPerBeat() const { return spb_; }

private:
    long FrameOf(float beat) const;
    Buffer buf_;
    Buffer scratch_;
    float spb_;
    Rng rng_;
};

}  // namespace synth
