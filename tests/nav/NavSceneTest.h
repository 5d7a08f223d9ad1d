#pragma once
// An engine with a furnished 10 x 8 m room built from navigation components, the way scene builders
// place them: a floor, four walls and desks, each an object with its box in its own space.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "nav/NavTestRoom.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurfaceBox.h"
#include "platform/nav/NavigationSystem.h"
#include "support/EngineTest.h"

namespace navtest {

class NavSceneTest : public EngineTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    NavigationSystem& nav() { return scene->GetSystem<NavigationSystem>(); }

    // Floor top at y = 0; the object sits lower down so the box's centre offset is exercised.
    GameObject& AddFloor() {
        GameObject& go = GameObject::Create("Floor");
        go.transform().position({0, -1, 0});
        auto& box = go.AddComponent<NavMeshSurfaceBox>();
        box.center({0, 0.95f, 0});
        box.size({2 * kHalfX, 0.1f, 2 * kHalfZ});
        return go;
    }

    GameObject& AddObstacle(std::string name, const Vector3& position, const Vector3& size, float yaw = 0) {
        GameObject& go = GameObject::Create(std::move(name));
        go.transform().position(position);
        go.transform().eulerAngles({0, yaw, 0});
        auto& box = go.AddComponent<NavMeshObstacle>();
        box.center({0, size.y / 2, 0});  // the object stands on the floor
        box.size(size);
        return go;
    }

    // A 1.2 x 0.8 m desk; its box matches navtest::Desk(x, z).
    GameObject& AddDesk(float x, float z) { return AddObstacle("Desk", {x, 0, z}, {1.2f, 0.75f, 0.8f}); }

    void AddWalls() {
        AddObstacle("Wall N", {0, 0, kHalfZ + 0.1f}, {2 * kHalfX + 0.4f, 3, 0.2f});
        AddObstacle("Wall S", {0, 0, -kHalfZ - 0.1f}, {2 * kHalfX + 0.4f, 3, 0.2f});
        AddObstacle("Wall E", {kHalfX + 0.1f, 0, 0}, {0.2f, 3, 2 * kHalfZ + 0.4f});
        AddObstacle("Wall W", {-kHalfX - 0.1f, 0, 0}, {0.2f, 3, 2 * kHalfZ + 0.4f});
    }

    // Two rows of three desks across the middle of the room, 1 m aisles between them.
    std::vector<NavBox> AddDeskRows() {
        std::vector<NavBox> desks;
        for (float z : {-1.0f, 1.0f})
            for (float x : {-2.2f, 0.0f, 2.2f}) {
                AddDesk(x, z);
                desks.push_back(Desk(x, z));
            }
        return desks;
    }

    NavMeshAgent& AddAgent(const Vector3& position, float speed = 2.0f, float stoppingDistance = 0.0f) {
        GameObject& go = GameObject::Create("Pupil");
        go.transform().position(position);
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.speed(speed);
        agent.stoppingDistance(stoppingDistance);
        agent.angularSpeed(720);
        return agent;
    }

    // The arrival test game code runs each frame.
    static bool Arrived(const NavMeshAgent& a) {
        return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() &&
               (!a.hasPath() || a.velocity() == Vector3(0));
    }

    // Frames until done() holds; the seconds that took, or a negative number on time-out.
    float RunUntil(const std::function<bool()>& done, float maxSeconds,
                   const std::function<void()>& eachFrame = {}) {
        for (float t = 0; t < maxSeconds; t += kDt) {
            if (done()) return t;
            Frames(1, kDt);
            if (eachFrame) eachFrame();
        }
        return done() ? maxSeconds : -1.0f;
    }
};

}  // namespace navtest
