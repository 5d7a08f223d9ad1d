/*
 * Turns a SongPlan into the samples of one looping track. Compose runs a Composer, which walks the
 * plan's sections bar by bar, renders each enabled part of a bar into a buffer of its own and
 * mixes it into the song at the bar's beat; the tune is laid over a whole section at once.
 * Rendered phrases are cached by key, so a bar that comes back costs a mix and no new synthesis.
 * BarsOf supplies the length both to the song's buffer and to SecondsOf, which keeps the two in
 * agreement.
 */
#include "content/sounds/SongPlan.h"

#include <map>
#include <utility>

namespace sounds {
using namespace synth;

namespace {

// Room after a bar's last beat for the notes' release and the bells' ring.
constexpr int kTailBeats = 4;

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
// The seventh degree is 10 here against 11 in the major; Triad raises it where the dominant chord
// needs it.
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Semitones above the tonic of a scale degree (any degree: 7 is the octave).
float Step(const SongPlan& p, int degree) {
    const auto& scale = p.minor ? kMinor : kMajor;
    // Rounds down, where plain integer division would round toward zero. Degree -1 gives octave -1
    // and d = 6, which in a major key is 11 - 12 = -1, the semitone just below the tonic.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    // Always 0 to 6, for negative degrees too, so the lookup below stays inside the scale.
    const int d = degree - octave * 7;
    return static_cast<float>(scale[static_cast<std::size_t>(d)] + 12 * octave);
}

// The triad on a degree; in a minor key the dominant's third is raised, as the ear expects.
std::array<float, 3> Triad(const SongPlan& p, int degree) {
    // Every other scale degree, so the scale decides the chord's colour: degree 4 in a major key
    // gives 7, 11 and 14.
    std::array<float, 3> t = {Step(p, degree), Step(p, degree + 2), Step(p, degree + 4)};
    // The double remainder finds the dominant in any octave: -3 becomes 4 as well. In a minor key
    // the chord's third then goes from 10 to 11.
    if (p.minor && ((degree % 7) + 7) % 7 == 4) t[1] += 1.0f;
    return t;
}

// One scale degree per bar. The pointer leads into the plan itself, and callers read BarsOf(s)
// entries from it, so verse and chorus must hold at least eight and the bridge four. The intro
// uses the verse's first four.
const int* Progression(const SongPlan& p, Section s) {
    switch (s) {
        case Section::Intro:
        case Section::Verse:
        case Section::Reprise:
            return p.verse.data();
        case Section::Chorus:
            return p.chorus.data();
        case Section::Bridge:
            return p.bridge.data();
    }
    // Reached just by a value that none of the cases names.
    return p.verse.data();
}

// How dense the drums are, kept apart from the section. The numeric value goes into DrumBar's
// cache key and seed, so reordering these changes the seeds of the drum bars.
enum class Beat { Light, Main, Full, Busy, Kicks };

Beat BeatOf(Section s) {
    switch (s) {
        case Section::Intro:
            return Beat::Light;
        case Section::Verse:
            return Beat::Main;
        case Section::Chorus:
            return Beat::Full;
        case Section::Reprise:
            return Beat::Busy;
        case Section::Bridge:
            return Beat::Kicks;
    }
    return Beat::Main;
}

// Good for one song: Run moves the finished buffer out, and the plan is held by reference, so it
// must outlive the composer.
class Composer {
public:
    explicit Composer(const SongPlan& plan)
        : p_(plan),
          beatsPerBar_(plan.beatsPerBar),
          song_(Loop(plan.bpm, BarsOf(plan.form) * plan.beatsPerBar, plan.seed).buffer()) {}

    Buffer Run() {
        // Counts bars through the whole song, while i below restarts with each section to index
        // its progression.
        int bar = 0;
        for (Section s : p_.form) {
            const int bars = BarsOf(s);
            const int* prog = Progression(p_, s);
            for (int i = 0; i < bars; ++i, ++bar) {
                const int degree = prog[i];
                const float at = static_cast<float>(bar * beatsPerBar_);
                // The section's closing bar, which gets the fills in DrumBar and ExtraBar.
                const bool last = i == bars - 1;
                // The intro goes without bass, stabs and tune; the bridge goes without bass and
                // the extra beat, and its chords switch to the pad and bell version.
                if (p_.parts.chords) Place(ChordBar(degree, s == Section::Bridge), at);
                if (p_.parts.bass && s != Section::Bridge && s != Section::Intro) Place(BassBar(degree), at);
                if (p_.parts.drums) Place(DrumBar(BeatOf(s), last), at);
                if (p_.parts.stabs && s != Section::Intro) Place(StabBar(degree), at);
                if (p_.parts.extraBeat && s != Section::Bridge) Place(ExtraBar(last), at);
            }
            // By now bar has moved past the section, so its length is subtracted again: after a
            // 4-bar intro and an 8-bar verse bar is 12, and the verse's tune starts at bar 4.
            if (p_.parts.tune && s != Section::Intro)
                Place(Tune(s), static_cast<float>((bar - bars) * beatsPerBar_));
        }
        return std::move(song_);
    }

private:
    // Worked out from the song's start each time, so rounding errors don't add up from bar to bar.
    long FrameOf(float beat) const { return std::lround(beat * 60.0f / p_.bpm * kRate); }
    void Place(const Buffer& phrase, float beat) { MixWrapped(song_, phrase, FrameOf(beat)); }

    // A 4-beat bar gets an 8-beat buffer, and its second half overlaps the next bar when mixed.
    // The salt gives the different kinds of phrase different seeds.
    Loop Phrase(int beats, std::uint32_t salt) const {
        return Loop(p_.bpm, beats + kTailBeats, p_.seed * 7919u + salt);
    }

    // Each kind of bar is synthesized once and kept.
    template <class Make>
    const Buffer& Cached(int key, Make make) {
        // The key must cover everything that changes the result, since make isn't run on a hit.
        // Each kind of phrase has its own thousand to keep keys apart. Map entries don't move when
        // others are added, so the returned reference stays valid.
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, make()).first;
        return it->second;
    }

    const Buffer& ChordBar(int degree, bool bridge) {
        // The flag counts as 0 or 1: degree 4 is stored under 1008, its bridge version under 1009.
        return Cached(1000 + degree * 2 + bridge, [&] {
            Loop l = Phrase(beatsPerBar_, 11u + static_cast<std::uint32_t>(degree));
            const auto t = Triad(p_, degree);
            const float c = p_.tonic + 24.0f;
            if (bridge) {
                // A held pad with a bell climbing the chord.
                l.Chord(Instrument::Pad, 0.0f, static_cast<float>(beatsPerBar_) - 0.2f,
                        {c + t[0], c + t[1], c + t[2]}, 0.06f);
                // Root, third, fifth, then the root again on a fourth beat, an octave above the
                // pad.
                for (int k = 0; k < beatsPerBar_; ++k)
                    l.Note(Instrument::Bell, static_cast<float>(k), 0.5f,
                           c + 12.0f + t[static_cast<std::size_t>(k % 3)], 0.05f);
                return std::move(l.buffer());
            }
            switch (p_.comp) {
                case Instrument::Organ:
                    // Starts at 1 to leave the downbeat to the bass.
                    for (int k = 1; k < beatsPerBar_; ++k)
                        l.Chord(Instrument::Organ, static_cast<float>(k), 0.45f,
                                {c + t[0], c + t[1], c + t[2]}, 0.065f);
                    break;
                case Instrument::Pad:
                    l.Chord(Instrument::Pad, 0.0f, static_cast<float>(beatsPerBar_) - 0.2f,
                            {c + t[0], c + t[1], c + t[2]}, 0.05f);
                    break;
                default:
                    // Any other instrument plays short chords between the beats, at 0.5, 1.5 and
                    // so on.
                    for (int k = 0; k < beatsPerBar_; ++k)
                        l.Chord(p_.comp, static_cast<float>(k) + 0.5f, 0.3f, {c + t[0], c + t[1], c + t[2]},
                                0.07f);
                    break;
            }
            return std::move(l.buffer());
        });
    }

    const Buffer& BassBar(int degree) {
        return Cached(2000 + degree, [&] {
            Loop l = Phrase(beatsPerBar_, 23u + static_cast<std::uint32_t>(degree));
            // Degrees 5 and up drop an octave so the bass doesn't climb with the chords: in a
            // major key degree 5 sits at 9 - 12 = -3, while degree 4 stays at 7.
            const float r = p_.tonic + Step(p_, degree) - (degree >= 5 ? 12.0f : 0.0f);
            switch (p_.feel) {
                case DrumFeel::Waltz:
                    // The waltz uses the sub bass whatever the plan's low instrument is.
                    l.Note(Instrument::SubBass, 0.0f, 0.9f, r, 0.45f);
                    break;
                case DrumFeel::Soft:
                    l.Note(p_.low, 0.0f, 1.8f, r, 0.4f);
                    l.Note(p_.low, 2.0f, 1.8f, r + 7.0f, 0.35f);
                    break;
                case DrumFeel::Drive:
                    // Four notes a beat, the third of each four an octave up.
                    for (int k = 0; k < beatsPerBar_ * 4; ++k)
                        l.Note(p_.low, 0.25f * static_cast<float>(k), 0.2f, r + (k % 4 == 2 ? 12.0f : 0.0f),
                               0.28f);
                    break;
                case DrumFeel::Straight: {
                    // Semitones above the root: root, octave, fifth, octave, one step each half
                    // beat.
                    const float pattern[8] = {0, 12, 7, 12, 0, 12, 7, 12};
                    for (int k = 0; k < beatsPerBar_ * 2; ++k)
                        l.Note(p_.low, 0.5f * static_cast<float>(k), 0.4f, r + pattern[k % 8], 0.32f);
                    break;
                }
            }
            return std::move(l.buffer());
        });
    }

    const Buffer& StabBar(int degree) {
        return Cached(3000 + degree, [&] {
            Loop l = Phrase(beatsPerBar_, 37u + static_cast<std::uint32_t>(degree));
            const auto t = Triad(p_, degree);
            const float c = p_.tonic + 24.0f;
            l.Chord(Instrument::Brass, 0.0f, 0.5f, {c + t[0], c + t[1], c + t[2]}, 0.1f);
            l.Chord(Instrument::Brass, 2.5f, 0.25f, {c + t[0], c + t[1], c + t[2]}, 0.08f);
            // The root moves to the top, so a chord of 0, 4, 7 sounds as 12, 4, 7.
            l.Chord(Instrument::Brass, 3.0f, 0.5f, {c + 12.0f + t[0], c + t[1], c + t[2]}, 0.07f);
            return std::move(l.buffer());
        });
    }

    const Buffer& DrumBar(Beat beat, bool fill) {
        // Keyed by density and not by section; Full with a fill is 4000 + 2 * 2 + 1 = 4005.
        return Cached(4000 + static_cast<int>(beat) * 2 + fill, [&] {
            Loop l = Phrase(beatsPerBar_, 41u + static_cast<std::uint32_t>(beat) * 2 + fill);
            const float n = static_cast<float>(beatsPerBar_);
            // Leaves early because the patterns further down place hits on the beats of a
            // four-beat bar.
            if (p_.feel == DrumFeel::Waltz) {
                if (beat != Beat::Light) l.Hit(Drum::Kick, 0.0f, 0.3f);
                for (int k = 0; k < beatsPerBar_; ++k)
                    l.Hit(Drum::Shaker, static_cast<float>(k) + 0.5f, 0.1f);
                if (beat == Beat::Full || beat == Beat::Busy)
                    l.Hit(Drum::HatClosed, 1.0f, 0.06f), l.Hit(Drum::HatClosed, 2.0f, 0.06f);
                if (fill) l.Hit(Drum::Tom, n - 0.5f, 0.3f);
                return std::move(l.buffer());
            }
            const bool soft = p_.feel == DrumFeel::Soft;
            const bool drive = p_.feel == DrumFeel::Drive;
            const float kick = soft ? 0.5f : drive ? 0.8f : 0.75f;
            switch (beat) {
                case Beat::Light:
                    l.Hit(Drum::Kick, 0.0f, kick * 0.7f);
                    for (int k = 0; k < beatsPerBar_ * 2; ++k)
                        l.Hit(soft ? Drum::Shaker : Drum::HatClosed, 0.5f * static_cast<float>(k), 0.07f);
                    break;
                case Beat::Kicks:
                    l.Hit(Drum::Kick, 0.0f, kick * 0.8f);
                    l.Hit(Drum::Kick, 2.0f, kick * 0.6f);
                    break;
                // Main, Full and Busy share this groove; the last two add to it below.
                default: {
                    const int eighths = beatsPerBar_ * 2;
                    if (drive)
                        for (int k = 0; k < beatsPerBar_; ++k) l.Hit(Drum::Kick, static_cast<float>(k), kick);
                    else
                        l.Hit(Drum::Kick, 0.0f, kick), l.Hit(Drum::Kick, 2.0f, kick);
                    // The backbeat is left out of a closing bar to make room for the fill.
                    if (!fill)
                        l.Hit(Drum::Snare, 1.0f, soft ? 0.2f : 0.35f),
                            l.Hit(Drum::Snare, 3.0f, soft ? 0.2f : 0.35f);
                    // The eighths between the beats are the louder ones.
                    for (int k = 0; k < eighths; ++k)
                        l.Hit(soft ? Drum::Shaker : Drum::HatClosed, 0.5f * static_cast<float>(k),
                              k % 2 ? 0.14f : 0.08f);
                    if (beat == Beat::Full) {
                        l.Hit(Drum::Clap, 3.0f, 0.15f);
                        l.Hit(Drum::HatOpen, 3.5f, 0.1f);
                    }
                    // These fall halfway between the eighths above, which makes the pulse
                    // sixteenths.
                    if (beat == Beat::Busy)
                        for (int k = 0; k < eighths; ++k)
                            l.Hit(Drum::HatClosed, 0.5f * static_cast<float>(k) + 0.25f, 0.05f);
                    break;
                }
            }
            // Four hits over the last beat, each louder than the one before: 0.2, 0.26, 0.32,
            // 0.38. Light and Kicks bars get it too.
            if (fill)
                for (float b : {n - 1.0f, n - 0.75f, n - 0.5f, n - 0.25f})
                    l.Hit(soft ? Drum::Tom : Drum::Snare, b, 0.2f + 0.06f * (b - n + 1.0f) * 4.0f);
            return std::move(l.buffer());
        });
    }

    const Buffer& ExtraBar(bool fill) {
        // Just two versions exist, since neither the section nor the chord matters here.
        return Cached(5000 + fill, [&] {
            Loop l = Phrase(beatsPerBar_, 53u + fill);
            for (int k = 0; k < beatsPerBar_ * 4; ++k)
                l.Hit(Drum::HatClosed, 0.25f * static_cast<float>(k), k % 4 == 2 ? 0.12f : 0.06f);
            l.Hit(Drum::Clap, 1.0f, 0.2f);
            l.Hit(Drum::Clap, 3.0f, 0.2f);
            l.Hit(Drum::Tom, 3.5f, 0.35f);
            if (fill)
                for (float b : {2.0f, 2.5f, 3.0f, 3.25f, 3.5f, 3.75f}) l.Hit(Drum::Tom, b, 0.45f);
            return std::move(l.buffer());
        });
    }

    // A section's tune: a walk over the chord tones, four-bar phrases ending on the chord's root.
    const Buffer& Tune(Section s) {
        // Keyed by section, so a verse that returns later in the form repeats the same tune.
        return Cached(6000 + static_cast<int>(s), [&] {
            const int bars = BarsOf(s);
            Loop l = Phrase(bars * beatsPerBar_, 61u + static_cast<std::uint32_t>(s));
            // The reprise plays the verse's tune an octave up; the others have their own.
            const Section tuneOf = s == Section::Reprise ? Section::Verse : s;
            // Seeded from tuneOf and not s: the reprise also shares the verse's progression and
            // length, so it draws the same numbers and gets the same notes.
            Rng rng(p_.seed * 2654435761u + static_cast<std::uint32_t>(tuneOf) * 97u + 5u);
            const float top = p_.tonic + 36.0f + (s == Section::Reprise ? 12.0f : 0.0f);
            const float gain = s == Section::Bridge ? 0.12f : s == Section::Reprise ? 0.15f : 0.2f;
            const Instrument inst = s == Section::Bridge ? Instrument::Bell : p_.lead;
            const int* prog = Progression(p_, s);
            // Carried over from bar to bar, which keeps the line connected across chord changes.
            int pitchDegree = 2;  // scale degree of the last note, from the tonic
            using Pattern = std::initializer_list<std::pair<float, float>>;
            // Pairs of start and length in beats, each row filling the bar. Index 2 ends on a long
            // note and closes the phrases, so it must keep its place, here and in the three-beat
            // table.
            static const Pattern four[] = {
                {{0, 1}, {1, .5f}, {1.5f, .5f}, {2, 1}, {3, 1}},
                {{0, .5f}, {.5f, .5f}, {1, 1}, {2, .5f}, {2.5f, .5f}, {3, 1}},
                {{0, 1.5f}, {1.5f, .5f}, {2, 2}},
                {{0, .5f}, {.5f, .5f}, {1, .5f}, {1.5f, .5f}, {2, 1}, {3, .5f}, {3.5f, .5f}}};
            static const Pattern three[] = {
                {{0, 1}, {1, 1}, {2, 1}}, {{0, 1.5f}, {1.5f, .5f}, {2, 1}}, {{0, 2}, {2, 1}}};
            for (int bar = 0; bar < bars; ++bar) {
                const bool phraseEnd = bar % 4 == 3;
                const auto& patterns = beatsPerBar_ == 3 ? three : four;
                const std::size_t count = beatsPerBar_ == 3 ? std::size(three) : std::size(four);
                // A closing bar draws no random number for its pattern; adding a draw would change
                // every later note of the tune.
                const Pattern& pattern = phraseEnd ? patterns[2] : patterns[rng.NextU() % count];
                const int chordRoot = prog[bar];
                const float b0 = static_cast<float>(bar * beatsPerBar_);
                int i = 0;
                for (const auto& [at, len] : pattern) {
                    if (i == 0) {
                        // On the downbeat, the chord tone nearest the last note.
                        int best = chordRoot;
                        for (int o = -7; o <= 14; o += 7)
                            for (int c : {0, 2, 4}) {
                                const int d = chordRoot + c + o;
                                // On a tie the candidate found first stays. Coming from degree 2
                                // onto a chord on 4, the root is two away but 4 + 4 - 7 = 1 is one
                                // away, so the tune steps down to 1.
                                if (std::abs(d - pitchDegree) < std::abs(best - pitchDegree)) best = d;
                            }
                        pitchDegree = best;
                    } else if (phraseEnd && i + 1 == static_cast<int>(pattern.size())) {
                        // Takes the nearer of the root and its octave: over root 0, degree 3 falls
                        // to 0 and degree 4 rises to 7.
                        pitchDegree = chordRoot + (pitchDegree > chordRoot + 3 ? 7 : 0);
                    } else {
                        // Converted to int before the subtraction, so that a draw of 0 gives -2
                        // and doesn't wrap.
                        const int stepBy = static_cast<int>(rng.NextU() % 5) - 2;  // -2 .. 2
                        // Holds the walk between two degrees below the tonic and two above its
                        // octave.
                        pitchDegree = std::clamp(pitchDegree + stepBy, -2, 9);
                    }
                    // With the 12 taken off, degree 0 lies 24 above the tonic, level with the
                    // chords, or 36 in the reprise. Notes stop a little short so that repeated
                    // pitches stay separate.
                    l.Note(inst, b0 + at, len * 0.88f, top - 12.0f + Step(p_, pitchDegree), gain);
                    ++i;
                }
            }
            return std::move(l.buffer());
        });
    }

    const SongPlan& p_;
    const int beatsPerBar_;
    Buffer song_;
    std::map<int, Buffer> cache_;
};

}  // namespace

// Run reads this many entries of the section's progression, so raising a count means longer
// progressions in the plans.
int BarsOf(Section s) {
    return s == Section::Intro || s == Section::Bridge ? 4 : 8;
}

int BarsOf(std::span<const Section> form) {
    int bars = 0;
    for (Section s : form) bars += BarsOf(s);
    return bars;
}

// The tails aren't counted. Intro, verse and chorus make 20 bars; with 4 beats each at 120 bpm
// that is 80 beats, or 40 seconds. The tempo must not be zero.
float SecondsOf(const SongPlan& plan) {
    return static_cast<float>(BarsOf(plan.form) * plan.beatsPerBar) * 60.0f / plan.bpm;
}

Buffer Compose(const SongPlan& plan) {
    return Composer(plan).Run();
}

}  // namespace sounds
