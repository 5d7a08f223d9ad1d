/*
 * Renders notes and drum hits into one loop buffer of fixed length. Note and Hit each synthesize a
 * sound from its own time zero into scratch_, then add it to buf_ at the frame of its beat,
 * wrapping so that a release running past the end is heard at the top of the loop. Chord is a row
 * of Notes on the same beat. The calls share scratch_ and the noise generator, so one Loop must
 * not be used from two threads at once, and the order of Hit calls decides which noise each drum
 * gets.
 */
#include "platform/audio/synth/Music.h"

namespace synth {

Loop::Loop(float bpm, int beats, std::uint32_t seed) : spb_(60.0f / bpm), rng_(seed) {
    // For example, 16 beats at 120 bpm are 0.5 s each, so the loop is 8 s long, or 352800 frames
    // at 44.1 kHz.
    buf_.assign(static_cast<std::size_t>(std::lround(beats * spb_ * kRate)), 0.0f);
}

long Loop::FrameOf(float beat) const {
    // Each position is rounded from the start of the loop, not added up from beat to beat, so
    // rounding errors do not build up.
    return std::lround(beat * spb_ * kRate);
}

void Loop::Note(Instrument inst, float beat, float lengthBeats, float midi, float gain) {
    const float hz = MidiHz(midi);
    const float held = lengthBeats * spb_;
    float release = 0.08f;
    switch (inst) {
        case Instrument::Pluck:
            release = 0.4f;
            break;
        case Instrument::Bell:
            release = 1.2f;
            break;
        case Instrument::Pad:
            release = 0.5f;
            break;
        case Instrument::Brass:
            release = 0.12f;
            break;
        default:
            break;
    }
    // The buffer ends where the gate reaches 0, so the release is never cut short. A one-beat
    // Pluck at 120 bpm takes 0.5 + 0.4 = 0.9 s.
    const std::size_t n = static_cast<std::size_t>(Frames(held + release));
    scratch_.assign(n, 0.0f);
    // The start phases differ so that layered saws do not all jump on the same sample at the
    // onset.
    Osc a, b(0.33f), c(0.67f), mod;
    Biquad lp;
    const float relFrom = held;
    // Envelopes run as multiplications (see Decay); the fast ones drive the FM index and filters.
    Decay fast(inst == Instrument::Pluck ? 0.05f : inst == Instrument::Bell ? 0.3f : 0.08f);
    // Shapes the whole level of Pluck and Bell but only a fifth of SquareLead's; the other
    // instruments ignore it.
    Decay body(inst == Instrument::Pluck ? 0.18f : inst == Instrument::Bell ? 0.45f : 0.1f);
    float vib = 1.0f;  // slow modulation, refreshed with the filters
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Gate: short attack, hold, then release from wherever the note is.
        const float gate =
            t < relFrom ? std::min(1.0f, t / 0.005f) : std::max(0.0f, 1.0f - (t - relFrom) / release);
        // One call is one time step, so both decays must advance exactly once per sample.
        const float f = fast.Next();
        const float e = body.Next();
        float s = 0.0f;
        switch (inst) {
            case Instrument::SquareLead: {
                // Retuning every 32 samples saves most of the trigonometry. It also runs at i = 0,
                // so the filter is set before its first sample.
                if (i % 32 == 0) {
                    // Vibrato of 0.6 percent, about 10 cents, at 5.5 Hz; it grows in over the
                    // first quarter second, so the attack stays in tune.
                    vib = 1.0f + 0.006f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.25f);
                    lp.LowPass(2400.0f + 2400.0f * f, 0.8f);
                }
                s = lp.Process(0.6f * a.Square(hz * vib, 0.25f) + 0.4f * b.Square(hz * vib * 1.003f, 0.5f));
                s *= 0.8f + 0.2f * e;
                break;
            }
            case Instrument::Pluck:
                // The carrier phase is read here and moved on by the a.Sine call below, whose
                // result is not needed. As f decays the modulation shrinks, so a bright attack
                // turns into a nearly pure sine.
                s = std::sin(kTwoPi * a.phase() + 2.5f * f * mod.Sine(hz * 4.0f)) * e;
                a.Sine(hz);
                break;
            case Instrument::Bell:
                // A ratio of 3.5 puts partials between the harmonics of hz, which gives the
                // metallic colour.
                s = std::sin(kTwoPi * a.phase() + 1.8f * f * mod.Sine(hz * 3.5f)) * e;
                a.Sine(hz);
                break;
            case Instrument::Bass:
                // The cutoff falls from 1800 Hz towards 300 Hz with a 60 ms time constant, so the
                // attack is the bright part.
                if (i % 32 == 0) lp.LowPass(300.0f + 1500.0f * std::exp(-t / 0.06f), 1.2f);
                s = lp.Process(a.Saw(hz) + 0.5f * b.Square(hz * 0.5f));
                break;
            case Instrument::SubBass:
                s = a.Triangle(hz) + 0.25f * b.Sine(hz * 2.0f);
                break;
            case Instrument::Brass: {
                const float swell = std::min(1.0f, t / 0.06f);
                // The cutoff opens from 500 Hz to about 2800 Hz at 0.06 s, then settles towards
                // 2250 Hz.
                if (i % 32 == 0)
                    lp.LowPass(500.0f + 2500.0f * swell * (0.7f + 0.3f * std::exp(-t / 0.2f)), 0.9f);
                s = lp.Process(a.Saw(hz) + b.Saw(hz * 1.004f) + 0.5f * c.Saw(hz * 0.998f)) * 0.45f;
                break;
            }
            case Instrument::Pad: {
                const float swell = std::min(1.0f, t / 0.25f);
                if (i % 32 == 0) lp.LowPass(1400.0f, 0.7f);
                s = lp.Process(a.Saw(hz * 0.997f) + b.Saw(hz * 1.003f) + c.Saw(hz * 2.0f) * 0.3f) * 0.4f *
                    swell;
                break;
            }
            case Instrument::Organ:
                s = 0.6f * a.Sine(hz) + 0.3f * b.Sine(hz * 2.0f) + 0.15f * c.Sine(hz * 3.0f);
                // Here vib is loudness, not pitch: it swings between 0.7 and 1.0 six times a
                // second.
                if (i % 32 == 0) vib = 0.85f + 0.15f * std::sin(kTwoPi * 6.0f * t);
                s *= vib;
                break;
        }
        scratch_[i] = s * gate;
    }
    MixWrapped(buf_, scratch_, FrameOf(beat), gain);
}

void Loop::Chord(Instrument inst, float beat, float lengthBeats, std::initializer_list<float> midi,
                 float gain) {
    // The notes add up at the same gain, so a three-note chord can peak at nearly three times the
    // level of one note.
    for (float m : midi) Note(inst, beat, lengthBeats, m, gain);
}

void Loop::Hit(Drum drum, float beat, float gain) {
    float seconds = 0.3f;
    switch (drum) {
        case Drum::Kick:
            seconds = 0.35f;
            break;
        case Drum::Snare:
            seconds = 0.25f;
            break;
        case Drum::HatClosed:
            seconds = 0.06f;
            break;
        case Drum::HatOpen:
            seconds = 0.3f;
            break;
        case Drum::Clap:
            seconds = 0.25f;
            break;
        case Drum::Tom:
            seconds = 0.4f;
            break;
        case Drum::Shaker:
            seconds = 0.08f;
            break;
    }
    const std::size_t n = static_cast<std::size_t>(Frames(seconds));
    scratch_.assign(n, 0.0f);
    Osc body;
    Biquad f1;
    switch (drum) {
        case Drum::Snare:
            f1.BandPass(1800.0f, 0.7f);
            break;
        case Drum::HatClosed:
        case Drum::HatOpen:
            f1.HighPass(7000.0f, 0.7f);
            break;
        case Drum::Clap:
            f1.BandPass(1200.0f, 1.5f);
            break;
        case Drum::Shaker:
            f1.BandPass(6000.0f, 1.2f);
            break;
        default:
            f1.LowPass(2000.0f, 0.7f);
            break;
    }
    // Each drum steps only the decays it uses, once per sample, so the time constants hold for
    // that drum.
    Decay d1(0.03f), d2(0.12f), d3(0.004f), d4(0.04f), d5(0.06f), d6(0.015f), d7(0.09f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Drawn for Tom as well, so a hit always uses up n values, and changing one drum's kind or
        // length changes the noise of later hits.
        const float noise = rng_.Noise();
        float s = 0.0f;
        switch (drum) {
            case Drum::Kick: {
                // The pitch drops from 155 Hz towards 45 Hz with a 30 ms time constant; that fall
                // is the thump.
                const float hz = 45.0f + 110.0f * d1.Next();
                // The noise part dies within a few milliseconds and serves only as the click of
                // the beater.
                s = body.Sine(hz) * d2.Next() + 0.3f * f1.Process(noise) * d3.Next();
                break;
            }
            case Drum::Snare:
                s = 0.5f * body.Sine(190.0f) * d4.Next() + f1.Process(noise) * d5.Next();
                break;
            case Drum::HatClosed:
                s = f1.Process(noise) * d6.Next();
                break;
            case Drum::HatOpen:
                s = f1.Process(noise) * d7.Next();
                break;
            case Drum::Clap: {
                // Three quick slaps and a tail, like hands that never quite agree.
                const float tt = std::fmod(t, 0.011f);
                // tt restarts every 11 ms, so the level jumps back to 1 at 0, 11 and 22 ms, and
                // from 33 ms a single slower decay follows. At t = 0.025, tt is 0.003 and env
                // about 0.37.
                const float env = t < 0.033f ? std::exp(-tt / 0.003f) : std::exp(-(t - 0.033f) / 0.06f);
                s = f1.Process(noise) * env * 1.5f;
                break;
            }
            case Drum::Tom: {
                const float hz = 95.0f + 60.0f * std::exp(-t / 0.08f);
                s = body.Sine(hz) * std::exp(-t / 0.15f);
                break;
            }
            case Drum::Shaker:
                // Half a sine over the hit: silent at both ends and loudest in the middle, at 40
                // ms.
                s = f1.Process(noise) * std::sin(kPi * t / seconds);
                break;
        }
        // Short fade at the tail so a cut-off hit never clicks.
        const float fadeOut = std::min(1.0f, (seconds - t) / 0.01f);
        scratch_[i] = s * fadeOut;
    }
    MixWrapped(buf_, scratch_, FrameOf(beat), gain);
}

}  // namespace synth
