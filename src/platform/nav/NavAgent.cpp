#include "platform/nav/NavAgent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavCrowdScratch.h"

namespace {

// Closer than this to the stopping point counts as there; below a millimetre nobody can tell.
constexpr float kArriveEpsilon = 1e-3f;
// After the final step was cut short at the stopping point, how far off it may still be (a wall
// in the way); beyond that the agent keeps walking.
constexpr float kArriveTolerance = 0.02f;
// Corridor shortcuts are looked for this often, not every step, to keep Step cheap.
constexpr float kOptimizeInterval = 0.2f;
// Two agents meeting in an aisle too narrow to pass would push against each other forever, and
// whoever waits for them to arrive would wait forever too. So an agent making under a quarter of
// the headway it intends for this long walks through others for a while.
constexpr float kStuckTime = 0.6f;
constexpr float kGhostTime = 1.5f;
constexpr float kStuckShare = 0.25f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

const char* SettingName(float NavAgentParams::*setting) {
    if (setting == &NavAgentParams::radius) return "radius";
    if (setting == &NavAgentParams::height) return "height";
    if (setting == &NavAgentParams::speed) return "speed";
    if (setting == &NavAgentParams::acceleration) return "acceleration";
    if (setting == &NavAgentParams::angularSpeed) return "angularSpeed";
    return "stoppingDistance";
}

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

NavAgent::NavAgent(NavCrowd& crowd) : crowd_(&crowd), corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(kNavMaxPathPolys);
}

NavAgent::~NavAgent() = default;

bool NavAgentParams::Change(float NavAgentParams::*setting, float value, std::string_view who,
                            std::string_view object) {
    if (std::isfinite(value) && value >= 0) {
        this->*setting = value;
        return true;
    }
    std::string line(who);
    if (!object.empty()) line.append(" on '").append(object).append("'");
    Log::Warning(line + ": " + SettingName(setting) +
                 " must be a non-negative number; keeping the old value");
    return false;
}

void NavAgent::yaw(float degrees) {
    if (std::isfinite(degrees))
        yaw_ = WrapDegrees(degrees);
    else
        Log::Warning("NavAgent: yaw must be finite; keeping the old value");
}

void NavAgent::velocity(const glm::vec3& v) {
    if (!Finite(v)) {
        Log::Warning("NavAgent: velocity must be finite; keeping the old value");
        return;
    }
    velocity_ = {v.x, 0.0f, v.z};
}

glm::vec3 NavAgent::steeringTarget() const {
    return hasPath_ && cornerCount_ > 0 ? corners_[0] : position_;
}

void NavAgent::Reset(NavAgentId id, const glm::vec3& position, const NavAgentParams& params) {
    id_ = id;
    active_ = true;
    enabled_ = true;
    stopped_ = false;
    params_ = NavAgentParams{};
    speed(params.speed);
    acceleration(params.acceleration);
    angularSpeed(params.angularSpeed);
    stoppingDistance(params.stoppingDistance);
    radius(params.radius);
    height(params.height);
    params_.avoidOthers = params.avoidOthers;
    yaw_ = 0;
    stuckTime_ = ghostTime_ = 0;
    // Stagger the shortcut searches so agents added together do not all search on the same step.
    optimizeTimer_ = kOptimizeInterval * static_cast<float>(id.index % 4) / 4.0f;
    if (!Finite(position)) {
        Log::Warning("NavAgent: spawn position must be finite; placing the agent at the origin");
        Place(glm::vec3(0));
    } else {
        Place(position);
    }
}

bool NavAgent::Place(const glm::vec3& position) {
    hasPath_ = false;
    velocity_ = desired_ = push_ = glm::vec3(0);
    remaining_ = 0;
    cornerCount_ = 0;
    position_ = destination_ = position;
    const NavMeshData* mesh = crowd_->mesh_.data().get();
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!mesh || !mesh->FindNearest(position, kNavPlaceHalfExtents, ref, nearest)) {
        onMesh_ = false;
        Log::Warning("NavAgent: no navigation surface near the agent; it stays where it is");
        return false;
    }
    corridor_->reset(ref, NavPtr(nearest));
    position_ = destination_ = nearest;
    onMesh_ = true;
    return true;
}

bool NavAgent::Warp(const glm::vec3& position) {
    if (!Finite(position)) {
        Log::Warning("NavAgent: Warp needs a finite position");
        return false;
    }
    return Place(position);
}

void NavAgent::enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) {
        Place(position_);
    } else {
        hasPath_ = false;
        velocity_ = desired_ = glm::vec3(0);
        remaining_ = 0;
    }
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    remaining_ = 0;
    cornerCount_ = 0;
    destination_ = position_;
    if (onMesh_) corridor_->reset(corridor_->getFirstPoly(), NavPtr(position_));
}

bool NavAgent::SetDestination(const glm::vec3& target) {
    if (!enabled_ || !onMesh_) {
        Log::Warning("NavAgent: SetDestination needs an enabled agent standing on the navigation surface");
        return false;
    }
    if (!Finite(target)) {
        Log::Warning("NavAgent: SetDestination needs a finite target");
        return false;
    }
    const NavMeshData& mesh = *crowd_->mesh_.data();
    dtPolyRef endRef = 0;
    glm::vec3 end;
    if (!mesh.FindNearest(target, kNavSnapHalfExtents, endRef, end)) {
        Log::Warning("NavAgent: destination is too far from the navigation surface");
        return false;
    }
    dtPolyRef* path = crowd_->scratch_->path;
    int count = 0;
    // One short of the corridor's capacity, which it needs for itself.
    const dtStatus status =
        crowd_->query_->findPath(corridor_->getFirstPoly(), endRef, NavPtr(position_), NavPtr(end),
                                 &mesh.filter, path, &count, kNavMaxPathPolys - 1);
    if (dtStatusFailed(status) || count == 0) {
        Log::Warning("NavAgent: no path to the destination");
        return false;
    }
    // Unreachable: aim for the reachable point closest to it.
    if (path[count - 1] != endRef &&
        !NavClosestReachable(*crowd_->query_, mesh.filter, corridor_->getFirstPoly(), position_, end, path,
                             count, kNavMaxPathPolys - 1, end)) {
        Log::Warning("NavAgent: no path to the destination");
        return false;
    }
    corridor_->setCorridor(NavPtr(end), path, count);
    destination_ = end;
    hasPath_ = true;
    RefreshCorners();
    return true;
}

void NavAgent::RefreshCorners() {
    NavCrowd::Scratch& s = *crowd_->scratch_;
    cornerCount_ = corridor_->findCorners(s.cornerVerts, s.cornerFlags, s.cornerPolys, kMaxCorners,
                                          crowd_->query_, &crowd_->mesh_.data()->filter);
    endInCorners_ = cornerCount_ == 0 || (s.cornerFlags[cornerCount_ - 1] & DT_STRAIGHTPATH_END) != 0;
    for (int i = 0; i < cornerCount_; ++i) corners_[i] = NavVec(&s.cornerVerts[i * 3]);
    remaining_ = RemainingFromCorners();
}

float NavAgent::RemainingFromCorners() const {
    if (cornerCount_ == 0) return FlatDistance(position_, destination_);
    float d = FlatDistance(position_, corners_[0]);
    for (int i = 1; i < cornerCount_; ++i) d += FlatDistance(corners_[i - 1], corners_[i]);
    // Beyond the look-ahead the rest is counted as a straight line: a lower bound, never too long.
    if (!endInCorners_) d += FlatDistance(corners_[cornerCount_ - 1], destination_);
    return d;
}

glm::vec3 NavAgent::PointAlongPath(float distance) const {
    glm::vec3 from = position_;
    for (int i = 0; i <= cornerCount_; ++i) {
        const glm::vec3 to = i < cornerCount_ ? corners_[i] : destination_;
        const float len = FlatDistance(from, to);
        if (distance <= len && len > 0) return from + (to - from) * (distance / len);
        distance -= len;
        from = to;
    }
    return destination_;
}

void NavAgent::MoveTo(const glm::vec3& target) {
    corridor_->movePosition(NavPtr(target), crowd_->query_, &crowd_->mesh_.data()->filter);
    position_ = NavVec(corridor_->getPos());
}

void NavAgent::Arrive() {
    hasPath_ = false;
    desired_ = glm::vec3(0);
    remaining_ = std::min(remaining_, params_.stoppingDistance);
    cornerCount_ = 0;
    corridor_->reset(corridor_->getFirstPoly(), NavPtr(position_));
}

void NavAgent::Plan(float dt) {
    desired_ = glm::vec3(0);
    if (!hasPath_) return;
    RefreshCorners();
    optimizeTimer_ -= dt;
    if (optimizeTimer_ <= 0 && cornerCount_ >= 2) {
        optimizeTimer_ = kOptimizeInterval;
        const glm::vec3 next = corners_[1];
        corridor_->optimizePathVisibility(NavPtr(next), 30.0f * std::max(params_.radius, 0.1f),
                                          crowd_->query_, &crowd_->mesh_.data()->filter);
        RefreshCorners();
    }
    const float toStop = remaining_ - params_.stoppingDistance;
    if (toStop <= kArriveEpsilon) {
        Arrive();
        return;
    }
    if (stopped_) return;
    // No corner left means the end is within a centimetre: head straight for it.
    glm::vec3 dir = (cornerCount_ > 0 ? corners_[0] : destination_) - position_;
    dir.y = 0;
    const float len = glm::length(dir);
    if (!(len > 1e-6f)) return;
    // Brake so that, decelerating at `acceleration` step by step, it comes to rest on the stopping
    // point: the fastest v with v*dt + (v - a*dt)*dt + ... <= toStop. (The smooth-motion bound,
    // sqrt(2*a*d), runs ahead of what whole steps can shed and ends in a jolt.)
    const float a = params_.acceleration;
    float speed = std::min(params_.speed, 0.5f * (std::sqrt(a * a * dt * dt + 8.0f * a * toStop) - a * dt));
    // Ease off while heading the wrong way, so a sharp turn or a goal off to the side is taken
    // tightly rather than in a wide loop.
    const float current = glm::length(velocity_);
    if (current > 1e-3f) speed *= 0.5f + 0.5f * glm::dot(velocity_ / current, dir / len);
    desired_ = dir * (speed / len);
}

void NavAgent::Integrate(float dt) {
    stepStart_ = position_;
    intendedSpeed_ = 0;
    glm::vec3 dv = desired_ - velocity_;
    dv.y = 0;
    const float maxDelta = params_.acceleration * dt;
    const float dvLen = glm::length(dv);
    if (dvLen > maxDelta)
        velocity_ += dv * (maxDelta / dvLen);
    else
        velocity_ = desired_;  // exact, so a braking agent ends at a velocity of exactly zero
    velocity_.y = 0;

    const float speed = glm::length(velocity_);
    if (speed <= 0) return;
    if (speed > 1e-3f && params_.angularSpeed > 0) {
        const float target = glm::degrees(std::atan2(velocity_.x, velocity_.z));
        float delta = std::fmod(target - yaw_ + 540.0f, 360.0f) - 180.0f;
        const float maxTurn = params_.angularSpeed * dt;
        delta = std::clamp(delta, -maxTurn, maxTurn);
        yaw_ = WrapDegrees(yaw_ + delta);
    }

    intendedSpeed_ = speed;
    const float step = speed * dt;
    if (mobile()) {
        const float toStop = remaining_ - params_.stoppingDistance;
        if (step >= toStop) {
            // This step would pass the stopping point: end exactly on it.
            MoveTo(PointAlongPath(toStop));
            RefreshCorners();
            if (remaining_ - params_.stoppingDistance <= kArriveTolerance) {
                velocity_ = glm::vec3(0);
                Arrive();
            }
            return;
        }
    }
    MoveTo(position_ + velocity_ * dt);
    // Held back by the surface's edge: report the speed it really makes, so it does not lean on
    // the edge at full speed and picks up again from there.
    glm::vec3 made = (position_ - stepStart_) / dt;
    made.y = 0;
    if (glm::length(made) < 0.99f * speed) velocity_ = made;
    if (!hasPath_) return;
    remaining_ = RemainingFromCorners();
    if (mobile() && remaining_ - params_.stoppingDistance <= kArriveEpsilon) {
        // Landed on the stopping point exactly; braking has left it a frame's worth of speed at most.
        velocity_ = glm::vec3(0);
        Arrive();
    }
}

void NavAgent::CheckProgress(float dt) {
    ghostTime_ = std::max(0.0f, ghostTime_ - dt);
    const float wanted = glm::length(desired_);
    if (!mobile() || wanted <= 0) {
        stuckTime_ = 0;
        return;
    }
    if (intendedSpeed_ < 0.05f) return;  // just setting off or creeping in: no verdict
    glm::vec3 moved = position_ - stepStart_;
    moved.y = 0;
    const float headway = glm::dot(moved, desired_ / wanted) / dt;
    stuckTime_ = headway < kStuckShare * intendedSpeed_ ? stuckTime_ + dt : 0.0f;
    if (stuckTime_ >= kStuckTime) {
        stuckTime_ = 0;
        ghostTime_ = kGhostTime;
    }
}
