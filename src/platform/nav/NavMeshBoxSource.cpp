#include "platform/nav/NavMeshBoxSource.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationSystem.h"

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Within half a degree of upright, a box goes in as a box.
constexpr float kUprightCos = 0.99996f;

}  // namespace

NavMeshBoxSource::~NavMeshBoxSource() {
    if (system_) system_->Unregister(*this);
}

void NavMeshBoxSource::center(const Vector3& c) {
    if (!Finite(c)) {
        Log::Warning(std::string(kind()) + " on '" + gameObject().name() +
                     "': center must be finite; keeping the old value");
        return;
    }
    center_ = c;
    Changed();
}

void NavMeshBoxSource::size(const Vector3& s) {
    if (!Finite(s) || s.x < 0 || s.y < 0 || s.z < 0) {
        Log::Warning(std::string(kind()) + " on '" + gameObject().name() +
                     "': size must be finite and non-negative; keeping the old value");
        return;
    }
    size_ = s;
    Changed();
}

void NavMeshBoxSource::Changed() {
    if (system_) system_->MarkDirty();
}

void NavMeshBoxSource::OnEnable() {
    gameObject().scene().GetSystem<NavigationSystem>().Register(*this);
}

void NavMeshBoxSource::OnDisable() {
    if (system_) system_->Unregister(*this);
}

bool NavMeshBoxSource::Upright() const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector3 up(m[1]);
    const float len = glm::length(up);
    return len > 0 && up.y / len >= kUprightCos;
}

bool NavMeshBoxSource::WorldBox(NavBox& out) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector3 half = 0.5f * size_;
    const Vector3 ax = Vector3(m[0]) * half.x, ay = Vector3(m[1]) * half.y, az = Vector3(m[2]) * half.z;
    // Yaw of the box's forward axis; a box lying with its forward straight up turns by its right axis.
    float yaw;
    if (std::hypot(az.x, az.z) > 1e-6f)
        yaw = std::atan2(az.x, az.z);
    else
        yaw = std::atan2(-ax.z, ax.x);
    const Vector3 wx{std::cos(yaw), 0, -std::sin(yaw)}, wz{std::sin(yaw), 0, std::cos(yaw)};
    // The tightest box about those axes round the (possibly tilted) one: exact when it is upright.
    const auto reach = [&](const Vector3& axis) {
        return std::abs(glm::dot(ax, axis)) + std::abs(glm::dot(ay, axis)) + std::abs(glm::dot(az, axis));
    };
    out.center = Vector3(m * Vector4(center_, 1));
    out.halfExtents = {reach(wx), reach(vec::up), reach(wz)};
    out.yawDegrees = glm::degrees(yaw);
    if (!Finite(out.center) || !Finite(out.halfExtents) || !(out.halfExtents.x > 0) ||
        !(out.halfExtents.y > 0) || !(out.halfExtents.z > 0)) {
        Log::Warning(std::string(kind()) + " on '" + gameObject().name() +
                     "' has no extent in the world (zero size or scale); left out of the navigation surface");
        return false;
    }
    return true;
}

void NavMeshBoxSource::TopFace(Vector3 corners[4]) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector3 half = 0.5f * size_;
    const Vector3 axes[3] = {Vector3(m[0]) * half.x, Vector3(m[1]) * half.y, Vector3(m[2]) * half.z};
    const Vector3 centre(m * Vector4(center_, 1));
    // The face across axis k is spanned by the other two; its upward side is the one to take.
    int best = 1;
    float bestUp = -1;
    Vector3 bestOffset(0);
    for (int k = 0; k < 3; ++k) {
        const Vector3& u = axes[(k + 1) % 3];
        const Vector3& v = axes[(k + 2) % 3];
        const Vector3 n = glm::cross(u, v);
        const float len = glm::length(n);
        if (!(len > 0)) continue;
        const float up = std::abs(n.y) / len;
        if (up <= bestUp) continue;
        bestUp = up;
        best = k;
        // Of the two faces across k, the one further up (the centre's own level for a flat box).
        bestOffset = axes[k].y >= 0 ? axes[k] : -axes[k];
    }
    const Vector3& u = axes[(best + 1) % 3];
    const Vector3& v = axes[(best + 2) % 3];
    const Vector3 face = centre + bestOffset;
    corners[0] = face - u - v;
    corners[1] = face + u - v;
    corners[2] = face + u + v;
    corners[3] = face - u + v;
}
