/*
 * Implements the filter setups, curve lookup, reverb and buffer operations that sound recipes are
 * built from. Filters and reverb run one sample at a time and carry state between calls, while the
 * buffer functions change their first argument in place. Finish and FinishLoop belong at the end
 * of a recipe, because they set the peak level and anything mixed in later would change it.
 */
#include "platform/audio/synth/Dsp.h"

namespace synth {

// Dividing by a0 here spares Process a division per sample. The delay state is left alone, so
// retuning during a sound does not restart the filter.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

namespace {
struct Trig {
    float cs, alpha;
};
Trig Prepare(float hz, float q) {
    // Staying between 10 Hz and 0.45 of the sample rate keeps the sine, and so alpha, above zero,
    // which the filters need to be stable. The floor on q avoids a division by zero.
    const float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}
}  // namespace

void Biquad::LowPass(float hz, float q) {
    const Trig t = Prepare(hz, q);
    Set((1 - t.cs) / 2, 1 - t.cs, (1 - t.cs) / 2, 1 + t.alpha, -2 * t.cs, 1 - t.alpha);
}

void Biquad::HighPass(float hz, float q) {
    const Trig t = Prepare(hz, q);
    Set((1 + t.cs) / 2, -(1 + t.cs), (1 + t.cs) / 2, 1 + t.alpha, -2 * t.cs, 1 - t.alpha);
}

void Biquad::BandPass(float hz, float q) {
    const Trig t = Prepare(hz, q);
    Set(t.alpha, 0, -t.alpha, 1 + t.alpha, -2 * t.cs, 1 - t.alpha);
}

void Biquad::Peaking(float hz, float q, float gainDb) {
    const Trig t = Prepare(hz, q);
    // Divided by 40 rather than 20 because a acts twice, in numerator and denominator, giving a *
    // a at the centre: 12 dB makes a about 2 and the gain about 4.
    const float a = std::pow(10.0f, gainDb / 40.0f);
    Set(1 + t.alpha * a, -2 * t.cs, 1 - t.alpha * a, 1 + t.alpha / a, -2 * t.cs, 1 - t.alpha / a);
}

Curve::Curve(std::initializer_list<std::pair<float, float>> points) {
    for (const auto& p : points) Add(p.first, p.second);
}

void Curve::Add(float t, float v) {
    // Sorted times are what the binary search in At relies on. Adding time 1 after time 2 stores
    // it at 2, which makes a step.
    if (!pts_.empty()) t = std::max(t, pts_.back().first);
    pts_.emplace_back(t, v);
}

float Curve::At(float t) const {
    if (pts_.empty()) return 0.0f;
    if (t <= pts_.front().first) return pts_.front().second;
    if (t >= pts_.back().first) return pts_.back().second;
    // Finds the first point later than t; the end checks above ensure it has a neighbour on each
    // side. With points (0, 0) and (2, 10), t = 0.5 gives 2.5.
    auto it = std::upper_bound(pts_.begin(), pts_.end(), t,
                               [](float x, const std::pair<float, float>& p) { return x < p.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    const float span = b.first - a.first;
    if (span <= 0.0f) return b.second;
    return a.second + (b.second - a.second) * (t - a.first) / span;
}

Reverb::Reverb(float roomSize, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)), damp_(damping) {
    // Mutually prime delays (in samples at 44.1 kHz) keep the echoes from lining up.
    const int combLen[4] = {1116, 1277, 1422, 1557};
    const int apLen[2] = {556, 341};
    for (int i = 0; i < 4; ++i) combs_[i].buf.assign(combLen[i], 0.0f);
    for (int i = 0; i < 2; ++i) allpasses_[i].buf.assign(apLen[i], 0.0f);
}

float Reverb::Process(float x) {
    float acc = 0.0f;
    for (Line& c : combs_) {
        const float y = c.buf[c.pos];
        // A low-pass inside the feedback path, so high frequencies fade faster with each trip
        // round the comb.
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buf[c.pos] = x * 0.25f + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        acc += y;
    }
    for (Line& a : allpasses_) {
        const float d = a.buf[a.pos];
        a.buf[a.pos] = acc + d * 0.5f;
        if (++a.pos == a.buf.size()) a.pos = 0;
        acc = d - acc;
    }
    return acc;
}

float Peak(const Buffer& b) {
    float p = 0.0f;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

void Mix(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
    const std::size_t at = static_cast<std::size_t>(Frames(atSeconds));
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void MixWrapped(Buffer& loop, const Buffer& src, long start, float gain) {
    const long n = static_cast<long>(loop.size());
    if (n == 0) return;
    // The % operator keeps the sign of start, so n is added back: start -3 in a 10-frame loop
    // becomes 7.
    long j = ((start % n) + n) % n;
    for (float s : src) {
        loop[static_cast<std::size_t>(j)] += s * gain;
        if (++j == n) j = 0;
    }
}

void Scale(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

void Fade(Buffer& b, float inSeconds, float outSeconds) {
    const std::size_t n = b.size();
    const std::size_t fin = std::min(n, static_cast<std::size_t>(Frames(inSeconds)));
    const std::size_t fout = std::min(n, static_cast<std::size_t>(Frames(outSeconds)));
    // The first sample is multiplied by exactly 0. A zero-length fade skips the loop, so fin is
    // never a zero divisor.
    for (std::size_t i = 0; i < fin; ++i) b[i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / fin);
    for (std::size_t i = 0; i < fout; ++i)
        b[n - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / fout);
}

void AddReverb(Buffer& b, float wet, float roomSize, float tail) {
    // The dry sound must be silent where the tail takes over, or the seam clicks.
    Fade(b, 0.0f, 0.01f);
    b.resize(b.size() + static_cast<std::size_t>(Frames(tail)), 0.0f);
    Reverb r(roomSize);
    for (float& s : b) s += wet * r.Process(s);
}

void AddReverbLooped(Buffer& b, float wet, float roomSize) {
    // First charge the reverb with the loop's last seconds (older sound has died away by the
    // top of the loop), then keep the pass over the whole loop.
    Reverb r(roomSize);
    const std::size_t charge = std::min(b.size(), static_cast<std::size_t>(Frames(3.0f)));
    // The output is dropped and b stays dry; only the state left in r matters to the next pass. A
    // loop shorter than three seconds is fed in whole.
    for (std::size_t i = b.size() - charge; i < b.size(); ++i) r.Process(b[i]);
    for (float& s : b) s += wet * r.Process(s);
}

namespace {
void Normalize(Buffer& b, float peak) {
    const float p = Peak(b);
    // A silent buffer has no peak to divide by and stays silent.
    if (p > 0.0f) Scale(b, peak / p);
}
}  // namespace

void Finish(Buffer& b, float peak, float fadeIn, float fadeOut) {
    OnePole dc;
    dc.LowPass(15.0f);
    // DC goes first because filtering after the fades could lift the ends off zero; the level
    // comes last because both earlier steps change the peak.
    for (float& s : b) s = dc.HighPassed(s);
    Fade(b, fadeIn, fadeOut);
    Normalize(b, peak);
}

void FinishLoop(Buffer& b, float peak) {
    if (b.empty()) return;
    // Summed in double because a float total loses small samples as it grows over a long loop.
    double sum = 0.0;
    for (float s : b) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(b.size()));
    for (float& s : b) s -= mean;
    Normalize(b, peak);
}

}  // namespace synth
