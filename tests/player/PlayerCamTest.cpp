// Looking around by dragging a finger: sensitivity, clamped pitch, easing, and drags the UI owns.
#include <memory>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerCam.h"
#include "shell/Prefs.h"
#include "support/EngineTest.h"

namespace {

float Yaw(const Transform& t) {
    const Vector3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
float Pitch(const Transform& t) {
    return glm::degrees(std::asin(t.forward().y));
}  // up is positive

class PlayerCamTest : public EngineTest {
protected:
    void SetUp() override {
        KeyValueStore::Install(std::make_unique<MemoryStore>());
        EngineTest::SetUp();
        engine->AddSystem<InputSystem>();
        engine->AddSystem<EventSystem>();
        engine->AddSystem<UISystem>().SetScreenSize({1920, 1080});

        // The throw button in the bottom-right corner.
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& button = GameObject::Create("Throw", &canvas.transform());
        auto& rt = button.AddComponent<RectTransform>();
        rt.pivot({1, 0});
        rt.Place({1, 0}, {-40, 40}, {200, 200});
        button.AddComponent<Image>();
        button.AddComponent<Button>();

        GameObject& pupil = GameObject::Create("Pupil");
        body = &GameObject::Create("Body", &pupil.transform());
        camera = &GameObject::Create("Camera");
        cam = &pupil.AddComponent<PlayerCam>();
        cam->camFPS = camera;
        cam->playerModel = body;
        Frames(1);
    }

    // A finger from `from`, `steps` moves of `step` pixels each, then held still for `hold` frames.
    void Drag(Vector2 from, Vector2 step, int steps, int hold = 0, int finger = 1) {
        Input::InjectTouch(finger, from, TouchPhase::Began);
        Frames(1);
        Vector2 p = from;
        for (int i = 0; i < steps; ++i) {
            p += step;
            Input::InjectTouch(finger, p, TouchPhase::Moved);
            Frames(1);
        }
        for (int i = 0; i < hold; ++i) {
            Input::InjectTouch(finger, p, TouchPhase::Stationary);
            Frames(1);
        }
        Input::InjectTouch(finger, p, TouchPhase::Ended);
        Frames(2);
    }

    GameObject* body = nullptr;
    GameObject* camera = nullptr;
    PlayerCam* cam = nullptr;
};

}  // namespace

TEST_F(PlayerCamTest, DraggingTurnsTheBodyAtOnceAndEasesTheCameraWhileTheFingerMoves) {
    EXPECT_FLOAT_EQ(cam->sensitivity, 1.05f) << "the saved default 0.55, plus 0.5";
    Drag({900, 500}, {10, 0}, 10);
    EXPECT_NEAR(cam->rotationX, 15.75f, 1e-3f);
    EXPECT_NEAR(Yaw(body->transform()), 15.75f, 1e-3f);
    const float camYaw = Yaw(camera->transform());
    EXPECT_GT(camYaw, 1.0f);
    EXPECT_LT(camYaw, 15.0f) << "the camera covers only part of the way";
    // A finger resting on the glass does not ease the camera on.
    Drag({900, 500}, {0, 0}, 0, 30);
    EXPECT_NEAR(Yaw(camera->transform()), camYaw, 1e-3f);
    // The next drag starts from the stored target.
    Drag({900, 500}, {-10, 0}, 10);
    EXPECT_NEAR(cam->rotationX, 0.0f, 1e-3f);
}

TEST_F(PlayerCamTest, PitchStopsSixtyDegreesUpOrDown) {
    Drag({900, 100}, {0, 40}, 20, 0);  // 800 px up
    EXPECT_FLOAT_EQ(cam->rotationY, 60.0f);
    for (int i = 0; i < 10; ++i) Drag({900, 100}, {0, 40}, 20);
    EXPECT_GT(Pitch(camera->transform()), 55.0f) << "a finger moving up tilts the view up";
    EXPECT_LE(Pitch(camera->transform()), 60.01f);
    Drag({900, 900}, {0, -40}, 20);
    Drag({900, 900}, {0, -40}, 20);
    EXPECT_FLOAT_EQ(cam->rotationY, -60.0f);
    EXPECT_NEAR(Yaw(body->transform()), 0.0f, 1e-3f) << "the body never pitches";
}

TEST_F(PlayerCamTest, ADragThatStartsOnTheUiNeverTurnsTheView) {
    // From the throw button out across the room: owned by the button all the way.
    Drag({1780, 140}, {-40, 10}, 20);
    EXPECT_EQ(cam->rotationX, 0.0f);
    EXPECT_EQ(cam->rotationY, 0.0f);
    EXPECT_EQ(camera->transform().rotation(), quat::identity);
    // A second finger elsewhere still looks around while the first holds the button.
    Input::InjectTouch(1, {1780, 140}, TouchPhase::Began);
    Frames(1);
    Drag({600, 500}, {10, 0}, 10, 0, 2);
    EXPECT_NEAR(cam->rotationX, 15.75f, 1e-3f);
}

TEST_F(PlayerCamTest, ANewSensitivityTakesEffectOnTheNextDrag) {
    Prefs::SAVE_SETTING_SENSITIVITY(1.0f);  // what the settings slider writes
    EXPECT_FLOAT_EQ(cam->sensitivity, 1.5f);
    Drag({900, 500}, {10, 0}, 10);
    EXPECT_NEAR(cam->rotationX, 22.5f, 1e-3f);
}

TEST_F(PlayerCamTest, WhileSwitchedOffDragsDoNothingAndTheViewResumesWhereTheTeacherLeftIt) {
    cam->IsActive = false;
    Drag({900, 500}, {10, 0}, 10);
    EXPECT_EQ(cam->rotationX, 0.0f);
    EXPECT_TRUE(cam->lastPos.empty()) << "nothing is recorded while off";
    // Her attack turned the camera to look at her: 40 degrees right, 10 degrees down.
    camera->transform().rotation(quat::Euler(10, 40, 0));
    cam->ApplyCurrentRotation();
    cam->IsActive = true;
    EXPECT_NEAR(cam->rotationX, 40.0f, 1e-3f);
    EXPECT_NEAR(cam->rotationY, -10.0f, 1e-3f);
    Drag({900, 500}, {1, 0}, 1);
    EXPECT_NEAR(Yaw(camera->transform()), 40.0f, 0.2f) << "no swing back to where the drag had left it";
    EXPECT_NEAR(Pitch(camera->transform()), -10.0f, 0.2f);
}
