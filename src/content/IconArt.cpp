/*
 * Paints icons into an RGBA buffer in memory and turns them into textures. The shape methods
 * describe themselves as a signed distance and leave the pixels to Paint, except Arc, which is a
 * chain of Lines. Paint blends over what is already there, so the order of calls is the stacking
 * order: outlines and shadows come first, highlights last. Coordinates are pixels with y growing
 * downwards, so angles run clockwise: 0 is right, 90 down, 270 up.
 */
#include "content/IconArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A pixel centre half a pixel or more inside gives 1, one on the edge 0.5, and half a pixel or
// more outside 0.
float Coverage(float signedDistance) {  // negative inside; one pixel of soft edge
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // The nearest point as a fraction of the segment. Clamping it gives lines their round ends,
    // and the zero-length case falls back to the distance from a single point, so such a line
    // draws a dot.
    float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// The buffer starts fully transparent, four bytes per pixel, row by row.
IconCanvas::IconCanvas(int width, int height)
    : w_(width), h_(height), rgba_(static_cast<size_t>(width * height * 4), 0) {}

// The box only limits which pixels are visited; coverage decides the shape. It is widened for the
// soft edge and clipped to the canvas, so shapes may hang over the border. A box smaller than the
// shape would cut it off.
template <class CoverageFn>
void IconCanvas::Paint(float x0, float y0, float x1, float y1, const Color& c, CoverageFn coverage) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1),
              iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + 1),
              iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // Samples at the pixel's centre, hence the half. Multiplying by the colour's alpha
            // here lets one value carry both the soft edge and the translucency.
            const float a = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) * c.a;
            if (a <= 0) continue;
            uint8_t* p = &rgba_[static_cast<size_t>((y * w_ + x) * 4)];
            const float da = p[3] / 255.f;
            // Source-over blending with colour stored unmultiplied, so the sum is divided by the
            // resulting alpha. Half-covering white over opaque black gives 0.5, stored as 128;
            // over an empty pixel it stays full white with alpha 128, and no dark fringe appears.
            const float oa = a + da * (1 - a);
            auto blend = [&](uint8_t& dst, float src) {
                const float d = dst / 255.f;
                const float v = oa > 0 ? (src * a + d * da * (1 - a)) / oa : 0;
                dst = static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
            };
            blend(p[0], c.r);
            blend(p[1], c.g);
            blend(p[2], c.b);
            p[3] = static_cast<uint8_t>(std::clamp(oa, 0.f, 1.f) * 255.f + 0.5f);
        }
}

void IconCanvas::Disc(float cx, float cy, float r, const Color& c) {
    Paint(cx - r, cy - r, cx + r, cy + r, c,
          [=](float x, float y) { return Coverage(std::hypot(x - cx, y - cy) - r); });
}

// The distance is an approximation, exact on the shorter axis and too small along the longer one:
// with radii 40 and 20, a point one pixel beyond the long end counts as half a pixel, so the edge
// is softer there. Both radii must be above zero, as they are divisors.
void IconCanvas::Ellipse(float cx, float cy, float rx, float ry, const Color& c) {
    Paint(cx - rx, cy - ry, cx + rx, cy + ry, c, [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        const float k = std::sqrt(nx * nx + ny * ny);
        return Coverage((k - 1) * std::min(rx, ry));
    });
}

// r is the middle of the band and t its full width: radius 50 with width 4 covers 48 to 52.
void IconCanvas::Ring(float cx, float cy, float r, float t, const Color& c) {
    Paint(cx - r - t, cy - r - t, cx + r + t, cy + r + t, c,
          [=](float x, float y) { return Coverage(std::abs(std::hypot(x - cx, y - cy) - r) - t * 0.5f); });
}

void IconCanvas::Line(float x0, float y0, float x1, float y1, float t, const Color& c) {
    Paint(std::min(x0, x1) - t, std::min(y0, y1) - t, std::max(x0, x1) + t, std::max(y0, y1) + t, c,
          [=](float x, float y) { return Coverage(SegmentDistance(x, y, x0, y0, x1, y1) - t * 0.5f); });
}

// The 24 chords share their end points, and the lines' round ends hide the joints. Use opaque
// colours: a translucent one would be blended twice where the ends overlap. Angles may run past
// 360, as in 270 to 450, which goes from the top over the right side to the bottom.
void IconCanvas::Arc(float cx, float cy, float r, float fromDeg, float toDeg, float t, const Color& c) {
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / kSteps);
        const float a1 = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i + 1) / kSteps);
        Line(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), t,
             c);
    }
}

void IconCanvas::Rect(float x0, float y0, float x1, float y1, float radius, const Color& c) {
    Paint(x0, y0, x1, y1, c, [=](float x, float y) {
        // Measures to a rectangle shrunk by the radius, then takes the radius off again, which
        // rounds the corners. A 92 by 52 rectangle with radius 12 has half sizes of 34 and 14
        // here. The radius should not exceed half the shorter side, or these turn negative.
        const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
        const float qx = std::abs(x - (x0 + x1) * 0.5f) - hx, qy = std::abs(y - (y0 + y1) * 0.5f) - hy;
        const float outside =
            std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
        return Coverage(outside - radius);
    });
}

TexturePtr IconCanvas::ToTexture(std::string name) const {
    return Texture::Create(w_, h_, rgba_, true, std::move(name));
}

namespace {
constexpr Color kInk{0.2f, 0.1f, 0.08f, 1};
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

// The skin, outline and hair are common; the switch adds the features on top. Mood 4 has no case
// of its own and uses the default, as would any number outside 0 to 3, though the redder skin is
// for 4 alone.
TexturePtr IconArt::MoodFace(int mood) {
    IconCanvas c(128, 128);
    const Color skin = mood == 4 ? Color(1.0f, 0.72f, 0.62f) : Color(1.0f, 0.86f, 0.72f);
    c.Disc(64, 66, 50, skin);
    c.Ring(64, 66, 50, 4, Color(0.75f, 0.5f, 0.38f));
    // Her hair bun on top.
    c.Disc(64, 14, 14, Color(0.35f, 0.22f, 0.14f));
    c.Arc(64, 66, 46, 200, 340, 12, Color(0.35f, 0.22f, 0.14f));
    switch (mood) {
        case 0:  // calm: happy closed eyes and a smile
            // With y downwards, 200 to 340 is the upper part of a circle, an arched closed eye,
            // and 20 to 160 the lower part, a smile. The angry mouth below uses the upper part and
            // so becomes a frown.
            c.Arc(46, 64, 9, 200, 340, 5, kInk);
            c.Arc(82, 64, 9, 200, 340, 5, kInk);
            c.Arc(64, 78, 16, 20, 160, 5, kInk);
            break;
        case 1:  // irritated: a raised brow and a flat mouth
            c.Disc(46, 64, 6, kInk);
            c.Disc(82, 64, 6, kInk);
            c.Line(36, 50, 56, 46, 5, kInk);
            c.Line(72, 52, 92, 52, 5, kInk);
            c.Line(50, 90, 78, 88, 5, kInk);
            break;
        case 2:  // angry: brows down, a frown
            c.Disc(46, 66, 6, kInk);
            c.Disc(82, 66, 6, kInk);
            c.Line(34, 48, 56, 58, 6, kInk);
            c.Line(94, 48, 72, 58, 6, kInk);
            c.Arc(64, 100, 16, 200, 340, 5, kInk);
            break;
        case 3:  // furious: gritted teeth, cheeks flushed
            c.Ellipse(36, 80, 9, 6, Color(0.95f, 0.4f, 0.4f, 0.8f));
            c.Ellipse(92, 80, 9, 6, Color(0.95f, 0.4f, 0.4f, 0.8f));
            c.Disc(46, 66, 6, kInk);
            c.Disc(82, 66, 6, kInk);
            c.Line(32, 46, 58, 60, 7, kInk);
            c.Line(96, 46, 70, 60, 7, kInk);
            // One line across and three down, at 54, 64 and 74, divide the 40-pixel mouth into two
            // rows of four teeth.
            c.Rect(44, 84, 84, 100, 4, kWhite);
            c.Line(44, 92, 84, 92, 2, kInk);
            c.Line(54, 84, 54, 100, 2, kInk);
            c.Line(64, 84, 64, 100, 2, kInk);
            c.Line(74, 84, 74, 100, 2, kInk);
            break;
        default:  // insane: wild eyes, a scream and steam
            c.Disc(46, 64, 11, kWhite);
            c.Disc(82, 64, 11, kWhite);
            // The pupils are set at different heights and both shifted inwards, which gives the
            // unfocused stare.
            c.Disc(47, 64, 4, kInk);
            c.Disc(80, 66, 4, kInk);
            c.Line(32, 44, 58, 56, 7, kInk);
            c.Line(96, 44, 70, 56, 7, kInk);
            c.Ellipse(64, 94, 13, 11, Color(0.45f, 0.08f, 0.08f));
            c.Disc(14, 30, 8, Color(1, 1, 1, 0.85f));
            c.Disc(114, 30, 8, Color(1, 1, 1, 0.85f));
            c.Disc(8, 18, 5, Color(1, 1, 1, 0.7f));
            c.Disc(120, 18, 5, Color(1, 1, 1, 0.7f));
            break;
    }
    return c.ToTexture("Mood" + std::to_string(mood));
}

TexturePtr IconArt::MoodBackground(int mood) {
    static const Color colours[kMoodCount] = {{0.3f, 0.8f, 0.4f},
                                              {0.98f, 0.85f, 0.25f},
                                              {1.0f, 0.6f, 0.15f},
                                              {0.3f, 0.45f, 0.95f},
                                              {0.95f, 0.2f, 0.2f}};
    IconCanvas c(128, 128);
    // An out-of-range mood takes the nearest end of the table, so -1 is green. The texture's name
    // still carries the number as passed.
    const Color& col = colours[std::clamp(mood, 0, kMoodCount - 1)];
    c.Disc(64, 64, 62, Color(1, 1, 1, 0.95f));
    // Smaller than the white disc by 6 pixels, which leaves a pale rim of that width.
    c.Disc(64, 64, 56, col);
    c.Disc(52, 48, 30, Color(1, 1, 1, 0.18f));
    return c.ToTexture("MoodBG" + std::to_string(mood));
}

TexturePtr IconArt::Coin() {
    IconCanvas c(96, 96);
    c.Disc(48, 48, 46, Color(0.85f, 0.55f, 0.1f));
    // The face is centred 2 pixels above the edge disc, so the rim shows 4 pixels at the top and 8
    // at the bottom and the coin looks thick.
    c.Disc(48, 46, 40, Color(1.0f, 0.82f, 0.22f));
    c.Ring(48, 46, 32, 4, Color(0.9f, 0.62f, 0.12f));
    // A star in the middle.
    for (int i = 0; i < 5; ++i) {
        // Starts at -90 so the first arm points straight up; the others follow every 72 degrees.
        // The arms are thick lines whose round ends form the tips.
        const float a = glm::radians(-90.f + 72.f * static_cast<float>(i));
        c.Line(48, 46, 48 + 20 * std::cos(a), 46 + 20 * std::sin(a), 9, Color(0.95f, 0.62f, 0.1f));
    }
    c.Disc(36, 32, 8, Color(1, 1, 1, 0.5f));
    return c.ToTexture("Coin");
}

TexturePtr IconArt::Gear() {
    IconCanvas c(96, 96);
    for (int i = 0; i < 8; ++i) {
        // Eight teeth 45 degrees apart. They start at 22, inside the disc of radius 30 drawn next,
        // so no gap shows, and end at 40 plus half the width of 16, exactly the canvas edge at 48.
        const float a = glm::radians(45.f * static_cast<float>(i));
        c.Line(48 + 22 * std::cos(a), 48 + 22 * std::sin(a), 48 + 40 * std::cos(a), 48 + 40 * std::sin(a), 16,
               kWhite);
    }
    c.Disc(48, 48, 30, kWhite);
    // The hole is painted dark, not cut out: Paint can only add to a pixel, never make it
    // transparent again.
    c.Disc(48, 48, 12, Color(0.3f, 0.3f, 0.4f));
    return c.ToTexture("Gear");
}

namespace {

void PaperBall(IconCanvas& c) {
    c.Disc(64, 66, 44, Color(0.62f, 0.62f, 0.6f));
    c.Disc(62, 63, 41, Color(0.97f, 0.97f, 0.94f));
    // Creases of the crumpled sheet.
    const Color crease(0.7f, 0.7f, 0.68f);
    // Three of the creases meet at (58, 64), with a thinner fourth ending there too, so they read
    // as folds of one sheet.
    c.Line(34, 52, 58, 64, 3, crease);
    c.Line(58, 64, 52, 92, 3, crease);
    c.Line(58, 64, 88, 50, 3, crease);
    c.Line(70, 78, 94, 82, 3, crease);
    c.Line(44, 34, 58, 64, 2, crease);
    c.Disc(48, 46, 8, Color(1, 1, 1, 0.7f));
}

void PaperClip(IconCanvas& c) {
    const Color steel(0.62f, 0.7f, 0.82f), shine(0.92f, 0.95f, 1.0f);
    // The whole wire is drawn wide first and then narrow for the shine. Doing both per segment
    // would let a later dark stroke cover the shine at the joins. The lower bend joins x 44 and 80
    // (62 plus and minus 18), the upper one 80 and 52 (66 plus and minus 14).
    for (int pass = 0; pass < 2; ++pass) {
        const Color& k = pass ? shine : steel;
        const float t = pass ? 4.f : 12.f;
        c.Line(44, 30, 44, 96, t, k);
        c.Arc(62, 96, 18, 0, 180, t, k);
        c.Line(80, 96, 80, 22, t, k);
        c.Arc(66, 22, 14, 180, 360, t, k);
        c.Line(52, 22, 52, 86, t, k);
    }
}

void Eraser(IconCanvas& c) {
    // The dark shape lies 2 to 4 pixels lower than the pink one and shows below it as a shadow.
    // The blue sleeve then covers the right end, sharing its outline there.
    c.Rect(18, 40, 110, 92, 12, Color(0.55f, 0.3f, 0.35f));
    c.Rect(20, 38, 108, 88, 11, Color(0.98f, 0.58f, 0.65f));
    c.Rect(58, 38, 108, 88, 6, Color(0.25f, 0.45f, 0.85f));
    c.Rect(62, 52, 104, 74, 3, Color(1, 1, 1, 0.85f));
    c.Rect(26, 44, 52, 52, 4, Color(1, 1, 1, 0.35f));
}

// The darker ellipse is larger and slightly lower, leaving an outline that is heavier underneath;
// the knot and the string hang from it.
void WaterBalloon(IconCanvas& c) {
    c.Ellipse(64, 58, 40, 46, Color(0.12f, 0.4f, 0.85f));
    c.Ellipse(62, 56, 36, 42, Color(0.3f, 0.65f, 1.0f));
    c.Line(58, 102, 70, 102, 8, Color(0.12f, 0.4f, 0.85f));
    c.Line(64, 104, 60, 122, 3, Color(0.9f, 0.9f, 0.95f));
    c.Ellipse(48, 40, 9, 14, Color(1, 1, 1, 0.7f));
}

void ToyMouse(IconCanvas& c) {
    const Color fur(0.62f, 0.6f, 0.62f), dark(0.4f, 0.38f, 0.4f), pink(1.0f, 0.7f, 0.75f);
    // Comes before the body, which covers the tail's upper end at (96, 68) so that it seems to
    // grow out from behind.
    c.Arc(96, 88, 20, 270, 450, 5, pink);  // the tail
    c.Ellipse(68, 80, 38, 26, dark);
    c.Ellipse(68, 78, 35, 23, fur);
    c.Disc(40, 54, 14, dark);
    c.Disc(40, 54, 9, pink);
    c.Disc(30, 74, 4, kInk);  // eye
    c.Disc(26, 88, 4, pink);  // nose
    c.Line(24, 86, 8, 80, 2, kInk);
    c.Line(24, 90, 8, 94, 2, kInk);
}

void BeeHive(IconCanvas& c) {
    const Color rim(0.7f, 0.45f, 0.1f), comb(0.98f, 0.75f, 0.2f);
    c.Line(64, 6, 64, 22, 4, Color(0.45f, 0.3f, 0.15f));
    // Four tiers from top to bottom, each painted over the lower part of the one above. A tier's
    // comb is 2 pixels smaller than its rim and 1 higher, so the rim shows 1 pixel above and 3
    // below as a shaded edge.
    c.Ellipse(64, 34, 22, 14, rim);
    c.Ellipse(64, 33, 20, 12, comb);
    c.Ellipse(64, 56, 34, 16, rim);
    c.Ellipse(64, 55, 32, 14, comb);
    c.Ellipse(64, 80, 40, 18, rim);
    c.Ellipse(64, 79, 38, 16, comb);
    c.Ellipse(64, 102, 30, 14, rim);
    c.Ellipse(64, 101, 28, 12, comb);
    c.Disc(64, 84, 9, Color(0.25f, 0.15f, 0.05f));
    // A bee out front.
    c.Ellipse(104, 34, 10, 7, Color(1.0f, 0.85f, 0.1f));
    c.Line(102, 28, 102, 40, 3, kInk);
    c.Line(108, 28, 108, 40, 3, kInk);
    c.Ellipse(100, 24, 6, 5, Color(1, 1, 1, 0.85f));
}

void ElectricGun(IconCanvas& c) {
    const Color body(0.5f, 0.62f, 0.82f), light(0.75f, 0.84f, 0.96f);
    c.Rect(10, 42, 88, 74, 9, body);
    c.Rect(13, 45, 85, 58, 7, light);
    // Painted after the barrel, so the grip overlaps its lower edge and leaves no seam.
    c.Rect(24, 66, 52, 112, 9, body);  // the grip
    c.Rect(28, 70, 48, 108, 7, Color(0.9f, 0.45f, 0.2f));
    c.Rect(84, 50, 100, 66, 3, Color(0.3f, 0.35f, 0.45f));
    // A lightning bolt from the muzzle.
    const Color bolt(1.0f, 0.92f, 0.2f);
    // Starts at the middle of the muzzle's right edge; each stroke begins where the last one
    // ended, and the round ends close the corners.
    c.Line(100, 58, 112, 40, 6, bolt);
    c.Line(112, 40, 104, 38, 6, bolt);
    c.Line(104, 38, 120, 16, 6, bolt);
}

void Diaper(IconCanvas& c) {
    // The bluish outline of both shapes goes down before either white fill. Finishing the band
    // first would leave an outline across the middle, where band and pouch join.
    c.Rect(18, 36, 110, 60, 10, Color(0.7f, 0.78f, 0.9f));
    c.Ellipse(64, 62, 40, 38, Color(0.7f, 0.78f, 0.9f));
    c.Rect(20, 38, 108, 58, 9, Color(0.98f, 0.98f, 1.0f));
    c.Ellipse(64, 62, 37, 35, Color(0.98f, 0.98f, 1.0f));
    c.Rect(14, 36, 30, 52, 4, Color(0.4f, 0.75f, 0.95f));  // the tabs
    c.Rect(98, 36, 114, 52, 4, Color(0.4f, 0.75f, 0.95f));
    // A brown stain and its stink lines.
    c.Ellipse(64, 74, 14, 10, Color(0.55f, 0.38f, 0.15f, 0.8f));
    c.Arc(52, 18, 6, 90, 270, 3, Color(0.4f, 0.6f, 0.2f));
    c.Arc(64, 14, 6, 270, 450, 3, Color(0.4f, 0.6f, 0.2f));
    c.Arc(76, 18, 6, 90, 270, 3, Color(0.4f, 0.6f, 0.2f));
}

void FireBox(IconCanvas& c) {
    // Flames run from the red one at the back to the pale core. The box is painted last and hides
    // their lower ends, so they seem to rise out of it.
    c.Ellipse(64, 50, 30, 38, Color(0.95f, 0.3f, 0.1f));
    c.Ellipse(50, 58, 14, 24, Color(0.95f, 0.45f, 0.1f));
    c.Ellipse(80, 60, 14, 22, Color(0.95f, 0.45f, 0.1f));
    c.Ellipse(64, 62, 18, 24, Color(1.0f, 0.75f, 0.15f));
    c.Ellipse(64, 70, 9, 12, Color(1.0f, 0.95f, 0.6f));
    c.Rect(22, 74, 106, 118, 6, Color(0.45f, 0.28f, 0.15f));
    c.Rect(26, 78, 102, 114, 4, Color(0.7f, 0.48f, 0.28f));
    c.Line(26, 96, 102, 96, 3, Color(0.45f, 0.28f, 0.15f));
}

void PoisonBottle(IconCanvas& c) {
    const Color glass(0.2f, 0.55f, 0.25f);
    c.Rect(52, 8, 76, 24, 4, Color(0.45f, 0.3f, 0.2f));  // cork
    // The neck reaches down to 44 while the round body begins at 40; being one colour, they merge
    // into a single bottle.
    c.Rect(54, 22, 74, 44, 4, glass);
    c.Disc(64, 80, 40, glass);
    c.Disc(64, 82, 34, Color(0.45f, 0.85f, 0.3f));
    // The skull.
    c.Disc(64, 76, 16, kWhite);
    c.Rect(56, 86, 72, 98, 3, kWhite);
    c.Disc(58, 76, 5, kInk);
    c.Disc(70, 76, 5, kInk);
    c.Line(44, 104, 84, 114, 5, kWhite);
    c.Line(84, 104, 44, 114, 5, kWhite);
    c.Disc(48, 64, 6, Color(1, 1, 1, 0.45f));
}

}  // namespace

// The helpers draw on this canvas and count on its 128 by 128 size. A type without a case still
// gets a texture, the question mark, so an added type shows up at once on screen.
TexturePtr IconArt::Item(ObjectType type) {
    IconCanvas c(128, 128);
    switch (type) {
        case ObjectType::PaperBall:
            PaperBall(c);
            break;
        case ObjectType::PaperClip:
            PaperClip(c);
            break;
        case ObjectType::Eraser:
            Eraser(c);
            break;
        case ObjectType::WaterBall:
            WaterBalloon(c);
            break;
        case ObjectType::Mouse:
            ToyMouse(c);
            break;
        case ObjectType::BeeHive:
            BeeHive(c);
            break;
        case ObjectType::ElectricGun:
            ElectricGun(c);
            break;
        case ObjectType::Diaper:
            Diaper(c);
            break;
        case ObjectType::FireBox:
            FireBox(c);
            break;
        case ObjectType::Poison:
            PoisonBottle(c);
            break;
        default:
            // The hook of the question mark goes from the left over the top and round to (64, 68),
            // where the stem begins.
            c.Arc(64, 46, 22, 180, 450, 12, kWhite);
            c.Line(64, 68, 64, 84, 12, kWhite);
            c.Disc(64, 106, 8, kWhite);
            break;
    }
    return c.ToTexture("Item" + std::string(ObjectTypeName(type)));
}

TexturePtr IconArt::Arrow() {
    IconCanvas c(64, 64);
    // Two strokes meeting at (44, 32) form a chevron that points right; their round ends close the
    // tip.
    c.Line(20, 12, 44, 32, 10, kWhite);
    c.Line(44, 32, 20, 52, 10, kWhite);
    return c.ToTexture("Arrow");
}
