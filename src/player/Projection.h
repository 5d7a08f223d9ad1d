#pragma once
// The path preview of a held item: a row of dots along the predicted arc (a ghost copy of the
// preview ball thrown with the real throw in a hand-stepped, empty physics world) or along a
// straight shot. The dots turn green when the path ends on the teacher as seen from the camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Prefab.h"
#include "platform/physics/RaycastHit.h"

class Ball;
class PhysicsWorld;
class SpriteRenderer;
class Scene;

class Projection : public Component {
public:
    static constexpr Color kOnTarget{0, 1, 0, 1};
    static constexpr Color kOffTarget{1, 1, 1, 1};

    std::vector<Ref<SpriteRenderer>> listCircle;  // the dots, in path order; their number is the steps
    Scene* _simulationScene = nullptr;
    PhysicsWorld* _physicsScene = nullptr;
    RaycastHit hit;  // latest aim check

    void Start() override;

    void SimulateTrajectory(const PrefabPtr& ballPrefab, const Vector3& pos, const Vector3& velocity);
    void SimulateBulletTrajectory(const Vector3& pos, const Vector3& direction);
    void SetActiveTrajectory(bool active);
    void SetColor(bool isCollide);

    // Whether the last aim check found the teacher.
    bool onTarget() const { return onTarget_; }

private:
    // Everything the arc depends on besides the ghost. The same throw as last time lays the same
    // dots, so it is not simulated again; compared bit for bit, as the simulation would tell them
    // apart.
    struct ArcInputs {
        Vector3 pos{0}, velocity{0}, gravity{0};
        float step = 0;
        size_t dots = 0;
        bool SameAs(const ArcInputs& o) const;
    };

    bool EnsureSimulationScene();
    Ball* Ghost(const PrefabPtr& ballPrefab);
    void CheckAim();

    Ref<GameObject> simulationRoot_;  // reads absent once the simulation scene went
    Ref<Ball> ghost_;                 // reused from frame to frame: one body, thrown afresh each call
    PrefabPtr ghostPrefab_;
    ArcInputs laidArc_;
    bool arcLaid_ = false;  // the dots show the arc of laidArc_, thrown by ghost_
    bool onTarget_ = false;
};
