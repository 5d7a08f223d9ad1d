/*
 * Runs the fight's opening as two waits of kCameraWait: PlayCutScene() switches the camera on and,
 * after the first, sends the boss walking; her OnIdle2CompleteAction calls StopCutScene(), whose
 * wait ends in OnCutSceneComplete and the return of the HUD and joystick.
 */
#include "bossfight/BF1CutScene.h"

#include "bossfight/BF1Boss.h"

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void BF1CutScene::Awake() {
    if (BF1Boss* b = boss.get())
        b->OnIdle2CompleteAction = [self = Ref<BF1CutScene>(this)] {
            if (BF1CutScene* c = self.get()) c->StopCutScene();
        };
}

void BF1CutScene::PlayCutScene() {
    SetActive(cam, true);
    StartCoroutine(IECameraWait(true));
    SetActive(uiBossFight, false);
    SetActive(joystick, false);
}

void BF1CutScene::StopCutScene() {
    SetActive(cam, false);
    StartCoroutine(IECameraWait(false));
}

Routine BF1CutScene::IECameraWait(bool opening) {
    co_await WaitForSeconds(kCameraWait);
    if (opening) {
        // Without a bossPos she is sent to where she already stands, so MoveTo() is still called.
        if (BF1Boss* b = boss.get()) b->MoveTo(bossPos ? bossPos->position() : b->transform().position());
        co_return;
    }
    if (OnCutSceneComplete) OnCutSceneComplete();
    SetActive(uiBossFight, true);
    SetActive(joystick, true);
}

void BF1CutScene::SetActiveCamCutScene(bool active) {
    SetActive(cam, active);
}
