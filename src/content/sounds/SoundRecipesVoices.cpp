// Everybody's voice: the teacher, the pupils, the monkey teacher and the boss of the boss fight.
// Syllables are {start, vowel length, vowels, pitch from, pitch to (or peak), pitch end, loudness,
// onset, coda}; see Voice.h.
#include "content/sounds/SoundRecipes.h"
#include "platform/audio/synth/Voice.h"

namespace sounds {
using namespace synth;

namespace {

// The plain speaking voice. Each recipe takes a copy and changes it before rendering; fields not
// set here keep VoiceStyle's defaults. The seed differs per recipe so that their random detail
// differs.
VoiceStyle Teacher(std::uint32_t seed) {
    VoiceStyle s;
    s.formantScale = 1.0f;
    s.breath = 0.05f;
    s.vibratoHz = 5.0f;
    s.vibratoDepth = 0.01f;
    s.rough = 0.06f;
    s.seed = seed;
    return s;
}

// Formants 1.2 times the teacher's make the voice sound smaller, and the added jitter makes its
// pitch less steady. The pitches themselves come from the syllables.
VoiceStyle Child(std::uint32_t seed) {
    VoiceStyle s;
    s.formantScale = 1.2f;
    s.breath = 0.07f;
    s.vibratoHz = 6.0f;
    s.vibratoDepth = 0.015f;
    s.jitter = 0.012f;
    s.brightness = 1.1f;
    s.seed = seed;
    return s;
}

// The highest formant scale of the four voices, with the most breath and brightness. Recipes raise
// the roughness further for screams.
VoiceStyle Monkey(std::uint32_t seed) {
    VoiceStyle s;
    s.formantScale = 1.55f;
    s.breath = 0.12f;
    s.vibratoHz = 8.0f;
    s.vibratoDepth = 0.02f;
    s.jitter = 0.02f;
    s.rough = 0.25f;
    s.brightness = 1.5f;
    s.seed = seed;
    return s;
}

// The one voice with formants below the teacher's, which makes it sound larger, and with a rough
// edge even when it laughs.
VoiceStyle Boss(std::uint32_t seed) {
    VoiceStyle s;
    s.formantScale = 0.92f;
    s.breath = 0.1f;
    s.vibratoHz = 4.5f;
    s.vibratoDepth = 0.012f;
    s.rough = 0.3f;
    s.brightness = 1.1f;
    s.seed = seed;
    return s;
}

// Speak turns the syllables into a track of curves and RenderVoice turns that into samples.
// Recipes that add sounds near the end ask for a longer tail; short cries ask for a shorter one.
// MonkeyDie and BossDie call the two steps themselves so as to change the track in between.
Buffer Say(const std::vector<Syllable>& syllables, const VoiceStyle& style, float tail = 0.12f) {
    return RenderVoice(Speak(syllables, tail), style);
}

// The last step of each voice recipe: layers and reverb must already be in the buffer, since the
// peak level is set here. It takes the buffer by value, so callers move theirs in.
Buffer Done(Buffer b, float peak = 0.85f) {
    Finish(b, peak, 0.004f, 0.04f);
    return b;
}

// Gates a voice on and off at `hz`, the way a shock makes it stutter.
void Stutter(Buffer& b, float hz, float depth) {
    // The gain swings between 1 - depth and 1. TeacherZap's depth of 0.7 takes the voice down to
    // 0.3 of its level, not to silence.
    Osc gate;
    for (float& s : b) s *= 1.0f - depth * (0.5f + 0.5f * gate.Triangle(hz));
}

}  // namespace

Buffer TeacherThreaten(int variant) {
    // Variant 1 has its own line and seed; any other value falls through to the second line. In
    // the syllables, a pitch end of 0 leaves a plain glide between two pitches, while 225, 238,
    // 175 rises to a peak and then falls.
    VoiceStyle style = Teacher(variant == 1 ? 201 : 202);
    style.rough = 0.12f;
    if (variant == 1) {
        // "You better not... hmm."
        return Done(Say({{0.05f, 0.14f, "u", 215, 205, 0, 1.0f, 'y'},
                         {0.26f, 0.10f, "e", 228, 214, 0, 0.9f, 'b'},
                         {0.43f, 0.10f, "r", 212, 200, 0, 0.8f, 't'},
                         {0.64f, 0.26f, "o", 225, 238, 175, 1.0f, 'n', 't'},
                         {1.10f, 0.42f, "m", 190, 200, 160, 0.7f, 'h'}},
                        style));
    }
    // "I'm watching you. Mm-hmm."
    return Done(Say({{0.04f, 0.18f, "ai", 235, 215, 0, 1.0f, 0, 'm'},
                     {0.44f, 0.14f, "o", 232, 215, 0, 1.0f, 'w', 'c'},
                     {0.76f, 0.10f, "I", 215, 205, 0, 0.8f, 0, 'n'},
                     {1.00f, 0.30f, "u", 225, 238, 170, 1.0f, 'y'},
                     {1.50f, 0.12f, "m", 200, 190, 0, 0.6f},
                     {1.70f, 0.22f, "m", 218, 170, 0, 0.6f, 'h'}},
                    style));
}

Buffer TeacherAngry() {
    // The syllables climb from 290 Hz to a peak of 430, and the last one ends high at 370. The
    // rise gives the question, and the added roughness and brightness the anger.
    VoiceStyle style = Teacher(203);
    style.rough = 0.18f;
    style.brightness = 1.5f;
    style.vibratoDepth = 0.015f;
    // "Who did that?!"
    return Done(Say({{0.06f, 0.16f, "u", 290, 320, 0, 1.0f, 'h'},
                     {0.32f, 0.12f, "I", 322, 300, 0, 0.9f, 'd'},
                     {0.56f, 0.32f, "A", 330, 430, 370, 1.0f, 'd', 't'}},
                    style));
}

Buffer TeacherInsane() {
    // The track is written by hand, not through Speak, because this is one unbroken scream with no
    // syllables. The curves are pairs of a time in seconds and a value.
    VoiceTrack v;
    v.seconds = 1.95f;
    // The pitch more than triples, from 320 to 1100 Hz at 1.6 s, with the steepest part after 0.3
    // s. The vowels move from open to closed along with it.
    v.pitch = {{0.0f, 320}, {0.3f, 380}, {1.2f, 950}, {1.6f, 1100}, {1.8f, 1050}};
    // The voice reaches zero at 1.85 s, before the track's end at 1.95 s, so the scream isn't cut
    // off. Lengthen one and the other has to follow.
    v.voiced = {{0.0f, 0.0f}, {0.06f, 0.5f}, {1.0f, 0.9f}, {1.5f, 1.0f}, {1.75f, 0.8f}, {1.85f, 0.0f}};
    // A short breath leads in and is gone by 0.07 s, just as the voice takes over.
    v.aspirate = {{0.0f, 0.3f}, {0.07f, 0.0f}};
    // The vibrato grows fivefold by 1.8 s, so the scream sounds less and less controlled.
    v.vibrato = {{0.0f, 0.5f}, {1.8f, 2.5f}};
    v.vowels = {{0.0f, 'a'}, {0.6f, 'A'}, {1.2f, 'e'}, {1.6f, 'i'}};
    VoiceStyle style = Teacher(204);
    style.formantScale = 1.05f;
    style.rough = 0.35f;
    style.breath = 0.15f;
    style.brightness = 1.7f;
    style.vibratoHz = 7.0f;
    style.vibratoDepth = 0.02f;
    return Done(RenderVoice(v, style));
}

Buffer TeacherScold() {
    // Three short falls to 240 Hz from nearly the same pitch, then a fourth more than twice as
    // long that rises to 345 before it drops. The contrast makes the last "no" the loud one.
    VoiceStyle style = Teacher(205);
    style.rough = 0.1f;
    style.brightness = 1.3f;
    // "No, no, no, NO!"
    return Done(Say({{0.08f, 0.13f, "o", 280, 240, 0, 0.9f, 'n'},
                     {0.37f, 0.13f, "o", 282, 240, 0, 0.9f, 'n'},
                     {0.66f, 0.13f, "o", 285, 240, 0, 0.9f, 'n'},
                     {0.97f, 0.32f, "ou", 320, 345, 220, 1.0f, 'n'}},
                    style));
}

Buffer TeacherDamage() {
    // One syllable with a high peak, 330 to 440 and down to 300 Hz. The short tail lets the clip
    // end soon after the cry.
    VoiceStyle style = Teacher(206);
    style.brightness = 1.4f;
    style.rough = 0.1f;
    // "Ouch!"
    return Done(Say({{0.02f, 0.24f, "au", 330, 440, 300, 1.0f, 0, 'c'}}, style, 0.05f));
}

Buffer TeacherCaught() {
    // The second syllable does the work: the first sinks from 240 to 215 Hz, then this one leaps
    // to 410.
    VoiceStyle style = Teacher(207);
    style.brightness = 1.3f;
    // "A-ha!"
    return Done(
        Say({{0.03f, 0.13f, "a", 240, 215, 0, 0.8f}, {0.32f, 0.32f, "a", 260, 410, 300, 1.0f, 'h'}}, style));
}

Buffer ScreamLong() {
    // Another hand-written track, for a scream held on a plateau: the pitch stays between 720 and
    // 760 Hz from 0.2 to 1.8 s, then sags. The voice is out at 2.55 s, 0.15 s before the end.
    VoiceTrack v;
    v.seconds = 2.7f;
    v.pitch = {{0.0f, 560}, {0.2f, 720}, {1.8f, 760}, {2.3f, 640}, {2.55f, 600}};
    v.voiced = {{0.0f, 0.0f}, {0.12f, 1.0f}, {2.0f, 0.9f}, {2.55f, 0.0f}};
    v.vowels = {{0.0f, 'a'}, {0.5f, 'A'}, {2.0f, 'a'}};
    VoiceStyle style = Teacher(208);
    style.formantScale = 1.08f;
    style.rough = 0.4f;
    style.breath = 0.2f;
    style.brightness = 1.8f;
    style.vibratoHz = 6.5f;
    style.vibratoDepth = 0.03f;
    Buffer b = RenderVoice(v, style);
    AddReverb(b, 0.15f, 0.5f, 0.2f);
    return Done(std::move(b));
}

Buffer TeacherFire() {
    VoiceStyle style = Teacher(209);
    style.brightness = 1.6f;
    style.rough = 0.2f;
    // "Yow!" with the fire still crackling on her.
    Buffer b = Say({{0.03f, 0.32f, "au", 380, 780, 450, 1.0f, 'y'}}, style, 0.05f);
    // The yelp's vowel is over at 0.35 s. The buffer is padded with silence first because
    // AddCrackle stops at the buffer's end; without this the fire would end with the voice.
    b.resize(static_cast<std::size_t>(Frames(1.6f)), 0.0f);
    Buffer flames = WhooshLayer(1.5f, 200.0f, 900.0f, 400.0f, 210);
    // The flames are 1.5 s long and fit in the 1.6 s buffer. At a quarter of their level they stay
    // behind the voice.
    Mix(b, flames, 0.0f, 0.25f);
    AddCrackle(b, 0.0f, 1.55f, 60.0f, 0.35f, 211);
    return Done(std::move(b));
}

Buffer TeacherZap() {
    VoiceStyle style = Teacher(212);
    style.brightness = 1.6f;
    // Fast, deep vibrato shakes the pitch while the stutter below shakes the level.
    style.vibratoHz = 14.0f;
    style.vibratoDepth = 0.05f;
    // A yelp shaken by the current: gated at mains hum rate under a buzz.
    Buffer b = Say({{0.03f, 0.6f, "aA", 350, 650, 520, 1.0f, 'y'}}, style, 0.1f);
    // The gate must come before the buzz and crackle are mixed in, or they would be chopped too.
    Stutter(b, 55.0f, 0.7f);
    b.resize(static_cast<std::size_t>(Frames(1.3f)), 0.0f);
    Buffer buzz = BuzzLayer(1.25f, 110.0f, 213);
    // BuzzLayer starts and ends abruptly, so it gets its own fades here. The long fade-out lets
    // the current die away after the yelp.
    Fade(buzz, 0.01f, 0.3f);
    Mix(b, buzz, 0.0f, 0.18f);
    AddCrackle(b, 0.0f, 1.2f, 80.0f, 0.25f, 214);
    return Done(std::move(b));
}

Buffer TeacherVomit() {
    VoiceStyle style = Teacher(215);
    style.rough = 0.8f;
    style.breath = 0.2f;
    // Two gags, then the gurgling heave.
    Buffer b = Say({{0.06f, 0.10f, "@", 170, 140, 0, 0.8f, 'g'},
                    {0.33f, 0.10f, "@", 180, 140, 0, 0.9f, 'g'},
                    {0.62f, 0.65f, "ou", 150, 120, 0, 1.0f, 'b'}},
                   style, 0.35f);
    // The bubbles and the splash draw from this one generator in turn, so changing the number of
    // bubbles also changes the splash's noise.
    Rng rng(216);
    for (int k = 0; k < 28; ++k) {
        // Bubbles: little upward sine chirps.
        const float at = rng.Range(0.65f, 1.45f);
        const float hz = rng.Range(220.0f, 600.0f);
        const std::size_t from = static_cast<std::size_t>(Frames(at));
        Osc o;
        // Each bubble lasts 50 ms or until the buffer ends. The last can start at 1.45 s, which
        // the 0.35 s tail asked for above makes room for.
        for (std::size_t i = from; i < std::min(b.size(), from + static_cast<std::size_t>(Frames(0.05f)));
             ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            // The pitch rises by three quarters over the bubble: one that starts at 220 Hz ends at
            // 385.
            b[i] += 0.25f * o.Sine(hz * (1.0f + 15.0f * t)) * AttackDecay(t, 0.002f, 0.012f);
        }
    }
    Biquad lp;
    lp.LowPass(900.0f, 0.7f);
    // The splash starts at 1.0 s, in the middle of the heave, which runs from 0.62 to 1.27 s, so
    // the two blend.
    const std::size_t splash = static_cast<std::size_t>(Frames(1.0f));
    for (std::size_t i = splash; i < b.size(); ++i) {
        const float t = static_cast<float>(i - splash) / kRate;
        b[i] += 0.6f * lp.Process(rng.Noise()) * AttackDecay(t, 0.02f, 0.15f);
    }
    return Done(std::move(b));
}

Buffer StudentLaugh(int variant) {
    // The variant shifts the seed, so each laugh has its own random detail. Any variant other than
    // 1 and 2 gets the giggle.
    VoiceStyle style = Child(220 + static_cast<std::uint32_t>(variant));
    style.breath = 0.12f;
    std::vector<Syllable> s;
    if (variant == 1) {
        // "Hee-hee-hee-hee-hee"
        for (int k = 0; k < 5; ++k) {
            // The pitch zigzags while it sinks: 440, 448, 416, 424, 392 Hz. Loudness falls by 0.08
            // per laugh.
            const float p = 440.0f - 12.0f * k + (k % 2) * 20.0f;
            s.push_back({0.06f + 0.16f * k, 0.07f, "i", p, p * 0.9f, 0, 1.0f - 0.08f * k, 'h'});
        }
    } else if (variant == 2) {
        // "Ha-ha-ha-ha-haa"
        for (int k = 0; k < 5; ++k) {
            // A steady descent from 390 to 330 Hz. The last laugh is over twice as long; it lifts
            // to about 347 Hz and then drops to 264.
            const float p = 390.0f - 15.0f * k;
            const bool last = k == 4;
            s.push_back({0.06f + 0.19f * k, last ? 0.2f : 0.085f, "a", p, last ? p * 1.05f : p * 0.92f,
                         last ? p * 0.8f : 0.0f, 1.0f - 0.06f * k, 'h'});
        }
    } else {
        // A giggle: quick "hi-hi-hi" that tumbles into "ha-haa".
        const float p[] = {460, 510, 440, 490, 420, 380};
        // Vowels and pitches are read in step by a loop of six, so both lists need six entries.
        // Starts are 0.13 s apart and most vowels last 0.055 s, which leaves room for each "h".
        const char* v[] = {"I", "I", "i", "a", "a", "a"};
        for (int k = 0; k < 6; ++k)
            s.push_back({0.06f + 0.13f * k, k == 5 ? 0.18f : 0.055f, v[k], p[k], p[k] * 0.9f, 0,
                         1.0f - 0.05f * k, 'h'});
    }
    return Done(Say(s, style));
}

Buffer StudentHello(int variant) {
    // Variants 1 and 2 use seeds 231 and 232; any other number is a "hey".
    VoiceStyle style = Child(230 + static_cast<std::uint32_t>(variant));
    switch (variant) {
        case 1:
            return Done(Say({{0.05f, 0.28f, "ai", 320, 420, 350, 1.0f, 'h'}}, style));  // "Hi!"
        case 2:                                                                         // "Hel-lo!"
            return Done(Say(
                {{0.05f, 0.12f, "e", 330, 360, 0, 0.9f, 'h'}, {0.26f, 0.28f, "ou", 390, 455, 340, 1.0f, 'l'}},
                style));
        default:
            return Done(Say({{0.05f, 0.3f, "ei", 350, 465, 380, 1.0f, 'h'}}, style));  // "Hey!"
    }
}

Buffer StudentScared() {
    VoiceStyle style = Child(240);
    style.breath = 0.2f;
    // Faster and more than twice as deep as the usual child's vibrato, so the voice trembles. The
    // fright is in the pitch as well: a squeal up to 760 Hz, then two quieter syllables about an
    // octave lower.
    style.vibratoHz = 9.0f;
    style.vibratoDepth = 0.04f;
    // "Eek! Uh-oh..."
    return Done(Say({{0.03f, 0.34f, "i", 560, 760, 680, 1.0f, 0, 'k'},
                     {0.58f, 0.12f, "@", 420, 440, 0, 0.7f},
                     {0.78f, 0.26f, "ou", 370, 320, 0, 0.7f}},
                    style));
}

Buffer StudentCry() {
    VoiceStyle style = Child(241);
    // Heavy breath and slow, deep vibrato make the sobs. Each sob starts 10 Hz below the one
    // before, so that the wail, rising to 485 Hz, stands out.
    style.breath = 0.3f;
    style.rough = 0.15f;
    style.vibratoHz = 6.0f;
    style.vibratoDepth = 0.04f;
    // Sobs catching in the throat, then a wail.
    Buffer b = Say({{0.08f, 0.12f, "u@", 400, 360, 0, 0.7f, 'h'},
                    {0.34f, 0.10f, "u@", 390, 350, 0, 0.8f, 'h'},
                    {0.55f, 0.12f, "u@", 380, 340, 0, 0.75f, 'h'},
                    {0.80f, 0.10f, "u@", 370, 330, 0, 0.6f, 'h'},
                    {1.12f, 0.85f, "ua@", 430, 485, 340, 1.0f, 'w'}},
                   style, 0.35f);
    // A sniff at the end.
    Rng rng(242);
    Biquad hp;
    // A narrow band of noise around 3500 Hz sounds like air drawn through the nose.
    hp.BandPass(3500.0f, 1.2f);
    // Counted back from the end, so the sniff follows the tail if the sobs change. The subtraction
    // is unsigned and needs a buffer of at least 0.25 s; the wail alone runs to 1.97 s.
    const std::size_t from = b.size() - static_cast<std::size_t>(Frames(0.25f));
    for (std::size_t i = from; i < b.size(); ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        // One half-sine swell of 0.18 s, then nothing for the last 70 ms.
        b[i] += 0.06f * hp.Process(rng.Noise()) * std::sin(kPi * std::min(t / 0.18f, 1.0f));
    }
    return Done(std::move(b));
}

Buffer StudentDie() {
    VoiceStyle style = Child(243);
    style.breath = 0.2f;
    style.rough = 0.1f;
    Buffer b = Say({{0.03f, 0.85f, "a@", 500, 520, 240, 1.0f}}, style, 0.1f);
    // Makes room for the thud at 0.95 s. The cry's vowel ends at 0.88 s, so the fall is heard
    // first and then the landing.
    b.resize(static_cast<std::size_t>(Frames(1.3f)), 0.0f);
    // ...and the thud of hitting the floor.
    Osc o;
    const std::size_t from = static_cast<std::size_t>(Frames(0.95f));
    for (std::size_t i = from; i < b.size(); ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        // The pitch drops from 120 to 60 Hz within a few times 20 ms. AddThump does the same kind
        // of sweep, but it is local to the effects file and can't be called from here.
        b[i] += 0.7f * o.Sine(60.0f + 60.0f * std::exp(-t / 0.02f)) * AttackDecay(t, 0.002f, 0.06f);
    }
    return Done(std::move(b));
}

Buffer PlayerHurt(int variant) {
    // The seed is taken from the variant before the branch. The extra roughness is set after the
    // "ow" has returned, so it affects the "ugh" alone.
    VoiceStyle style = Child(250 + static_cast<std::uint32_t>(variant));
    if (variant == 1) return Done(Say({{0.02f, 0.22f, "au", 390, 500, 340, 1.0f}}, style, 0.06f));  // "Ow!"
    style.rough = 0.3f;
    return Done(Say({{0.05f, 0.18f, "@", 360, 340, 280, 1.0f, 'h', 'k'}}, style, 0.06f));  // "Ugh!"
}

Buffer MonkeyScreamShort() {
    // Two screeches with a 40 ms gap: the first is still high when it ends, the second falls to
    // 900 Hz. That drop closes the cry.
    VoiceStyle style = Monkey(260);
    style.rough = 0.5f;
    style.brightness = 1.8f;
    return Done(Say(
        {{0.02f, 0.22f, "ie", 1000, 1450, 1200, 1.0f}, {0.28f, 0.22f, "ea", 1250, 1350, 900, 0.9f}}, style));
}

Buffer MonkeyScreamLong() {
    VoiceStyle style = Monkey(261);
    style.rough = 0.45f;
    std::vector<Syllable> s;
    // Ooh-ooh-ooh building up to the screeches.
    for (int k = 0; k < 3; ++k)
        s.push_back({0.06f + 0.2f * k, 0.12f, "u", 480.0f + 60.0f * k, 650.0f + 60.0f * k, 0, 0.7f, 'h'});
    // From here the pitch jumps: the third hoot peaks at 770 Hz and the screeches start at 1000
    // and up. They are louder too, and the last is the longest and falls to 900 Hz.
    s.push_back({0.68f, 0.2f, "a", 1000, 1250, 0, 1.0f});
    s.push_back({0.94f, 0.2f, "a", 1050, 1300, 0, 1.0f});
    s.push_back({1.2f, 0.45f, "aA", 1100, 1350, 900, 1.0f});
    return Done(Say(s, style));
}

Buffer MonkeySlap() {
    Buffer b = SlapLayer(262);
    std::vector<Syllable> s;
    for (int k = 0; k < 4; ++k) {
        // The chatter alternates between 820 and 970 Hz. It starts at 0.18 s, when the slap's
        // crack is over.
        const float p = 820.0f + (k % 2) * 150.0f;
        s.push_back({0.18f + 0.09f * k, 0.05f, "a", p, p * 0.9f, 0, 0.8f, 'k'});
    }
    Mix(b, Say(s, Monkey(263)), 0.0f, 0.6f);
    // A higher peak than the other voices, the same as Slap's, since the hit leads here and the
    // voice is mixed in at 0.6.
    return Done(std::move(b), 0.9f);
}

Buffer MonkeyScold(int variant) {
    // Variants 1 and 2 use seeds 265 and 266. The next seed belongs to MonkeyTrolled, so a third
    // variant would share it.
    VoiceStyle style = Monkey(264 + static_cast<std::uint32_t>(variant));
    std::vector<Syllable> s;
    if (variant == 1) {
        // Angry chatter, then "ooh-AAH".
        for (int k = 0; k < 8; ++k) {
            // Eight quick syllables alternate between 700 and 850 Hz, each falling by 50. They end
            // at 0.81 s, leaving a short breath before the "ooh".
            const float p = 700.0f + (k % 2) * 150.0f;
            s.push_back({0.05f + 0.1f * k, 0.06f, "a", p, p - 50.0f, 0, 0.85f, 'k'});
        }
        s.push_back({0.92f, 0.12f, "u", 600, 800, 0, 0.8f, 'h'});
        s.push_back({1.1f, 0.2f, "a", 900, 1000, 800, 1.0f});
    } else {
        // "Ooh-ooh-aah-aah!"
        s = {{0.06f, 0.13f, "u", 550, 780, 0, 0.8f, 'h'},
             {0.25f, 0.13f, "u", 580, 820, 0, 0.8f, 'h'},
             {0.48f, 0.2f, "a", 900, 1150, 850, 1.0f},
             {0.78f, 0.25f, "a", 950, 1200, 800, 1.0f}};
    }
    return Done(Say(s, style));
}

Buffer MonkeyTrolled() {
    VoiceStyle style = Monkey(267);
    std::vector<Syllable> s;
    // A mocking "ooh-ooh-ah-ah-ah-AH" climbing up.
    for (int k = 0; k < 6; ++k) {
        // Each step is 90 Hz higher, from 550 to 1000. The first two are "ooh" and the rest "ah";
        // the last is the longest, peaks at 1150 Hz and falls back to 800.
        const bool last = k == 5;
        s.push_back({0.06f + 0.14f * k, last ? 0.22f : (k < 2 ? 0.1f : 0.08f), k < 2 ? "u" : "a",
                     550.0f + 90.0f * k, 700.0f + 90.0f * k, last ? 800.0f : 0.0f, 0.85f, 'h'});
    }
    return Done(Say(s, style));
}

Buffer MonkeyThrowBanana() {
    Buffer b = Say({{0.04f, 0.1f, "@", 450, 520, 0, 1.0f, 'h', 'p'}}, Monkey(268), 0.05f);
    // The whoosh starts at 0.12 s, just before the grunt's vowel ends, so effort and throw run
    // together.
    Mix(b, WhooshLayer(0.35f, 500.0f, 2000.0f, 700.0f, 269), 0.12f, 0.7f);
    return Done(std::move(b));
}

Buffer MonkeyDie() {
    VoiceStyle style = Monkey(270);
    style.vibratoDepth = 0.03f;
    VoiceTrack v = Speak({{0.05f, 1.2f, "ou", 950, 700, 260, 1.0f, 'h'}}, 0.2f);
    // Set between Speak and RenderVoice, this replaces the track's vibrato curve: the cry starts
    // almost steady and wobbles more as it falls from 950 to 260 Hz.
    v.vibrato = {{0.0f, 0.3f}, {1.2f, 2.0f}};
    Buffer b = RenderVoice(v, style);
    AddReverb(b, 0.2f, 0.5f, 0.2f);
    return Done(std::move(b));
}

Buffer MonkeyAttack() {
    VoiceStyle style = Monkey(271);
    // The roughest and brightest of the monkey's sounds, in a single syllable of 0.3 s.
    style.rough = 0.6f;
    style.brightness = 2.0f;
    return Done(Say({{0.02f, 0.3f, "aA", 1100, 1450, 1000, 1.0f}}, style, 0.08f));
}

Buffer MonkeyHurt(int variant) {
    // Variant 1 is a short, sharp squeak cut off by a "k"; any other is a longer yelp that starts
    // lower and has a longer tail.
    VoiceStyle style = Monkey(272 + static_cast<std::uint32_t>(variant));
    if (variant == 1) return Done(Say({{0.02f, 0.14f, "i", 1200, 1500, 1100, 1.0f, 0, 'k'}}, style, 0.05f));
    return Done(Say({{0.02f, 0.2f, "ua", 800, 1250, 700, 1.0f}}, style, 0.08f));
}

Buffer BossTaunt(int variant) {
    VoiceStyle style = Boss(280 + static_cast<std::uint32_t>(variant));
    std::vector<Syllable> s;
    if (variant == 1) {
        // "Mwa-ha-ha-ha-haaa."
        s.push_back({0.1f, 0.2f, "a", 190, 175, 0, 1.0f, 'm'});
        for (int k = 0; k < 3; ++k)
            s.push_back({0.44f + 0.22f * k, 0.12f, "a", 175.0f - 8.0f * k, 165.0f - 8.0f * k, 0, 0.9f, 'h'});
        s.push_back({1.14f, 0.4f, "a", 160, 175, 130, 1.0f, 'h'});
    } else {
        // "Heh-heh-heh... HA-HA-HAAA!"
        for (int k = 0; k < 3; ++k) s.push_back({0.07f + 0.18f * k, 0.08f, "e", 150, 140, 0, 0.7f, 'h'});
        // After a pause of about 0.3 s the laugh returns louder and higher: 200, 215 and then 240
        // Hz, against the chuckle's 150.
        for (int k = 0; k < 2; ++k)
            s.push_back({0.8f + 0.22f * k, 0.13f, "a", 200.0f + 15.0f * k, 190.0f + 15.0f * k, 0, 1.0f, 'h'});
        s.push_back({1.26f, 0.45f, "a", 240, 265, 170, 1.0f, 'h'});
    }
    Buffer b = Say(s, style);
    // Both of the boss's recipes use stronger reverb settings than the other voices, which sets
    // him in a large space.
    AddReverb(b, 0.3f, 0.75f, 0.4f);
    return Done(std::move(b));
}

Buffer BossDie() {
    VoiceStyle style = Boss(283);
    style.rough = 0.35f;
    VoiceTrack v = Speak({{0.08f, 1.8f, "ou", 430, 380, 130, 1.0f, 'n'}}, 0.15f);
    // The same step as in MonkeyDie, with a wider wobble: it grows sixfold over the 1.8 s in which
    // the voice sinks from 430 to 130 Hz.
    v.vibrato = {{0.0f, 0.5f}, {1.8f, 3.0f}};
    Buffer b = RenderVoice(v, style);
    AddReverb(b, 0.35f, 0.8f, 0.5f);
    return Done(std::move(b));
}

}  // namespace sounds
