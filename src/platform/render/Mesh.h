#pragma once
// A mesh asset: the CPU-side triangles, shared by every renderer that shows them (a room of
// chairs shares one chair mesh). It is uploaded to the current renderer the first time it is
// drawn, and again if the renderer is replaced; the GPU copy goes with the asset.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/gl/MeshData.h"

class Mesh {
public:
    Mesh(MeshData data, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Create(MeshData data, std::string name = {}) {
        return std::make_shared<Mesh>(std::move(data), std::move(name));
    }

    const std::string& name() const { return name_; }
    // Never shared by two meshes of one run, not even one made where a freed one was: lets a
    // draw kept from an earlier frame tell whether it still shows this mesh.
    uint64_t uid() const { return uid_; }
    const MeshData& data() const { return data_; }
    const MeshBounds& bounds() const { return bounds_; }
    // Bounding sphere in the mesh's own space, for culling.
    glm::vec3 sphereCenter() const { return bounds_.center(); }
    float sphereRadius() const { return radius_; }

    // The mesh on the current renderer, uploaded on first use; {} when there is no renderer or
    // the mesh is malformed (said once in the log).
    MeshId GpuId();

private:
    uint64_t uid_;
    MeshData data_;
    std::string name_;
    MeshBounds bounds_;
    float radius_ = 0;
    MeshId id_;
    uint32_t serial_ = 0;  // the renderer id_ belongs to
};

using MeshPtr = std::shared_ptr<Mesh>;
