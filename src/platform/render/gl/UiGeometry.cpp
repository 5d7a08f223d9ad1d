#include "platform/render/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

namespace {

void PackColor(const RenderColor& c, uint8_t out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
}

// Maps a point given in rect-normalised coordinates (0..1 from the bottom-left) to a vertex.
struct QuadMapper {
    const UiDraw& d;
    glm::vec4 uvRect;
    UiMode mode;
    float cosR, sinR;

    UiVertex Make(glm::vec2 n) const {
        UiVertex v{};
        const glm::vec2 half(d.rect.w * 0.5f, d.rect.h * 0.5f);
        v.local = (n - 0.5f) * 2.0f * half;
        const glm::vec2 c = d.rect.center();
        v.pos = c + glm::vec2(v.local.x * cosR - v.local.y * sinR, v.local.x * sinR + v.local.y * cosR);
        v.uv = {glm::mix(uvRect.x, uvRect.z, n.x), glm::mix(uvRect.w, uvRect.y, n.y)};
        PackColor(d.gradient ? glm::mix(d.colorBottom, d.color, n.y) : d.color, v.color);
        const float radius = std::clamp(d.cornerRadius, 0.0f, std::min(half.x, half.y));
        v.shape = {half.x, half.y, radius, std::max(d.softness, 0.01f)};
        v.mode = static_cast<float>(mode);
        return v;
    }
};

void AppendRect(UiMesh& out, const QuadMapper& m, glm::vec2 n0, glm::vec2 n1) {
    const auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back(m.Make({n0.x, n0.y}));
    out.vertices.push_back(m.Make({n1.x, n0.y}));
    out.vertices.push_back(m.Make({n1.x, n1.y}));
    out.vertices.push_back(m.Make({n0.x, n1.y}));
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Where a ray from the rect centre at `angle` leaves the rect, in normalised coordinates.
// The rect is treated as a stretched square, so equal fill steps sweep equal angles.
glm::vec2 SquareEdgePoint(float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d / m * 0.5f;
}

void AppendRadial(UiMesh& out, const QuadMapper& m, float amount, FillOrigin origin, bool clockwise) {
    float start = glm::half_pi<float>();  // Top
    if (origin == FillOrigin::Right) start = 0.0f;
    if (origin == FillOrigin::Bottom) start = -glm::half_pi<float>();
    if (origin == FillOrigin::Left) start = glm::pi<float>();
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * glm::two_pi<float>();

    // Fan from the centre through every rect corner the sweep passes: corners sit at 45° + k·90°.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back(m.Make({0.5f, 0.5f}));
    out.vertices.push_back(m.Make(SquareEdgePoint(start)));
    const float quarter = glm::half_pi<float>();
    // Angle of the first corner reached when turning from `start` in direction `dir`.
    const float rel = std::fmod(std::fmod((start - quarter * 0.5f) * dir, quarter) + quarter, quarter);
    for (float t = quarter - rel; t < sweep - 1e-5f; t += quarter) {
        out.vertices.push_back(m.Make(SquareEdgePoint(start + dir * t)));
    }
    out.vertices.push_back(m.Make(SquareEdgePoint(start + dir * sweep)));
    const auto last = static_cast<uint32_t>(out.vertices.size());
    for (uint32_t i = base + 1; i + 1 < last; ++i) {
        // Keep every triangle the same winding whichever way the sweep turns.
        if (clockwise) {
            out.indices.insert(out.indices.end(), {base, i + 1, i});
        } else {
            out.indices.insert(out.indices.end(), {base, i, i + 1});
        }
    }
}

}  // namespace

void AppendUiQuad(UiMesh& out, const UiDraw& d, glm::vec4 uvRect, UiMode mode) {
    if (!(d.rect.w > 0.0f) || !(d.rect.h > 0.0f)) return;
    const float rad = glm::radians(d.rotationDegrees);
    const QuadMapper m{d, uvRect, mode, std::cos(rad), std::sin(rad)};
    // NaN counts as empty: a bar fed a bad value shows nothing rather than garbage.
    const float amount = std::isnan(d.fillAmount) ? 0.0f : std::clamp(d.fillAmount, 0.0f, 1.0f);

    switch (d.fill) {
        case FillMethod::None:
            AppendRect(out, m, {0, 0}, {1, 1});
            break;
        case FillMethod::Horizontal:
            if (amount <= 0.0f) return;
            if (d.fillOrigin == FillOrigin::Right) {
                AppendRect(out, m, {1.0f - amount, 0}, {1, 1});
            } else {
                AppendRect(out, m, {0, 0}, {amount, 1});
            }
            break;
        case FillMethod::Vertical:
            if (amount <= 0.0f) return;
            if (d.fillOrigin == FillOrigin::Top) {
                AppendRect(out, m, {0, 1.0f - amount}, {1, 1});
            } else {
                AppendRect(out, m, {0, 0}, {1, amount});
            }
            break;
        case FillMethod::Radial360:
            if (amount <= 0.0f) return;
            if (amount >= 1.0f) {
                AppendRect(out, m, {0, 0}, {1, 1});
            } else {
                AppendRadial(out, m, amount, d.fillOrigin, d.fillClockwise);
            }
            break;
    }
}

void AppendUiGlyph(UiMesh& out, glm::vec4 r, glm::vec4 uv, const RenderColor& color) {
    UiVertex v{};
    PackColor(color, v.color);
    // A shape too large to clip anything: glyphs carry their own coverage.
    v.shape = {1e6f, 1e6f, 0.0f, 1.0f};
    v.mode = static_cast<float>(UiMode::Glyph);
    const auto base = static_cast<uint32_t>(out.vertices.size());
    const glm::vec4 corners[4] = {
        {r.x, r.y, uv.x, uv.w}, {r.z, r.y, uv.z, uv.w}, {r.z, r.w, uv.z, uv.y}, {r.x, r.w, uv.x, uv.y}};
    for (const glm::vec4& c : corners) {
        v.pos = {c.x, c.y};
        v.uv = {c.z, c.w};
        out.vertices.push_back(v);
    }
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

int TextOutlineOffsets(float width, std::span<glm::vec2, kMaxOutlineOffsets> out) {
    if (!(width > 0.0f)) return 0;
    width = std::min(width, kMaxOutlineWidth);
    const bool inner = width > 2.0f;
    const int innerCount = inner ? 8 : 0;
    // A copy every 2 pixels of the ring's length, at least eight.
    const int ring =
        std::clamp(static_cast<int>(std::ceil(glm::pi<float>() * width)), 8, kMaxOutlineOffsets - innerCount);
    int n = 0;
    for (int i = 0; i < ring; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(ring);
        out[n++] = {std::cos(a) * width, std::sin(a) * width};
    }
    for (int i = 0; i < innerCount; ++i) {
        // Half a step round from the outer ring, so the two fill each other's gaps.
        const float a =
            glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(innerCount);
        out[n++] = {std::cos(a) * width * 0.5f, std::sin(a) * width * 0.5f};
    }
    return n;
}

void AppendUiText(UiMesh& out, const UiDraw& d, std::span<const PlacedGlyph> glyphs,
                  std::span<const glm::vec4> uvs) {
    const size_t count = std::min(glyphs.size(), uvs.size());
    const auto copy = [&](glm::vec2 o, const RenderColor& color) {
        for (size_t i = 0; i < count; ++i) {
            const PlacedGlyph& g = glyphs[i];
            if (uvs[i].z > uvs[i].x)
                AppendUiGlyph(out, {g.x0 + o.x, g.y0 + o.y, g.x1 + o.x, g.y1 + o.y}, uvs[i], color);
        }
    };
    glm::vec2 rim[kMaxOutlineOffsets];
    const int rims = d.outlineColor.w > 0.0f ? TextOutlineOffsets(d.outlineWidth, rim) : 0;
    const glm::vec2 shadow = d.shadowOffset;
    const bool shadowed = d.shadowColor.w > 0.0f && std::isfinite(shadow.x) && std::isfinite(shadow.y) &&
                          (shadow.x != 0.0f || shadow.y != 0.0f);
    if (shadowed) {
        // The shadow of what is drawn on top, rim and all, so a wide rim does not hide it.
        for (int i = 0; i < rims; ++i) copy(rim[i] + shadow, d.shadowColor);
        copy(shadow, d.shadowColor);
    }
    for (int i = 0; i < rims; ++i) copy(rim[i], d.outlineColor);
    copy({0.0f, 0.0f}, d.color);
}
