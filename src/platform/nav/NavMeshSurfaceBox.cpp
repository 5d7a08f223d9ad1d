#include "platform/nav/NavMeshSurfaceBox.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

void NavMeshSurfaceBox::Collect(NavMeshInput& input) const {
    const bool flat = size().y <= 0;
    if (Upright() && !flat) {
        NavBox box;
        if (WorldBox(box)) input.floorBoxes.push_back(box);
        return;
    }
    // Tilted (a ramp) or without thickness: its top face goes in as two triangles, which the build
    // keeps as floor where the slope allows.
    Vector3 corners[4];
    TopFace(corners);
    const float area = glm::length(glm::cross(corners[1] - corners[0], corners[3] - corners[0]));
    bool finite = true;
    for (const Vector3& c : corners)
        finite = finite && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
    if (!finite || !(area > 0)) {
        Log::Warning("NavMeshSurfaceBox on '" + gameObject().name() +
                     "' has no extent in the world (zero size or scale); left out of the navigation surface");
        return;
    }
    const auto first = static_cast<std::uint32_t>(input.vertices.size());
    input.vertices.insert(input.vertices.end(), corners, corners + 4);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) input.indices.push_back(first + i);
}
