#pragma once
// The player's pupil at a desk: hand point, look control, path preview with 30 dots, the ring and
// its advertisement icon, and a first-person camera looking along +z from 0.2 m above the hand.
#include "PrankFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "shell/DataContainer.h"

namespace prank {

inline PrefabPtr PreviewBallTemplate() {
    return MakePrefab("PreviewBall", [](GameObject& root) {
        auto& rb = root.AddComponent<Rigidbody>();
        rb.isKinematic(true);
        root.AddComponent<SphereCollider>().radius(0.05f);
        root.AddComponent<Ball>()._rb = &rb;
    });
}

class PlayerTest : public PrankTest {
protected:
    static constexpr int kDots = 30;

    void SetUp() override {
        PrankTest::SetUp();
        pools = &Pools();
        Floor();
        GameObject& data = GameObject::Create("DataContainer");
        catalogue = &data.AddComponent<DataContainer>();
        catalogue->Items = {
            {.id = 0, .type = ObjectType::PaperBall, .damage = 5, .rewardActionCoin = 2},
            {.id = 1, .type = ObjectType::Eraser, .damage = 8, .rewardActionCoin = 3},
        };
    }

    // Built the way a scene builder wires it; `teacherAt` places the teacher (tagged "Boss").
    // The hand starts empty; unless told otherwise, it then takes the catalogue's paper ball, as
    // the item panel's first row would put it there.
    Player& MakePlayer(const Vector3& teacherAt = {0, 0.9f, 6}, bool holdPaperBall = true) {
        teacher = &Teacher(teacherAt);
        engine->BeginBuild();
        GameObject& go = GameObject::Create("Player");
        go.AddComponent<AudioSource>();
        player = &go.AddComponent<Player>();
        GameObject& hand = GameObject::Create("Hand", &go.transform());
        hand.transform().localPosition({0, 1, 0});
        player->throwPos = &hand.transform();
        player->boss = teacher;

        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag("MainCamera");
        cam.transform().position({0, 1.2f, -0.2f});
        cam.AddComponent<Camera>();
        camera = &cam;
        cameraControl = &go.AddComponent<PlayerCam>();
        cameraControl->camFPS = &cam;
        player->playerCam = cameraControl;

        GameObject& preview = GameObject::Create("Projection");
        projection = &preview.AddComponent<Projection>();
        for (int i = 0; i < kDots; ++i) {
            GameObject& dot = GameObject::Create("Dot", &preview.transform());
            projection->listCircle.emplace_back(&dot.AddComponent<SpriteRenderer>());
        }
        player->_projection = projection;
        player->ballProjectionPrefab = PreviewBallTemplate();

        GameObject& ring = GameObject::Create("InteractFill");
        player->interactFillImage = &ring.AddComponent<Image>();
        ring.SetActive(false);
        GameObject& icon = GameObject::Create("AdsIcon");
        icon.SetActive(false);
        player->interactFillAdsIcon = &icon;
        engine->EndBuild(go);
        engine->EndBuild(cam);
        engine->EndBuild(preview);
        engine->EndBuild(ring);
        engine->EndBuild(icon);
        Frames(1);
        if (holdPaperBall) player->Equip(catalogue->Items[0]);
        return *player;
    }

    // Turns hand and camera together to this yaw and pitch (degrees; positive pitch looks up).
    void Aim(float yaw, float pitch = 0) {
        const Quaternion q = quat::Euler(-pitch, yaw, 0);
        player->throwPos->rotation(q);
        camera->transform().rotation(q);
    }

    bool DotsShown() const {
        for (const auto& d : projection->listCircle)
            if (!d->gameObject().activeSelf()) return false;
        return true;
    }
    bool DotsAre(const Color& c) const {
        for (const auto& d : projection->listCircle)
            if (!(d->color == c)) return false;
        return true;
    }
    int ActiveInPool(ObjectType type) const {
        int n = 0;
        for (Transform* c : pools->listPool[static_cast<size_t>(type)]->transform().children())
            n += c->gameObject().activeSelf();
        return n;
    }

    ObjectPools* pools = nullptr;
    DataContainer* catalogue = nullptr;
    Boss* teacher = nullptr;
    Player* player = nullptr;
    PlayerCam* cameraControl = nullptr;
    Projection* projection = nullptr;
    GameObject* camera = nullptr;
};

}  // namespace prank
