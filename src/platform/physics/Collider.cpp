/*
 * Links a collider component to its record in the scene's physics world. Enabling registers it and
 * disabling unregisters it, while the record, if there is one, is looked up by id through world_.
 * Setters change the component's own values first and then flag the record, leaving the rebuild to
 * the world. Pose and bounds are computed straight from the transform, so they do not wait for
 * that.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"

Collider::Collider() = default;

Collider::~Collider() {
    // The world is told before the collider goes, so its record does not outlive its owner.
    if (world_) world_->Forget(*this);
}

void Collider::OnEnable() {
    gameObject().scene().GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this, true);
}

void Collider::center(const Vector3& c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        Log::Warning("Collider on '" + gameObject().name() + "': centre is not finite; it stays as it was");
        return;
    }
    center_ = c;
    ShapeChanged();
}

void Collider::isTrigger(bool on) {
    // Setting the same value again leaves the record unmarked.
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (ColliderRecord* r = Registered()) world_->MarkDirty(*r);
}

void Collider::ShapeChanged() {
    ColliderRecord* r = Record();
    if (!r) return;  // a record starts with its shape to build
    r->shapeDirty = true;
    // A disabled collider's record keeps shapeDirty but is not queued; only a registered one is
    // marked for the world.
    if (r->registered) world_->MarkDirty(*r);
}

ColliderRecord* Collider::Record() const {
    return world_ ? world_->Find(id_) : nullptr;
}

ColliderRecord* Collider::Registered() const {
    ColliderRecord* r = Record();
    return r && r->registered ? r : nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The record's resolved body answers only while the record is clean; a dirty one may still
    // name the body from before a change.
    if (const ColliderRecord* r = Registered(); r && !r->dirty)
        return r->attached ? r->attached->owner : nullptr;
    // Not resolved yet (or not registered): the nearest enabled body up the hierarchy.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                rb && rb->isActiveAndEnabled() && !rb->isDestroying())
                return rb;
    return nullptr;
}

Collider::ShapePose Collider::WorldShapePose() const {
    const Transform& t = transform();
    // The centre offset goes through the full transform, so it is scaled and rotated with the
    // object.
    return ShapePose{t.TransformPoint(center_), t.rotation(), t.lossyScale()};
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds(transform().position(), Vector3(0));
    return WorldBounds(WorldShapePose());
}

// A length of -2 becomes 2, NaN or infinity gives the fallback, and zero passes unchanged.
float Collider::SanitizeLength(float v, const char* what, float fallback) {
    if (!std::isfinite(v)) {
        Log::Warning(std::string("Collider: ") + what + " is not finite; keeping " +
                     std::to_string(fallback));
        return fallback;
    }
    if (v < 0) {
        Log::Warning(std::string("Collider: ") + what + " " + std::to_string(v) +
                     " is negative; using its size");
        return -v;
    }
    return v;
}

Vector3 Collider::SanitizeSize(const Vector3& v, const char* what, const Vector3& fallback) {
    // Axes are judged one by one, so a bad x falls back alone and leaves y and z as given.
    return Vector3(SanitizeLength(v.x, what, fallback.x), SanitizeLength(v.y, what, fallback.y),
                   SanitizeLength(v.z, what, fallback.z));
}
