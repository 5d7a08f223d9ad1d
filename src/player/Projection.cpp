#include "player/Projection.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Ball.h"

void Projection::Start() {
    EnsureSimulationScene();
}

bool Projection::EnsureSimulationScene() {
    if (simulationRoot_) return true;
    // Nothing but the ghost lives here, so the predicted arc ignores every obstacle of the room.
    Scene& scene = SceneManager::CreateScene("Simulation", true);
    _simulationScene = &scene;
    _physicsScene = &scene.GetSystem<PhysicsWorld>();
    simulationRoot_ = &scene.CreateGameObject("Simulation");
    ghost_ = nullptr;
    arcLaid_ = false;
    return true;
}

Ball* Projection::Ghost(const PrefabPtr& ballPrefab) {
    Ball* ghost = ghost_.get();
    if (ghost && ghostPrefab_ == ballPrefab) return ghost;
    if (ghost) {
        // Out of the world at once: two ghosts in one step would knock each other off course.
        ghost->gameObject().SetActive(false);
        Destroy(ghost->gameObject());
    }
    ghost_ = nullptr;
    arcLaid_ = false;
    ghostPrefab_ = ballPrefab;
    GameObject& copy = ballPrefab->Instantiate(&simulationRoot_->transform());
    // Made under the simulation's root to land in its scene, then a root itself: each step writes
    // its pose, cheapest with no parent to work through.
    copy.transform().SetParent(nullptr, true);
    ghost = copy.GetComponent<Ball>();
    if (!ghost) {
        Destroy(copy);
        return nullptr;
    }
    ghost_ = ghost;
    return ghost;
}

bool Projection::ArcInputs::SameAs(const ArcInputs& o) const {
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return dots == o.dots && same(step, o.step) && same(pos, o.pos) && same(velocity, o.velocity) &&
           same(gravity, o.gravity);
}

void Projection::SimulateTrajectory(const PrefabPtr& ballPrefab, const Vector3& pos,
                                    const Vector3& velocity) {
    if (!ballPrefab || listCircle.empty() || !EnsureSimulationScene()) return;
    Ball* ghost = Ghost(ballPrefab);
    if (!ghost) return;
    const float step = Time::fixedDeltaTime();
    const ArcInputs inputs{pos, velocity, Physics::gravity(), step, listCircle.size()};
    if (!arcLaid_ || !inputs.SameAs(laidArc_)) {
        // One ghost serves every frame: put it back in the hand and throw it again, exactly as the
        // real throw does.
        ghost->transform().SetPositionAndRotation(pos, quat::identity);
        ghost->Throw(velocity, true);
        const Transform& g = ghost->transform();
        // The dots share a parent (the row's object): one inverse for the row, not one a dot.
        const Transform* parent = nullptr;
        Matrix4x4 toParent(1.f);
        for (Ref<SpriteRenderer>& dot : listCircle) {
            _physicsScene->Simulate(step);
            SpriteRenderer* d = dot.get();
            if (!d) continue;
            Transform& t = d->transform();
            if (t.parent() != parent) {
                parent = t.parent();
                if (parent) toParent = parent->worldToLocalMatrix();
            }
            t.localPosition(parent ? Vector3(toParent * Vector4(g.position(), 1)) : g.position());
        }
        laidArc_ = inputs;
        arcLaid_ = true;
    }
    // The arc may stand still while the teacher walks into or out of its end.
    CheckAim();
}

void Projection::SimulateBulletTrajectory(const Vector3& pos, const Vector3& direction) {
    arcLaid_ = false;  // the dots leave the arc
    const float step = Time::fixedDeltaTime();
    for (size_t i = 0; i < listCircle.size(); ++i)
        if (SpriteRenderer* d = listCircle[i].get())
            d->transform().position(pos + direction * (static_cast<float>(i) * step));
    CheckAim();
}

void Projection::CheckAim() {
    bool onTarget = false;
    SpriteRenderer* last = listCircle.empty() ? nullptr : listCircle.back().get();
    Transform* cam = Camera::mainTransform();
    if (last && cam) {
        const Vector3 from = cam->position();
        const Vector3 to = last->transform().position() - from;
        const float length = glm::length(to);
        if (length > 1e-6f && Physics::Raycast(from, to / length, hit, 20.0f)) {
            Transform* struck = hit.transform();
            onTarget = struck && struck->gameObject().CompareTag("Boss");
        }
    }
    SetColor(onTarget);
}

void Projection::SetColor(bool isCollide) {
    onTarget_ = isCollide;
    const Color c = isCollide ? kOnTarget : kOffTarget;
    for (Ref<SpriteRenderer>& dot : listCircle)
        if (SpriteRenderer* d = dot.get()) d->color = c;
}

void Projection::SetActiveTrajectory(bool active) {
    for (Ref<SpriteRenderer>& dot : listCircle)
        if (SpriteRenderer* d = dot.get()) d->gameObject().SetActive(active);
}
