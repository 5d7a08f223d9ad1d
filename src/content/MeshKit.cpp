/*
 * Collects primitive shapes into one growing triangle buffer and turns it into a mesh asset. The
 * shape methods make or reuse a primitive, work out its matrix and pass both to Part, which
 * appends the coloured triangles to data_ and returns the kit so that calls can be chained. Build
 * takes the buffer away, and the free functions put a finished mesh on a game object.
 */
#include "content/MeshKit.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderColors.h"

glm::mat4 PartMatrix(const Vector3& center, const Vector3& euler, const Vector3& scale) {
    // The matrices apply from right to left: the part is sized along its own axes, then turned,
    // then moved. Sizing after the turn would skew a turned part.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    if (euler != Vector3(0)) m *= glm::mat4_cast(quat::Euler(euler));
    return glm::scale(m, scale);
}

MeshKit& MeshKit::Part(const MeshData& part, const glm::mat4& transform, const Color& color) {
    AppendMesh(data_, part, transform, ToRgba(color));
    return *this;
}

MeshKit& MeshKit::Box(const Vector3& center, const Vector3& size, const Color& color, const Vector3& euler) {
    static const MeshData unit = MakeBox(Vector3(1));
    return Part(unit, PartMatrix(center, euler, size), color);
}

MeshKit& MeshKit::Cylinder(const Vector3& center, float radius, float height, const Color& color,
                           int segments, const Vector3& euler) {
    return Part(MakeCylinder(radius, height, segments), PartMatrix(center, euler), color);
}

MeshKit& MeshKit::Ellipsoid(const Vector3& center, const Vector3& radii, const Color& color, int segments,
                            int rings, const Vector3& euler) {
    return Part(MakeSphere(1.0f, segments, rings), PartMatrix(center, euler, radii), color);
}

MeshKit& MeshKit::Capsule(const Vector3& center, float radius, float height, const Color& color, int segments,
                          const Vector3& euler) {
    return Part(MakeCapsule(radius, height, segments, 3), PartMatrix(center, euler), color);
}

MeshKit& MeshKit::Cone(const Vector3& center, float radius, float height, const Color& color, int segments,
                       const Vector3& euler) {
    return Part(MakeCone(radius, height, segments), PartMatrix(center, euler), color);
}

MeshKit& MeshKit::Bar(const Vector3& from, const Vector3& to, float thickness, const Color& color) {
    const Vector3 d = to - from;
    const float length = glm::length(d);
    // Ends this close give no usable direction, and equal ones would divide by zero below, so the
    // bar adds nothing.
    if (length < 1e-5f) return *this;
    static const MeshData unit = MakeBox(Vector3(1));
    // The box's z axis is turned along the bar. A nearly vertical bar, such as d = (0, 2, 0), runs
    // parallel to the usual up vector, so forward stands in for it.
    const Quaternion turn =
        quat::LookRotation(d / length, std::abs(d.y) > 0.99f * length ? vec::forward : vec::up);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(turn);
    m = glm::scale(m, Vector3(thickness, thickness, length));
    return Part(unit, m, color);
}

MeshPtr MeshKit::Build(std::string name) {
    MeshPtr mesh = Mesh::Create(std::move(data_), std::move(name));
    // A moved-from buffer has no promised contents; a fresh one lets the kit start another mesh.
    data_ = MeshData{};
    return mesh;
}

MeshRenderer& AddMeshRenderer(GameObject& go, MeshPtr mesh, bool castShadows) {
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.castShadows = castShadows;
    return r;
}

GameObject& MeshObject(Transform& parent, std::string name, MeshPtr mesh, const Vector3& localPosition,
                       bool castShadows) {
    GameObject& go = GameObject::Create(std::move(name), &parent);
    go.transform().localPosition(localPosition);
    AddMeshRenderer(go, std::move(mesh), castShadows);
    return go;
}
