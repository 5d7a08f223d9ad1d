#pragma once
// The agents of one scene, moved together so they can keep out of each other's way.
//
// Steering is our own, on Detour path corridors: agents follow the string-pulled path, brake to
// stop exactly at their stopping distance, sidestep agents coming their way and are pushed apart
// when they touch. Agents standing still are never pushed, so nobody twitches once arrived, and
// two that cannot get past each other (an aisle one person wide) walk through one another for a
// moment rather than lock up.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"

class dtNavMeshQuery;

class NavCrowd {
public:
    // Agents a crowd has room for before adding one allocates.
    static constexpr std::uint32_t kReservedAgents = 32;

    // Keeps the mesh data alive for as long as the crowd exists.
    explicit NavCrowd(const NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Placed on the surface point nearest to position; an agent with no surface nearby is still
    // added (with a warning) and stays put until a Warp finds one.
    NavAgent& AddAgent(const glm::vec3& position, const NavAgentParams& params = {});
    // Safe with stale or repeated ids. The agent's reference dies here; hold ids, not references.
    void RemoveAgent(NavAgentId id);
    NavAgent* Get(NavAgentId id);
    const NavAgent* Get(NavAgentId id) const;
    int agentCount() const { return agentCount_; }

    // Moves every enabled agent by dt seconds of game time. Allocates nothing.
    void Step(float dt);

    const NavMesh& mesh() const { return mesh_; }

private:
    friend class NavAgent;
    struct Scratch;

    void Avoid(NavAgent& agent) const;
    void Separate();

    NavMesh mesh_;
    dtNavMeshQuery* query_ = nullptr;  // the crowd's own, so its searches never disturb mesh queries
    std::unique_ptr<Scratch> scratch_;
    std::vector<std::unique_ptr<NavAgent>> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<NavAgent*> live_;  // enabled agents on the surface, gathered per step
    int agentCount_ = 0;
};
