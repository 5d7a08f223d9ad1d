#pragma once
// The fight's opening through its own camera: the teacher walks to her place, turns about and
// transforms into the boss; then the view goes back to the player and the fight starts. The same
// camera shows her death. The fight's HUD and the joystick are hidden while the opening plays.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BF1Boss;

class BF1CutScene : public Component {
public:
    static constexpr float kCameraWait = 1.f;

    Ref<GameObject> cam;
    Ref<Transform> bossPos;
    Ref<BF1Boss> boss;
    std::function<void()> OnCutSceneComplete;
    Ref<GameObject> uiBossFight;
    Ref<GameObject> joystick;

    void Awake() override;

    void PlayCutScene();
    void StopCutScene();
    void SetActiveCamCutScene(bool active);

private:
    Routine IECameraWait(bool opening);
};
