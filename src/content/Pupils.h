#pragma once
// The pupils: classmates at their desks, each holding a few alternative models of which one is
// picked at start, and the player's own pupil with the first-person camera, the hand point and
// the trajectory preview.
#include <vector>

#include "content/HumanoidRig.h"
#include "platform/core/GameObject.h"

class Player;
class Student;
class Scene;
struct Classroom;

namespace Pupils {
inline constexpr int kModelsPerClassmate = 3;
inline constexpr int kPreviewDots = 30;
inline constexpr float kPlayerThrowForce = 5.5f;  // with a 0.5 kg object: 11 m/s along the aim
inline constexpr float kEyeHeight = 0.77f;        // above the pupil's object

// The looks classmates are dressed in.
const std::vector<HumanoidLook>& ClassmateLooks();

// A classmate on the room's seat `seat`: models first (inactive), the props last (never picked).
Student& MakeClassmate(Scene& scene, const Classroom& room, int seat, int lookOffset, RigMeshCache& cache,
                       Transform* teacher);

struct PlayerPupil {
    Player* player = nullptr;
    GameObject* camera = nullptr;  // tagged "MainCamera"
    Transform* throwPos = nullptr;
    GameObject* arm = nullptr;  // the first-person arm, animated by ThrowControl
};
// Seated on the room's player seat, looking at the teaching place.
PlayerPupil MakePlayerPupil(Scene& scene, const Classroom& room, RigMeshCache& cache);
}  // namespace Pupils
