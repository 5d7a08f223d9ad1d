#pragma once
// Draws a mesh asset at its object's world placement (position, rotation and scale, parents
// included), in a colour multiplied with the mesh's vertex colours. Alpha below 1 draws see-through.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/ComponentList.h"
#include "platform/render/Mesh.h"

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    Color color = Color::white();
    bool castShadows = true;
    bool receiveShadows = true;
    bool unlit = false;  // flat colour, no light: glows, markers

    // What the render system keeps of an enabled renderer between frames (the world matrix is
    // the transform's own to keep): the culling sphere as of a transform version and a mesh, and
    // the mesh's id on the renderer it was asked of.
    struct Kept {
        const Transform* transform = nullptr;  // the renderer's own
        uint64_t sphereAt = UINT64_MAX;        // Transform::worldVersion() of the sphere,
        uint64_t sphereMesh = 0;               // made from this Mesh::uid()
        uint64_t idMesh = 0;                   // Mesh::uid() `id` belongs to ...
        uint32_t idSerial = 0;                 // ... on this renderer (RenderSystem::rendererSerial())
        MeshId id;
        Vector3 sphereCenter{0.0f};  // world space
        float sphereRadius = 0;
    };
    using List = ComponentList<MeshRenderer, Kept>;

    // Enabled mesh renderers (inactive objects included until their OnDisable).
    static const List& all() { return list(); }

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    static List& list();
    int slot_ = -1;
};
