#pragma once
// CPU-side meshes: primitive builders for the low-poly look and merging of several primitives
// into one multi-coloured mesh (a desk = top + four legs, one draw).
//
// Conventions: left-handed, y up; triangles wind clockwise seen from outside (front faces).
// Every triangle has its own three vertices with the face normal, so shading is flat.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/gl/RenderTypes.h"

// Axis-aligned box around a mesh, in its own space. Not named Bounds: the physics module has one.
struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    // Optional per-vertex colours (0..1); empty means white everywhere.
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    MeshBounds bounds() const;
    // Sizes agree, indices in range, whole triangles. Upload refuses meshes that fail this.
    bool IsValid() const;
};

// Primitives, centred on the origin. Segment counts are clamped to sane minimums.
MeshData MakeBox(glm::vec3 size = glm::vec3(1.0f));
MeshData MakePlane(glm::vec2 size = glm::vec2(10.0f));  // in XZ, facing +y
MeshData MakeSphere(float radius = 0.5f, int segments = 12, int rings = 8);
MeshData MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);  // axis y
// Total height includes both caps (clamped to at least 2 * radius).
MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int rings = 4);
MeshData MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 12);  // tip at +y

// Appends `part` to `dst`, moved by `transform` and tinted with `color` (multiplied with the
// part's own vertex colours). Mirroring transforms keep faces facing outwards.
void AppendMesh(MeshData& dst, const MeshData& part, const glm::mat4& transform,
                const RenderColor& color = RenderColor(1.0f));
