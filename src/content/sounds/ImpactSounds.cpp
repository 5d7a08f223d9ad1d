// Hits on the teacher by kind of object, her hard slap and the cue before she turns round.
#include "content/sounds/ImpactSounds.h"

#include <array>
#include <string_view>

#include "content/sounds/SoundRecipes.h"
#include "platform/audio/SoundBank.h"
#include "shell/HitSoundKind.h"

namespace sounds {
using namespace synth;

namespace {

// A sine gliding from one pitch to another while it decays: the body of a blow.
void AddBody(Buffer& b, float at, float fromHz, float toHz, float sweepTau, float decayTau, float gain) {
    const std::size_t from = static_cast<std::size_t>(Frames(at));
    Osc o;
    for (std::size_t i = from; i < b.size(); ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / sweepTau);
        b[i] += gain * o.Sine(hz) * AttackDecay(t, 0.002f, decayTau);
    }
}

// Filtered noise with an attack-decay envelope; the band's centre may glide.
void AddNoise(Buffer& b, float at, float fromHz, float toHz, float q, float attack, float tau, float gain,
              std::uint32_t seed) {
    const std::size_t from = static_cast<std::size_t>(Frames(at));
    Rng rng(seed);
    Biquad band;
    for (std::size_t i = from; i < b.size(); ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        if ((i - from) % 32 == 0) band.BandPass(toHz + (fromHz - toHz) * std::exp(-t / (tau * 1.5f)), q);
        b[i] += gain * band.Process(rng.Noise()) * AttackDecay(t, attack, tau);
    }
}

// Struck metal: inharmonic partials, each ringing down on its own.
void AddRing(Buffer& b, float at, std::initializer_list<std::pair<float, float>> partials, float tau,
             float gain) {
    const std::size_t from = static_cast<std::size_t>(Frames(at));
    float k = 1.0f;
    for (const auto& [hz, g] : partials) {
        Osc o;
        for (std::size_t i = from; i < b.size(); ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            b[i] += gain * g * o.Sine(hz) * AttackDecay(t, 0.0005f, tau * k);
        }
        k *= 0.7f;  // the higher partials die first
    }
}

// Rising sine chirps: bubbles in water, a mouse's squeak.
void AddChirp(Buffer& b, float at, float fromHz, float toHz, float seconds, float gain) {
    const std::size_t from = static_cast<std::size_t>(Frames(at));
    const std::size_t n = std::min(b.size(), from + static_cast<std::size_t>(Frames(seconds)));
    Osc o;
    for (std::size_t i = from; i < n; ++i) {
        const float u = static_cast<float>(i - from) / static_cast<float>(std::max<std::size_t>(1, n - from));
        b[i] += gain * o.Sine(fromHz * std::pow(toHz / fromHz, u)) * std::sin(kPi * u);
    }
}

// Soft clipping that keeps the peak but lifts the body: louder for the same peak.
void Drive(Buffer& b, float amount) {
    const float norm = std::tanh(amount);
    for (float& x : b) x = std::tanh(amount * x) / norm;
}

Buffer Done(Buffer b, float peak) {
    Finish(b, peak, 0.0005f, 0.04f);
    return b;
}

}  // namespace

Buffer HitPaper() {
    // A crumpled ball: a dull thump and the crinkle of its folds.
    Buffer b = Silence(0.3f);
    AddBody(b, 0.0f, 180.0f, 95.0f, 0.02f, 0.035f, 0.9f);
    AddNoise(b, 0.0f, 1200.0f, 700.0f, 0.8f, 0.001f, 0.025f, 1.4f, 801);
    AddCrackle(b, 0.005f, 0.12f, 260.0f, 0.5f, 802);
    return Done(std::move(b), 0.85f);
}

Buffer HitMetal() {
    // A paper clip: a bright little tink.
    Buffer b = Silence(0.5f);
    AddRing(b, 0.0f, {{2630.0f, 1.0f}, {3910.0f, 0.6f}, {5470.0f, 0.45f}, {7020.0f, 0.25f}}, 0.09f, 0.5f);
    AddNoise(b, 0.0f, 6000.0f, 6000.0f, 1.0f, 0.0003f, 0.003f, 0.8f, 811);
    return Done(std::move(b), 0.8f);
}

Buffer HitWater() {
    // A balloon bursting: the pop, the splash running down in pitch, a few bubbles.
    Buffer b = Silence(0.7f);
    AddNoise(b, 0.0f, 5000.0f, 5000.0f, 0.7f, 0.0003f, 0.004f, 1.2f, 821);
    AddNoise(b, 0.005f, 2600.0f, 500.0f, 0.9f, 0.01f, 0.14f, 1.3f, 822);
    Rng rng(823);
    for (int k = 0; k < 7; ++k) {
        const float at = 0.05f + 0.07f * static_cast<float>(k) + rng.Range(0.0f, 0.03f);
        const float hz = rng.Range(450.0f, 900.0f);
        AddChirp(b, at, hz, hz * 2.2f, rng.Range(0.025f, 0.05f),
                 0.25f * (1.0f - 0.1f * static_cast<float>(k)));
    }
    return Done(std::move(b), 0.8f);
}

Buffer HitFur() {
    // The toy mouse: a soft, muffled bump and its squeak.
    Buffer b = Silence(0.45f);
    AddBody(b, 0.0f, 140.0f, 80.0f, 0.03f, 0.05f, 1.0f);
    AddNoise(b, 0.0f, 500.0f, 300.0f, 0.7f, 0.004f, 0.03f, 0.8f, 831);
    AddChirp(b, 0.08f, 2400.0f, 3300.0f, 0.09f, 0.35f);
    AddChirp(b, 0.2f, 2700.0f, 3600.0f, 0.07f, 0.25f);
    return Done(std::move(b), 0.8f);
}

Buffer HitBuzz() {
    // The hive bursts open: a thud and a swell of angry wings.
    Buffer b = BuzzLayer(0.6f, 230.0f, 841);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] *= 0.5f * AttackDecay(t - 0.02f, 0.08f, 0.25f);
    }
    AddBody(b, 0.0f, 160.0f, 90.0f, 0.02f, 0.04f, 0.8f);
    return Done(std::move(b), 0.8f);
}

Buffer HitZap() {
    // The shock: a sharp crack, a fizzing arc and its crackle.
    Buffer b = BuzzLayer(0.5f, 95.0f, 851);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] *= 0.45f * AttackDecay(t, 0.002f, 0.15f);
    }
    AddNoise(b, 0.0f, 4500.0f, 3000.0f, 0.6f, 0.0002f, 0.008f, 1.5f, 852);
    AddCrackle(b, 0.0f, 0.4f, 90.0f, 0.6f, 853);
    return Done(std::move(b), 0.85f);
}

Buffer HitSquelch() {
    // Something wet and sticky: a low splat whose resonance sinks, and a gurgle.
    Buffer b = Silence(0.55f);
    AddNoise(b, 0.0f, 900.0f, 180.0f, 3.0f, 0.006f, 0.12f, 2.2f, 861);
    AddBody(b, 0.0f, 110.0f, 60.0f, 0.05f, 0.08f, 0.6f);
    Osc wobble;
    for (float& x : b) x *= 0.75f + 0.25f * wobble.Sine(23.0f);
    AddChirp(b, 0.16f, 320.0f, 190.0f, 0.12f, 0.35f);
    return Done(std::move(b), 0.8f);
}

Buffer HitFire() {
    // The flames catch: a rushing whoosh and the crackle of burning.
    Buffer b = WhooshLayer(0.7f, 300.0f, 1600.0f, 400.0f, 871);
    for (float& x : b) x *= 0.8f;
    AddBody(b, 0.0f, 120.0f, 70.0f, 0.04f, 0.1f, 0.5f);
    AddCrackle(b, 0.05f, 0.7f, 70.0f, 0.7f, 872);
    return Done(std::move(b), 0.85f);
}

Buffer HardSlap() {
    // The crack of the old slap with a palm behind it: a body thump, a fleshy burst of noise and a
    // short room, driven so that its weight stays after the peak.
    Buffer b = SlapLayer(21);
    b.resize(static_cast<std::size_t>(Frames(0.45f)), 0.0f);
    for (float& x : b) x *= 1.6f;
    AddBody(b, 0.0f, 240.0f, 120.0f, 0.012f, 0.06f, 0.9f);
    AddNoise(b, 0.0f, 1500.0f, 900.0f, 0.7f, 0.0006f, 0.045f, 1.6f, 881);
    Reverb room(0.45f, 0.35f);
    for (float& x : b) x += 0.22f * room.Process(x);
    Drive(b, 2.4f);
    return Done(std::move(b), 0.98f);
}

Buffer MonkeyHardSlap() {
    // The monkey's paw: the same hard smack, a little lower, and her chatter after it.
    Buffer b = HardSlap();
    Buffer chatter = Silence(0.62f);
    Osc o;
    for (std::size_t i = 0; i < chatter.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t - 0.2f;
        if (u < 0) continue;
        const float env = std::max(0.0f, std::sin(kTwoPi * 5.5f * u)) * AttackDecay(u, 0.01f, 0.2f);
        chatter[i] = 0.35f * env * o.Saw(880.0f + 140.0f * std::sin(kTwoPi * 11.0f * u));
    }
    Biquad lp;
    lp.LowPass(3000.0f, 0.7f);
    for (float& x : chatter) x = lp.Process(x);
    Mix(b, chatter, 0.0f);
    b.resize(static_cast<std::size_t>(Frames(0.62f)), 0.0f);
    return Done(std::move(b), 0.98f);
}

Buffer TurnCue() {
    // Two dry taps of chalk on the board, then silence and a short rising breath: learnable, and
    // quieter than anything that hurts.
    Buffer b = Silence(0.5f);
    AddNoise(b, 0.0f, 3200.0f, 2800.0f, 2.0f, 0.0004f, 0.006f, 1.6f, 891);
    AddBody(b, 0.0f, 900.0f, 700.0f, 0.004f, 0.008f, 0.3f);
    AddNoise(b, 0.11f, 3600.0f, 3000.0f, 2.0f, 0.0004f, 0.006f, 1.9f, 892);
    AddBody(b, 0.11f, 1000.0f, 760.0f, 0.004f, 0.008f, 0.35f);
    Rng rng(893);
    Biquad breath;
    for (std::size_t i = static_cast<std::size_t>(Frames(0.22f)); i < b.size(); ++i) {
        const float u = (static_cast<float>(i) / kRate - 0.22f) / 0.26f;
        if ((i & 31) == 0) breath.BandPass(900.0f + 900.0f * u, 2.0f);
        b[i] += 0.5f * breath.Process(rng.Noise()) * std::sin(kPi * std::min(u, 1.0f));
    }
    return Done(std::move(b), 0.6f);
}

}  // namespace sounds

namespace {

struct ImpactSound {
    std::string_view name;
    float seconds;  // exactly what the recipe makes
    SoundBank::Recipe recipe;
};

}  // namespace

void RegisterImpactSounds() {
    using namespace sounds;
    static const std::array<ImpactSound, kHitSoundKindCount + 1> kSounds = {{
        {HitSoundClip(HitSoundKind::Paper), 0.3f, HitPaper},
        {HitSoundClip(HitSoundKind::Metal), 0.5f, HitMetal},
        {HitSoundClip(HitSoundKind::Water), 0.7f, HitWater},
        {HitSoundClip(HitSoundKind::Fur), 0.45f, HitFur},
        {HitSoundClip(HitSoundKind::Buzz), 0.6f, HitBuzz},
        {HitSoundClip(HitSoundKind::Zap), 0.5f, HitZap},
        {HitSoundClip(HitSoundKind::Squelch), 0.55f, HitSquelch},
        {HitSoundClip(HitSoundKind::Fire), 0.7f, HitFire},
        {"teacher_turn_cue", 0.5f, TurnCue},
    }};
    for (const ImpactSound& s : kSounds) SoundBank::Register(s.name, s.seconds, s.recipe);
}
