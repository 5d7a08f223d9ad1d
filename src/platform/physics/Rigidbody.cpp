/*
 * Settings, velocities and pushes go straight to the Bullet body while it is in the world, up to
 * date and, for motion, dynamic; otherwise they wait in the component's own fields for the world
 * to take up. Live and LiveDynamic make that choice and give null while a rebuild is due. Mass and
 * detection mode ask for such a rebuild, while gravity, constraints and velocity are changed in
 * place. Forces and torques on a kinematic body are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletBridge.h"

namespace {

// True when v can be used. A NaN or infinity would spread through Bullet's velocities and poses,
// so the callers drop the whole call and the old value stays.
bool FiniteOr(const Vector3& v, const Rigidbody& rb, const char* what) {
    if (Finite(v)) return true;
    Log::Warning("Rigidbody on '" + rb.gameObject().name() + "': " + what + " is not finite; ignored");
    return false;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Null when no world ever took this body on, as when it was never enabled.
    if (world_) world_->Forget(*this);
}

void Rigidbody::OnEnable() {
    // Looked up at each enable, so a body taken to another scene registers with that scene's
    // world.
    gameObject().scene().GetSystem<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this, true);
}

BodyRecord* Rigidbody::Record() const {
    // Going through the handle gives null once it is stale, where a kept pointer would dangle.
    return world_ ? world_->Find(id_) : nullptr;
}

BodyRecord* Rigidbody::Registered() const {
    BodyRecord* r = Record();
    return r && r->registered ? r : nullptr;
}

// A dirty body counts as not live although r->body may still exist: after mass(2), a velocity set
// before the rebuild is held as pending.
btRigidBody* Rigidbody::Live() const {
    const BodyRecord* r = Registered();
    return r && r->inWorld && !r->dirty ? r->body.get() : nullptr;
}

// Tests the kind the Bullet body has now, not isKinematic_, as the two can differ until the world
// has made the switch.
btRigidBody* Rigidbody::LiveDynamic() const {
    const BodyRecord* r = Registered();
    return r && r->inWorld && !r->dirty && !r->bulletKinematic ? r->body.get() : nullptr;
}

void Rigidbody::Changed() {
    if (BodyRecord* r = Registered()) world_->MarkDirty(*r);
}

void Rigidbody::mass(float m) {
    // AddForce divides impulses by mass_, so zero must never get in.
    if (!std::isfinite(m) || m <= 0) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': mass " + std::to_string(m) +
                     " must be positive; it stays " + std::to_string(mass_));
        return;
    }
    if (m == mass_) return;
    mass_ = m;
    Changed();
}

void Rigidbody::isKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (BodyRecord* r = Registered()) world_->MarkKindChanged(*r);
}

void Rigidbody::useGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    btRigidBody* b = LiveDynamic();
    if (!b) return;  // the rebuild applies it
    if (on) {
        // Bullet gives the world's gravity to bodies without this flag, so the flag and the body's
        // own gravity have to change together.
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(ToBt(Physics::gravity()));
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    // Bullet does not integrate a sleeping body, so one at rest would otherwise not notice the
    // change.
    b->activate();
}

void Rigidbody::drag(float d) {
    // Negative, infinite and NaN input all become 0. The comparison below then catches each of
    // them, NaN included, since NaN equals nothing.
    drag_ = (std::isfinite(d) && d >= 0) ? d : 0.f;
    if (drag_ != d)
        Log::Warning("Rigidbody on '" + gameObject().name() + "': drag must be zero or more; using 0");
    // No step length is negative, so -1 can match none. Record rather than Registered, so that a
    // disabled body's record is reset too.
    if (BodyRecord* r = Record()) r->dampingDt = -1.f;
}

void Rigidbody::angularDrag(float d) {
    angularDrag_ = (std::isfinite(d) && d >= 0) ? d : 0.f;
    if (angularDrag_ != d)
        Log::Warning("Rigidbody on '" + gameObject().name() +
                     "': angular drag must be zero or more; using 0");
    if (BodyRecord* r = Record()) r->dampingDt = -1.f;
}

void Rigidbody::collisionDetectionMode(CollisionDetectionMode m) {
    if (detection_ == m) return;
    detection_ = m;
    Changed();
}

void Rigidbody::constraints(uint32_t c) {
    // Bits outside the six freeze flags are dropped. The stored value is enough when there is no
    // live body to change.
    constraints_ = c & FreezeAll;
    btRigidBody* b = Live();
    if (!b) return;
    // Bullet scales what forces and impulses do by these factors, axis by axis: FreezePositionY
    // gives (1, 0, 1).
    b->setLinearFactor(btVector3(c & FreezePositionX ? 0.f : 1.f, c & FreezePositionY ? 0.f : 1.f,
                                 c & FreezePositionZ ? 0.f : 1.f));
    b->setAngularFactor(btVector3(c & FreezeRotationX ? 0.f : 1.f, c & FreezeRotationY ? 0.f : 1.f,
                                  c & FreezeRotationZ ? 0.f : 1.f));
    // The factors act on later changes only, so motion already under way on a frozen axis is
    // removed here: (3, 4, 0) with Y frozen becomes (3, 0, 0).
    b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
    b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
}

void Rigidbody::freezeRotation(bool on) {
    constraints(on ? (constraints_ | FreezeRotation)
                   : (constraints_ & ~static_cast<uint32_t>(FreezeRotation)));
}

Vector3 Rigidbody::velocity() const {
    // A pending velocity stands in for Bullet's, and pending pushes add to either: 5 asked for and
    // then a change of 2 reads as 7. Below, a dirty body still in the world reports its Bullet
    // velocity, which Live would hide.
    if (hasPendingVelocity_) return pendingVelocity_ + pendingDeltaV_;
    if (const BodyRecord* r = Registered(); r && r->inWorld)
        return ToGlm(r->body->getLinearVelocity()) + pendingDeltaV_;
    return pendingDeltaV_;
}

void Rigidbody::velocity(const Vector3& v) {
    if (!FiniteOr(v, *this, "velocity")) return;
    if (btRigidBody* b = LiveDynamic()) {
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        b->activate();
        return;
    }
    // Setting a velocity overrides the pushes made before it, so their sum is cleared; later ones
    // add to the new value.
    pendingVelocity_ = v;
    pendingDeltaV_ = Vector3(0);
    hasPendingVelocity_ = true;
}

Vector3 Rigidbody::angularVelocity() const {
    if (hasPendingAngularVelocity_) return pendingAngularVelocity_ + pendingDeltaW_;
    if (const BodyRecord* r = Registered(); r && r->inWorld)
        return ToGlm(r->body->getAngularVelocity()) + pendingDeltaW_;
    return pendingDeltaW_;
}

void Rigidbody::angularVelocity(const Vector3& w) {
    if (!FiniteOr(w, *this, "angular velocity")) return;
    if (btRigidBody* b = LiveDynamic()) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate();
        return;
    }
    pendingAngularVelocity_ = w;
    pendingDeltaW_ = Vector3(0);
    hasPendingAngularVelocity_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!FiniteOr(force, *this, "force")) return;
    if (isKinematic_) return;  // kinematic bodies go where their transform says
    btRigidBody* b = LiveDynamic();
    const bool live = b != nullptr;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // Bullet divides by the mass again, so an acceleration of 10 on mass 2 goes in as a
            // force of 20.
            const Vector3 f = mode == ForceMode::Force ? force : force * mass_;
            if (live)
                b->applyCentralForce(ToBt(f));
            else
                pendingForce_ += f;
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 10 on mass 2 is a change of 5. It goes into the velocity at once, so
            // velocity() shows it before the next step.
            const Vector3 dv = mode == ForceMode::Impulse ? force / mass_ : force;
            if (live)
                b->setLinearVelocity(b->getLinearVelocity() + ToBt(dv) * b->getLinearFactor());
            else
                pendingDeltaV_ += dv;
            break;
        }
    }
    if (live) b->activate();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!FiniteOr(force, *this, "force") || !FiniteOr(position, *this, "force position")) return;
    if (isKinematic_) return;
    btRigidBody* b = LiveDynamic();
    if (!b) {
        // Not simulated yet: the push still counts, the spin it would add does not.
        AddForce(force, mode);
        return;
    }
    // Bullet takes the arm from the centre of mass, in world axes. A push through the centre has
    // no arm and adds no spin.
    const btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass_ cancels Bullet's division for the straight part; the spin still
            // depends on the body's inertia.
            b->applyForce(ToBt(force * mass_), rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(ToBt(force * mass_), rel);
            break;
    }
    b->activate();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!FiniteOr(torque, *this, "torque")) return;
    if (isKinematic_) return;
    btRigidBody* b = LiveDynamic();
    const bool live = b != nullptr;
    switch (mode) {
        case ForceMode::Force:
            if (live)
                b->applyTorque(ToBt(torque));
            else
                pendingTorque_ += torque;
            break;
        case ForceMode::Impulse:
            // Without a live body there is no inertia to turn the impulse into spin, so it is held
            // as a torque: 1 with a 0.02 s step becomes 50, which over that step gives 1 again.
            // The lower limit avoids dividing by zero.
            if (live)
                b->applyTorqueImpulse(ToBt(torque));
            else
                pendingTorque_ +=
                    torque / std::max(Time::fixedDeltaTime(), 1e-4f);  // spread over the first step
            break;
        case ForceMode::VelocityChange:
            if (live)
                b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque) * b->getAngularFactor());
            else
                pendingDeltaW_ += torque;
            break;
        case ForceMode::Acceleration:
            // Held back even for a live body, unlike the other modes.
            pendingAngularAccel_ += torque;
            break;
    }
    if (live) b->activate();
}

Vector3 Rigidbody::position() const {
    if (const btRigidBody* b = Live()) return ToGlm(b->getWorldTransform().getOrigin());
    return transform().position();
}

void Rigidbody::position(const Vector3& p) {
    if (!FiniteOr(p, *this, "position")) return;
    transform().position(p);  // synced into the body at the next step
    // The Bullet body moves now as well, so position() reads p back before the next step.
    if (btRigidBody* b = Live()) {
        btTransform xf = b->getWorldTransform();
        xf.setOrigin(ToBt(p));
        b->setWorldTransform(xf);
        // Bullet works out a kinematic body's velocity from the gap between these two transforms,
        // so a pose left behind would make the teleport look like very fast motion.
        b->setInterpolationWorldTransform(xf);
        b->activate();
    }
}

Quaternion Rigidbody::rotation() const {
    if (const btRigidBody* b = Live()) return ToGlm(b->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::rotation(const Quaternion& q) {
    if (!Finite(q)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': rotation is not finite; ignored");
        return;
    }
    transform().rotation(q);
    if (btRigidBody* b = Live()) {
        btTransform xf = b->getWorldTransform();
        xf.setRotation(ToBt(glm::normalize(q)));
        b->setWorldTransform(xf);
        b->setInterpolationWorldTransform(xf);
        b->activate();
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!FiniteOr(p, *this, "move target")) return;
    // Only the target is kept, so the last call before the step wins. Move and turn have separate
    // flags and can be asked for alone.
    movePosition_ = p;
    hasPendingMove_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!Finite(q)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': move rotation is not finite; ignored");
        return;
    }
    // glm gives the identity for a zero quaternion, so the target is a unit rotation even then.
    moveRotation_ = glm::normalize(q);
    hasPendingTurn_ = true;
}

void Rigidbody::Sleep() {
    if (isKinematic_) return;
    // Only a request: WakeUp cancels it if it comes before the world acts on it.
    sleepRequested_ = true;
}

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    // Bullet ignores activate on a kinematic body unless it is forced.
    if (btRigidBody* b = Live()) b->activate(true);
}

// False for a kinematic body and for one that is not simulated or awaits a rebuild.
bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = LiveDynamic();
    return b && !b->isActive();
}
