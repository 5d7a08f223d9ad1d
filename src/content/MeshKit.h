#pragma once
// Modelling from primitives: parts are placed, turned, sized and coloured, then merged into one
// vertex-coloured mesh, so a whole row of desks or a character's head is a single draw.
#include <string>

#include "platform/core/MathTypes.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/MeshData.h"

class GameObject;
class MeshRenderer;
class Transform;

class MeshKit {
public:
    // Sizes are full extents; angles are Euler degrees as Transform uses them.
    MeshKit& Box(const Vector3& center, const Vector3& size, const Color& color, const Vector3& euler = {});
    // Axis along y before turning.
    MeshKit& Cylinder(const Vector3& center, float radius, float height, const Color& color,
                      int segments = 10, const Vector3& euler = {});
    // A sphere stretched to `radii` on each axis.
    MeshKit& Ellipsoid(const Vector3& center, const Vector3& radii, const Color& color, int segments = 10,
                       int rings = 6, const Vector3& euler = {});
    MeshKit& Sphere(const Vector3& center, float radius, const Color& color, int segments = 10,
                    int rings = 6) {
        return Ellipsoid(center, Vector3(radius), color, segments, rings);
    }
    MeshKit& Capsule(const Vector3& center, float radius, float height, const Color& color, int segments = 10,
                     const Vector3& euler = {});
    // Base at center - height/2, tip at center + height/2 before turning.
    MeshKit& Cone(const Vector3& center, float radius, float height, const Color& color, int segments = 10,
                  const Vector3& euler = {});
    // A straight bar between two points (chalk strokes, wires, frames).
    MeshKit& Bar(const Vector3& from, const Vector3& to, float thickness, const Color& color);
    MeshKit& Part(const MeshData& part, const glm::mat4& transform, const Color& color);

    bool empty() const { return data_.empty(); }
    const MeshData& data() const { return data_; }
    // Hands the merged triangles over to a mesh asset; the kit is empty afterwards.
    MeshPtr Build(std::string name);

private:
    MeshData data_;
};

glm::mat4 PartMatrix(const Vector3& center, const Vector3& euler, const Vector3& scale = Vector3(1));

// Shows `mesh` on `go` (one draw).
MeshRenderer& AddMeshRenderer(GameObject& go, MeshPtr mesh, bool castShadows = true);
// A child object of `parent` named `name` at a local position, showing `mesh`.
GameObject& MeshObject(Transform& parent, std::string name, MeshPtr mesh, const Vector3& localPosition = {},
                       bool castShadows = true);
