/*
 * Gives each mesh a run-wide number and its bounds, and ties its uploaded copy to the serial of
 * the renderer that made it.
 */
#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace {
uint64_t g_lastMeshUid = 0;
}

Mesh::Mesh(MeshData data, std::string name)
    : uid_(++g_lastMeshUid), data_(std::move(data)), name_(std::move(name)) {
    bounds_ = data_.bounds();
    // Half the box diagonal: a 2 x 2 x 1 box has a diagonal of 3, so 1.5.
    radius_ = glm::length(bounds_.size()) * 0.5f;
}

Mesh::~Mesh() {
    RenderSystem* rs = RenderSystem::Current();
    if (id_ && rs && rs->rendererSerial() == serial_) rs->renderer().DestroyMesh(id_);
}

MeshId Mesh::GpuId() {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return {};
    if (serial_ != rs->rendererSerial()) {
        // Recorded even if the upload fails, so a malformed mesh is tried and logged once per
        // renderer.
        serial_ = rs->rendererSerial();
        id_ = rs->renderer().UploadMesh(data_);
        if (!id_)
            Log::Warning((name_.empty() ? std::string("A mesh") : "Mesh '" + name_ + "'") +
                         " is empty or malformed and is not drawn");
    }
    return id_;
}
