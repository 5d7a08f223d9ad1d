#include "player/Player.h"

#include "classroom/Boss.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "player/Ball.h"
#include "platform/render/Camera.h"
#include "player/ObjectPools.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "shell/DataContainer.h"
#include "shell/GameLayers.h"
#include "shell/Prefs.h"
#include "shell/StringConst.h"

namespace {

// Fills the ring and empties it over the look time; `done`, if any, runs when it is empty. The tween
// belongs to the player, so a missing ring still times the look.
Tween EmptyFill(Player& owner, const Ref<Image>& image, std::function<void()> done = {}) {
    if (Image* img = image.get()) img->fillAmount(1);
    return Tweens::To(Ref<Object>(&owner), 1.0f, 0.0f, Player::kLookSeconds,
                      [image](float v) {
                          if (Image* i = image.get()) i->fillAmount(v);
                      })
        .OnComplete(std::move(done));
}

template <class T>
T* OnCollider(const RaycastHit& hit) {
    Collider* c = hit.collider();
    if (!c) return nullptr;
    if (T* t = c->gameObject().GetComponent<T>()) return t;
    return c->gameObject().GetComponentInParent<T>();
}

}  // namespace

void Player::Start() {
    Student::Start();
    if (!startItem) return;
    // The hand starts with the catalogue's record of the starting kind, free of charge.
    ActionItemData item = *startItem;
    if (DataContainer* data = DataContainer::Existing()) {
        for (const ActionItemData& record : data->Items) {
            if (record.type == item.type) {
                item = record;
                break;
            }
        }
    }
    Equip(item);
}

void Player::Update() {
    UpdateTrajectory();
    CheckSpecialItem();
    CheckStudent();
}

void Player::Equip(const ActionItemData& item) {
    currentActionItem = item;
    if (Ball* held = currentBall.get()) held->ReturnToPool();
    currentBall = nullptr;
    SpawnItem();
}

void Player::SpawnItem() {
    if (!currentActionItem) return;
    const ActionItemData& item = *currentActionItem;
    Ball* ball = ObjectPools::Instance().GetObject(item.type);
    if (!ball) {
        if (Projection* p = _projection.get()) p->SetActiveTrajectory(false);  // nothing to aim
        return;
    }
    currentBall = ball;
    ball->damage = item.damage;
    ball->money = item.rewardActionCoin;
    AttachToHand(*ball);
    ball->owner = this;
    ball->isHitted = false;
    ball->target = boss ? &boss->transform() : nullptr;
    if (Projection* p = _projection.get()) p->SetActiveTrajectory(ball->HaveTrajectory());
}

Vector3 Player::GetBallForce() {
    const Transform& t = throwPos ? *throwPos : transform();
    return t.forward() * _force + t.up() * 0.5f - t.right() * 0.1f;
}

void Player::UpdateTrajectory() {
    Ball* ball = currentBall.get();
    Projection* projection = _projection.get();
    if (!ball || !projection) return;
    if (ball->IsStraght()) {
        const Transform& muzzle = ball->spawnBulletPos ? *ball->spawnBulletPos : ball->transform();
        projection->SimulateBulletTrajectory(muzzle.position(), GetStraighDirection());
    } else if (ball->HaveTrajectory()) {
        const Vector3 from = throwPos ? throwPos->position() : transform().position();
        projection->SimulateTrajectory(ballProjectionPrefab, from, GetBallForce());
    }
}

void Player::ThrowBall() {
    Ball* ball = currentBall.get();
    if (!ball) return;
    PlayAudio(StringConst::SOUND_THROW);
    UseHeld(*ball);
    if (ball->IsStraght()) ball->ReturnToPool();  // the gun itself is not thrown
    if (ball->HaveTrajectory())
        if (Projection* p = _projection.get()) p->SetActiveTrajectory(false);
    currentActionItem.reset();
    currentBall = nullptr;
}

void Player::CheckSpecialItem() {
    Transform* cam = Camera::mainTransform();
    if (!cam && playerCam && playerCam->camFPS) cam = &playerCam->camFPS->transform();
    if (!cam) return;
    const bool struck = Physics::Raycast(cam->position(), cam->forward(), hit, kSpecialLookDistance,
                                         1 << GameLayers::InteractableObject);
    if (struck && !isHittingSpecial) {
        isHittingSpecial = true;
        if (interactFillImage) interactFillImage->gameObject().SetActive(true);
        if (GameObject* icon = interactFillAdsIcon.get()) icon->SetActive(true);
        specialFill_ = EmptyFill(*this, interactFillImage);
    } else if (!struck && isHittingSpecial) {
        isHittingSpecial = false;
        specialFill_.Kill();
        if (Image* img = interactFillImage.get()) {
            img->fillAmount(1);
            img->gameObject().SetActive(false);
        }
        if (GameObject* icon = interactFillAdsIcon.get()) icon->SetActive(false);
    }
}

void Player::CheckStudent() {
    Transform* cam = Camera::mainTransform();
    if (!cam && playerCam && playerCam->camFPS) cam = &playerCam->camFPS->transform();
    if (!cam) return;
    bool struck =
        Physics::Raycast(cam->position(), cam->forward(), hit, kStudentLookDistance, 1 << GameLayers::Player);
    if (struck && OnCollider<Student>(hit) == this) struck = false;  // our own pupil is no classmate
    if (struck && !isHittingStudent) {
        isHittingStudent = true;
        lookedStudent_ = OnCollider<Student>(hit);
        Ref<Student> looked = lookedStudent_;
        studentFill_ = EmptyFill(*this, interactFillImage, [looked] {
            if (Student* s = looked.get()) s->LookAtPlayer();
        });
    } else if (!struck && isHittingStudent) {
        isHittingStudent = false;
        lookedStudent_ = nullptr;
        studentFill_.Kill();
        if (Image* img = interactFillImage.get()) img->fillAmount(1);
    }
}
