// Interface sounds, hits, fire, electricity, whooshes and jingles.
#include "content/sounds/SoundRecipes.h"

namespace sounds {
using namespace synth;

namespace {

// A struck metal or glass body: a few inharmonic partials, each with its own decay.
struct Partial {
    float hz, gain, tau;
};
// Mixes onto what the buffer already holds, with one oscillator per partial. Each partial runs for
// ten times its tau or to the end of the buffer, whichever comes first: CashOut's 0.45 s partial
// starts at 0.12 s and asks for 4.5 s, but stops at the 1.3 s end.
void AddModes(Buffer& b, float at, std::initializer_list<Partial> partials, float gain) {
    const std::size_t from = static_cast<std::size_t>(Frames(at));
    for (const Partial& p : partials) {
        Osc o;
        const std::size_t n = std::min(b.size(), from + static_cast<std::size_t>(Frames(p.tau * 10.0f)));
        for (std::size_t i = from; i < n; ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            b[i] += gain * p.gain * o.Sine(p.hz) * AttackDecay(t, 0.001f, p.tau);
        }
    }
}

// A sine that glides exponentially between two pitches while it decays: kicks, thuds, booms.
void AddThump(Buffer& b, float at, float fromHz, float toHz, float sweepTau, float decayTau, float gain) {
    const std::size_t from = static_cast<std::size_t>(Frames(at));
    Osc o;
    for (std::size_t i = from; i < b.size(); ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        // The pitch starts at fromHz and closes 63 percent of the gap in each sweepTau. HitThunk's
        // 150 to 55 Hz sweep is at about 90 Hz after 40 ms. Both taus are divisors, so neither may
        // be zero.
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / sweepTau);
        b[i] += gain * o.Sine(hz) * AttackDecay(t, 0.002f, decayTau);
    }
}

// Bell tone for chimes and jingles: sine plus a few bright partials.
void AddChime(Buffer& b, float at, float hz, float tau, float gain) {
    // The higher a partial, the shorter its decay, so the strike is bright and the ring settles
    // towards a plain sine at hz. The 3.01 and 4.2 ratios sit off the harmonic series, which makes
    // it metallic.
    AddModes(b, at,
             {{hz, 1.0f, tau},
              {hz * 2.0f, 0.35f, tau * 0.6f},
              {hz * 3.01f, 0.12f, tau * 0.4f},
              {hz * 4.2f, 0.08f, tau * 0.25f}},
             gain);
}

}  // namespace

Buffer SlapLayer(std::uint32_t seed) {
    Buffer b = Silence(0.3f);
    Rng rng(seed);
    Biquad band, hp;
    band.BandPass(2200.0f, 0.6f);
    hp.HighPass(500.0f, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The main crack and a smaller flap of skin 12 ms later.
        const float env = AttackDecay(t, 0.0008f, 0.018f) + 0.35f * AttackDecay(t - 0.012f, 0.0008f, 0.012f);
        // The envelope is applied before the filters, so their ringing softens the edges of the
        // burst. The second noise skips the band-pass and adds some air around the 2200 Hz body.
        b[i] = hp.Process(band.Process(rng.Noise() * env * 3.0f) + rng.Noise() * env * 0.4f);
    }
    // This has to follow the loop, which assigns each sample instead of adding to it. It also puts
    // back low end that the 500 Hz high-pass takes out.
    AddThump(b, 0.0f, 220.0f, 110.0f, 0.01f, 0.03f, 0.5f);
    return b;
}

// Pitch and loudness crest together: the curve peaks at 45 percent of the length and the envelope
// at about 45.5. The envelope is back at zero by 91 percent, so a 0.4 s whoosh is silent from
// about 0.36 s. The length must be above zero.
Buffer WhooshLayer(float seconds, float fromHz, float peakHz, float toHz, std::uint32_t seed) {
    Buffer b = Silence(seconds);
    Rng rng(seed);
    Biquad band, band2, steep;
    const Curve hz{{0.0f, fromHz}, {seconds * 0.45f, peakHz}, {seconds, toHz}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The filters are retuned once per 32 samples to save work. Sample 0 passes the test, so
        // they are set before their first use.
        if (i % 32 == 0) {
            band.BandPass(hz.At(t), 1.4f);
            band2.BandPass(hz.At(t) * 2.1f, 2.5f);
            steep.LowPass(hz.At(t) * 2.5f, 0.7f);
        }
        const float u = t / seconds;
        const float env = std::pow(std::sin(kPi * std::min(u * 1.1f, 1.0f)), 2.0f);
        const float n = rng.Noise();
        // Both bands filter the same noise sample, so they move as one sound. The low-pass follows
        // at 2.5 times the centre, just above the second band at 2.1 times, and trims the hiss
        // over both.
        b[i] = env * steep.Process(band.Process(n) + 0.35f * band2.Process(n));
    }
    return b;
}

// Adds to the buffer between two times in seconds. The end is clamped to the buffer, and a start
// at or past the end adds nothing.
void AddCrackle(Buffer& b, float from, float to, float perSecond, float gain, std::uint32_t seed) {
    Rng rng(seed);
    Biquad hp;
    hp.HighPass(1800.0f, 0.7f);
    float env = 0.0f;
    const std::size_t a = static_cast<std::size_t>(Frames(from));
    const std::size_t z = std::min(b.size(), static_cast<std::size_t>(Frames(to)));
    for (std::size_t i = a; i < z; ++i) {
        // The rate falls from 1.2 to 0.2 times perSecond across the span, 0.7 on average.
        // FireWhoosh asks for 30 over 1.25 s and so gets about 26 pops. A new pop replaces the
        // envelope instead of adding to it, so crowded pops can't pile up in level.
        const float u = static_cast<float>(i - a) / static_cast<float>(std::max<std::size_t>(1, z - a));
        // Denser at the start, thinning as the fire dies down.
        if (rng.Uniform() < perSecond * (1.2f - u) / kRate) env = rng.Range(0.2f, 1.0f);
        // The factor is applied per sample, so the length of a pop depends on the sample rate.
        env *= 0.985f;  // each pop lasts about a millisecond
        b[i] += gain * hp.Process(rng.Noise() * env);
    }
}

Buffer BuzzLayer(float seconds, float hz, std::uint32_t seed) {
    Buffer b = Silence(seconds);
    Rng rng(seed);
    Osc saw, sq;
    Biquad presence, lp;
    presence.Peaking(2200.0f, 1.2f, 6.0f);
    lp.LowPass(7000.0f, 0.7f);
    OnePole arc;
    // Noise smoothed to below about 12 Hz is very small, hence the factor of 6 in the loop. The
    // clamp then holds the strength between 0.35 and 1, so the arc dips without cutting out.
    arc.LowPass(12.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The arc's strength wanders; the hum itself stays steady and harmonic.
        const float a = std::clamp(0.75f + 6.0f * arc.Process(rng.Noise()), 0.35f, 1.0f);
        // The square runs an octave above the saw, so their harmonics fall on the same multiples
        // of hz. The saturation comes before the arc's gain: the tone keeps its colour while its
        // level wanders.
        const float raw = 0.7f * saw.Saw(hz) + 0.45f * sq.Square(hz * 2.0f, 0.3f);
        b[i] = lp.Process(presence.Process(std::tanh(1.6f * raw) * a));
    }
    return b;
}

Buffer MouseClick() {
    Buffer b = Silence(0.045f);
    Rng rng(11);
    Osc tick, body;
    Biquad hp;
    hp.HighPass(900.0f, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Three layers with different decays: noise for the contact, a high tick and a lower body.
        // The body is the slowest at 9 ms, so after 45 ms it is down to e^-5, under one percent,
        // and the clip can stop there.
        b[i] = 0.8f * tick.Sine(2600.0f) * std::exp(-t / 0.004f) +
               0.35f * body.Sine(1100.0f) * std::exp(-t / 0.009f) +
               0.4f * hp.Process(rng.Noise()) * std::exp(-t / 0.0015f);
    }
    Finish(b, 0.55f, 0.0005f, 0.006f);
    return b;
}

Buffer Slap() {
    Buffer b = SlapLayer(21);
    // The reverb goes in before Finish, so that the final level and fade-out cover its tail too.
    AddReverb(b, 0.12f, 0.3f, 0.15f);
    Finish(b, 0.9f, 0.0005f, 0.03f);
    return b;
}

// The body of every hit on the teacher: a short soft thud. What the object is made of is heard in
// its own layer on top (the hit_* sounds), so this stays short and carries no material.
Buffer HitThunk() {
    Buffer b = Silence(0.3f);
    AddThump(b, 0.0f, 150.0f, 55.0f, 0.04f, 0.07f, 1.0f);
    Rng rng(31);
    Biquad lp;
    lp.LowPass(1800.0f, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A 5 ms noise burst gives the thud its edge. The 1800 Hz low-pass keeps it dull, leaving
        // the bright range to the material layers.
        b[i] += 0.4f * lp.Process(rng.Noise()) * std::exp(-t / 0.005f);
    }
    Finish(b, 0.7f, 0.0005f, 0.04f);
    return b;
}

Buffer FireWhoosh() {
    // The whoosh has faded out by about 1.18 s, so the rumble and crackle added below carry the
    // rest of the clip. Each of the three has its own seed, so their noises are unrelated.
    Buffer b = WhooshLayer(1.3f, 250.0f, 1400.0f, 500.0f, 41);
    Rng rng(42);
    Biquad rumble;
    rumble.LowPass(220.0f, 0.8f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] += 1.5f * rumble.Process(rng.Noise()) * std::min(1.0f, t / 0.1f) * std::exp(-t / 0.7f);
    }
    AddCrackle(b, 0.05f, 1.3f, 30.0f, 0.45f, 43);
    Finish(b, 0.85f, 0.01f, 0.15f);
    return b;
}

Buffer ElectricBuzz() {
    Buffer b = BuzzLayer(1.2f, 110.0f, 51);
    AddCrackle(b, 0.0f, 1.2f, 25.0f, 0.35f, 52);
    // BuzzLayer has no envelope and would start and stop at full strength. This shapes it before
    // Finish applies its own shorter fades.
    Fade(b, 0.02f, 0.12f);
    Finish(b, 0.8f, 0.005f, 0.05f);
    return b;
}

Buffer ThrowWhoosh() {
    Buffer b = WhooshLayer(0.4f, 450.0f, 1900.0f, 650.0f, 61);
    Finish(b, 0.8f, 0.005f, 0.05f);
    return b;
}

Buffer BeeSwarm() {
    constexpr float kSeconds = 2.6f;
    Buffer b = Silence(kSeconds);
    Rng rng(71);
    constexpr int kBees = 8;
    for (int bee = 0; bee < kBees; ++bee) {
        // A random starting point for each wing keeps the eight saws from lining up at the first
        // sample. The random draws are made in a fixed order, so an extra draw here changes all
        // the later bees.
        Osc wing(rng.Uniform());
        const float base = rng.Range(200.0f, 250.0f);
        const float lfoHz = rng.Range(2.0f, 6.0f);
        const float ampHz = rng.Range(0.3f, 1.2f);
        const float depth = rng.Range(0.015f, 0.035f);
        const float lfoPhase = rng.Uniform(), ampPhase = rng.Uniform();
        float l = 0.0f, a = 0.0f;
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (i % 32 == 0) {
                // Each bee drifts in pitch and swings nearer and farther.
                const float t = static_cast<float>(i) / kRate;
                // The pitch swing is small: a 225 Hz bee with a depth of 0.035 moves between about
                // 217 and 233 Hz. The slower second swing takes its level between 0.2 and 1.0.
                l = std::sin(kTwoPi * (lfoHz * t + lfoPhase));
                a = std::sin(kTwoPi * (ampHz * t + ampPhase));
            }
            b[i] += (0.6f + 0.4f * a) * wing.Saw(base * (1.0f + depth * l));
        }
    }
    Biquad body, top;
    body.BandPass(550.0f, 0.6f);
    top.LowPass(3000.0f, 0.7f);
    // The filters run once over the whole swarm, not once per bee. The unfiltered 15 percent keeps
    // some of the saws' edge.
    for (float& s : b) s = top.Process(body.Process(s) + 0.15f * s);
    Fade(b, 0.35f, 0.6f);
    Finish(b, 0.8f);
    return b;
}

Buffer Win() {
    Buffer b = Silence(2.0f);
    // C major arpeggio, then the full chord with the top note held.
    const float notes[] = {72, 76, 79, 84};
    // Two saws per note: k and k + 4 are a pair, the second detuned by half a percent for a slow
    // beat.
    Osc o[8];
    for (int k = 0; k < 4; ++k) {
        const float at = 0.13f * k;
        // Notes start 0.13 s apart and hold for 0.14 s with a 0.25 s release, so they overlap. The
        // last starts at 0.39 s and ends at 1.74 s, inside the 2 s buffer.
        const float len = k == 3 ? 1.1f : 0.14f;
        const float hz = MidiHz(notes[k]);
        Biquad lp;
        const std::size_t from = static_cast<std::size_t>(Frames(at));
        const std::size_t n = std::min(b.size(), from + static_cast<std::size_t>(Frames(len + 0.25f)));
        for (std::size_t i = from; i < n; ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            const float gate = t < len ? std::min(1.0f, t / 0.01f) : std::max(0.0f, 1.0f - (t - len) / 0.25f);
            // Counting from the note's start, not the buffer's, makes sure each new filter is set
            // on its first sample. It opens from 1200 to 4700 Hz in 50 ms, like a brass attack.
            if ((i - from) % 32 == 0) lp.LowPass(1200.0f + 3500.0f * std::min(1.0f, t / 0.05f), 0.9f);
            const float vib =
                k == 3 ? 1.0f + 0.008f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.3f) : 1.0f;
            b[i] += gate * lp.Process(o[k].Saw(hz * vib) + o[k + 4].Saw(hz * vib * 1.005f)) * 0.5f;
        }
    }
    // The chord enters at 0.39 s, together with the held top note (3 x 0.13 s). Change the note
    // spacing and this time must change with it, as must the chimes below.
    for (float m : {60.0f, 64.0f, 67.0f}) {
        Osc c;
        const std::size_t from = static_cast<std::size_t>(Frames(0.39f));
        for (std::size_t i = from; i < b.size(); ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            b[i] += 0.25f * c.Triangle(MidiHz(m)) * std::min(1.0f, t / 0.02f) * std::exp(-t / 0.7f);
        }
    }
    AddChime(b, 0.39f, MidiHz(96), 0.35f, 0.15f);
    AddChime(b, 0.52f, MidiHz(91), 0.35f, 0.1f);
    AddReverb(b, 0.25f, 0.6f, 0.3f);
    Finish(b, 0.85f, 0.003f, 0.2f);
    return b;
}

Buffer Lose() {
    Buffer b = Silence(2.4f);
    // "Wah wah wah waaah": a muted trombone sliding down by semitones.
    const float notes[] = {67, 66, 65, 64};
    for (int k = 0; k < 4; ++k) {
        const float at = 0.42f * k;
        const float len = k == 3 ? 1.05f : 0.34f;
        // Halving the frequency plays the listed notes an octave lower.
        const float hz = MidiHz(notes[k]) * 0.5f;
        Osc o, o2;
        Biquad wah;
        const std::size_t from = static_cast<std::size_t>(Frames(at));
        // The clamp matters for the last note: 1.26 + 1.05 + 0.1 s is 2.41 s, slightly more than
        // the buffer holds.
        const std::size_t n = std::min(b.size(), from + static_cast<std::size_t>(Frames(len + 0.1f)));
        for (std::size_t i = from; i < n; ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            const float gate = t < len ? std::min(1.0f, t / 0.03f) : std::max(0.0f, 1.0f - (t - len) / 0.1f);
            // The mute opens and closes once per note; the last note wobbles and sags.
            const float open = std::sin(kPi * std::min(1.0f, t / (k == 3 ? 0.5f : len)));
            // The band's centre goes from 350 to 1250 Hz and back. The last note does this in its
            // first 0.5 s and then stays closed while it wobbles and sinks by 3 percent, about
            // half a semitone.
            if ((i - from) % 32 == 0) wah.BandPass(350.0f + 900.0f * open, 2.0f);
            float f = hz;
            if (k == 3)
                f *= (1.0f + 0.025f * std::sin(kTwoPi * 5.0f * t) * std::min(1.0f, t / 0.3f)) *
                     (1.0f - 0.03f * std::min(1.0f, t / len));
            b[i] += gate * (wah.Process(o.Saw(f) + 0.6f * o2.Saw(f * 1.003f)) * 1.5f);
        }
    }
    AddReverb(b, 0.2f, 0.5f, 0.2f);
    Finish(b, 0.85f, 0.003f, 0.15f);
    return b;
}

Buffer CoinGet() {
    Buffer b = Silence(0.6f);
    // Two bright square tones a fourth apart: B5 then E6.
    Osc a, c;
    Biquad lp;
    lp.LowPass(7000.0f, 0.7f);
    const float split = 0.075f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float s;
        // The first tone stops dead at the split and the second decays from there. Both pass
        // through the same low-pass, which rounds the switch.
        if (t < split)
            s = 0.6f * a.Square(987.77f);
        else
            s = 0.6f * c.Square(1318.51f) * std::exp(-(t - split) / 0.14f);
        b[i] = lp.Process(s);
    }
    // An octave above the second tone and starting with it, this gives the coin its ring.
    AddChime(b, split, 2637.0f, 0.12f, 0.15f);
    Finish(b, 0.7f, 0.002f, 0.05f);
    return b;
}

// Built in time order: drawer, bell, coins. The bell's two lowest partials, 2093 and 2101 Hz, are
// 8 Hz apart and so beat eight times a second.
Buffer CashOut() {
    Buffer b = Silence(1.3f);
    Rng rng(81);
    // The drawer: two mechanical clacks.
    for (float at : {0.0f, 0.07f}) {
        Biquad band;
        band.BandPass(1500.0f, 1.0f);
        const std::size_t from = static_cast<std::size_t>(Frames(at));
        // This loop has no clamp to the buffer's size. The later clack ends at 0.13 s, well inside
        // 1.3 s; keep that true if the times or the length change.
        for (std::size_t i = from; i < from + static_cast<std::size_t>(Frames(0.06f)); ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            b[i] += 1.2f * band.Process(rng.Noise()) * std::exp(-t / 0.008f);
        }
        AddThump(b, at, 160.0f, 80.0f, 0.01f, 0.03f, 0.5f);
    }
    // The bell: "ching".
    AddModes(b, 0.12f,
             {{2093.0f, 1.0f, 0.45f},
              {2101.0f, 0.6f, 0.4f},
              {5760.0f, 0.35f, 0.2f},
              {4190.0f, 0.25f, 0.3f},
              {8380.0f, 0.1f, 0.1f}},
             0.45f);
    // Coins jingling in the tray.
    for (int k = 0; k < 12; ++k) {
        const float at = rng.Range(0.16f, 0.75f);
        const float hz = rng.Range(3800.0f, 6500.0f);
        AddModes(b, at, {{hz, 1.0f, rng.Range(0.02f, 0.05f)}, {hz * 1.47f, 0.5f, 0.02f}},
                 rng.Range(0.05f, 0.12f));
    }
    Finish(b, 0.85f, 0.0005f, 0.1f);
    return b;
}

Buffer CastAoe() {
    constexpr float kSeconds = 1.6f;
    Buffer b = Silence(kSeconds);
    Rng rng(91);
    Osc o1, o2(0.3f), o3(0.6f), trem;
    Biquad res, hiss;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Squaring u holds the climb back: the pitch goes from 180 to 1440 Hz, but is at just 303
        // Hz halfway through.
        const float u = t / kSeconds;
        // Charging: pitch climbs three octaves while the tremolo speeds up.
        const float hz = 180.0f * std::exp2(3.0f * u * u);
        if (i % 32 == 0) {
            res.BandPass(hz * 2.0f, 3.0f);
            hiss.HighPass(2000.0f + 6000.0f * u, 0.7f);
        }
        // The level swings between 0.3 and 1.0, at 4 Hz to begin with and 28 Hz at the end.
        const float tr = 0.65f + 0.35f * trem.Sine(4.0f + 24.0f * u);
        const float tone = o1.Saw(hz) + o2.Saw(hz * 1.01f) + o3.Saw(hz * 0.99f);
        const float env =
            std::min(1.0f, t / 0.2f) * (0.3f + 0.7f * u) * std::min(1.0f, (kSeconds - t) / 0.1f);
        b[i] = env *
               (tr * (0.4f * res.Process(tone) + 0.08f * tone) + 0.06f * u * u * hiss.Process(rng.Noise()));
    }
    // Sparkles, thicker as the charge builds.
    for (int k = 0; k < 24; ++k) {
        // The square root pushes the sparkles towards the end: half of them land after 71 percent
        // of the span. Later ones are louder too, and the last can start no later than 1.5 s.
        const float u = std::sqrt(rng.Uniform());
        AddChime(b, u * (kSeconds - 0.1f), rng.Range(2500.0f, 6000.0f), 0.05f, 0.06f + 0.08f * u);
    }
    AddReverb(b, 0.2f, 0.6f, 0.2f);
    Finish(b, 0.8f, 0.01f, 0.12f);
    return b;
}

Buffer HitAoe() {
    Buffer b = Silence(1.6f);
    AddThump(b, 0.0f, 110.0f, 32.0f, 0.12f, 0.45f, 1.0f);
    Rng rng(101);
    Biquad lp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The blast darkens as it fades: the cutoff drops from 3200 Hz towards 200 and is near
        // 1300 after 80 ms.
        if (i % 32 == 0) lp.LowPass(200.0f + 3000.0f * std::exp(-t / 0.08f), 0.7f);
        b[i] += 1.2f * lp.Process(rng.Noise()) * AttackDecay(t, 0.002f, 0.25f);
    }
    // Thump and noise are saturated together, which also bounds their sum to between -1 and 1.
    // Done before the reverb, it leaves the tail undistorted.
    for (float& s : b) s = std::tanh(1.8f * s);  // a little saturation for weight
    AddReverb(b, 0.25f, 0.7f, 0.3f);
    Finish(b, 0.9f, 0.001f, 0.3f);
    return b;
}

Buffer Footstep(int variant) {
    Buffer b = Silence(0.28f);
    // Any variant other than 2 gives the first step. The second is a little higher and brighter,
    // and its sole lands 15 ms sooner.
    const bool second = variant == 2;
    AddThump(b, 0.0f, second ? 110.0f : 95.0f, second ? 70.0f : 60.0f, 0.015f, 0.025f, 0.8f);
    Rng rng(second ? 112 : 111);
    Biquad lp;
    lp.LowPass(second ? 1500.0f : 1100.0f, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Heel scuff, then the sole coming down.
        const float env =
            AttackDecay(t, 0.003f, 0.035f) + 0.5f * AttackDecay(t - (second ? 0.05f : 0.065f), 0.004f, 0.03f);
        b[i] += 0.7f * lp.Process(rng.Noise()) * env;
    }
    Finish(b, 0.6f, 0.001f, 0.04f);
    return b;
}

Buffer Revive() {
    Buffer b = Silence(1.4f);
    const float notes[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) AddChime(b, 0.11f * k, MidiHz(notes[k]), 0.5f, 0.3f);
    // A soft rising shimmer under the bells.
    Osc o, o2;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // One octave up, from 520 to 1040 Hz in the first half second, then held. The half-sine
        // level below returns to zero at 0.9 s and leaves the bells to ring alone.
        const float hz = 520.0f * std::exp2(std::min(t, 0.5f) * 2.0f);
        b[i] += 0.08f * (o.Sine(hz) + o2.Sine(hz * 1.5f)) * std::sin(kPi * std::min(t / 0.9f, 1.0f));
    }
    AddReverb(b, 0.3f, 0.7f, 0.3f);
    Finish(b, 0.8f, 0.003f, 0.2f);
    return b;
}

}  // namespace sounds
