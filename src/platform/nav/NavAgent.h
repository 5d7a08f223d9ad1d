#pragma once
// One character walking on a NavMesh. Agents live in a NavCrowd, which moves them all in Step(dt);
// the owner copies position() and yaw() onto its object afterwards.
//
// Paths are found at once inside SetDestination, so remainingDistance() is valid straight after it
// and pathPending() is always false. Arrival: once the remaining distance is within the stopping
// distance the path ends (hasPath() false) and the agent brakes to a velocity of exactly zero.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

class dtPathCorridor;
class NavCrowd;

struct NavAgentParams {
    float radius = 0.3f;  // keeps agents apart; the mesh margin comes from the build settings
    float height = 1.6f;
    float speed = 3.5f;           // m/s
    float acceleration = 8.0f;    // m/s², also the braking rate
    float angularSpeed = 120.0f;  // degrees/s the yaw turns towards the moving direction
    float stoppingDistance = 0.0f;
    bool avoidOthers = true;  // steer around and keep clear of other agents that also avoid

    // Changes one of the numbers above. A negative or non-finite value is refused with a warning
    // from `who` (on `object`, when named) and the old value stays.
    bool Change(float NavAgentParams::*setting, float value, std::string_view who,
                std::string_view object = {});
};

// Stays valid after the agent is removed and then simply finds nothing.
struct NavAgentId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    bool operator==(const NavAgentId&) const = default;
};

class NavAgent {
public:
    static constexpr int kMaxCorners = 8;  // path corners looked ahead each step

    ~NavAgent();
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    NavAgentId id() const { return id_; }

    // Settings. Negative or non-finite values are refused with a warning.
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
    bool avoidOthers() const { return params_.avoidOthers; }
    void avoidOthers(bool on) { params_.avoidOthers = on; }

    // A stopped agent keeps its path and brakes; un-stopping resumes the walk.
    bool isStopped() const { return stopped_; }
    void isStopped(bool stopped) { stopped_ = stopped; }
    // A disabled agent is left out of Step and loses its path; enabling puts it back on the surface
    // at its last position (Warp first if its object moved meanwhile).
    bool enabled() const { return enabled_; }
    void enabled(bool on);
    bool isOnNavMesh() const { return onMesh_; }

    // Walks to the surface point nearest to target, or, when that cannot be reached, to the
    // reachable point closest to it. False (with a warning) when the agent is disabled, off the
    // surface, or target is too far from any surface.
    bool SetDestination(const glm::vec3& target);
    // Where the current or last walk ends (the point actually aimed at, on the surface).
    glm::vec3 destination() const { return destination_; }
    void ResetPath();
    // Puts the agent on the surface point nearest to position, without a path and at rest.
    bool Warp(const glm::vec3& position);

    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    float remainingDistance() const { return remaining_; }
    // The next corner the agent walks towards (its position when it has no path).
    glm::vec3 steeringTarget() const;

    glm::vec3 velocity() const { return velocity_; }
    void velocity(const glm::vec3& v);  // horizontal part only; set zero to stop dead
    glm::vec3 position() const { return position_; }
    float yaw() const { return yaw_; }  // degrees in [0, 360), 0 faces +z
    void yaw(float degrees);

private:
    friend class NavCrowd;
    friend class NavMeshAgent;  // hands its checked settings on

    void Change(float NavAgentParams::*setting, float value) { params_.Change(setting, value, "NavAgent"); }

    explicit NavAgent(NavCrowd& crowd);
    void Reset(NavAgentId id, const glm::vec3& position, const NavAgentParams& params);
    bool Place(const glm::vec3& position);
    void RefreshCorners();
    float RemainingFromCorners() const;
    glm::vec3 PointAlongPath(float distance) const;
    void MoveTo(const glm::vec3& target);
    void Arrive();
    bool mobile() const { return hasPath_ && !stopped_; }
    // Ignoring other agents for a moment after being stuck against them.
    bool ghost() const { return ghostTime_ > 0; }
    // Per-step parts, called by NavCrowd::Step in this order.
    void Plan(float dt);
    void Integrate(float dt);
    void CheckProgress(float dt);

    NavCrowd* crowd_;
    std::unique_ptr<dtPathCorridor> corridor_;
    NavAgentId id_;
    NavAgentParams params_;
    bool active_ = false;
    bool enabled_ = true;
    bool onMesh_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    glm::vec3 position_{0};
    glm::vec3 velocity_{0};
    glm::vec3 desired_{0};
    glm::vec3 push_{0};
    glm::vec3 destination_{0};
    glm::vec3 stepStart_{0};
    float intendedSpeed_ = 0;
    float stuckTime_ = 0;
    float ghostTime_ = 0;
    float yaw_ = 0;
    float remaining_ = 0;
    float optimizeTimer_ = 0;
    glm::vec3 corners_[kMaxCorners];
    int cornerCount_ = 0;
    bool endInCorners_ = false;
};
