#include "platform/nav/NavCrowd.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/nav/NavCrowdScratch.h"

namespace {

// A long frame is walked in pieces so a single move never jumps far across the surface.
constexpr float kMaxSubstep = 0.05f;
constexpr int kMaxSubsteps = 8;
// How far ahead, in seconds, an agent looks for someone it is about to bump into.
constexpr float kAvoidHorizon = 1.0f;
// How hard it swerves at worst (sideways share of its heading).
constexpr float kAvoidStrength = 1.5f;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

bool Overlapping(const NavAgent& a, const NavAgent& b, float flatDistance) {
    return flatDistance < a.radius() + b.radius() &&
           std::abs(a.position().y - b.position().y) < 0.5f * (a.height() + b.height());
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh) : mesh_(mesh), scratch_(std::make_unique<Scratch>()) {
    // Slots for a scene's usual walkers made up front: an agent that joins in the middle of play
    // (a pet let loose, a guard spawned) takes one without touching the heap.
    slots_.reserve(kReservedAgents);
    freeSlots_.reserve(kReservedAgents);
    live_.reserve(kReservedAgents);
    for (std::uint32_t i = kReservedAgents; i-- > 0;) {
        slots_.push_back(std::unique_ptr<NavAgent>(new NavAgent(*this)));
        freeSlots_.push_back(i);  // handed out from the back: slot 0 first
    }
    if (mesh_.empty()) return;
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_.data()->mesh, 2048))) {
        Log::Error("NavCrowd: could not create a path query; agents will not find the surface");
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        mesh_ = NavMesh();
    }
}

NavCrowd::~NavCrowd() {
    slots_.clear();  // agents first: they still reference the query
    dtFreeNavMeshQuery(query_);
}

NavAgent& NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::unique_ptr<NavAgent>(new NavAgent(*this)));
        // Sized here so removing agents and stepping never allocate.
        freeSlots_.reserve(slots_.size());
        live_.reserve(slots_.size());
    }
    NavAgent& agent = *slots_[index];
    agent.Reset({index, agent.id_.generation + 1}, position, params);
    ++agentCount_;
    return agent;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
    NavAgent* agent = Get(id);
    if (!agent) {
        Log::Warning("NavCrowd: RemoveAgent with an agent that is already gone");
        return;
    }
    agent->active_ = false;
    agent->hasPath_ = false;
    freeSlots_.push_back(id.index);
    --agentCount_;
}

NavAgent* NavCrowd::Get(NavAgentId id) {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    NavAgent* agent = slots_[id.index].get();
    return agent->active_ && agent->id_ == id ? agent : nullptr;
}

const NavAgent* NavCrowd::Get(NavAgentId id) const {
    return const_cast<NavCrowd*>(this)->Get(id);
}

void NavCrowd::Step(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        Log::Warning("NavCrowd: Step needs a finite, non-negative time step");
        return;
    }
    if (dt == 0 || !query_) return;
    const int substeps = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubstep)), 1, kMaxSubsteps);
    const float h = dt / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) {
        live_.clear();
        for (const auto& slot : slots_)
            if (slot->active_ && slot->enabled_ && slot->onMesh_) live_.push_back(slot.get());
        for (NavAgent* a : live_) a->Plan(h);
        for (NavAgent* a : live_)
            if (a->params_.avoidOthers && a->mobile()) Avoid(*a);
        for (NavAgent* a : live_) a->Integrate(h);
        Separate();
        for (NavAgent* a : live_) a->CheckProgress(h);
    }
}

// Looks for the agent it would bump into soonest while keeping its wanted velocity, and swerves
// to pass it on the side it will be passing anyway (or the right, head on: both then pass on
// their right and never mirror each other into a standoff).
void NavCrowd::Avoid(NavAgent& a) const {
    const float wanted = glm::length(a.desired_);
    if (wanted <= 0) return;
    float soonest = kAvoidHorizon;
    float missShare = 1.0f;
    glm::vec3 passOffset(0);
    bool threat = false;
    if (a.ghost()) return;
    for (const NavAgent* b : live_) {
        if (b == &a || !b->params_.avoidOthers || b->ghost()) continue;
        const float reach = a.radius() + b->radius();
        // Someone standing on the goal is walked up to, not around (see Separate).
        if (!b->mobile() && FlatDistance(b->position_, a.destination_) < reach) continue;
        glm::vec3 rel = b->position_ - a.position_;
        rel.y = 0;
        if (glm::dot(rel, rel) > (reach + wanted * kAvoidHorizon) * (reach + wanted * kAvoidHorizon))
            continue;
        if (std::abs(rel.y) >= 0.5f * (a.height() + b->height())) continue;
        const glm::vec3 relVel = a.desired_ - b->velocity_;
        const float rv2 = glm::dot(relVel, relVel);
        if (rv2 < 1e-6f) continue;
        const float t = glm::dot(rel, relVel) / rv2;
        if (t <= 0 || t >= soonest) continue;
        const glm::vec3 offset = rel - relVel * t;
        const float miss = glm::length(offset);
        if (miss >= reach) continue;
        soonest = t;
        missShare = miss / reach;
        passOffset = offset;
        threat = true;
    }
    if (!threat) return;
    const glm::vec3 forward = a.desired_ / wanted;
    const glm::vec3 right{forward.z, 0, -forward.x};
    const glm::vec3 side = glm::dot(passOffset, right) > 1e-4f ? -right : right;
    const float strength = kAvoidStrength * (1.0f - missShare) * (1.0f - soonest / kAvoidHorizon);
    a.desired_ = glm::normalize(forward + side * strength) * wanted;
}

// Pushes touching agents apart. Only walking agents give way, so one standing still is never
// shoved around; a walker whose goal is covered by someone standing there stops where it is.
void NavCrowd::Separate() {
    const size_t n = live_.size();
    bool anyPush = false;
    for (size_t i = 0; i < n; ++i) {
        NavAgent& a = *live_[i];
        if (!a.params_.avoidOthers || a.ghost()) continue;
        for (size_t j = i + 1; j < n; ++j) {
            NavAgent& b = *live_[j];
            if (!b.params_.avoidOthers || b.ghost()) continue;
            const bool ma = a.mobile(), mb = b.mobile();
            if (!ma && !mb) continue;
            const float d = FlatDistance(a.position_, b.position_);
            if (!Overlapping(a, b, d)) continue;
            const float reach = a.radius() + b.radius();
            if (ma && !mb && FlatDistance(b.position_, a.destination_) < reach) {
                a.destination_ = a.position_;
                a.remaining_ = 0;
                a.Arrive();
                continue;
            }
            if (mb && !ma && FlatDistance(a.position_, b.destination_) < reach) {
                b.destination_ = b.position_;
                b.remaining_ = 0;
                b.Arrive();
                continue;
            }
            glm::vec3 normal = a.position_ - b.position_;
            normal.y = 0;
            // Exactly on top of each other: any fixed direction will do.
            normal = d > 1e-5f ? normal / d : glm::vec3(1, 0, 0);
            const float overlap = reach - d;
            if (ma && mb) {
                a.push_ += normal * (0.5f * overlap);
                b.push_ -= normal * (0.5f * overlap);
            } else if (ma) {
                a.push_ += normal * overlap;
            } else {
                b.push_ -= normal * overlap;
            }
            anyPush = true;
        }
    }
    if (!anyPush) return;
    for (NavAgent* a : live_) {
        if (a->push_.x == 0 && a->push_.z == 0) continue;
        a->MoveTo(a->position_ + a->push_);
        a->push_ = glm::vec3(0);
        if (a->hasPath_) a->remaining_ = a->RemainingFromCorners();
    }
}
