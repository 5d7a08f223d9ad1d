// The three music loops. Beats count from the start of the loop; the last bar of each leads
// back into the first.
#include "content/sounds/SoundRecipes.h"
#include "platform/audio/synth/Music.h"

namespace sounds {
using namespace synth;

namespace {

struct Step {
    float beat, len, midi;
};

void Melody(Loop& loop, Instrument inst, std::initializer_list<Step> steps, float gain,
            float articulation = 0.9f) {
    for (const Step& s : steps) loop.Note(inst, s.beat, s.len * articulation, s.midi, gain);
}

}  // namespace

Buffer GameMusic() {
    // Cheerful, C major, 120 BPM, 8 bars of 4/4.
    Loop loop(120.0f, 32, 301);
    const float roots[8] = {36, 43, 45, 41, 36, 43, 41, 43};
    const int thirds[8] = {4, 4, 3, 4, 4, 4, 4, 4};
    for (int bar = 0; bar < 8; ++bar) {
        const float b0 = bar * 4.0f;
        const float r = roots[bar];
        // Bouncy octave bass.
        const float pattern[8] = {0, 12, 7, 12, 0, 12, 7, 12};
        for (int k = 0; k < 8; ++k) loop.Note(Instrument::Bass, b0 + 0.5f * k, 0.4f, r + pattern[k], 0.32f);
        // Off-beat chord plucks an octave and a half up.
        const float c = r + 24.0f;
        for (int k = 0; k < 4; ++k)
            loop.Chord(Instrument::Pluck, b0 + k + 0.5f, 0.3f, {c, c + thirds[bar], c + 7.0f}, 0.07f);
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth.
        loop.Hit(Drum::Kick, b0, 0.75f);
        loop.Hit(Drum::Kick, b0 + 2.0f, 0.75f);
        if (bar % 2 == 1) loop.Hit(Drum::Kick, b0 + 2.5f, 0.5f);
        loop.Hit(Drum::Snare, b0 + 1.0f, 0.35f);
        if (bar != 7) loop.Hit(Drum::Snare, b0 + 3.0f, 0.35f);
        loop.Hit(Drum::Clap, b0 + 3.0f, 0.15f);
        for (int k = 0; k < 8; ++k) loop.Hit(Drum::HatClosed, b0 + 0.5f * k, k % 2 ? 0.14f : 0.08f);
    }
    // Fill back into the top.
    for (float b : {31.0f, 31.25f, 31.5f, 31.75f})
        loop.Hit(Drum::Snare, b, 0.25f + 0.05f * (b - 31.0f) * 4.0f);
    loop.Hit(Drum::HatOpen, 27.5f, 0.12f);
    Melody(loop, Instrument::SquareLead,
           {{0, 1, 76},       {1, .5f, 79},     {1.5f, .5f, 81},  {2, 1, 79},       {3, .5f, 76},
            {3.5f, .5f, 74},  {4, 1, 74},       {5, .5f, 71},     {5.5f, .5f, 74},  {6, 1.5f, 79},
            {8, .5f, 72},     {8.5f, .5f, 76},  {9, 1, 81},       {10, .5f, 79},    {10.5f, .5f, 76},
            {11, 1, 72},      {12, 1, 77},      {13, .5f, 81},    {13.5f, .5f, 79}, {14, .5f, 77},
            {14.5f, .5f, 76}, {15, 1, 74},      {16, .5f, 76},    {16.5f, .5f, 79}, {17, 1, 84},
            {18, .5f, 83},    {18.5f, .5f, 81}, {19, 1, 79},      {20, .5f, 74},    {20.5f, .5f, 79},
            {21, 1, 83},      {22, .5f, 81},    {22.5f, .5f, 79}, {23, 1, 74},      {24, 1, 81},
            {25, .5f, 84},    {25.5f, .5f, 81}, {26, 1, 79},      {27, 1, 83},      {28, 1.5f, 86},
            {29.5f, .5f, 83}, {30, 1, 79},      {31, .5f, 77},    {31.5f, .5f, 74}},
           0.2f);
    loop.Note(Instrument::Bell, 0.0f, 0.5f, 96.0f, 0.06f);
    loop.Note(Instrument::Bell, 16.0f, 0.5f, 96.0f, 0.06f);
    Buffer b = std::move(loop.buffer());
    AddReverbLooped(b, 0.12f, 0.5f);
    FinishLoop(b, 0.7f);
    return b;
}

Buffer MenuMusic() {
    // A light waltz, F major, 120 BPM, 8 bars of 3/4: marimba tune over oom-pah-pah.
    Loop loop(120.0f, 24, 302);
    const float bass[8] = {41, 38, 46, 48, 41, 45, 46, 48};
    const float chords[8][3] = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67},
                                {65, 69, 72}, {57, 60, 64}, {58, 62, 65}, {60, 64, 70}};
    for (int bar = 0; bar < 8; ++bar) {
        const float b0 = bar * 3.0f;
        loop.Note(Instrument::SubBass, b0, 0.9f, bass[bar], 0.45f);
        loop.Chord(Instrument::Organ, b0 + 1.0f, 0.45f, {chords[bar][0], chords[bar][1], chords[bar][2]},
                   0.07f);
        loop.Chord(Instrument::Organ, b0 + 2.0f, 0.45f, {chords[bar][0], chords[bar][1], chords[bar][2]},
                   0.06f);
        for (int k = 0; k < 3; ++k) loop.Hit(Drum::Shaker, b0 + k + 0.5f, 0.1f);
        loop.Hit(Drum::Kick, b0, 0.3f);
    }
    const std::initializer_list<Step> tune = {
        {0, 1, 84},  {1, 1, 81},  {2, 1, 77},   {3, 1.5f, 86},   {4.5f, .5f, 84},  {5, 1, 81},
        {6, 1, 82},  {7, 1, 86},  {8, .5f, 86}, {8.5f, .5f, 84}, {9, 2, 84},       {11, 1, 79},
        {12, 1, 81}, {13, 1, 84}, {14, 1, 89},  {15, 1.5f, 88},  {16.5f, .5f, 86}, {17, 1, 84},
        {18, 1, 86}, {19, 1, 82}, {20, 1, 79},  {21, 1.5f, 79},  {22.5f, .5f, 81}, {23, 1, 82}};
    for (const Step& s : tune) {
        loop.Note(Instrument::Pluck, s.beat, s.len * 0.8f, s.midi, 0.3f);
        loop.Note(Instrument::Pluck, s.beat, s.len * 0.8f, s.midi - 12.0f, 0.12f);
    }
    loop.Note(Instrument::Bell, 0.0f, 1.0f, 96.0f, 0.05f);
    loop.Note(Instrument::Bell, 12.0f, 1.0f, 101.0f, 0.05f);
    Buffer b = std::move(loop.buffer());
    AddReverbLooped(b, 0.22f, 0.7f);
    FinishLoop(b, 0.7f);
    return b;
}

Buffer BossMusic() {
    // Tense and fast: A minor, 150 BPM, 8 bars, ending on the dominant E major.
    Loop loop(150.0f, 32, 303);
    const float roots[8] = {45, 45, 41, 43, 45, 45, 38, 40};
    const float chords[8][3] = {{57, 60, 64}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                {57, 60, 64}, {57, 60, 64}, {50, 53, 57}, {52, 56, 59}};
    for (int bar = 0; bar < 8; ++bar) {
        const float b0 = bar * 4.0f;
        const float r = roots[bar];
        // Driving sixteenth ostinato.
        const float pattern[4] = {0, 0, 12, 0};
        for (int k = 0; k < 16; ++k)
            loop.Note(Instrument::Bass, b0 + 0.25f * k, 0.2f, r + pattern[k % 4], 0.28f);
        loop.Chord(Instrument::Brass, b0, 0.5f, {chords[bar][0], chords[bar][1], chords[bar][2]}, 0.1f);
        loop.Chord(Instrument::Brass, b0 + 2.5f, 0.25f, {chords[bar][0], chords[bar][1], chords[bar][2]},
                   0.08f);
        loop.Chord(Instrument::Pad, b0, 3.8f, {chords[bar][0], chords[bar][1], chords[bar][2]}, 0.05f);
        for (int k = 0; k < 4; ++k) loop.Hit(Drum::Kick, b0 + k, 0.8f);
        if (bar % 2 == 1) loop.Hit(Drum::Kick, b0 + 3.75f, 0.5f);
        if (bar != 7) {
            loop.Hit(Drum::Snare, b0 + 1.0f, 0.4f);
            loop.Hit(Drum::Snare, b0 + 3.0f, 0.4f);
        }
        for (int k = 0; k < 16; ++k) loop.Hit(Drum::HatClosed, b0 + 0.25f * k, k % 4 == 2 ? 0.12f : 0.06f);
    }
    loop.Hit(Drum::Snare, 29.0f, 0.4f);
    for (float b : {30.0f, 30.5f, 31.0f, 31.25f, 31.5f, 31.75f}) loop.Hit(Drum::Tom, b, 0.5f);
    loop.Hit(Drum::HatOpen, 31.5f, 0.15f);
    Melody(loop, Instrument::SquareLead,
           {{0, .5f, 69},    {.5f, .5f, 72},   {1, .5f, 76},     {1.5f, .5f, 77},   {2, 1, 76},
            {4, .5f, 69},    {4.5f, .5f, 72},  {5, .5f, 76},     {5.5f, .5f, 77},   {6, .5f, 80},
            {6.5f, .5f, 77}, {7, 1, 76},       {8, .75f, 77},    {8.75f, .25f, 76}, {9, 1, 72},
            {10, .5f, 69},   {10.5f, .5f, 72}, {11, 1, 77},      {12, .75f, 79},    {12.75f, .25f, 77},
            {13, 1, 74},     {14, .5f, 71},    {14.5f, .5f, 74}, {15, 1, 79},       {16, 1, 81},
            {17, .5f, 79},   {17.5f, .5f, 76}, {18, .5f, 72},    {18.5f, .5f, 76},  {19, 1, 81},
            {20, .5f, 83},   {20.5f, .5f, 84}, {21, .5f, 83},    {21.5f, .5f, 81},  {22, 2, 76},
            {24, .5f, 77},   {24.5f, .5f, 76}, {25, .5f, 74},    {25.5f, .5f, 77},  {26, 1, 81},
            {27, 1, 74},     {28, .5f, 76},    {28.5f, .5f, 80}, {29, .5f, 83},     {29.5f, .5f, 86},
            {30, 1, 88}},
           0.17f, 0.85f);
    Buffer b = std::move(loop.buffer());
    AddReverbLooped(b, 0.15f, 0.6f);
    FinishLoop(b, 0.7f);
    return b;
}

}  // namespace sounds
