// The music: a track for the menu, one for each chapter and the boss fight's three layers, each
// a SongPlan laid out in sections; the last bar of each leads back into the first.
#include "content/sounds/SoundRecipes.h"
#include "content/sounds/SongPlan.h"
#include "platform/audio/synth/Music.h"

namespace sounds {
using namespace synth;

namespace {

// Intro, verse, chorus, the verse again an octave up, a bridge and the chorus to close: 40 bars.
constexpr Section kForm[] = {Section::Intro,   Section::Verse,  Section::Chorus,
                             Section::Reprise, Section::Bridge, Section::Chorus};

SongPlan Chapter1() {
    // Cheerful, C major, 120 BPM: marimba-plucked chords under the square lead.
    SongPlan p;
    p.bpm = 120.0f;
    p.seed = 301;
    p.tonic = 36;
    p.verse = {0, 4, 5, 3, 0, 4, 3, 4};
    p.chorus = {3, 4, 2, 5, 3, 4, 0, 4};
    p.bridge = {5, 3, 1, 4};
    p.form = kForm;
    return p;
}

SongPlan Chapter2() {
    // The monkey's jungle: F major, 126 BPM, a marimba tune over organ chords.
    SongPlan p;
    p.bpm = 126.0f;
    p.seed = 311;
    p.tonic = 41;
    p.verse = {0, 0, 3, 4, 0, 5, 3, 4};
    p.chorus = {3, 0, 3, 4, 5, 3, 1, 4};
    p.bridge = {1, 4, 5, 4};
    p.lead = Instrument::Pluck;
    p.comp = Instrument::Organ;
    p.low = Instrument::SubBass;
    p.form = kForm;
    return p;
}

SongPlan Chapter3() {
    // The science room: D minor, 108 BPM, bells over a soft pad and a quiet beat.
    SongPlan p;
    p.bpm = 108.0f;
    p.seed = 321;
    p.tonic = 38;
    p.minor = true;
    p.verse = {0, 5, 2, 6, 0, 5, 3, 4};
    p.chorus = {5, 6, 0, 0, 5, 3, 4, 4};
    p.bridge = {3, 5, 3, 4};
    p.lead = Instrument::Bell;
    p.comp = Instrument::Pad;
    p.low = Instrument::SubBass;
    p.feel = DrumFeel::Soft;
    p.form = kForm;
    return p;
}

SongPlan Chapter4() {
    // The art room: G major, 132 BPM, bright and busy.
    SongPlan p;
    p.bpm = 132.0f;
    p.seed = 331;
    p.tonic = 43;
    p.verse = {0, 2, 3, 4, 0, 2, 1, 4};
    p.chorus = {3, 4, 5, 2, 3, 4, 0, 0};
    p.bridge = {5, 1, 3, 4};
    p.form = kForm;
    return p;
}

SongPlan Menu() {
    // A light waltz, F major, 112 BPM in 3/4: marimba tune over oom-pah-pah.
    SongPlan p;
    p.bpm = 112.0f;
    p.beatsPerBar = 3;
    p.seed = 302;
    p.tonic = 41;
    p.verse = {0, 5, 3, 4, 0, 2, 3, 4};
    p.chorus = {3, 0, 1, 4, 5, 2, 1, 4};
    p.bridge = {1, 4, 0, 4};
    p.lead = Instrument::Pluck;
    p.comp = Instrument::Organ;
    p.low = Instrument::SubBass;
    p.feel = DrumFeel::Waltz;
    p.form = kForm;
    return p;
}

SongPlan Boss(int layer) {
    // Tense and fast: A minor, 150 BPM. Layer 0 is the band, 1 adds brass stabs and a busier beat,
    // 2 the lead: the fight brings them in as the boss loses hit points.
    SongPlan p;
    p.bpm = 150.0f;
    p.seed = 303;
    p.tonic = 45;
    p.minor = true;
    p.verse = {0, 0, 5, 6, 0, 0, 3, 4};
    p.chorus = {5, 6, 0, 4, 5, 3, 4, 4};
    p.bridge = {3, 4, 5, 4};
    p.comp = Instrument::Pad;
    p.feel = DrumFeel::Drive;
    p.form = kForm;
    p.parts = SongParts{layer == 0, layer == 0, layer == 0, layer == 2, layer == 1, layer == 1};
    return p;
}

Buffer Finished(const SongPlan& plan, float wet, float room, float peak) {
    Buffer b = Compose(plan);
    AddReverbLooped(b, wet, room);
    FinishLoop(b, peak);
    return b;
}

}  // namespace

Buffer ChapterMusic(int chapter) {
    switch (chapter) {
        case 2:
            return Finished(Chapter2(), 0.14f, 0.55f, 0.7f);
        case 3:
            return Finished(Chapter3(), 0.22f, 0.7f, 0.7f);
        case 4:
            return Finished(Chapter4(), 0.12f, 0.5f, 0.7f);
        default:
            return Finished(Chapter1(), 0.12f, 0.5f, 0.7f);
    }
}

float ChapterMusicSeconds(int chapter) {
    switch (chapter) {
        case 2:
            return SecondsOf(Chapter2());
        case 3:
            return SecondsOf(Chapter3());
        case 4:
            return SecondsOf(Chapter4());
        default:
            return SecondsOf(Chapter1());
    }
}

Buffer GameMusic() {
    return ChapterMusic(1);
}

Buffer MenuMusic() {
    return Finished(Menu(), 0.22f, 0.7f, 0.7f);
}

float MenuMusicSeconds() {
    return SecondsOf(Menu());
}

Buffer BossMusic(int layer) {
    // The layers sound together: each is quieter than a track of its own.
    const float peak = layer == 0 ? 0.6f : layer == 1 ? 0.4f : 0.35f;
    return Finished(Boss(layer), 0.15f, 0.6f, peak);
}

float BossMusicSeconds() {
    return SecondsOf(Boss(0));
}

}  // namespace sounds
