/*
 * Builds flat-shaded primitives centred on the origin and merges meshes under a transform. The
 * Make functions clamp their inputs, then describe a shape as quads, bands between two rings and
 * disc caps, which all end in AddTriangle or AddQuad. Those two derive the normal from the corner
 * order, so a wrong order flips both the facing and the lighting. Facets never share vertices with
 * their neighbours, which keeps the edges hard. AppendMesh works on finished meshes and keeps
 * winding, normals and colours consistent.
 */
#include "platform/render/gl/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

namespace {

// Adds one flat triangle (clockwise seen from outside). Degenerate triangles are dropped so
// every stored normal is a unit vector.
void AddTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The cross product points outward for the clockwise order, and its length is twice the
    // triangle's area, so the test below is an area limit.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return;
    const glm::vec3 normal = n / len;
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {normal, normal, normal});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A flat quad a-b-c-d in clockwise order seen from outside, four shared vertices.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // If a, b and c are collinear or coincide, the other half, a-c-d, may still have area and
    // supplies the normal. The quad must be planar, since all four corners get this one normal.
    if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return;
    n /= len;
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Points of a ring around the y axis at height y. Angle grows from +x towards +z, which seen
// from above (looking down -y) in a left-handed frame runs clockwise.
glm::vec3 RingPoint(float radius, float y, int i, int segments) {
    // The modulo makes point number segments identical to point 0, so the ring closes without a
    // crack. With 8 segments, i = 2 gives 90 degrees, which is +z.
    const float a = glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A latitude/longitude band surface between two rings (radius r0 at y0 below, r1 at y1 above).
void AddBand(MeshData& m, float r0, float y0, float r1, float y1, int segments) {
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = RingPoint(r0, y0, i, segments), b1 = RingPoint(r0, y0, i + 1, segments);
        const glm::vec3 t0 = RingPoint(r1, y1, i, segments), t1 = RingPoint(r1, y1, i + 1, segments);
        // At a pole the ring's points coincide, so the quad shrinks to one triangle. Facing
        // outward relies on y1 being above y0; swapped rings would turn the band inside out. If
        // both radii are zero, AddTriangle drops everything.
        if (r1 < 1e-6f) {
            AddTriangle(m, b0, t0, b1);
        } else if (r0 < 1e-6f) {
            AddTriangle(m, b0, t0, t1);
        } else {
            AddQuad(m, b0, t0, t1, b1);
        }
    }
}

// A flat disc cap facing +y (up) or -y.
void AddDisc(MeshData& m, float radius, float y, int segments, bool up) {
    const glm::vec3 c(0.0f, y, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 p0 = RingPoint(radius, y, i, segments), p1 = RingPoint(radius, y, i + 1, segments);
        // The angle grows clockwise seen from above, yet the upper cap takes p1 before p0: the
        // cross product of +z and +x is +y in this order.
        if (up) {
            AddTriangle(m, c, p1, p0);
        } else {
            AddTriangle(m, c, p0, p1);
        }
    }
}

}  // namespace

MeshBounds MeshData::bounds() const {
    // An empty mesh yields default bounds. Otherwise the box is seeded from the first point, not
    // from zero, so a mesh away from the origin isn't stretched to include it.
    if (positions.empty()) return {};
    MeshBounds b{positions[0], positions[0]};
    for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Checks that normals match positions, colours are absent or match too, and indices form whole
// triangles within range. An empty mesh passes.
bool MeshData::IsValid() const {
    if (normals.size() != positions.size()) return false;
    if (!colors.empty() && colors.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < positions.size(); });
}

MeshData MakeBox(glm::vec3 size) {
    // Without abs, one negative extent would mirror the corners and turn the faces inside out.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    MeshData m;
    m.positions.reserve(24);
    m.normals.reserve(24);
    m.indices.reserve(36);
    // Maps corner signs to positions: for size (2, 4, 6), P(-1, 1, -1) is (-1, 2, -3).
    const auto P = [&](float x, float y, float z) { return glm::vec3(x * h.x, y * h.y, z * h.z); };
    AddQuad(m, P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), P(-1, -1, -1));  // front  (-z)
    AddQuad(m, P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), P(1, -1, 1));      // back   (+z)
    AddQuad(m, P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), P(-1, -1, 1));  // left   (-x)
    AddQuad(m, P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), P(1, -1, -1));      // right  (+x)
    AddQuad(m, P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1));      // top    (+y)
    AddQuad(m, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1));  // bottom (-y)
    return m;
}

// A single quad at y = 0 facing +y; there is no underside.
MeshData MakePlane(glm::vec2 size) {
    const glm::vec2 h = glm::abs(size) * 0.5f;
    MeshData m;
    AddQuad(m, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, {-h.x, 0, -h.y});
    return m;
}

// Stacks bands from the south pole to the north pole. With 4 rings the latitudes are -90, -45, 0,
// 45 and 90 degrees. The minimum of 3 segments and 2 rings gives a double pyramid of 6 triangles.
MeshData MakeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    radius = std::abs(radius);
    MeshData m;
    for (int r = 0; r < rings; ++r) {
        const float a0 = glm::pi<float>() * (static_cast<float>(r) / rings - 0.5f);
        const float a1 = glm::pi<float>() * (static_cast<float>(r + 1) / rings - 0.5f);
        // The cosine of a rounded half pi is not exactly zero, so the pole radius is set to 0 to
        // make all pole points meet in one spot.
        const float r0 = r == 0 ? 0.0f : radius * std::cos(a0);
        const float r1 = r + 1 == rings ? 0.0f : radius * std::cos(a1);
        AddBand(m, r0, radius * std::sin(a0), r1, radius * std::sin(a1), segments);
    }
    return m;
}

// The side and the caps use the same RingPoint arguments, so their rims coincide, but each has its
// own vertices and the edge stays sharp.
MeshData MakeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    radius = std::abs(radius);
    const float h = std::abs(height) * 0.5f;
    MeshData m;
    AddBand(m, radius, -h, radius, h, segments);
    AddDisc(m, radius, h, segments, true);
    AddDisc(m, radius, -h, segments, false);
    return m;
}

MeshData MakeCapsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);  // rings per hemisphere
    radius = std::abs(radius);
    // The height includes both caps: height 2 and radius 0.5 give half = 0.5, a straight part of 1
    // plus two caps of 0.5. If the height is below twice the radius, half is 0 and the result is a
    // sphere taller than asked for.
    const float half = std::max(std::abs(height) * 0.5f - radius, 0.0f);  // half the straight part
    MeshData m;
    // Bottom hemisphere, straight part, top hemisphere: one continuous set of bands.
    for (int r = 0; r < rings; ++r) {
        // Runs from -90 degrees up to exactly 0, where the radius is the full one and meets the
        // straight part.
        const float a0 = glm::half_pi<float>() * (static_cast<float>(r) / rings - 1.0f);
        const float a1 = glm::half_pi<float>() * (static_cast<float>(r + 1) / rings - 1.0f);
        const float r0 = r == 0 ? 0.0f : radius * std::cos(a0);
        AddBand(m, r0, -half + radius * std::sin(a0), radius * std::cos(a1), -half + radius * std::sin(a1),
                segments);
    }
    if (half > 0.0f) AddBand(m, radius, -half, radius, half, segments);
    for (int r = 0; r < rings; ++r) {
        // The top runs from 0 to 90 degrees, so bands are still added bottom to top, as AddBand
        // needs.
        const float a0 = glm::half_pi<float>() * static_cast<float>(r) / rings;
        const float a1 = glm::half_pi<float>() * static_cast<float>(r + 1) / rings;
        const float r1 = r + 1 == rings ? 0.0f : radius * std::cos(a1);
        AddBand(m, radius * std::cos(a0), half + radius * std::sin(a0), r1, half + radius * std::sin(a1),
                segments);
    }
    return m;
}

// The apex is at +h and the base at -h, so the origin lies at mid-height, not on the base. The
// zero upper radius makes each side facet one triangle.
MeshData MakeCone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    radius = std::abs(radius);
    const float h = std::abs(height) * 0.5f;
    MeshData m;
    AddBand(m, radius, -h, 0.0f, h, segments);
    AddDisc(m, radius, -h, segments, false);
    return m;
}

// Appends a transformed copy of part to dst. An invalid part leaves dst untouched. The colour
// tints the part's own colours, or stands in for them if it has none.
void AppendMesh(MeshData& dst, const MeshData& part, const glm::mat4& transform, const RenderColor& color) {
    if (!part.IsValid()) return;
    // Keep dst's colour array in step: a mesh that had no colours was white.
    if (dst.colors.size() != dst.positions.size()) dst.colors.assign(dst.positions.size(), RenderColor(1.0f));

    // The inverse transpose keeps normals perpendicular to their surfaces under non-uniform scale;
    // it can change their length, hence the normalising below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Taken before any vertex is added: if dst holds 24 vertices, the part's index 5 becomes 29.
    const auto base = static_cast<uint32_t>(dst.positions.size());

    dst.positions.reserve(dst.positions.size() + part.positions.size());
    dst.normals.reserve(dst.normals.size() + part.normals.size());
    dst.colors.reserve(dst.colors.size() + part.positions.size());
    for (size_t i = 0; i < part.positions.size(); ++i) {
        dst.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        glm::vec3 n = normalMatrix * part.normals[i];
        const float len = glm::length(n);
        dst.normals.push_back(len > 1e-12f ? n / len : glm::vec3(0, 1, 0));
        dst.colors.push_back(part.colors.empty() ? color : part.colors[i] * color);
    }
    dst.indices.reserve(dst.indices.size() + part.indices.size());
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const uint32_t a = base + part.indices[t], b = base + part.indices[t + 1],
                       c = base + part.indices[t + 2];
        // A mirroring transform, such as scale (-1, 1, 1), reverses the winding, so two corners
        // are swapped to keep triangles clockwise from outside. The normals need no flip, as the
        // normal matrix already reflects them.
        if (mirrored) {
            dst.indices.insert(dst.indices.end(), {a, c, b});
        } else {
            dst.indices.insert(dst.indices.end(), {a, b, c});
        }
    }
}
