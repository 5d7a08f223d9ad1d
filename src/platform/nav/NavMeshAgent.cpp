/*
 * Links a component to its counterpart in the crowd that the scene's NavigationSystem runs.
 * Enabling registers it with that system; after that, calls go through agent(), which gives null
 * while there is no crowd or no valid id, and each caller then falls back to a stored or neutral
 * value. Settings, the stopped flag and the last destination are also held here, so they outlive
 * the crowd's agent. SetDestination, Warp and isOnNavMesh refresh the system before the lookup,
 * because a rebuild can replace what the lookup finds.
 */
#include "platform/nav/NavMeshAgent.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavigationSystem.h"

NavMeshAgent::~NavMeshAgent() {
    if (system_) system_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    gameObject().scene().GetSystem<NavigationSystem>().Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

NavAgent* NavMeshAgent::agent() const {
    if (!system_ || !id_.valid() || !system_->crowd_) return nullptr;
    return system_->crowd_->Get(id_);
}

void NavMeshAgent::Change(float NavAgentParams::*setting, float value) {
    if (!params_.Change(setting, value, "NavMeshAgent", gameObject().name())) return;
    if (NavAgent* a = agent()) a->params_.*setting = value;
}

void NavMeshAgent::updatePosition(bool on) {
    // Only a change from off to on takes a new baseline; repeating true must not hide a move the
    // game has just made.
    if (on && !updatePosition_) {
        // From here on the agent places the object: where the game left it is not a move by hand.
        placedPosition_ = transform().position();
        placedVersion_ = transform().version();
    }
    updatePosition_ = on;
}

bool NavMeshAgent::Usable(const char* what) const {
    if (!system_ || !isActiveAndEnabled()) {
        Log::Warning(std::string("NavMeshAgent on '") + gameObject().name() + "': " + what +
                     " needs an active and enabled agent");
        return false;
    }
    // Refresh comes before agent(), since a pointer fetched earlier might not survive a rebuild.
    system_->Refresh();
    if (!agent()) {
        Log::Warning(std::string("NavMeshAgent on '") + gameObject().name() + "': " + what +
                     " failed: scene '" + gameObject().scene().name() + "' has no navigation surface");
        return false;
    }
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Usable("SetDestination")) return false;
    NavAgent* a = agent();
    if (!a->SetDestination(target)) return false;
    // Keeps the agent's own end point rather than the raw target, so destination() gives the same
    // answer once the agent is gone.
    destination_ = a->destination();
    return true;
}

Vector3 NavMeshAgent::destination() const {
    const NavAgent* a = agent();
    return a ? a->destination() : destination_;
}

void NavMeshAgent::isStopped(bool stopped) {
    // Stored even without an agent, as isStopped() reads this copy.
    stopped_ = stopped;
    if (NavAgent* a = agent()) a->isStopped(stopped);
}

void NavMeshAgent::ResetPath() {
    if (NavAgent* a = agent()) {
        a->ResetPath();
        destination_ = a->destination();
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!Usable("Warp")) return false;
    NavAgent* a = agent();
    if (!a->Warp(position)) return false;
    destination_ = a->destination();
    if (updatePosition_) {
        transform().position(a->position());
        placedPosition_ = a->position();
        // Read after the position is written, so the recorded version belongs to this move and not
        // to the one before.
        placedVersion_ = transform().version();
    }
    return true;
}

bool NavMeshAgent::hasPath() const {
    const NavAgent* a = agent();
    return a && a->hasPath();
}

float NavMeshAgent::remainingDistance() const {
    const NavAgent* a = agent();
    return a ? a->remainingDistance() : 0.0f;
}

Vector3 NavMeshAgent::steeringTarget() const {
    const NavAgent* a = agent();
    return a ? a->steeringTarget() : transform().position();
}

Vector3 NavMeshAgent::velocity() const {
    const NavAgent* a = agent();
    return a ? a->velocity() : Vector3(0);
}

void NavMeshAgent::velocity(const Vector3& v) {
    if (NavAgent* a = agent()) a->velocity(v);
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!system_) return false;
    system_->Refresh();
    const NavAgent* a = agent();
    return a && a->isOnNavMesh();
}
