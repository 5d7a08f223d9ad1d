#pragma once
// The navigation of one scene: the surface built from its enabled NavMeshSurfaceBox and
// NavMeshObstacle components, and the crowd its NavMeshAgent components walk in.
//
// The surface is built lazily: the first Update or query after a box was added, removed, changed
// or moved builds it once, so a scene builder placing forty desks pays for one build. A rebuild
// keeps every agent where it stands and on its way. Agents enabled before there is a surface wait
// and join when it is built.
//
// Update (after the components' Update) steps the crowd by game time, so agents stand still at time
// scale 0, and copies each agent's position and yaw onto its object.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"

class NavCrowd;
class NavMeshAgent;
class NavMeshBoxSource;

class NavigationSystem : public SceneSystem {
public:
    explicit NavigationSystem(Scene& scene);
    ~NavigationSystem() override;

    void Update(float dt) override;

    // Used by the next build; changing them rebuilds.
    const NavBuildSettings& buildSettings() const { return settings_; }
    void buildSettings(const NavBuildSettings& s);

    // Builds the surface if its boxes changed and lets waiting agents join. Queries do this
    // themselves; call it to pay for the build at a moment of your choosing (behind a loading screen).
    void Refresh();

    // Nearest point of the surface within maxDistance of point (straight-line distance).
    std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance);

    // Current state, without building anything. The crowd is null while there is no surface box.
    const NavMesh& mesh() const { return mesh_; }
    NavCrowd* crowd() const { return crowd_.get(); }
    int buildCount() const { return buildCount_; }
    size_t agentCount() const { return agents_.size(); }

private:
    friend class NavMeshBoxSource;
    friend class NavMeshAgent;

    void Register(NavMeshBoxSource& box);
    void Unregister(NavMeshBoxSource& box);
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void MarkDirty() { dirty_ = true; }

    bool BoxesMoved() const;
    void Rebuild();
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    // An agent's object changed scenes (kept across a load): hand it to that scene's system.
    void Migrate(NavMeshAgent& agent);
    // The object was moved by hand since the agent last placed it: the agent continues from there.
    void FollowHandMove(NavMeshAgent& agent);
    void WriteBack(NavMeshAgent& agent);

    Scene* scene_;
    NavBuildSettings settings_;
    NavMesh mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshBoxSource*> boxes_;
    std::vector<NavMeshAgent*> agents_;
    bool dirty_ = false;
    int buildCount_ = 0;
};
