/*
 * Makes speech in two stages: Speak turns timed syllables into keyframes for pitch, voicing,
 * breath, hiss and vowel colour, and RenderVoice reads those curves at every output sample. There
 * a saw mixed with noise drives four band-pass filters in parallel, and a separate band of hiss is
 * added after them. The filter settings come from a table of vowel keys, blended between the two
 * keyframes around the current time. Oscillators, filters and random state are local to one
 * RenderVoice call, so each clip starts afresh and depends only on its track and style.
 */
#include "platform/audio/synth/Voice.h"

namespace synth {
namespace {

// Index k in the three arrays describes one resonance, lowest first; Blend and RenderVoice rely on
// that pairing.
struct Formants {
    float f[4];
    float bw[4];
    float gain[4];
};

// Female formant frequencies (Hz) after the classic vowel measurements; bandwidths widen upward.
Formants VowelFormants(char key) {
    switch (key) {
        case 'a':
            return {{850, 1220, 2810, 3900}, {90, 110, 160, 220}, {1.0f, 0.75f, 0.35f, 0.15f}};
        case 'e':
            return {{600, 2330, 2990, 4000}, {80, 120, 170, 220}, {1.0f, 0.50f, 0.35f, 0.15f}};
        case 'i':
            return {{310, 2790, 3310, 4200}, {60, 120, 170, 230}, {1.0f, 0.40f, 0.35f, 0.15f}};
        case 'o':
            return {{590, 920, 2710, 3800}, {80, 100, 160, 220}, {1.0f, 0.80f, 0.20f, 0.10f}};
        case 'u':
            return {{370, 950, 2670, 3800}, {60, 100, 160, 220}, {1.0f, 0.45f, 0.15f, 0.08f}};
        case '@':
            return {{760, 1400, 2780, 3900}, {90, 110, 160, 220}, {1.0f, 0.70f, 0.30f, 0.12f}};
        case 'A':
            return {{860, 2050, 2850, 4000}, {100, 120, 170, 220}, {1.0f, 0.60f, 0.35f, 0.15f}};
        case 'I':
            return {{430, 2480, 3070, 4100}, {70, 120, 170, 230}, {1.0f, 0.45f, 0.35f, 0.15f}};
        case 'r':
            return {{500, 1640, 1960, 3800}, {80, 110, 130, 220}, {1.0f, 0.60f, 0.45f, 0.10f}};
        case 'l':
            return {{360, 1300, 2700, 3800}, {70, 150, 200, 250}, {1.0f, 0.25f, 0.10f, 0.05f}};
        case 'm':
        case 'n':
            return {{260, 1700, 2600, 3800}, {60, 250, 300, 300}, {1.0f, 0.06f, 0.04f, 0.02f}};
        default:
            // An unknown key sounds like '@', which has its own case above, so this call goes one
            // level deep.
            return VowelFormants('@');
    }
}

Formants Blend(const Formants& a, const Formants& b, float t) {
    Formants r;
    for (int k = 0; k < 4; ++k) {
        r.f[k] = a.f[k] + (b.f[k] - a.f[k]) * t;
        r.bw[k] = a.bw[k] + (b.bw[k] - a.bw[k]) * t;
        r.gain[k] = a.gain[k] + (b.gain[k] - a.gain[k]) * t;
    }
    return r;
}

Formants FormantsAt(const std::vector<std::pair<float, char>>& keys, float t) {
    if (keys.empty()) return VowelFormants('@');
    if (t <= keys.front().first) return VowelFormants(keys.front().second);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            const float u = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
            return Blend(VowelFormants(keys[i - 1].second), VowelFormants(keys[i].second), u);
        }
    }
    return VowelFormants(keys.back().second);
}

}  // namespace

Buffer RenderVoice(const VoiceTrack& track, const VoiceStyle& style) {
    Buffer out = Silence(track.seconds);
    Rng rng(style.seed);
    Osc glottis, sub, vib;
    Biquad formant[4];
    float gains[4] = {};
    Biquad hiss;
    OnePole wander, flutter, tilt;
    wander.LowPass(3.0f);
    flutter.LowPass(60.0f);
    tilt.LowPass(1200.0f);
    // Real throats have little above a few kHz; without this the buzz fizzes.
    Biquad air;
    // A scale and brightness of 1 give a 4500 Hz cutoff; scale 1.5 with brightness 4 would give
    // 13500 and is held at 9000.
    air.LowPass(std::min(9000.0f, 4500.0f * style.formantScale * std::sqrt(style.brightness)), 0.7f);
    constexpr int kControlEvery = 32;  // formant coefficients are refreshed at ~1.4 kHz
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Sample 0 is a refresh too, so the filters have their coefficients and gains before they
        // first process anything.
        if (i % kControlEvery == 0) {
            const Formants f = FormantsAt(track.vowels, t);
            for (int k = 0; k < 4; ++k) {
                const float hz = f.f[k] * style.formantScale;
                // Q is centre over bandwidth. Bandwidth grows more slowly than the centre: at
                // scale 1.5 the first 'a' formant moves from 850 to 1275 Hz while its width goes
                // from 90 to 108 Hz.
                formant[k].BandPass(hz, hz / (f.bw[k] * (0.6f + 0.4f * style.formantScale)));
                gains[k] = f.gain[k] * (k == 0 ? 1.0f : style.brightness);
            }
            hiss.BandPass(track.fricHz.empty() ? 4500.0f : track.fricHz.At(t), 1.5f);
        }
        const float depth = style.vibratoDepth * (track.vibrato.empty() ? 1.0f : track.vibrato.At(t));
        const float wobble =
            1.0f + depth * vib.Sine(style.vibratoHz) + style.jitter * 8.0f * wander.Process(rng.Noise());
        // The floor keeps the oscillators at a positive frequency however far the wobble or a low
        // pitch curve goes down.
        const float f0 = std::max(30.0f, track.pitch.At(t) * wobble);
        float buzz = glottis.Saw(f0);
        // Soften the source a little below the brightness knee; shouting keeps more top end.
        const float low = tilt.Process(buzz);
        // The part above the tilt filter is kept at 35% for brightness 1 and at most 70%, since
        // brightness counts only up to 2 here.
        buzz = low + std::min(style.brightness, 2.0f) * 0.35f * (buzz - low);
        // Roughness draws one more random value per sample, so turning it on also changes the
        // noise that the same seed gives below.
        if (style.rough > 0.0f) {
            buzz *= 1.0f + style.rough * 3.0f * flutter.Process(rng.Noise());
            buzz += style.rough * 0.5f * sub.Square(f0 * 0.5f);
        }
        const float noise = rng.Noise();
        const float voiced = track.voiced.At(t);
        // Style breath follows the voicing and fades with it, while aspiration is independent:
        // with voiced at 0 it still excites the formants, which gives a whispered sound.
        const float excite = buzz * voiced + noise * (style.breath * voiced + 2.5f * track.aspirate.At(t));
        float y = 0.0f;
        for (int k = 0; k < 4; ++k) y += gains[k] * formant[k].Process(excite);
        y = air.Process(y);
        const float fric = track.frication.At(t);
        // The hiss filter is fed in both branches, so its state is current when frication sets in
        // again.
        if (fric > 0.0f)
            y += fric * 0.15f * hiss.Process(noise);
        else
            hiss.Process(noise);
        out[i] = y;
    }
    return out;
}

VoiceTrack Speak(const std::vector<Syllable>& syllables, float tail) {
    VoiceTrack v;
    float end = 0.0f;
    v.voiced.Add(0.0f, 0.0f);
    v.aspirate.Add(0.0f, 0.0f);
    v.frication.Add(0.0f, 0.0f);
    for (const Syllable& s : syllables) {
        const float a = s.start;
        const float b = s.start + s.dur;
        // Attack and release take at most 0.3 and 0.4 of the vowel, so the attack ends before the
        // release starts. For 0.05 s they are 0.015 and 0.02 s.
        const float attack = std::min(0.03f, s.dur * 0.3f);
        const float release = std::min(0.05f, s.dur * 0.4f);
        // Onset: what happens just before the vowel.
        float voiceFrom = a;
        switch (s.onset) {
            case 'h':
                v.aspirate.Add(a - 0.07f, 0.0f);
                v.aspirate.Add(a - 0.035f, 0.55f * s.loud);
                v.aspirate.Add(a + 0.02f, 0.15f * s.loud);
                v.aspirate.Add(a + 0.05f, 0.0f);
                break;
            case 'k':
            case 't':
            case 'p':
                // The burst peaks 3 ms after it starts and is gone when the vowel begins; the
                // short puff of aspiration bridges the two.
                v.fricHz.Add(a - 0.03f, s.onset == 'k' ? 2800.0f : s.onset == 't' ? 4500.0f : 1200.0f);
                v.frication.Add(a - 0.03f, 0.0f);
                v.frication.Add(a - 0.027f, 0.9f * s.loud);
                v.frication.Add(a - 0.008f, 0.15f * s.loud);
                v.frication.Add(a, 0.0f);
                v.aspirate.Add(a - 0.02f, 0.0f);
                v.aspirate.Add(a - 0.005f, 0.2f * s.loud);
                v.aspirate.Add(a + 0.015f, 0.0f);
                break;
            case 'g':
            case 'b':
            case 'd':
                v.fricHz.Add(a - 0.02f, s.onset == 'g' ? 2200.0f : s.onset == 'd' ? 3800.0f : 900.0f);
                v.frication.Add(a - 0.012f, 0.0f);
                v.frication.Add(a - 0.010f, 0.6f * s.loud);
                v.frication.Add(a, 0.0f);
                // Voicing starts before the burst, with closed-mouth formants. Moving voiceFrom
                // also starts the pitch curve early and skips the zero key at the vowel start
                // below.
                voiceFrom = a - 0.03f;
                v.voiced.Add(voiceFrom, 0.0f);
                v.voiced.Add(a - 0.012f, 0.2f * s.loud);
                v.voiced.Add(a - 0.01f, 0.05f * s.loud);
                v.vowels.emplace_back(voiceFrom, 'm');
                break;
            case 'm':
            case 'n':
            case 'l':
                voiceFrom = a - 0.06f;
                v.voiced.Add(voiceFrom, 0.0f);
                v.voiced.Add(a - 0.04f, 0.45f * s.loud);
                v.vowels.emplace_back(voiceFrom, s.onset);
                v.vowels.emplace_back(a - 0.01f, s.onset);
                break;
            case 'w':
            case 'y':
                v.vowels.emplace_back(a, s.onset == 'w' ? 'u' : 'i');
                break;
            default:
                break;
        }
        // Vowel glide keyframes, spread over the middle of the vowel.
        const std::size_t n = s.vowels.size();
        const float glideFrom = (s.onset == 'w' || s.onset == 'y') ? a + 0.06f : a;
        for (std::size_t k = 0; k < n; ++k) {
            const float u = n == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(n - 1);
            // Several keys are spread from 15% to 85% of the glide. Two keys in a 0.4 s vowel land
            // 0.06 and 0.34 s after its start; a single key sits at the start and is held.
            const float t = n == 1 ? glideFrom : glideFrom + (b - glideFrom) * (0.15f + 0.7f * u);
            v.vowels.emplace_back(t, s.vowels[k]);
        }
        // Without a voiced consonant in front, the level must be zero here, or the rise would
        // begin at the previous syllable's last key.
        if (voiceFrom == a) v.voiced.Add(a, 0.0f);
        v.voiced.Add(a + attack, s.loud);
        v.voiced.Add(b - release, s.loud * 0.85f);
        // Pitch: held through gaps, so consonants between syllables stay smooth.
        v.pitch.Add(voiceFrom, s.f0a);
        // With f0c the pitch bends once: 200, 300, 180 Hz over 0.4 s puts the peak at 0.14 s. A
        // zero f0c leaves one glide from f0a to f0b.
        if (s.f0c > 0.0f) {
            v.pitch.Add(a + s.dur * 0.35f, s.f0b);
            v.pitch.Add(b, s.f0c);
        } else {
            v.pitch.Add(b, s.f0b);
        }
        // Coda.
        float sylEnd = b;
        switch (s.coda) {
            case 'm':
            case 'n':
                // A nasal coda carries the voicing past the vowel at about half level while the
                // formants close to the hum.
                v.voiced.Add(b, s.loud * 0.5f);
                v.vowels.emplace_back(b + 0.02f, s.coda);
                v.voiced.Add(b + 0.08f, s.loud * 0.35f);
                v.voiced.Add(b + 0.11f, 0.0f);
                sylEnd = b + 0.11f;
                break;
            case 's':
            case 'c':
                v.voiced.Add(b, 0.0f);
                // The hiss begins 0.02 s before the vowel ends, so it overlaps the fading voice.
                v.fricHz.Add(b - 0.02f, s.coda == 's' ? 6500.0f : 3200.0f);
                v.frication.Add(b - 0.02f, 0.0f);
                v.frication.Add(b + 0.02f, 0.7f * s.loud);
                v.frication.Add(b + 0.10f, 0.45f * s.loud);
                v.frication.Add(b + 0.15f, 0.0f);
                sylEnd = b + 0.15f;
                break;
            case 'k':
            case 't':
            case 'p':
                v.voiced.Add(b, 0.0f);
                // The burst waits 0.04 s after the voice stops, which leaves the silent closure of
                // a stop.
                v.fricHz.Add(b + 0.04f, s.coda == 'k' ? 2800.0f : s.coda == 't' ? 4500.0f : 1200.0f);
                v.frication.Add(b + 0.04f, 0.0f);
                v.frication.Add(b + 0.043f, 0.8f * s.loud);
                v.frication.Add(b + 0.07f, 0.0f);
                sylEnd = b + 0.07f;
                break;
            default:
                v.voiced.Add(b, 0.0f);
                break;
        }
        end = std::max(end, sylEnd);
    }
    // The clip lasts until the latest coda has ended, plus the tail. A vowel ending at 1.3 s with
    // coda 's' gives 1.45 + 0.15 = 1.6 s by default; no syllables give just the tail.
    v.seconds = end + tail;
    return v;
}

}  // namespace synth
