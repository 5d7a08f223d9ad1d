#include "platform/nav/NavigationSystem.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBoxSource.h"
#include "platform/nav/NavMeshSurfaceBox.h"

namespace {

// Yaw of a rotation's forward axis in degrees (0 faces +z); by its right axis when it looks straight up.
float YawOf(const Quaternion& q) {
    const Vector3 f = q * vec::forward;
    if (std::hypot(f.x, f.z) > 1e-6f) return glm::degrees(std::atan2(f.x, f.z));
    const Vector3 r = q * vec::right;
    return glm::degrees(std::atan2(-r.z, r.x));
}

// Closer than this to where the system last put an object counts as not moved by hand.
constexpr float kHandMoveEpsilon = 1e-4f;

}  // namespace

NavigationSystem::NavigationSystem(Scene& scene) : scene_(&scene) {
    // Agents register as their objects are enabled, in the middle of play too.
    agents_.reserve(NavCrowd::kReservedAgents);
}

NavigationSystem::~NavigationSystem() {
    // This scene's own objects have left by now; whatever is still listed was moved to another scene
    // and carries on there.
    while (!agents_.empty()) {
        NavMeshAgent& a = *agents_.back();
        Unregister(a);
        if (&a.gameObject().scene() != scene_)
            a.gameObject().scene().GetSystem<NavigationSystem>().Register(a);
    }
    while (!boxes_.empty()) {
        NavMeshBoxSource& b = *boxes_.back();
        Unregister(b);
        if (&b.gameObject().scene() != scene_)
            b.gameObject().scene().GetSystem<NavigationSystem>().Register(b);
    }
    crowd_.reset();
}

void NavigationSystem::buildSettings(const NavBuildSettings& s) {
    settings_ = s;
    dirty_ = true;
}

void NavigationSystem::Register(NavMeshBoxSource& box) {
    if (box.system_ == this) return;
    if (box.system_) box.system_->Unregister(box);
    box.system_ = this;
    box.systemIndex_ = boxes_.size();
    boxes_.push_back(&box);
    dirty_ = true;
}

void NavigationSystem::Unregister(NavMeshBoxSource& box) {
    if (box.system_ != this) return;
    boxes_[box.systemIndex_] = boxes_.back();
    boxes_[box.systemIndex_]->systemIndex_ = box.systemIndex_;
    boxes_.pop_back();
    box.system_ = nullptr;
    dirty_ = true;
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    if (agent.system_ == this) return;
    if (agent.system_) agent.system_->Unregister(agent);
    agent.system_ = this;
    agent.systemIndex_ = agents_.size();
    agents_.push_back(&agent);
    // With a rebuild due, the rebuild takes it along.
    if (!dirty_) Join(agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    if (agent.system_ != this) return;
    Leave(agent);
    agents_[agent.systemIndex_] = agents_.back();
    agents_[agent.systemIndex_]->systemIndex_ = agent.systemIndex_;
    agents_.pop_back();
    agent.system_ = nullptr;
}

void NavigationSystem::Join(NavMeshAgent& agent) {
    if (!crowd_ || agent.id_.valid()) return;
    Transform& t = agent.transform();
    const Vector3 p = t.position();
    NavAgent& a = crowd_->AddAgent(p, agent.params_);
    a.isStopped(agent.stopped_);
    a.yaw(YawOf(t.rotation()));
    agent.id_ = a.id();
    // The object has not been placed by the agent yet: the first write-back puts it on the surface.
    agent.placedPosition_ = p;
    agent.placedYaw_ = a.yaw();
    agent.placedVersion_ = t.version();
}

void NavigationSystem::Leave(NavMeshAgent& agent) {
    if (NavAgent* a = agent.agent()) {
        agent.destination_ = a->destination();
        crowd_->RemoveAgent(agent.id_);
    }
    agent.id_ = {};
}

bool NavigationSystem::BoxesMoved() const {
    for (const NavMeshBoxSource* b : boxes_)
        if (b->transform().version() != b->builtVersion_) return true;
    return false;
}

void NavigationSystem::Refresh() {
    // Boxes kept across a scene load belong to their new scene's surface.
    for (size_t i = 0; i < boxes_.size();) {
        NavMeshBoxSource& b = *boxes_[i];
        Scene& home = b.gameObject().scene();
        if (&home == scene_) {
            ++i;
            continue;
        }
        Unregister(b);  // the last box moves into slot i
        home.GetSystem<NavigationSystem>().Register(b);
    }
    if (!dirty_ && BoxesMoved()) dirty_ = true;
    if (dirty_) Rebuild();
}

void NavigationSystem::Rebuild() {
    dirty_ = false;
    // Where everyone stands and where they are going, to carry over to the new crowd.
    struct Carried {
        bool joined = false;
        Vector3 position{0};
        Vector3 velocity{0};
        Vector3 destination{0};
        float yaw = 0;
        bool walking = false;
    };
    std::vector<Carried> carried(agents_.size());
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& agent = *agents_[i];
        FollowHandMove(agent);  // an object put somewhere this frame is carried over from there
        if (const NavAgent* a = agent.agent(); a && a->isOnNavMesh())
            carried[i] = {true, a->position(), a->velocity(), a->destination(), a->yaw(), a->hasPath()};
        agent.destination_ = agent.destination();
        agent.id_ = {};
    }
    crowd_.reset();

    NavMeshInput input;
    bool anySurface = false;
    for (NavMeshBoxSource* b : boxes_) {
        b->builtVersion_ = b->transform().version();
        anySurface = anySurface || dynamic_cast<const NavMeshSurfaceBox*>(b) != nullptr;
        b->Collect(input);
    }
    if (input.floorBoxes.empty() && input.indices.empty()) {
        mesh_ = NavMesh();
        if (anySurface)
            Log::Error("Navigation: scene '" + scene_->name() +
                       "' has no usable NavMeshSurfaceBox; agents stay put");
        else if (!boxes_.empty())
            Log::Warning("Navigation: scene '" + scene_->name() +
                         "' has obstacles but no NavMeshSurfaceBox; there is nowhere to walk");
        return;  // agents wait for a surface
    }
    mesh_ = NavMesh::Build(input, settings_);
    ++buildCount_;
    crowd_ = std::make_unique<NavCrowd>(mesh_);
    char line[160];
    std::snprintf(line, sizeof line, "' built: %d polygons from %zu boxes in %.1f ms", mesh_.polygonCount(),
                  boxes_.size(), static_cast<double>(mesh_.buildMilliseconds()));
    Log::Info("Navigation: surface of scene '" + scene_->name() + line);

    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& agent = *agents_[i];
        Join(agent);
        const Carried& c = carried[i];
        NavAgent* a = agent.agent();
        if (!c.joined || !a) continue;
        // Placed where it stood rather than where its object is (they differ when updatePosition is off).
        a->Warp(c.position);
        a->yaw(c.yaw);
        if (c.walking && a->SetDestination(c.destination)) a->velocity(c.velocity);
    }
}

void NavigationSystem::Migrate(NavMeshAgent& agent) {
    Scene& home = agent.gameObject().scene();
    Unregister(agent);
    home.GetSystem<NavigationSystem>().Register(agent);
}

void NavigationSystem::FollowHandMove(NavMeshAgent& agent) {
    NavAgent* a = agent.agent();
    if (!a) return;
    Transform& t = agent.transform();
    if (t.version() == agent.placedVersion_) return;
    agent.placedVersion_ = t.version();
    if (agent.updatePosition_) {
        const Vector3 p = t.position();
        if (glm::distance(p, agent.placedPosition_) > kHandMoveEpsilon) {
            const bool walking = a->hasPath();
            const Vector3 goal = a->destination();
            a->Warp(p);
            if (walking) a->SetDestination(goal);
            agent.placedPosition_ = p;
        }
    }
    if (agent.updateRotation_) {
        const float yaw = YawOf(t.rotation());
        if (std::abs(DeltaAngle(yaw, agent.placedYaw_)) > 1e-3f) {
            a->yaw(yaw);
            agent.placedYaw_ = a->yaw();
        }
    }
}

void NavigationSystem::WriteBack(NavMeshAgent& agent) {
    const NavAgent* a = agent.agent();
    if (!a || !a->isOnNavMesh()) return;
    Transform& t = agent.transform();
    if (agent.updatePosition_ && a->position() != agent.placedPosition_) {
        t.position(a->position());
        agent.placedPosition_ = a->position();
    }
    if (agent.updateRotation_ && a->yaw() != agent.placedYaw_) {
        t.rotation(quat::AngleAxis(a->yaw(), vec::up));
        agent.placedYaw_ = a->yaw();
    }
    agent.placedVersion_ = t.version();
}

void NavigationSystem::Update(float dt) {
    Refresh();
    for (size_t i = 0; i < agents_.size();) {
        NavMeshAgent& agent = *agents_[i];
        if (&agent.gameObject().scene() != scene_) {
            Migrate(agent);  // the last agent moves into slot i
            continue;
        }
        FollowHandMove(agent);
        ++i;
    }
    if (!crowd_) return;
    crowd_->Step(dt);
    for (NavMeshAgent* agent : agents_) WriteBack(*agent);
}

std::optional<Vector3> NavigationSystem::SamplePosition(const Vector3& point, float maxDistance) {
    Refresh();
    return mesh_.SamplePosition(point, maxDistance);
}
