#pragma once
// Walks its object over the scene's navigation surface. The scene's NavigationSystem moves the
// agent after the components' Update and places the object where the agent is (position and yaw,
// unless updatePosition / updateRotation are off).
//
// Disabling the component takes the agent out of the crowd (its path goes with it); enabling puts it
// back at the object's position, wherever the object was moved meanwhile. Moving the object by hand
// while the agent drives it also carries the agent there, keeping its destination.
//
// Settings may be set before the agent is on a surface; they apply when it joins. Paths are found at
// once, so pathPending() is always false and remainingDistance() is valid straight after
// SetDestination.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/nav/NavAgent.h"

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    // Negative or non-finite values are refused with a warning.
    float speed() const { return params_.speed; }
    void speed(float metresPerSecond) { Change(&NavAgentParams::speed, metresPerSecond); }
    float acceleration() const { return params_.acceleration; }
    void acceleration(float metresPerSecondSquared) {
        Change(&NavAgentParams::acceleration, metresPerSecondSquared);
    }
    float angularSpeed() const { return params_.angularSpeed; }
    void angularSpeed(float degreesPerSecond) { Change(&NavAgentParams::angularSpeed, degreesPerSecond); }
    float stoppingDistance() const { return params_.stoppingDistance; }
    void stoppingDistance(float metres) { Change(&NavAgentParams::stoppingDistance, metres); }
    float radius() const { return params_.radius; }
    void radius(float metres) { Change(&NavAgentParams::radius, metres); }
    float height() const { return params_.height; }
    void height(float metres) { Change(&NavAgentParams::height, metres); }

    bool updatePosition() const { return updatePosition_; }
    void updatePosition(bool on);
    bool updateRotation() const { return updateRotation_; }
    void updateRotation(bool on) { updateRotation_ = on; }

    // Walks to the surface point nearest to target, or to the reachable point closest to it. False,
    // with a warning, when the agent is disabled or not on a surface, or target is far from any.
    bool SetDestination(const Vector3& target);
    // Where the current or last walk ends, on the surface.
    Vector3 destination() const;
    void destination(const Vector3& target) { SetDestination(target); }
    // A stopped agent brakes and keeps its path; un-stopping resumes the walk.
    bool isStopped() const { return stopped_; }
    void isStopped(bool stopped);
    void ResetPath();
    // Puts the agent on the surface point nearest to position, at rest and without a path, and the
    // object with it unless updatePosition is off.
    bool Warp(const Vector3& position);

    bool pathPending() const { return false; }
    bool hasPath() const;
    float remainingDistance() const;
    Vector3 steeringTarget() const;
    Vector3 velocity() const;
    void velocity(const Vector3& v);
    // Builds the scene's surface first if it is due, so it is true right after the agent is created.
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    // The crowd's agent, looked up by id each time: it may be gone after a rebuild or removal.
    NavAgent* agent() const;
    bool Usable(const char* what) const;
    // Checked once, kept here for when the agent (re)joins a crowd, and handed to the crowd's agent.
    void Change(float NavAgentParams::*setting, float value);

    NavAgentParams params_;
    bool stopped_ = false;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    Vector3 destination_{0, 0, 0};

    NavigationSystem* system_ = nullptr;
    size_t systemIndex_ = 0;
    NavAgentId id_;
    // What the system last wrote onto the transform, to tell its own moves from the game's.
    uint64_t placedVersion_ = 0;
    Vector3 placedPosition_{0, 0, 0};
    float placedYaw_ = 0;
};
