#pragma once
// The boss fight as the game runs it, headless: a screens fixture that loads "Boss Fighter N" and
// looks up the fight's pieces; helpers play the opening to its end and point the player's view.
#include <string>

#include "bossfight/BF1Boss.h"
#include "bossfight/BF1BossAnimation.h"
#include "bossfight/BF1CutScene.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1HoldObject.h"
#include "bossfight/BF1Player.h"
#include "bossfight/BF1Student.h"
#include "bossfight/BF1UI.h"
#include "bossfight/DropObject.h"
#include "bossfight/StudentStateUI.h"
#include "classroom/BossAnimation.h"
#include "content/ScreensFixture.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/render/Camera.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "screens/BasePanel.h"
#include "shell/ScriptedAds.h"

class BossFightTest : public ScreensTest {
protected:
    // The fight's rules are tested from their default hundred hit points; with roomsOwnHP the
    // fight keeps the room's own figure.
    void LoadFight(int chapter = 1, bool roomsOwnHP = false) {
        ASSERT_NE(Load("Boss Fighter " + std::to_string(chapter)), nullptr);
        audio = dynamic_cast<NullAudioBackend*>(&AudioBackend::Current());
        if (!roomsOwnHP) Gm().SetFullHP(100);
    }
    // Plays the opening until the player is given control; false when it never is.
    bool PlayOpening() {
        return RunUntil(20, [&] { return Fighter().CanControl(); });
    }
    BF1GameManager& Gm() const { return BF1GameManager::Instance(); }
    BF1Boss& Boss() const { return *Gm().boss; }
    BF1Player& Fighter() const { return *Gm().player; }
    BF1Student& Pupil(size_t i) const { return *Gm().listStudents[i]; }
    BF1UI& Hud() const { return *Gm().ui(); }
    int Plays(std::string_view clip) const { return audio ? audio->PlayCount(clip) : -1; }
    // Turns the player's view (yaw about +y from +z, pitch up positive) as a finger drag would.
    void Look(float yaw, float pitch) {
        PlayerCam& cam = *Fighter().GetComponent<PlayerCam>();
        cam.camFPS->transform().rotation(quat::Euler(-pitch, yaw, 0));
        cam.ApplyCurrentRotation();
    }
    void LookAt(const Vector3& point) {
        const Vector3 d = point - Camera::mainTransform()->position();
        Look(glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))));
    }

    // The nearest loose object the player may take, resting on the fighters' side of the room.
    DropObject* NearestFreeObject() {
        DropObject* best = nullptr;
        float bestDistance = 1e9f;
        objects_.clear();  // kept between calls: the allocation test picks objects mid-count
        engine->FindObjectsOfType<DropObject>(objects_, true);
        for (DropObject* d : objects_) {
            if (d->InUse || d->usedByPlayer || !d->gameObject().activeInHierarchy()) continue;
            const Vector3 p = d->transform().position();
            if (p.z > 0.8f) continue;
            const float distance = glm::distance(p, Fighter().transform().position());
            if (distance < bestDistance) bestDistance = distance, best = d;
        }
        return best;
    }
    // Walks up to `object` (placed a metre before it), looks at it and presses GRAB.
    // `specials` false: a special spot in the line of sight is not taken (no ad is asked for).
    bool GrabObject(DropObject& object, bool specials = true) {
        const Vector3 p = object.transform().position();
        Fighter().transform().position(Vector3(p.x, 0, p.z - 1.0f));
        Frames(1);
        LookAt(object.transform().position());
        Frames(2);
        if (specials || !Fighter().interactingSpecialObject) Fighter().Grab();
        return Fighter().holdObject->Busy;
    }
    // From the middle of the room, raises the aim at the boss until the arc turns green; a pupil
    // in the line of sight sends the player a step aside.
    bool AimAtBoss() {
        for (float side : {0.f, -0.9f, 0.9f}) {
            Fighter().transform().position(Vector3(Boss().transform().position().x + side, 0, -0.5f));
            Frames(1);
            LookAt(Boss().transform().position() + Vector3(0, 1.2f, 0));
            const float yaw = Fighter().GetComponent<PlayerCam>()->rotationX;
            for (float pitch = -10; pitch < 45; pitch += 1) {
                Look(yaw, pitch);
                Frames(1);
                if (Fighter()._projection->onTarget()) return true;
            }
        }
        return false;
    }
    bool Shown(const Ref<BasePanel>& panel) const { return panel && panel->gameObject().activeSelf(); }

    NullAudioBackend* audio = nullptr;
    std::vector<DropObject*> objects_ = std::vector<DropObject*>(64);
    ScriptedAds ads;
};
