#include "content/IconArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

float Coverage(float signedDistance) {  // negative inside; one pixel of soft edge
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

IconCanvas::IconCanvas(int width, int height)
    : w_(width), h_(height), rgba_(static_cast<size_t>(width * height * 4), 0) {}

template <class CoverageFn>
void IconCanvas::Paint(float x0, float y0, float x1, float y1, const Color& c, CoverageFn coverage) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1),
              iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + 1),
              iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float a = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) * c.a;
            if (a <= 0) continue;
            uint8_t* p = &rgba_[static_cast<size_t>((y * w_ + x) * 4)];
            const float da = p[3] / 255.f;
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

void IconCanvas::Ellipse(float cx, float cy, float rx, float ry, const Color& c) {
    Paint(cx - rx, cy - ry, cx + rx, cy + ry, c, [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        const float k = std::sqrt(nx * nx + ny * ny);
        return Coverage((k - 1) * std::min(rx, ry));
    });
}

void IconCanvas::Ring(float cx, float cy, float r, float t, const Color& c) {
    Paint(cx - r - t, cy - r - t, cx + r + t, cy + r + t, c,
          [=](float x, float y) { return Coverage(std::abs(std::hypot(x - cx, y - cy) - r) - t * 0.5f); });
}

void IconCanvas::Line(float x0, float y0, float x1, float y1, float t, const Color& c) {
    Paint(std::min(x0, x1) - t, std::min(y0, y1) - t, std::max(x0, x1) + t, std::max(y0, y1) + t, c,
          [=](float x, float y) { return Coverage(SegmentDistance(x, y, x0, y0, x1, y1) - t * 0.5f); });
}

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
            c.Rect(44, 84, 84, 100, 4, kWhite);
            c.Line(44, 92, 84, 92, 2, kInk);
            c.Line(54, 84, 54, 100, 2, kInk);
            c.Line(64, 84, 64, 100, 2, kInk);
            c.Line(74, 84, 74, 100, 2, kInk);
            break;
        default:  // insane: wild eyes, a scream and steam
            c.Disc(46, 64, 11, kWhite);
            c.Disc(82, 64, 11, kWhite);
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
    const Color& col = colours[std::clamp(mood, 0, kMoodCount - 1)];
    c.Disc(64, 64, 62, Color(1, 1, 1, 0.95f));
    c.Disc(64, 64, 56, col);
    c.Disc(52, 48, 30, Color(1, 1, 1, 0.18f));
    return c.ToTexture("MoodBG" + std::to_string(mood));
}

TexturePtr IconArt::Coin() {
    IconCanvas c(96, 96);
    c.Disc(48, 48, 46, Color(0.85f, 0.55f, 0.1f));
    c.Disc(48, 46, 40, Color(1.0f, 0.82f, 0.22f));
    c.Ring(48, 46, 32, 4, Color(0.9f, 0.62f, 0.12f));
    // A star in the middle.
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(-90.f + 72.f * static_cast<float>(i));
        c.Line(48, 46, 48 + 20 * std::cos(a), 46 + 20 * std::sin(a), 9, Color(0.95f, 0.62f, 0.1f));
    }
    c.Disc(36, 32, 8, Color(1, 1, 1, 0.5f));
    return c.ToTexture("Coin");
}

TexturePtr IconArt::Gear() {
    IconCanvas c(96, 96);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.f * static_cast<float>(i));
        c.Line(48 + 22 * std::cos(a), 48 + 22 * std::sin(a), 48 + 40 * std::cos(a), 48 + 40 * std::sin(a), 16,
               kWhite);
    }
    c.Disc(48, 48, 30, kWhite);
    c.Disc(48, 48, 12, Color(0.3f, 0.3f, 0.4f));
    return c.ToTexture("Gear");
}
