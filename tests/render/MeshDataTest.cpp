/*
 * Checks generated meshes by their geometry instead of by stored vertex lists. Each primitive is
 * built from known sizes, then its counts, bounds, normals and winding are compared with what
 * those sizes imply. Closed shapes also pass through an edge-matching helper that finds gaps and
 * flipped triangles. The later tests feed in degenerate sizes, merge parts under scaling and
 * mirroring transforms, and hand over damaged meshes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/gl/MeshData.h"

namespace {

struct PrimitiveCase {
    std::string name;
    std::function<MeshData()> make;
    size_t vertices, triangles;
    glm::vec3 min, max;
    // Chooses the facing test: closed shapes must face away from the origin and have matched
    // edges, while an open one must face straight up.
    bool closed;
};

// Rounds to a grid of 0.0001, so 0.5 becomes 5000 and tiny float differences vanish. Positions
// serve as keys because flat-shaded faces have their own vertices, and indices would not show that
// two faces touch.
std::tuple<long, long, long> Key(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// A closed surface wound consistently: every directed edge (by position) is matched by exactly
// one edge running the other way. Gaps or flipped triangles break this.
bool IsClosedAndConsistent(const MeshData& m) {
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const auto a = Key(m.positions[m.indices[t + k]]);
            // The modulo closes the triangle: after corner 2 comes corner 0.
            const auto b = Key(m.positions[m.indices[t + (k + 1) % 3]]);
            ++edges[{a, b}];
        }
    }
    for (const auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        // A count above one means two triangles run along the edge in the same direction, as a
        // flipped neighbour does; a missing reverse edge means a gap. A mesh without triangles has
        // no edges and passes, so check for emptiness separately.
        if (n != 1 || back == edges.end() || back->second != 1) return false;
    }
    return true;
}

}  // namespace

TEST(MeshData, PrimitivesHaveExpectedShapeAndOutwardFlatNormals) {
    const std::vector<PrimitiveCase> cases = {
        {"box",
         [] {
             // The sizes are full extents, so 2 x 3 x 4 reaches 1, 1.5 and 2 to each side. Six
             // faces with four corners of their own make 24 vertices.
             return MakeBox({2, 3, 4});
         },
         24,
         12,
         {-1, -1.5f, -2},
         {1, 1.5f, 2},
         true},
        {"plane",
         [] {
             return MakePlane({4, 6});
         },
         4,
         2,
         {-2, 0, -3},
         {2, 0, 3},
         false},
        // 12 segments x 8 rings: two fans of 12 triangles, six bands of 12 quads.
        {"sphere", [] { return MakeSphere(0.5f, 12, 8); }, 360, 168, glm::vec3(-0.5f), glm::vec3(0.5f), true},
        {"cylinder",
         [] { return MakeCylinder(0.5f, 2.0f, 12); },
         120,
         48,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         true},
        {"capsule",
         [] { return MakeCapsule(0.5f, 2.0f, 12, 4); },
         408,
         192,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         true},
        {"cone",
         [] { return MakeCone(0.5f, 1.0f, 12); },
         72,
         24,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData m = c.make();
        ASSERT_TRUE(m.IsValid());
        // Quads have four vertices and fan triangles three, with none shared between faces. The
        // cylinder's 12 side quads give 48 vertices and its 24 disc triangles 72, together 120.
        // The capsule has 24 fan triangles and seven bands of 12 quads: 72 + 336 = 408.
        EXPECT_EQ(m.vertexCount(), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        const MeshBounds b = m.bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.min[k], c.min[k], 1e-4f);
            EXPECT_NEAR(b.max[k], c.max[k], 1e-4f);
        }
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]], p = m.positions[m.indices[t + 1]],
                            q = m.positions[m.indices[t + 2]];
            // The index order alone sets this direction. A triangle without area would give NaN
            // here, and the comparisons below would fail on it.
            const glm::vec3 face = glm::normalize(glm::cross(p - a, q - a));
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 n = m.normals[m.indices[t + k]];
                ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
                ASSERT_GT(glm::dot(n, face), 0.999f) << "normal is not the face normal (flat shading)";
            }
            // Convex shapes centred on the origin: clockwise-from-outside faces point away from it.
            const glm::vec3 centroid = (a + p + q) / 3.0f;
            if (c.closed) {
                ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t / 3 << " faces inwards";
            } else {
                // The plane passes through the origin, so its centroids cannot tell inside from
                // outside.
                ASSERT_GT(face.y, 0.99f);
            }
        }
        if (c.closed) {
            EXPECT_TRUE(IsClosedAndConsistent(m));
        }
    }
}

TEST(MeshData, DegenerateParametersStillGiveValidClosedMeshes) {
    const MeshData sphere = MakeSphere(-1.0f, 1, 1);  // negative radius, too few segments
    ASSERT_TRUE(sphere.IsValid());
    // Needed because the edge check below accepts an empty mesh.
    EXPECT_GT(sphere.triangleCount(), 0u);
    EXPECT_TRUE(IsClosedAndConsistent(sphere));
    // A top at y = 1 shows that a radius of -1 is taken as 1.
    EXPECT_NEAR(sphere.bounds().max.y, 1.0f, 1e-4f);

    // A capsule shorter than its diameter is a sphere, not an inside-out shape.
    const MeshData capsule = MakeCapsule(0.5f, 0.2f, 8, 3);
    EXPECT_TRUE(IsClosedAndConsistent(capsule));
    // The radius of 0.5 wins over the height of 0.2, so the shape spans its full diameter, from
    // -0.5 to 0.5.
    EXPECT_NEAR(capsule.bounds().max.y, 0.5f, 1e-4f);
    EXPECT_NEAR(capsule.bounds().min.y, -0.5f, 1e-4f);

    // A zero-height cylinder has only degenerate sides; they are dropped, the discs remain.
    const MeshData flat = MakeCylinder(0.5f, 0.0f, 8);
    ASSERT_TRUE(flat.IsValid());
    // Side faces would have horizontal normals with y = 0, so one left behind fails here.
    for (const glm::vec3& n : flat.normals) EXPECT_NEAR(std::abs(n.y), 1.0f, 1e-5f);
}

TEST(MeshData, AppendMeshMergesTransformedColouredParts) {
    MeshData desk;
    const MeshData box = MakeBox();
    // The scale applies first and then the move, so the top spans y = 0.75 +/- 0.05 and the leg
    // 0.35 +/- 0.35. Hence the merged bounds: the floor at 0 comes from the leg, the height of 0.8
    // and the x of 0.6 from the top.
    const glm::mat4 top = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.75f, 0}), {1.2f, 0.1f, 0.6f});
    const glm::mat4 leg =
        glm::scale(glm::translate(glm::mat4(1.0f), {0.5f, 0.35f, 0.2f}), {0.05f, 0.7f, 0.05f});
    const RenderColor wood(0.8f, 0.5f, 0.3f, 1), metal(0.4f, 0.4f, 0.45f, 1);
    AppendMesh(desk, box, top, wood);
    AppendMesh(desk, box, leg, metal);

    ASSERT_TRUE(desk.IsValid());
    EXPECT_EQ(desk.vertexCount(), 48u);
    EXPECT_EQ(desk.triangleCount(), 24u);
    ASSERT_EQ(desk.colors.size(), 48u);
    // Parts are appended in call order, so the first vertex belongs to the top and the last to the
    // leg.
    EXPECT_EQ(desk.colors.front(), wood);
    EXPECT_EQ(desk.colors.back(), metal);
    const MeshBounds b = desk.bounds();
    EXPECT_NEAR(b.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 0.8f, 1e-5f);
    EXPECT_NEAR(b.max.x, 0.6f, 1e-5f);
    // Non-uniform scale must not tilt normals: box faces stay axis-aligned unit vectors.
    for (const glm::vec3& n : desk.normals) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        // For a unit vector the absolute components add up to 1 only when it lies along an axis;
        // any tilt makes the sum larger.
        EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f, 1e-5f);
    }
    // Each part's indices point at its own vertices.
    for (size_t i = 36; i < desk.indices.size(); ++i) EXPECT_GE(desk.indices[i], 24u);

    // Colours multiply: a coloured part tinted again.
    MeshData twice;
    AppendMesh(twice, desk, glm::mat4(1.0f), RenderColor(0.5f, 1, 1, 0.5f));
    // The tint multiplies the stored colour: red goes from 0.8 to 0.4, alpha from 1 to 0.5.
    EXPECT_FLOAT_EQ(twice.colors.front().x, wood.x * 0.5f);
    EXPECT_FLOAT_EQ(twice.colors.front().w, 0.5f);
}

TEST(MeshData, MirroredAppendKeepsFacesOutwardAndBadPartsAreIgnored) {
    MeshData m;
    // Mirroring one axis reverses the winding, so the append has to turn the triangles round again
    // or they would face inwards.
    AppendMesh(m, MakeSphere(0.5f, 8, 6), glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    ASSERT_TRUE(m.IsValid());
    EXPECT_TRUE(IsClosedAndConsistent(m));
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        // Left unnormalised, as only the sign of the dot products matters.
        const glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f);
        ASSERT_GT(glm::dot(face, m.normals[m.indices[t]]), 0.0f);
    }

    MeshData broken = MakeBox();
    // Leaves 23 normals for 24 positions. The append must refuse the whole part and leave the
    // target as it was.
    broken.normals.pop_back();
    const size_t before = m.vertexCount();
    AppendMesh(m, broken, glm::mat4(1.0f));
    EXPECT_EQ(m.vertexCount(), before);
    EXPECT_TRUE(m.IsValid());

    MeshData outOfRange = MakeBox();
    // The box has 24 vertices, so index 999 points past the end.
    outOfRange.indices[0] = 999;
    EXPECT_FALSE(outOfRange.IsValid());
}
